/*
 * Checks on a 1024×600 primary screen that each window and dialog fits the screen's available
 * area, that its buttons stay visible and that fixed-size dialogs offer no maximise. SetUp sets
 * the screen size, runs the fixture's own SetUp, writes a config with Indic=1 and starts the
 * windows. inModal arms a zero-delay timer before triggering an action. The check then runs inside
 * the modal window's loop, and closing the window afterwards lets the trigger return.
 * EveryWindowOpensInsideTheScreen pairs each window with a function that opens it and hands it to
 * one shared check that waits for exposure and tests the frame.
 */
#include <functional>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "pdf/pdf_export_settings.hpp"
#include "report_windows/pdf_export_dialog.hpp"
#include "report_windows/report_preview.hpp"
#include "screen_app.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

// Every test of this program runs on one screen of a small netbook.
const QRect kScreen{0, 0, 1024, 600};

bool onScreen(const QRect& area) {
    // The available geometry leaves out the areas the desktop reserves, so a frame must fit inside
    // what remains, not the whole screen.
    return QGuiApplication::primaryScreen()->availableGeometry().contains(area);
}

class SmallScreen : public WindowFixture {
protected:
    void SetUp() override {
        // The screen size is set before the fixture's setup and before start() creates the
        // windows.
        appOnScreen(kScreen.size());
        WindowFixture::SetUp();
        writeConfig("[CONF]\r\nPorta=ttyS0\r\nEsper=10\r\nIndic=1\r\n");
        start();
    }

    // Shows the modal window an action opens and hands it to the check.
    void inModal(QAction& opener, const std::function<void(QWidget&)>& check) {
        bool ran = false;
        // The timer is armed before trigger(), so it fires in the loop of the modal window that
        // the trigger opens.
        QTimer::singleShot(0, [&] {
            QWidget* window = QApplication::activeModalWidget();
            ASSERT_NE(window, nullptr);
            check(*window);
            ran = true;
            // Closing the window ends its modal loop, so opener.trigger() returns.
            window->close();
        });
        opener.trigger();
        // ran stays false if the timer never fired while a modal window was active.
        EXPECT_TRUE(ran);
    }
};

TEST_F(SmallScreen, TheScreenIsTheNetbooksOne) {
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(), kScreen);
}

TEST_F(SmallScreen, PdfOptionsReachOkAndScrollTheirGroups) {
    PdfExportDialog dialog{PdfExportSettings{}};
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(onScreen(dialog.frameGeometry()));
    // 30 pixels of the 600 are kept for a title bar, so the dialog may be at most 570 high.
    EXPECT_LE(dialog.height(), kScreen.height() - 30); // a title bar above it

    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    for (QAbstractButton* button : buttons->buttons()) {
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(onScreen({button->mapToGlobal(QPoint(0, 0)), button->size()}));
        // Nothing but the groups may scroll away.
        EXPECT_FALSE(dialog.findChild<QScrollArea*>()->isAncestorOf(button));
    }
    // Every group reachable: the area scrolls what it cannot show.
    auto* groups = dialog.findChild<QScrollArea*>(QStringLiteral("groups"));
    ASSERT_NE(groups, nullptr);
    // This is the content height that does not fit. For example, with content 700 and viewport 450
    // the scroll bar's maximum must be 250; with content smaller than the viewport it must be 0.
    const int hidden = groups->widget()->height() - groups->viewport()->height();
    EXPECT_EQ(groups->verticalScrollBar()->maximum(), std::max(0, hidden));
    // The groups must not be wider than the viewport, so nothing needs to scroll sideways.
    EXPECT_LE(groups->widget()->width(), groups->viewport()->width());
}

TEST_F(SmallScreen, DialogsWithNothingToGrowHaveNoMaximiseButton) {
    // A window manager offers no maximise for a window of fixed size.
    PdfExportDialog options{PdfExportSettings{}};
    const QWidget* dialogs[] = {&options, &windows_->FrmSobre, &windows_->FrmConfig,
                                &windows_->FrmAguarde};
    for (const QWidget* dialog : dialogs) {
        // Equal minimum and maximum sizes mean the dialog's size is fixed.
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize())
            << dialog->objectName().toStdString();
        EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint)
            << dialog->objectName().toStdString();
    }
}

TEST_F(SmallScreen, EveryWindowOpensInsideTheScreen) {
    struct Case {
        const char* window;
        std::function<void(const std::function<void(QWidget&)>&)> open;
    };
    const Case cases[] = {
        {"main window",
         [this](const auto& check) {
             check(princ());
             // The page area gave up the height; the progress bar is still in sight.
             EXPECT_LE(princ().ProgressBar1->geometry().bottom(), princ().height());
             EXPECT_GT(princ().PageControl1->geometry().bottom(),
                       princ().Ribbon1->geometry().bottom());
         }},
        {"preview",
         [this](const auto& check) {
             // A KR-20 listing is loaded so that Imprimir has something to preview; SetUp
             // configured Indic=1.
             openListing(QString::fromUtf8(VEZU_EXAMPLES) + "/kr20-listing.txt");
             inModal(*princ().Imprimir, [&](QWidget& preview) {
                 check(preview);
                 // Restored from maximised it still fits.
                 EXPECT_TRUE(onScreen(preview.normalGeometry()));
                 // No button hides behind a toolbar's overflow button.
                 auto& shown = dynamic_cast<ReportPreview&>(preview);
                 for (const char* name :
                      {"print", "open", "save", "quickPdf", "find", "zoomIn", "wholePage",
                       "fullScreen", "outline", "thumbnails", "pageMargins", "edit", "first",
                       "prior", "next", "last", "close"}) {
                     // These are the widgets the action is placed on; at least one visible tool
                     // button means the command is not only in an overflow menu.
                     const QObjectList buttons = shown.action(name)->associatedObjects();
                     EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(), [](QObject* o) {
                         auto* button = qobject_cast<QToolButton*>(o);
                         return button != nullptr && button->isVisible();
                     })) << name;
                 }
             });
         }},
        {"about box", [this](const auto& check) { inModal(*princ().Sobre, check); }},
        {"settings", [this](const auto& check) { inModal(*princ().Config, check); }},
        {"wait dialog",
         [this](const auto& check) {
             windows_->FrmAguarde.show();
             check(windows_->FrmAguarde);
             windows_->FrmAguarde.hide();
         }},
        {"monitor",
         [this](const auto& check) {
             windows_->FrmMonitor.show();
             check(windows_->FrmMonitor);
             windows_->FrmMonitor.hide();
         }},
        {"herd",
         [this](const auto& check) {
             princ().Rebanho->trigger();
             check(*princ().herdWindow());
             princ().herdWindow()->close();
         }},
    };
    for (const Case& c : cases) {
        bool checked = false;
        // Every case must call the check; checked stays false if an opener never reached it.
        c.open([&](QWidget& window) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&window)) << c.window;
            EXPECT_TRUE(onScreen(window.frameGeometry())) << c.window;
            checked = true;
        });
        EXPECT_TRUE(checked) << c.window;
    }
}

} // namespace
} // namespace vezu
