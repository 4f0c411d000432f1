/*
 * Checks that the program's windows, and the Qt dialogs they open, show Portuguese text in a pt_BR
 * session. shownTexts gathers every readable string from a widget tree, and englishIn keeps those
 * that hold a word from kEnglish and are not among kGivenTexts. The fixture sets the default
 * locale, loads Qt's catalogue, makes a temporary folder with a subfolder and a text file, starts
 * the main window and opens an example listing. Modal windows are reached through
 * QTimer::singleShot(0, ...) set up before the action that opens them: the action runs the
 * dialog's own event loop, and the timer fires inside it. Each case also names texts that must be
 * present, as proof the walk reached the intended window.
 */
#include <functional>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include "app/qt_translations.hpp"
#include "pdf/pdf_export_settings.hpp"
#include "report_windows/pdf_export_dialog.hpp"
#include "report_windows/report_preview.hpp"
#include "widgets/listing_file_dialog.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

// English words the windows showed before they spoke Portuguese, Qt's own
// dialogs included.
const QRegularExpression kEnglish(
    QStringLiteral(
        "\\b(Print|Open|Save|Find|Whole|Full|Screen|Outline|Thumbnails?|Margins?|Edit|First|"
        "Prior|Next|Last|Close|Preview|Report|Pages?|All|Current|Embedded|Fonts?|Optimized|"
        "Background|Quality|Document|Information|Title|Author|Subject|Keywords|Creator|Producer|"
        "Security|Owner|Password|User|Modify|Copy|Annotations|Viewer|Preferences|Hide|Toolbar|"
        "Menubar|Fit|Center|Scaling|Cancel|Text|Found|Folder|Files?|Drive|Look|Back|Forward|"
        "Parent|Directory|Detail|List|View|New|Rename|Delete|Hidden|Type|Name|Size|Date|Modified|"
        "Computer|Export|Adobe|Unknown)\\b"),
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);

// Texts the program's description words in English; they stay as they are.
const QStringList kGivenTexts = {"Export to PDF", "Open after export", "PDF/A"};

// Only the rows directly under parent are read, not deeper levels. Each column contributes its
// header once, then the display text and tooltip of each row. Missing data gives empty strings,
// which shownTexts drops later.
void addModelTexts(const QAbstractItemModel& model, const QModelIndex& parent, QStringList& texts) {
    for (int column = 0; column < model.columnCount(parent); ++column) {
        texts << model.headerData(column, Qt::Horizontal).toString();
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, column, parent);
            texts << index.data(Qt::DisplayRole).toString()
                  << index.data(Qt::ToolTipRole).toString();
        }
    }
}

// What a person can read in a window: its title, labels, buttons, group
// titles, actions and menus with their tooltips, what its lists show, and
// the file types of a file dialog.
QStringList shownTexts(const QWidget& window) {
    QStringList texts{window.windowTitle()};
    for (const auto* label : window.findChildren<QLabel*>()) {
        texts << label->text() << label->toolTip();
    }
    for (const auto* button : window.findChildren<QAbstractButton*>()) {
        texts << button->text() << button->toolTip();
    }
    for (const auto* group : window.findChildren<QGroupBox*>()) {
        texts << group->title();
    }
    for (const auto* action : window.findChildren<QAction*>()) {
        texts << action->text() << action->toolTip() << action->statusTip();
    }
    for (const auto* menu : window.findChildren<QMenu*>()) {
        texts << menu->title();
    }
    for (const auto* edit : window.findChildren<QLineEdit*>()) {
        texts << edit->toolTip() << edit->placeholderText();
    }
    for (const auto* view : window.findChildren<QAbstractItemView*>()) {
        if (view->model() != nullptr) {
            // The view's root index is used, so a file dialog's list gives the entries of the
            // folder on show and not those of the top of the file system.
            addModelTexts(*view->model(), view->rootIndex(), texts);
        }
    }
    // A file dialog's name filters are read from the dialog itself, apart from the child widgets
    // walked above.
    if (const auto* files = qobject_cast<const QFileDialog*>(&window)) {
        texts << files->nameFilters();
    }
    // In Qt a null and an empty QString compare equal, so this drops both kinds.
    texts.removeAll(QString());
    return texts;
}

