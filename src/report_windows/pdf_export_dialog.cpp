/*
 * A modal dialog that shows the PDF export settings as controls, grouped as page range, export
 * options, document information, security and viewer options. The constructor fills each control
 * from the settings it is given and keeps a copy of them. settings() reads the controls back over
 * that copy. accept() refuses to close on equal passwords or on a page list that selectPages
 * rejects, so a caller that reads settings() after exec() returns Accepted gets values that passed
 * both checks.
 */
#include "report_windows/pdf_export_dialog.hpp"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/error.hpp"
#include "pdf/page_range.hpp"
#include "pdf/pdf_writer.hpp"
#include "report_windows/message_box.hpp"
#include "report_windows/report_window_texts.hpp"
#include "report_windows/screen_fit.hpp"

namespace vezu {
namespace {

// The helpers give each control the dialog as parent, so Qt deletes them with it.
QCheckBox* check(const QString& text, bool on, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setChecked(on);
    return box;
}

QLineEdit* line(const std::string& text, QWidget* parent) {
    return new QLineEdit(QString::fromStdString(text), parent);
}

// Reads the text constants as UTF-8.
QString tr8(const char* text) {
    return QString::fromUtf8(text);
}

// Back to std::string in UTF-8, the form the settings hold.
std::string text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

} // namespace

// Every control is created here, checked or filled from s, so the layouts below only place them; s
// itself is kept whole in original_.
PdfExportDialog::PdfExportDialog(const PdfExportSettings& s, QWidget* parent)
    : QDialog(parent), original_(s), allPages_(new QRadioButton(tr8(kAllPages), this)),
      currentPage_(new QRadioButton(tr8(kCurrentPage), this)),
      pageList_(new QRadioButton(tr8(kPageList), this)), pages_(line(s.pages, this)),
      pdfA_(check(QStringLiteral("PDF/A"), false, this)),
      embeddedFonts_(check(tr8(kEmbeddedFonts), s.embeddedFonts, this)),
      printOptimized_(check(tr8(kPrintOptimized), s.printOptimized, this)),
      outline_(check(tr8(kOutline), s.outline, this)),
      background_(check(tr8(kBackground), s.background, this)), quality_(new QSpinBox(this)),
      openAfterExport_(check(QStringLiteral("Open after export"), s.openAfterExport, this)),
      title_(line(s.title, this)), author_(line(s.author, this)), subject_(line(s.subject, this)),
      keywords_(line(s.keywords, this)), creator_(line(s.creator, this)),
      producer_(line(s.producer, this)), ownerPassword_(line(s.ownerPassword, this)),
      userPassword_(line(s.userPassword, this)),
      allowPrint_(check(tr8(kAllowPrint), s.allowPrint, this)),
      allowModify_(check(tr8(kAllowModify), s.allowModify, this)),
      allowCopy_(check(tr8(kAllowCopy), s.allowCopy, this)),
      allowAnnotate_(check(tr8(kAllowAnnotate), s.allowAnnotate, this)),
      hideToolbar_(check(tr8(kHideToolbar), s.hideToolbar, this)),
      hideMenubar_(check(tr8(kHideMenubar), s.hideMenubar, this)),
      hideWindowUI_(check(tr8(kHideWindowUI), s.hideWindowUI, this)),
      fitWindow_(check(tr8(kFitWindow), s.fitWindow, this)),
      centerWindow_(check(tr8(kCenterWindow), s.centerWindow, this)),
      printScaling_(check(tr8(kPrintScaling), s.printScaling, this)) {
    setObjectName(QStringLiteral("PdfExportDialog"));
    setWindowTitle(QStringLiteral("Export to PDF"));
    // No minimise, maximise or context help button: only the title, the system menu and the close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* range = new QGroupBox(tr8(kPageRangeGroup), this);
    auto* rangeLayout = new QGridLayout(range);
    rangeLayout->addWidget(allPages_, 0, 0);
    rangeLayout->addWidget(currentPage_, 1, 0);
    rangeLayout->addWidget(pageList_, 2, 0);
    rangeLayout->addWidget(pages_, 2, 1);
    auto* hint = new QLabel(tr8(kPageListHint), range);
    hint->setWordWrap(true);
    rangeLayout->addWidget(hint, 3, 0, 1, 2);
    pages_->setMinimumWidth(120);
    // setChecked below signals only when a button changes, so nothing else would disable the field
    // when the page list is not the chosen range; its first state is set here.
    pages_->setEnabled(s.range == PageRangeKind::Pages);
    // From here on the field is editable exactly while the page list button is checked.
    connect(pageList_, &QRadioButton::toggled, pages_, &QLineEdit::setEnabled);
    (s.range == PageRangeKind::All       ? allPages_
     : s.range == PageRangeKind::Current ? currentPage_
                                         : pageList_)
        ->setChecked(true);

    // This library cannot write valid PDF/A, and the reports carry no outline.
    pdfA_->setEnabled(false);
    outline_->setEnabled(false);
    // The range is set first, so a stored quality outside 1..100 is clamped by setValue rather
    // than shown as it is.
    quality_->setRange(1, 100);
    quality_->setValue(s.quality);
    auto* options = new QGroupBox(tr8(kExportSettingsGroup), this);
    auto* optionsLayout = new QFormLayout(options);
    // The PDF/A and outline boxes are still shown, greyed, in their place among the options.
    for (QCheckBox* box : {pdfA_, embeddedFonts_, printOptimized_, outline_, background_}) {
        optionsLayout->addRow(box);
    }
    optionsLayout->addRow(tr8(kJpegQuality), quality_);
    optionsLayout->addRow(openAfterExport_);

    for (QLineEdit* edit : {title_, author_, subject_, keywords_, creator_, producer_}) {
        edit->setMinimumWidth(180);
    }
    auto* information = new QGroupBox(tr8(kInformationGroup), this);
    auto* informationLayout = new QFormLayout(information);
    informationLayout->addRow(tr8(kDocumentTitle), title_);
    informationLayout->addRow(tr8(kAuthor), author_);
    informationLayout->addRow(tr8(kSubject), subject_);
    informationLayout->addRow(tr8(kKeywords), keywords_);
    informationLayout->addRow(tr8(kCreator), creator_);
    informationLayout->addRow(tr8(kProducer), producer_);

    // Passwords are masked while typed; settings() still reads their plain text.
    ownerPassword_->setEchoMode(QLineEdit::Password);
    userPassword_->setEchoMode(QLineEdit::Password);
    auto* security = new QGroupBox(tr8(kSecurityGroup), this);
    auto* securityLayout = new QFormLayout(security);
    securityLayout->addRow(tr8(kOwnerPassword), ownerPassword_);
    securityLayout->addRow(tr8(kUserPassword), userPassword_);
    for (QCheckBox* box : {allowPrint_, allowModify_, allowCopy_, allowAnnotate_}) {
        securityLayout->addRow(box);
    }

    auto* viewer = new QGroupBox(tr8(kViewerGroup), this);
    auto* viewerLayout = new QVBoxLayout(viewer);
    for (QCheckBox* box :
         {hideToolbar_, hideMenubar_, hideWindowUI_, fitWindow_, centerWindow_, printScaling_}) {
        viewerLayout->addWidget(box);
    }

    // Three columns keep the dialog low; on a screen lower still the groups
    // scroll, and OK and Cancel stay in sight below them.
    auto* groups = new QWidget;
    // Range over options in the first column, information down the second, security over viewer in
    // the third; options spans rows 1 and 2, information rows 0 and 1.
    auto* columns = new QGridLayout(groups);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(range, 0, 0);
    columns->addWidget(options, 1, 0, 2, 1);
    columns->addWidget(information, 0, 1, 2, 1);
    columns->addWidget(security, 0, 2);
    columns->addWidget(viewer, 1, 2);
    // Spare height goes to row 2, which only the options group spans, so the other groups keep
    // their natural heights.
    columns->setRowStretch(2, 1);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("groups"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The groups widget follows the viewport's size and scrolls only where the viewport is smaller
    // than it needs.
    scroll->setWidgetResizable(true);
    scroll->setWidget(groups);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The button texts come from the report texts, not from the style's own labels.
    buttons->button(QDialogButtonBox::Ok)->setText(tr8(kOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr8(kCancel));
    // accepted goes to the accept override below, which may keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &PdfExportDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PdfExportDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);

    // All the groups with room for a scroll bar, if the screen has room. A
    // fixed size, as nothing in the dialog grows: window managers offer no
    // maximise button then.
    const QMargins around = layout->contentsMargins();
    const QSize groupsSize = groups->sizeHint();
    // Width: the groups, the layout's side margins and a vertical scroll bar. Height: the groups,
    // one spacing, the button row and the top and bottom margins.
    setFixedSize(
        withinScreen(*this, {groupsSize.width() + around.left() + around.right() +
                                 scroll->verticalScrollBar()->sizeHint().width(),
                             groupsSize.height() + layout->spacing() +
                                 buttons->sizeHint().height() + around.top() + around.bottom()}));
}

// Starts from original_, so any setting without a control here keeps the value it came in with;
// the PDF/A box is never read.
PdfExportSettings PdfExportDialog::settings() const {
    PdfExportSettings s = original_;
    // Exactly one radio button is checked, so the last case stands for pageList_.
    s.range = allPages_->isChecked()      ? PageRangeKind::All
              : currentPage_->isChecked() ? PageRangeKind::Current
                                          : PageRangeKind::Pages;
    s.pages = text(pages_);
    s.embeddedFonts = embeddedFonts_->isChecked();
    s.printOptimized = printOptimized_->isChecked();
    s.outline = outline_->isChecked();
    s.background = background_->isChecked();
    s.quality = quality_->value();
    s.openAfterExport = openAfterExport_->isChecked();
    s.title = text(title_);
    s.author = text(author_);
    s.subject = text(subject_);
    s.keywords = text(keywords_);
    s.creator = text(creator_);
    s.producer = text(producer_);
    s.ownerPassword = text(ownerPassword_);
    s.userPassword = text(userPassword_);
    s.allowPrint = allowPrint_->isChecked();
    s.allowModify = allowModify_->isChecked();
    s.allowCopy = allowCopy_->isChecked();
    s.allowAnnotate = allowAnnotate_->isChecked();
    s.hideToolbar = hideToolbar_->isChecked();
    s.hideMenubar = hideMenubar_->isChecked();
    s.hideWindowUI = hideWindowUI_->isChecked();
    s.fitWindow = fitWindow_->isChecked();
    s.centerWindow = centerWindow_->isChecked();
    s.printScaling = printScaling_->isChecked();
    return s;
}

// The settings are read once and checked. On either failure a warning is shown and the function
// returns before QDialog::accept, so the dialog stays open with the user's entries.
void PdfExportDialog::accept() {
    const PdfExportSettings s = settings();
    // The library cannot write equal passwords, and a page list it cannot
    // read would fail only after the save dialog.
    if (!s.ownerPassword.empty() && s.ownerPassword == s.userPassword) {
        // kEqualPasswords is passed with its size, as its data need not end in a null character.
        showMessageBox(this, QMessageBox::Warning, windowTitle(),
                       QString::fromUtf8(kEqualPasswords.data(),
                                         static_cast<qsizetype>(kEqualPasswords.size())),
                       QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    if (s.range == PageRangeKind::Pages) {
        try {
            // Page counts of zero: only whether the list can be read is tested here, and the Error
            // that selectPages throws carries the message shown.
            selectPages(s.range, s.pages, 0, 0);
        } catch (const Error& error) {
            showMessageBox(this, QMessageBox::Warning, windowTitle(),
                           QString::fromUtf8(error.what()), QMessageBox::Ok, QMessageBox::NoButton);
            return;
        }
    }
    // Both checks passed, so exec() returns Accepted.
    QDialog::accept();
}

} // namespace vezu
