/*
 * Runs one herd call at a time for a window through HerdCalls, whose ends come back to the event
 * loop as queued calls on mailbox_. run and runApart build a Request, and start() hands it to
 * HerdCalls. start() also installs an application-wide event filter that holds the asking window's
 * input, and starts a single-shot timer that shows the FrmAguarde dialog after kDialogDelayMs. The
 * Request also serves as the call's UserInteraction, so a question from the call hides the dialog
 * and stops the timer. ended(), cancel() and giveUp() all pass through release(), and idle_ runs
 * once nothing is busy.
 */
#include "herd_windows/herd_wait.hpp"

#include <QApplication>
#include <QKeyEvent>

#include "base/error.hpp"
#include "herd/herd_texts.hpp"
#include "herd_windows/herd_window_texts.hpp"

namespace vezu {
namespace {

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// These events count as input and are swallowed while a window waits; paint, resize and every
// other event still pass.
bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

// One call as its window asked for it. Its questions hide the wait dialog
// while they are open: the call then waits for the user, not for the herd.
struct HerdWait::Request : UserInteraction {
    HerdWait* wait = nullptr;
    QPointer<QWidget> window;
    UserInteraction* ui = nullptr;
    HerdCalls::StoreCall call;
    HerdCalls::Job job;
    QString waitText;
    Then then;

    // After the answer, the timer restarts only if the call is still busy. The dialog then comes
    // back kDialogDelayMs later rather than at once.
    template <typename Use> auto paused(Use use) {
        wait->delay_.stop();
        if (wait->dialog_) {
            wait->dialog_->hide();
        }
        auto result = use(*ui);
        if (wait->busy()) {
            wait->delay_.start();
        }
        return result;
    }
    // Wraps a void use in one that returns true, so that paused's deduced result has a type.
    template <typename Use> void pausedVoid(Use use) {
        paused([&use](UserInteraction& to) {
            use(to);
            return true;
        });
    }

