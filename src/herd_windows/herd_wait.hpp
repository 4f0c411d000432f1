#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "commands/herd_call.hpp"
#include "commands/user_interaction.hpp"
#include "herd/herd_store.hpp"
#include "widgets/frm_aguarde.hpp"

namespace vezu {

// How a wait on the herd ended for its window.
enum class HerdWaitEnd {
    Done,
    // Told to the user already.
    Failed,
    // The user cancelled; nothing is told.
    Cancelled,
};

// The windows' calls on the herd, off the event loop (see HerdCalls): the
// window that asks is kept out of input while its call runs, and after a
// short delay the wait dialog sits over it with "Cancelar", which returns
// at once; every other window stays usable. The questions of a call (a
// server's password too) are asked through the window's interaction with
// the dialog out of the way. A failure is told through the window's
// interaction, as the window told it before.
class HerdWait : public QObject {
public:
    // Where the herd is now: how a call's thread opens it, and what the
    // wait dialog says meanwhile. Asked at every opening.
    struct Place {
        HerdCalls::Open open;
        QString waitText;
    };
    using Where = std::function<Place()>;
    using Then = std::function<void(HerdWaitEnd end)>;

    explicit HerdWait(Where where, QObject* parent = nullptr);
    ~HerdWait() override;

    // A password the user typed when the server wanted one, kept as it is
    // given, before the server has taken it.
    void setPasswordKeeper(std::function<void(const std::string&)> keep) {
        keepPassword_ = std::move(keep);
    }

    // Runs `call` on the herd; `then` follows on the event loop unless
    // `window` has gone. While another call waits, `ui` is told so and
    // false comes back, with nothing started.
    bool run(QWidget* window, UserInteraction& ui, HerdCalls::StoreCall call, Then then);
    // The same for a call that opens what it needs; `waitText` is the
    // dialog's.
    bool runApart(QWidget* window, UserInteraction& ui, HerdCalls::Job job, const QString& waitText,
                  Then then);

    bool busy() const { return calls_.busy(); }
    // `window` waits for a call of its own.
    bool waitsFor(const QWidget* window) const { return busy() && window_ == window; }
    // What "Cancelar" does: the call given up, its `then` told so.
    void cancel();
    // The call given up without a word: its window is going.
    void giveUp();
    // The store dropped (a herd moved, a copy put back): the next call opens
    // the herd anew. A call on it is given up.
    void closeStore();
    // Called on the event loop from a call's thread when the herd file is
    // in use by another program: the dialog says so, at once.
    HerdBusyNotice busyNotice();

    // The wait dialog of the call waiting, once shown; null otherwise.
    FrmAguarde* dialog() const;
    // Called each time no call waits any more.
    void setIdle(std::function<void()> idle) { idle_ = std::move(idle); }

    // How long a call runs before the dialog shows.
    static constexpr int kDialogDelayMs = 400;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Request;
    // A request of the window, or none (with the user told) while a call waits.
    std::shared_ptr<Request> newRequest(QWidget* window, UserInteraction& ui, Then then);
    bool start(const std::shared_ptr<Request>& request);
    void ended(const std::shared_ptr<Request>& request, const HerdCallEnd& end);
    void showDialog();
    // The window, its dialog and the hold on input, as before the call.
    void release();

    Where where_;
    std::function<void(const std::string&)> keepPassword_;
    std::function<void()> idle_;
    QPointer<QWidget> window_;
    QPointer<FrmAguarde> dialog_;
    QString waitText_;
    std::shared_ptr<Request> request_;
    QTimer delay_;
    // Last, so its calls go first: nothing is handed over once the mailbox
    // has gone.
    QObject mailbox_;
    HerdCalls calls_;
};

} // namespace vezu
