/*
 * Sets up and runs the open dialog for a listing file, and gives back the first full name the user
 * picked, or nothing.
 */
#include "widgets/listing_file_dialog.hpp"

#include <QFileDialog>

namespace vezu {

void setUpListingDialog(QFileDialog& dialog, const QString& folder, const QString& filter) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile accepts a name that does not exist, which ExistingFile would refuse.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(folder);
    dialog.setNameFilter(filter);
    dialog.setSizeGripEnabled(true);
}

std::optional<QString> chooseListingFile(QWidget* parent, const QString& folder,
                                         const QString& filter) {
    QFileDialog dialog(parent);
    setUpListingDialog(dialog, folder, filter);
    // A cancel, or an accept with no name, both give nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace vezu
