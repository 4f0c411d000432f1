// korbane-vezu: the desktop program.
#include <QLocale>
#include <QTimer>

#include "app/app_windows.hpp"
#include "app/build_info.hpp"
#include "app/command_icons.hpp"
#include "app/fonts.hpp"
#include "app/headless_start.hpp"
#include "app/preset_open_interaction.hpp"
#include "app/qt_translations.hpp"
#include "app/start_arguments.hpp"
#include "app/vezu_application.hpp"
#include "locale/locale_settings.hpp"

int main(int argc, char** argv) {
    // Only when asksOnlyForHelpOrVersion holds, the offscreen platform is chosen before the
    // application object exists, so those answers need no display.
    if (vezu::asksOnlyForHelpOrVersion(QStringList(argv, argv + argc))) {
        vezu::prepareHeadlessStart();
    }
    vezu::VezuApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korbane-vezu"));
    QApplication::setApplicationVersion(QString::fromStdString(vezu::GetBuildInfo()));
    QApplication::setDesktopFileName(QStringLiteral("korbane-vezu"));
    vezu::installQtTranslations(application, QLocale::system());
    // Read after the application object is built, because QApplication::arguments comes from it.
    const QString listing = vezu::listingFromCommandLine(QApplication::arguments());

    QApplication::setWindowIcon(
        vezu::drawnIcon(QStringLiteral(":/icons/korbane-vezu.svg"), {16, 32, 48, 64}));
    vezu::installFontSubstitutes();

    // Declared before windows, so it outlives them; the error report below also captures it by
    // reference.
    vezu::PresetOpenInteraction ui;
    vezu::AppWindows windows(ui, vezu::formatSettingsForLocale(""));
    ui.setParentWindow(&windows.FrmPrinc);
    // Errors handed to the application's report go to ui.reportError, which has the main window as
    // its parent.
    application.setErrorReport([&ui](const std::exception& error) { ui.reportError(error); });
    windows.FrmPrinc.setPresetOpenAnswer(ui);
    windows.FrmPrinc.show();
    if (!listing.isEmpty()) {
        // Once the event loop runs, so the window is up behind any message.
        QTimer::singleShot(0, &windows.FrmPrinc,
                           [&windows, listing] { windows.FrmPrinc.openListingFile(listing); });
    }
    // Runs the event loop; its result is the program's exit code.
    return QApplication::exec();
}