// The texts with an English word, one a line.
std::string englishIn(const QStringList& texts) {
    QStringList english;
    for (const QString& text : texts) {
        // A given text is exempt only when it matches in full; a longer text that contains it and
        // also has another listed English word is still reported. Matching is by whole word:
        // "Página 1" passes, while "Next page" is caught.
        if (!kGivenTexts.contains(text) && kEnglish.match(text).hasMatch()) {
            english << text;
        }
    }
    // The lines are joined with newlines, so no English gives an empty string, and a failure
    // prints each offending text on its own line.
    return english.join(QLatin1Char('\n')).toStdString();
}

// A file dialog showing, in detail view, a folder that holds a folder and a
// listing, so the kinds of entry ("Pasta") are on screen; a dialog for other
// files shows the folder only.
void showFolderInDetail(QFileDialog& dialog, const QString& folder) {
    // Detail view adds the type column, where a folder's kind appears as "Pasta" once translated.
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setDirectory(folder);
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    // QFileSystemModel fills its rows in the background, so the wait lasts until the folder has at
    // least one entry. An ASSERT failure here returns only from this helper.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(model->index(folder)) >= 1; }));
}

// The program's windows as they open in a Brazilian session: Qt's
// catalogue loaded and a KR-20 listing on screen.
class PortugueseWindows : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The session's language names the kinds of file too.
        previousLocale_ = QLocale();
        QLocale::setDefault(QLocale(QStringLiteral("pt_BR")));
        // The result is null when no catalogue was found, and the ASSERT below then stops the
        // test.
        translator_ = installQtTranslations(qtApp(), QLocale(QStringLiteral("pt_BR")));
        ASSERT_NE(translator_, nullptr) << "qt6-translations-l10n is not installed";
        // The subfolder shows in every file dialog. The text file, created empty by opening it for
        // writing, also shows in a dialog that filters for *.txt.
        ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("Pesagens")));
        QFile file(folder_.path() + "/LOTE01.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        writeConfig("[CONF]\r\nPorta=ttyS0\r\nEsper=10\r\nIndic=1\r\n");
        start();
        openListing(QString::fromUtf8(VEZU_EXAMPLES) + "/kr20-listing.txt");
    }
    void TearDown() override {
        // The translator is removed from the application before it is deleted, so the application
        // is never left holding a deleted translator.
        QLocale::setDefault(previousLocale_);
        if (translator_ != nullptr) {
            QCoreApplication::removeTranslator(translator_);
            delete translator_;
        }
        WindowFixture::TearDown();
    }

    // Runs "Imprimir" and hands the preview, its pages built, to the step.
    void inPreview(const std::function<void(ReportPreview&)>& step) {
        bool ran = false;
        // The timer is queued before the trigger. It fires inside the preview's modal loop, waits
        // until the pages are built, runs the step, then rejects the preview so trigger returns.
        QTimer::singleShot(0, [&] {
            auto* preview = dynamic_cast<ReportPreview*>(QApplication::activeModalWidget());
            ASSERT_NE(preview, nullptr);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !preview->pages().empty(); }));
            step(*preview);
            ran = true;
            preview->reject();
        });
        princ().Imprimir->trigger();
        // ran stays false if an ASSERT inside the lambda returned early, so a step that did not
        // finish still fails the test.
        EXPECT_TRUE(ran);
    }

    // The texts of the modal window an action opens; closes it after.
    template <typename Window>
    QStringList textsOfModal(QAction& opener, const std::function<void(Window&)>& prepare = {}) {
        QStringList texts;
        QTimer::singleShot(0, [&] {
            // qobject_cast gives null when the active modal window is of another kind, and the
            // ASSERT then catches it.
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            if (prepare) {
                prepare(*window);
            }
            texts = shownTexts(*window);
            window->reject();
        });
        opener.trigger();
        // texts is filled by reference inside the dialog's loop, before trigger returns.
        return texts;
    }

    QLocale previousLocale_;
    QTranslator* translator_ = nullptr;
    QTemporaryDir folder_;
};

