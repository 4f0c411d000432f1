/*
 * Runs the report preview window. It has a tool bar for printing, opening, saving, PDF export,
 * find, zoom and view options, a second bar for moving between pages, and a scrolling PageView
 * beside optional thumbnails. pages_ points at the page set shown, either the report's own or
 * opened_, and showPages switches it, resetting the current page and the find position. exec()
 * opens the window maximised and queues prepare(), so the report is built inside the running loop
 * and its first page shows at once. Navigation goes through goToPage, which clamps the index and
 * keeps the view, page field and count in step.
 */
#include "report_windows/report_preview.hpp"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QIntValidator>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/error.hpp"
#include "commands/pdf_export.hpp"
#include "commands/report_dialogs.hpp"
#include "pdf/pdf_writer.hpp"
#include "report/page_renderer.hpp"
#include "report/prepared_file.hpp"
#include "report_windows/message_box.hpp"
#include "report_windows/report_printing.hpp"
#include "report_windows/report_window_texts.hpp"
#include "report_windows/screen_fit.hpp"

namespace vezu {
namespace {

// zoomIn multiplies by 1.25 up to 8: from 1.0 it goes 1.25, 1.5625 and so on; the tenth press
// would give about 9.3 and is capped at 8.
constexpr double kZoomStep = 1.25;
constexpr double kMaxZoom = 8.0;
// How often, counted in prepared pages, the count label and the window are refreshed while
// preparing.
constexpr std::size_t kPagesBetweenUpdates = 200;
// A page at 100 % with the thumbnails beside it.
constexpr QSize kRestoredSize{1000, 800};

QString fromUtf8(const char* text) {
    return QString::fromUtf8(text);
}

// "Imprimir o relatório (Ctrl+P)": the keys in the user's words.
QString tipWithKeys(const char* tip, const QKeySequence& keys) {
    // With no keys, as for actions given none, the tip stands alone.
    return keys.isEmpty() ? fromUtf8(tip)
                          : QStringLiteral("%1 (%2)").arg(fromUtf8(tip),
                                                          keys.toString(QKeySequence::NativeText));
}

} // namespace

// pages_ starts on the report's prepared pages, so every method can dereference it before
// prepare() runs; showPages at the end fills the view, field, count and thumbnails from them.
ReportPreview::ReportPreview(Report& report, PdfExport& pdfExport, ReportDialogs& dialogs,
                             QWidget* parent)
    : QDialog(parent), report_(report), pdfExport_(pdfExport), dialogs_(dialogs),
      pages_(&report.preparedPages()), toolBar_(new QToolBar(this)), pagesBar_(new QToolBar(this)),
      bars_(new QBoxLayout(QBoxLayout::LeftToRight)), pageField_(new QLineEdit(this)),
      pageCount_(new QLabel(this)), scroll_(new QScrollArea(this)), view_(new PageView),
      thumbnails_(new QListView(this)) {
    setWindowTitle(fromUtf8(kPreviewTitle));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    buildToolBar();

    // The scroll area takes ownership of view_, which is created without a parent.
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    thumbnails_->setModel(&thumbnailModel_);
    thumbnails_->setViewMode(QListView::IconMode);
    thumbnails_->setFlow(QListView::TopToBottom);
    thumbnails_->setWrapping(false);
    thumbnails_->setUniformItemSizes(true);
    thumbnails_->setIconSize(QSize(95, 134));
    // The list stays hidden until the thumbnails action toggles it.
    thumbnails_->setFixedWidth(150);
    thumbnails_->hide();
    connect(thumbnails_, &QListView::clicked, this,
            [this](const QModelIndex& index) { goToPage(static_cast<std::size_t>(index.row())); });

    auto* body = new QHBoxLayout;
    body->addWidget(thumbnails_);
    body->addWidget(scroll_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // bars_ goes into the main layout below, which takes it over; resizeEvent later switches its
    // direction.
    bars_->setSpacing(0);
    bars_->addWidget(toolBar_, 1);
    bars_->addWidget(pagesBar_);
    layout->addLayout(bars_);
    layout->addLayout(body, 1);
    showPages(pages_);
}

QAction* ReportPreview::addAction(QToolBar* bar, const QString& name, const char* text,
                                  const char* tip, void (ReportPreview::*slot)(),
                                  const QKeySequence& keys) {
    QAction* action = bar->addAction(fromUtf8(text));
    // The name lets action() and tests find it with findChild.
    action->setObjectName(name);
    action->setShortcut(keys);
    action->setToolTip(tipWithKeys(tip, keys));
    // A null slot leaves the action unconnected: the save button only opens its menu, and the
    // outline and edit actions stay disabled.
    if (slot != nullptr) {
        connect(action, &QAction::triggered, this, slot);
    }
    return action;
}

QAction* ReportPreview::action(const QString& name) const {
    return findChild<QAction*>(name);
}

void ReportPreview::buildToolBar() {
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addAction(toolBar_, QStringLiteral("print"), kPrintText, kPrintTip, &ReportPreview::print,
              QKeySequence::Print);
    addAction(toolBar_, QStringLiteral("open"), kOpenText, kOpenTip, &ReportPreview::open,
              QKeySequence::Open);
    QAction* saveMenu = addAction(toolBar_, QStringLiteral("save"), kSaveText, kSaveTip, nullptr);
    auto* menu = new QMenu(this);
    menu->addAction(fromUtf8(kSavePreparedText), QKeySequence::Save, this, &ReportPreview::save);
    menu->addAction(fromUtf8(kExportPdfText), this, &ReportPreview::exportPdf);
    saveMenu->setMenu(menu);
    // The menu's shortcut works while the menu is closed too.
    addActions(menu->actions());
    if (auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(saveMenu))) {
        // InstantPopup opens the menu on any press of the button, since the save action itself
        // does nothing.
        button->setPopupMode(QToolButton::InstantPopup);
    }
    addAction(toolBar_, QStringLiteral("quickPdf"), kQuickPdfText, kQuickPdfTip,
              &ReportPreview::quickPdf);
    toolBar_->addSeparator();
    addAction(toolBar_, QStringLiteral("find"), kFindText, kFindTip, &ReportPreview::findText,
              QKeySequence::Find);
    addAction(toolBar_, QStringLiteral("zoomIn"), kZoomInText, kZoomInTip, &ReportPreview::zoomIn,
              QKeySequence::ZoomIn);
    addAction(toolBar_, QStringLiteral("wholePage"), kWholePageText, kWholePageTip,
              &ReportPreview::wholePage);
    addAction(toolBar_, QStringLiteral("fullScreen"), kFullScreenText, kFullScreenTip,
              &ReportPreview::fullScreen, QKeySequence(Qt::Key_F11));
    // The reports carry no outline, so it stays hidden.
    addAction(toolBar_, QStringLiteral("outline"), kOutlineText, kOutlineTip, nullptr)
        ->setEnabled(false);
    // Checkable, yet its slot flips the list's visibility rather than reading the check.
    addAction(toolBar_, QStringLiteral("thumbnails"), kThumbnailsText, kThumbnailsTip,
              &ReportPreview::thumbnails)
        ->setCheckable(true);
    addAction(toolBar_, QStringLiteral("pageMargins"), kPageMarginsText, kPageMarginsTip,
              &ReportPreview::pageMargins)
        ->setCheckable(true);
    // There is no layout designer in the program.
    addAction(toolBar_, QStringLiteral("edit"), kEditText, kEditTip, nullptr)->setEnabled(false);
    buildPagesBar();
}

void ReportPreview::buildPagesBar() {
    // Arrows for the pages, their words in the tooltips; "Fechar" has no
    // picture and shows its word.
    pagesBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addAction(pagesBar_, QStringLiteral("first"), kFirstText, kFirstTip, &ReportPreview::firstPage,
              QKeySequence(Qt::CTRL | Qt::Key_Home))
        ->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    addAction(pagesBar_, QStringLiteral("prior"), kPriorText, kPriorTip, &ReportPreview::priorPage,
              QKeySequence(Qt::Key_PageUp))
        ->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    auto* pageLabel = new QLabel(fromUtf8(kPageLabel), this);
    pageLabel->setContentsMargins(6, 0, 4, 0);
    pagesBar_->addWidget(pageLabel);
    pageField_->setFixedWidth(60);
    pageField_->setToolTip(fromUtf8(kPageFieldTip));
    // The validator keeps the field to whole numbers from 1 to 999999; a number past the last page
    // is clamped by goToPage.
    pageField_->setValidator(new QIntValidator(1, 999999, pageField_));
    connect(pageField_, &QLineEdit::editingFinished, this, [this] {
        const int page = pageField_->text().toInt();
        // An empty field reads as 0 and is ignored.
        if (page >= 1) {
            goToPage(static_cast<std::size_t>(page - 1));
        }
    });
    pagesBar_->addWidget(pageField_);
    pageCount_->setContentsMargins(4, 0, 6, 0);
    pagesBar_->addWidget(pageCount_);
    addAction(pagesBar_, QStringLiteral("next"), kNextText, kNextTip, &ReportPreview::nextPage,
              QKeySequence(Qt::Key_PageDown))
        ->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    addAction(pagesBar_, QStringLiteral("last"), kLastText, kLastTip, &ReportPreview::lastPage,
              QKeySequence(Qt::CTRL | Qt::Key_End))
        ->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    pagesBar_->addSeparator();
    addAction(pagesBar_, QStringLiteral("close"), kCloseText, kCloseTip, &ReportPreview::reject);
}

void ReportPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The page buttons beside the others where both fit, else below them,
    // so that the arrows and "Fechar" never hide behind the overflow button.
    const int wanted = toolBar_->sizeHint().width() + pagesBar_->sizeHint().width();
    // For example, bars wanting 700 and 420 pixels sit side by side in a window 1200 wide and
    // stack in one 1000 wide.
    bars_->setDirection(wanted <= width() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

int ReportPreview::exec() {
    // The size it takes when the user restores it from maximised.
    resize(withinScreen(*this, kRestoredSize));
    setWindowState(windowState() | Qt::WindowMaximized);
    // A zero timer runs prepare() once QDialog::exec's loop is running, so the window is on screen
    // before the report is built.
    QTimer::singleShot(0, this, &ReportPreview::prepare);
    return QDialog::exec();
}

void ReportPreview::prepare() {
    // Pages appear as they are built: the first one at once, then the count.
    thumbnailModel_.setPages(nullptr);
    report_.setPageListener([this](std::size_t count) {
        if (count == 1) {
            // pages_ is set again from the report before the first page is shown.
            pages_ = &report_.preparedPages();
            view_->show(pages_, 0);
        }
        // For 450 pages the count shows at 1, 200 and 400; processEvents lets the window repaint
        // but take no clicks or keys while preparing runs.
        if (count == 1 || count % kPagesBetweenUpdates == 0) {
            pageCount_->setText(fromUtf8(kPageCount).arg(count));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    });
    const bool prepared = report_.prepare();
    // The listener captures this, so it is cleared once preparing ends.
    report_.setPageListener(nullptr);
    // The pages are shown first, then any error.
    showPages(&report_.preparedPages());
    if (!prepared) {
        dialogs_.showReportError(report_.errorReport());
    }
}

void ReportPreview::showPages(const PreparedPages* pages) {
    pages_ = pages;
    current_ = 0;
    // Find positions from the previous page set would not fit this one, so they go back to the
    // start.
    foundPage_ = foundObject_ = 0;
    thumbnailModel_.setPages(pages);
    view_->show(pages, 0);
    updatePageField();
}

void ReportPreview::updatePageField() {
    // An empty set shows a blank field.
    pageField_->setText(pages_->empty() ? QString() : QString::number(current_ + 1));
    pageCount_->setText(fromUtf8(kPageCount).arg(pages_->count()));
}

void ReportPreview::goToPage(std::size_t index) {
    if (pages_->empty()) {
        return;
    }
    // Clamps to the last page: with 5 pages, index 9 shows page 5 (index 4).
    current_ = std::min(index, pages_->count() - 1);
    view_->show(pages_, current_);
    // Back to the top of the new page.
    scroll_->ensureVisible(0, 0);
    updatePageField();
}

void ReportPreview::firstPage() {
    goToPage(0);
}
void ReportPreview::priorPage() {
    // current_ is unsigned, so page 0 stays at 0 instead of wrapping.
    goToPage(current_ > 0 ? current_ - 1 : 0);
}
void ReportPreview::nextPage() {
    // Past the last page, goToPage's clamp keeps the last.
    goToPage(current_ + 1);
}
void ReportPreview::lastPage() {
    goToPage(pages_->empty() ? 0 : pages_->count() - 1);
}

void ReportPreview::zoomIn() {
    view_->setZoom(std::min(view_->zoom() * kZoomStep, kMaxZoom));
}

void ReportPreview::wholePage() {
    const QSize room = scroll_->viewport()->size();
    // The page's size at zoom 1, from the view's size at the present zoom.
    const double pageWidth = view_->width() / view_->zoom();
    const double pageHeight = view_->height() / view_->zoom();
    // For example, room 800×600 and a page 595×842 at zoom 1: min(1.344, 0.713) × 0.98 ≈ 0.698,
    // with the height deciding.
    view_->setZoom(std::min(room.width() / pageWidth, room.height() / pageHeight) * 0.98);
}

void ReportPreview::fullScreen() {
    // XOR toggles full screen and leaves the maximised flag as it was.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void ReportPreview::thumbnails() {
    thumbnails_->setVisible(!thumbnails_->isVisible());
}

void ReportPreview::pageMargins() {
    // The action is checkable, so its checked state is the setting.
    view_->setMarginsShown(action(QStringLiteral("pageMargins"))->isChecked());
}

void ReportPreview::print() {
    if (pages_->empty()) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    presetPrinter(printer, pages_->count());
    QPrintDialog dialog(&printer, this);
    // The dialog's page range fields run from 1 to the page count.
    dialog.setMinMax(1, static_cast<int>(pages_->count()));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    std::size_t first = 0;
    std::size_t last = pages_->count() - 1;
    if (printer.printRange() == QPrinter::PageRange) {
        // The dialog's page numbers start at 1, the indices at 0.
        first = static_cast<std::size_t>(printer.fromPage() - 1);
        last = static_cast<std::size_t>(printer.toPage() - 1);
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        // Current page prints only the page on screen.
        first = last = current_;
    }
    printPages(*pages_, printer, first, last);
}

void ReportPreview::open() {
    const QString path = QFileDialog::getOpenFileName(this, fromUtf8(kOpenTip), QString(),
                                                      fromUtf8(kPreparedReportFilter));
    if (path.isEmpty()) {
        return;
    }
    try {
        // opened_ owns the loaded pages so pages_ can point at them; on an Error, showPages is
        // skipped and the pages shown before stay.
        opened_ = loadPreparedPages(path.toStdString());
        showPages(&opened_);
    } catch (const Error& error) {
        dialogs_.showReportError(error.what());
    }
}

void ReportPreview::save() {
    QString path = QFileDialog::getSaveFileName(this, fromUtf8(kSavePreparedTitle), QString(),
                                                fromUtf8(kPreparedReportFilter));
    if (path.isEmpty()) {
        return;
    }
    if (QFileInfo(path).suffix().isEmpty()) {
        // With no suffix ".vzr" is added: "monthly" saves as "monthly.vzr", while "monthly.txt" is
        // kept.
        path += QStringLiteral(".vzr");
    }
    try {
        savePreparedPages(*pages_, path.toStdString());
    } catch (const Error& error) {
        dialogs_.showReportError(error.what());
    }
}

bool ReportPreview::refuseEmptyExport() {
    if (!pages_->empty()) {
        return false;
    }
    // Said before any dialog, since no file could come of it.
    dialogs_.showReportError(std::string(kReportWithoutPages));
    return true;
}

void ReportPreview::exportPdf() {
    if (!refuseEmptyExport()) {
        // The page on screen is passed along with the pages.
        pdfExport_.run(*pages_, current_);
    }
}

void ReportPreview::quickPdf() {
    if (!refuseEmptyExport()) {
        pdfExport_.runQuick(*pages_, current_);
    }
}

void ReportPreview::findText() {
    QInputDialog ask(this);
    ask.setWindowTitle(fromUtf8(kFindTitle));
    ask.setLabelText(fromUtf8(kFindPrompt));
    ask.setOkButtonText(fromUtf8(kFindText));
    ask.setCancelButtonText(fromUtf8(kCancel));
    ask.setTextValue(lastFind_);
    // Cancel or an empty text searches nothing.
    if (ask.exec() != QDialog::Accepted || ask.textValue().isEmpty()) {
        return;
    }
    const QString text = ask.textValue();
    if (!find(text)) {
        showMessageBox(this, QMessageBox::Information, fromUtf8(kFindTitle),
                       fromUtf8(kTextNotFound).arg(text), QMessageBox::Ok, QMessageBox::NoButton);
    }
}

bool ReportPreview::find(const QString& text) {
    // A new text starts from the page shown, at its first object; the same text again goes on
    // after the last hit.
    if (text != lastFind_) {
        lastFind_ = text;
        foundPage_ = current_;
        foundObject_ = 0;
    }
    // The loop's step resets foundObject_, so only the first page searched starts part way in.
    for (std::size_t p = foundPage_; p < pages_->count(); ++p, foundObject_ = 0) {
        const auto& objects = pages_->page(p).objects;
        for (std::size_t i = foundObject_; i < objects.size(); ++i) {
            const QString shown =
                QString::fromStdString(withTotalPages(objects[i].text, pages_->count()));
            // Each object's text, passed through withTotalPages with the page count, is matched
            // case-insensitively.
            if (shown.contains(text, Qt::CaseInsensitive)) {
                goToPage(p);
                view_->setFound(objects[i].box);
                foundPage_ = p;
                // With hits on objects 3 and 7 of page 2, starting on page 0, finds go to 3, then
                // 7, then fail. The failure resets to page 0, so a fourth find starts over and
                // meets 3 again.
                foundObject_ = i + 1;
                return true;
            }
        }
    }
    foundPage_ = 0;
    foundObject_ = 0;
    return false;
}

} // namespace vezu