    bool ask(const std::string& question) override {
        return paused([&](UserInteraction& to) { return to.ask(question); });
    }
    bool confirm(const std::string& question) override {
        return paused([&](UserInteraction& to) { return to.confirm(question); });
    }
    void showError(const std::string& text) override {
        pausedVoid([&](UserInteraction& to) { to.showError(text); });
    }
    void showMessage(const std::string& text) override {
        pausedVoid([&](UserInteraction& to) { to.showMessage(text); });
    }
    std::optional<std::string> openFile(const std::string& folder,
                                        const std::string& filter) override {
        return paused([&](UserInteraction& to) { return to.openFile(folder, filter); });
    }
    std::optional<std::string> saveFile(const std::string& fileName,
                                        const std::string& filter) override {
        return paused([&](UserInteraction& to) { return to.saveFile(fileName, filter); });
    }
    // These do not wait on the user, so they go straight through without hiding the dialog.
    void shellOpen(const std::string& path) override { ui->shellOpen(path); }
    void beep() override { ui->beep(); }
    std::optional<std::string> askPassword(const std::string& prompt) override {
        auto password = paused([&](UserInteraction& to) { return to.askPassword(prompt); });
        // A password is kept only when one was typed and a keeper was set.
        if (password && wait->keepPassword_) {
            wait->keepPassword_(*password);
        }
        return password;
    }
};

HerdWait::HerdWait(Where where, QObject* parent)
    : QObject(parent), where_(std::move(where)), calls_([this](std::function<void()> call) {
          // Each hand-over from HerdCalls is queued on mailbox_. It therefore runs on the event
          // loop, and Qt drops it if mailbox_ is gone by then.
          QMetaObject::invokeMethod(&mailbox_, std::move(call), Qt::QueuedConnection);
      }) {
    delay_.setSingleShot(true);
    delay_.setInterval(kDialogDelayMs);
    connect(&delay_, &QTimer::timeout, this, [this] { showDialog(); });
}

HerdWait::~HerdWait() {
    // The call is given up first, then the input hold and the dialog are dropped.
    calls_.giveUp();
    release();
}

std::shared_ptr<HerdWait::Request> HerdWait::newRequest(QWidget* window, UserInteraction& ui,
                                                        Then then) {
    // One call at a time across all windows: a second request, from any window, is turned down
    // with kHerdStillWaiting.
    if (busy()) {
        ui.showMessage(kHerdStillWaiting);
        return nullptr;
    }
    auto request = std::make_shared<Request>();
    request->window = window;
    request->ui = &ui;
    request->then = std::move(then);
    return request;
}

bool HerdWait::run(QWidget* window, UserInteraction& ui, HerdCalls::StoreCall call, Then then) {
    const auto request = newRequest(window, ui, std::move(then));
    if (!request) {
        return false;
    }
    request->call = std::move(call);
    return start(request);
}

bool HerdWait::runApart(QWidget* window, UserInteraction& ui, HerdCalls::Job job,
                        const QString& waitText, Then then) {
    const auto request = newRequest(window, ui, std::move(then));
    if (!request) {
        return false;
    }
    request->job = std::move(job);
    request->waitText = waitText;
    return start(request);
}

bool HerdWait::start(const std::shared_ptr<Request>& request) {
    request->wait = this;
    const auto done = [this, request](const HerdCallEnd& end) { ended(request, end); };
    bool started = false;
    // A job runs apart with its own wait text. Otherwise where_() is asked now, so a herd that
    // moved since the last call is opened at its new place.
    if (request->job) {
        waitText_ = request->waitText;
        started = calls_.startApart(request->job, *request, done);
    } else {
        Place place = where_();
        waitText_ = place.waitText;
        started = calls_.start(std::move(place.open), request->call, *request, done);
    }
    // HerdCalls refused to start: the user is told, and no hold or timer is set up.
    if (!started) {
        request->ui->showMessage(kHerdStillWaiting);
        return false;
    }
    request_ = request;
    window_ = request->window;
    // Installed on the whole application, so eventFilter sees every widget's events and picks out
    // those of the waiting window.
    qApp->installEventFilter(this);
    delay_.start();
    return true;
}

void HerdWait::ended(const std::shared_ptr<Request>& request, const HerdCallEnd& end) {
    // Released before `then` runs, so the window takes input again by the time its `then` acts.
    release();
    request_.reset();
    const bool windowThere = !request->window.isNull();
    HerdWaitEnd outcome = HerdWaitEnd::Failed;
    if (!windowThere) {
        // Its window went while it ran: nobody to tell.
    } else if (end.status == HerdCallEnd::Status::Done) {
        outcome = HerdWaitEnd::Done;
    } else {
        request->ui->reportError(Error(end.message));
    }
    // The window is checked again because it may have gone while the error was being reported.
    if (windowThere && !request->window.isNull() && request->then) {
        request->then(outcome);
    }
    // `then` may have started a new call, so idle_ runs only if none is waiting now.
    if (!busy() && idle_) {
        idle_();
    }
}

void HerdWait::cancel() {
    if (!busy()) {
        return;
    }
    // Copied because giveUp() resets request_.
    const std::shared_ptr<Request> request = request_;
    giveUp();
    if (request && !request->window.isNull() && request->then) {
        request->then(HerdWaitEnd::Cancelled);
    }
}

void HerdWait::giveUp() {
    if (!busy()) {
        return;
    }
    calls_.giveUp();
    release();
    request_.reset();
    if (idle_) {
        idle_();
    }
}

void HerdWait::closeStore() {
    // Only a call working on the store is given up; the store is closed in either case.
    if (calls_.busyOnStore()) {
        giveUp();
    }
    calls_.closeStore();
}

HerdBusyNotice HerdWait::busyNotice() {
    // Invoked from the call's thread; handOver carries the inner function to the event loop.
    // There, the dialog is shown at once with the generic waiting text instead of after the delay.
    return [handOver = calls_.handOver(), this] {
        handOver([this] {
            if (busy()) {
                waitText_ = utf8(kHerdWaiting);
                delay_.stop();
                showDialog();
            }
        });
    };
}

FrmAguarde* HerdWait::dialog() const {
    // Null while the dialog is hidden, as it is before the delay ends or while a question is open.
    return dialog_ && dialog_->isVisible() ? dialog_.data() : nullptr;
}

void HerdWait::showDialog() {
    if (!busy() || window_.isNull()) {
        return;
    }
    if (!dialog_) {
        // Created once per call, over the waiting window, with its cancel button wired to
        // cancel(); later showings only update the text.
        dialog_ = new FrmAguarde(window_);
        dialog_->waitWithCancel(waitText_, [this] { cancel(); });
    } else {
        dialog_->setWaitText(waitText_);
    }
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void HerdWait::release() {
    delay_.stop();
    qApp->removeEventFilter(this);
    window_.clear();
    if (dialog_) {
        // Maybe inside its own button's click: it goes once that is over.
        dialog_->hide();
        // deleteLater rather than delete, since release() may be running inside the dialog's own
        // cancel click.
        dialog_->deleteLater();
        dialog_.clear();
    }
}

// The window that waits takes no input; Escape there cancels, as in the
// dialog.
bool HerdWait::eventFilter(QObject* watched, QEvent* event) {
    // Only input events aimed at widgets inside the waiting window are taken; other windows
    // receive theirs as usual.
    if (!isInput(event->type()) || window_.isNull() || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != window_) {
        return false;
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cancel();
    } else if (event->type() == QEvent::ShortcutOverride) {
        // Taken here, so no shortcut of the window runs either.
        event->accept();
    }
    // Returning true swallows the event, so the waiting window never sees it.
    return true;
}

} // namespace vezu