TEST_F(PortugueseWindows, ThePreviewAndWhatItOpensSpeakPortuguese) {
    struct Case {
        const char* window;
        std::function<QStringList(ReportPreview&)> texts;
        QStringList amongThem; // proof that the walk saw the window
    };
    const Case cases[] = {
        {"preview with its thumbnails",
         [](ReportPreview& preview) {
             // The thumbnails panel is opened first, so its texts are part of the walk.
             preview.action("thumbnails")->trigger();
             return shownTexts(preview);
         },
         {"Imprimir", "Salvar relatório...", "Página 1", "Próxima página (PgDown)"}},
        {"open dialog",
         [this](ReportPreview& preview) {
             return textsOfModal<QFileDialog>(*preview.action("open"), [this](QFileDialog& d) {
                 showFolderInDetail(d, folder_.path());
             });
         },
         {"Abrir um relatório salvo", "Relatório do Korbane Vezu (*.vzr)", "Pasta"}},
        {"save dialog",
         [this](ReportPreview& preview) {
             // The save action carries a menu, and its first entry opens the save dialog.
             QAction* save = preview.action("save")->menu()->actions().at(0);
             return textsOfModal<QFileDialog>(
                 *save, [this](QFileDialog& d) { showFolderInDetail(d, folder_.path()); });
         },
         {"Salvar relatório", "Relatório do Korbane Vezu (*.vzr)", "Pasta"}},
        {"find dialog",
         [this](ReportPreview& preview) {
             return textsOfModal<QInputDialog>(*preview.action("find"));
         },
         {"Texto a localizar:", "Cancelar"}},
        {"text not found",
         [](ReportPreview& preview) {
             QStringList texts;
             // Two timers in turn. The first fires in the find dialog's loop: it types a text and
             // queues the second before it accepts. The failed search then opens a message box,
             // and the second timer fires inside that box's loop.
             QTimer::singleShot(0, [&] {
                 auto* ask = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                 ASSERT_NE(ask, nullptr);
                 ask->setTextValue(QStringLiteral("nenhum animal assim"));
                 QTimer::singleShot(0, [&] {
                     auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                     ASSERT_NE(box, nullptr);
                     texts = shownTexts(*box);
                     box->accept();
                 });
                 ask->accept();
             });
             preview.action("find")->trigger();
             return texts;
         },
         {"O texto \"nenhum animal assim\" não foi encontrado no relatório."}},
    };
    for (const Case& c : cases) {
        QStringList texts;
        // Each case opens a fresh preview, which is closed again before the next case.
        inPreview([&](ReportPreview& preview) { texts = c.texts(preview); });
        for (const QString& text : c.amongThem) {
            EXPECT_TRUE(texts.contains(text)) << c.window << ": " << text.toStdString();
        }
        EXPECT_EQ(englishIn(texts), "") << c.window;
    }
}

TEST_F(PortugueseWindows, ThePdfOptionsAndTheListingDialogSpeakPortuguese) {
    // The options dialog is built from default settings and read without being shown, so no modal
    // loop is needed.
    PdfExportDialog options{PdfExportSettings{}};
    const QStringList texts = shownTexts(options);
    // The first two texts are kept in English and must still be present; kGivenTexts exempts them
    // from the check.
    for (const char* text : {"Export to PDF", "Open after export", "Intervalo de páginas",
                             "Senha do proprietário", "Preferências do visualizador"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    }
    EXPECT_EQ(englishIn(texts), "");

    QFileDialog listing;
    setUpListingDialog(listing, folder_.path(), "Arquivos de texto (*.txt)");
    showFolderInDetail(listing, folder_.path());
    const QStringList listingTexts = shownTexts(listing);
    EXPECT_TRUE(listingTexts.contains("Pasta"));
    EXPECT_EQ(englishIn(listingTexts), "");
}

} // namespace
} // namespace vezu
