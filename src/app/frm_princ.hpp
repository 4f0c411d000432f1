#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>

#include "app/find_animal_box.hpp"
#include "app/frm_princ_views.hpp"
#include "app/listing_pages.hpp"
#include "app/page_control.hpp"
#include "app/preset_open_interaction.hpp"
#include "app/ribbon.hpp"
#include "app/statistics_windows.hpp"
#include "base/format_settings.hpp"
#include "capture/capture.hpp"
#include "commands/herd_add_job.hpp"
#include "commands/herd_add_password.hpp"
#include "commands/herd_closing.hpp"
#include "commands/listing_view.hpp"
#include "commands/weighing_commands.hpp"
#include "data/animal_finder.hpp"
#include "data/deleted_records.hpp"
#include "data/weighing_store.hpp"
#include "herd/herd_store.hpp"
#include "herd_windows/herd_wait.hpp"
#include "herd_windows/herd_window.hpp"
#include "locale/data_folder.hpp"
#include "report_windows/qt_report_dialogs.hpp"

namespace vezu {

class FrmAguarde;
class FrmConfig;
class FrmMonitor;
class FrmSobre;
class UserInteraction;

// The main window: ribbon, listing pages, progress bar, and the handlers of
// its commands, which run the command layer's flows and show what they
// announce.
class FrmPrinc : public QWidget, private ListingView, private CaptureView {
public:
    FrmPrinc(UserInteraction& ui, FormatSettings fs);
    ~FrmPrinc() override;

    // The windows it opens, created after it.
    void attachDialogs(FrmConfig& config, FrmSobre& sobre, FrmMonitor& monitor,
                       FrmAguarde& aguarde);

    // Commands.
    void PendriveExecute();
    void ConectarExecute();
    void ExportcvsExecute();
    void ExpotExcelExecute();
    void PDFExecute();
    void ImprimirExecute();
    void HelpExecute();
    void SobreExecute();
    void ConfigExecute();
    void FecharExecute();
    // "Guardar no rebanho": the listing on screen into the herd; the outcome
    // is told, the listing stays shown whatever happens.
    void GuardarRebanhoExecute();
    // "Rebanho": the herd's window, raised when already open.
    void RebanhoExecute();
    // "Localizar animal" (Ctrl+F): the find box; Enter there goes to the
    // animal whose identification holds what was typed, in whichever lot.
    void LocalizarExecute();
    // F3: the next animal holding it, round the lots; the box without one.
    void LocalizarProximoExecute();
    // "Desfazer exclusão" (Ctrl+Z): the animal deleted last back in its place.
    void DesfazerExclusaoExecute();
    // "Enviar para o servidor": the local herd copied to the server, with a
    // summary; off the event loop, over the settings dialog.
    void sendHerdToServer(const std::string& server);

    // Opens a listing file through "Abrir pen drive" from its discard
    // question on, as a dropped file does; needs setPresetOpenAnswer.
    void openListingFile(const QString& file);
    // Drops are accepted once there is a way to answer the open dialog.
    void setPresetOpenAnswer(PresetOpenAnswer& preset);
    // "Pesagens recentes", latest first, as the settings file keeps them.
    QStringList recentListings() const;

    // The serial capture's handlers.
    void ComPort1RxChar(serial::TCustomComPort& Sender, std::int32_t Count);
    void Timer1Timer();
    void Timer2Timer();

    // The settings dialog's "Aplicar": port name, waiting time, model.
    void applySettings(const QString& port, int seconds, int model);

    WeighingCommands& commands() { return commands_; }
    WeighingStore& store() { return store_; }
    ListingPages& pages() { return pages_; }
    StatisticsWindows& statistics() { return statistics_; }
    FindAnimalBox& findBox() { return *findBox_; }
    // The herd of the windows: on the server of "Servidor do rebanho", else
    // the data folder's file; opened by the first call, asking the server's
    // password when it wants one, and every call off the event loop.
    HerdWait& herdWait() { return herdWait_; }
    HerdWindow* herdWindow() const { return herdWindow_; }
    // Listings still on their way into the herd (being added or queued).
    bool addingToHerd() const { return herdAdds_.pending() > 0 || addPassword_.holding(); }
    // The port ComPort1 opens; the serial component takes it over.
    const QString& portName() const { return portName_; }
    QString pendriveFolder() const;
    QString workbookFolder() const;
    bool isParsing() const { return parsing_; }
    serial::TComPort& ComPort1() { return capture_.ComPort1(); }
    // AuxText and Recebido of the capture under way; null between captures.
    const CaptureSession* capture() const { return capture_.session(); }

    bool Monitor = false;

    QAction* Pendrive;
    QAction* Conectar;
    QAction* Exportcvs;
    QAction* ExpotExcel;
    QAction* PDF;
    QAction* Imprimir;
    QAction* Config;
    QAction* Sobre;
    QAction* Fechar;
    QAction* Help;
    // "Estatísticas do lote…" of the current page (Ctrl+T, the grids' menu,
    // the group "Análise"), and its comparison with an earlier weighing.
    QAction* Estatisticas;
    QAction* Comparar;
    // The herd: the listing on screen into it, and its window.
    QAction* GuardarRebanho;
    QAction* Rebanho;
    QAction* Localizar;
    QAction* LocalizarProximo;
    QAction* DesfazerExclusao;

    Ribbon* Ribbon1;
    PageControl* PageControl1;
    QProgressBar* ProgressBar1;
    // Over the progress bar while no listing is read: where an export's
    // file went, what F3 found.
    QLabel* StatusLine;
    // The capture ends after Timer1's interval of silence on the line.
    QTimer Timer1;
    // Closes the wait dialog once the capture's result has been shown.
    QTimer Timer2;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormShow();
    void buildActions();
    void buildRibbon();
    // The statistics window of the page shown, or null after telling why not.
    LotStatisticsWindow* openStatistics();
    void setModel(int model);
    void showStatus(const QString& text);
    // Where the user is: the page shown and its table's current record.
    ListingPlace currentPlace();
    // Goes to the animal found and says where it is, or says why not.
    QString goToAnimal(const std::optional<AnimalFound>& found);
    void findFromBox(const QString& part);
    // The farmer goes on in the grid of the page shown, on the animal found.
    void focusShownGrid();
    // The listing just read, first in "Pesagens recentes"; a settings file
    // that cannot be written is not told, the user did not ask.
    void rememberListing(const std::string& file);
    // Adds the listing just read when "Guardar pesagens no rebanho" is on;
    // only a failure is told, the user did not ask.
    void addLoadedListingToHerd();
    // The listing on screen into the herd, queued behind those on their
    // way; false with nothing on screen.
    bool addShownListing(bool tellSuccess);
    // The herd as the settings name it now, for a connection of the add's own.
    HerdPlace herdPlace() const;
    void herdAddFinished(const HerdAddFinished& finished);
    void showHerdProgress();
    // True when a close is to wait for the adds; a second close gives them up.
    bool closeWaitsForHerd();
    HerdWait::Place herdWaitPlace();
    void restoreHerdCopy();
    // After "Aplicar": a herd moved to or from a server opens anew.
    void reopenHerdWhenMoved();

    // What the command layer announces.
    void removePages() override;
    void setPagesAside() override;
    void dropPagesSetAside() override;
    void restorePagesSetAside() override;
    void parse(const std::function<void(ListingObserver&)>& run) override;
    void finishParse();
    void clearMonitor() override;
    void setWaitText(const std::string& text) override;
    void setAnimating(bool animating) override;
    void runWaitDialog() override;
    void closeWaitDialog() override;
    void showWarning(const std::string& text) override;
    void fileWritten(const std::string& path) override;
    void endCaptureSoon() override;

    // Runs a command; an error it raises reaches the general error report.
    void runCommand(const std::function<void()>& command);
    // Commands that load or export data are refused while a parse runs:
    // a second parse, or an export, would meet half-built tables.
    void runDataCommand(const std::function<void()>& command);

    UserInteraction& ui_;
    FormatSettings fs_;
    WeighingStore store_;
    // Before the pages, whose grids delete through it.
    DeletedRecords deleted_;
    AnimalFinder finder_;
    ListingPages pages_;
    // Its windows read the store: they go before it.
    StatisticsWindows statistics_{store_, fs_};
    PresetOpenAnswer* presetOpen_ = nullptr;
    QtReportDialogs reportDialogs_;
    WeighingCommands commands_{store_, ui_, reportDialogs_, *this};
    QtCaptureTimer timer1_{Timer1};
    QtCaptureTimer timer2_{Timer2};
    // Goes before the timers and the dialogs its handlers use.
    Capture capture_{timer1_, timer2_, *this};
    FrmConfig* config_ = nullptr;
    FrmSobre* sobre_ = nullptr;
    FrmMonitor* monitor_ = nullptr;
    FrmAguarde* aguarde_ = nullptr;
    // The server the windows' herd is on; empty for the local file.
    std::string herdServer_;
    // A password the user typed for the herd's server, for this session only.
    std::string herdPassword_;
    QPointer<HerdWindow> herdWindow_;
    FindAnimalBox* findBox_;
    // Where the listing on screen came from, for its session.
    struct ShownOrigin {
        HerdSource source = HerdSource::File;
        std::string archivedCapture;
        bool cutShort = false;
    };
    ShownOrigin shownOrigin_;
    // The same for the listing set aside while another is read.
    ShownOrigin setAsideOrigin_;
    QString portName_ = QString::fromStdString(defaultPortName());
    bool shown_ = false;
    bool parsing_ = false;
    bool closeRequested_ = false;
    // Closing waits for the listings on their way into the herd; closing
    // again gives them up.
    HerdClosing closing_;
    // What the status line says of the add under way; no lots while it is read.
    std::int32_t herdLotsWritten_ = 0;
    std::int32_t herdLots_ = 0;
    // Another program is using the herd file: the add waits for it.
    bool herdWaiting_ = false;
    QString herdStatus_;
    // Adds held for the answer to the server's password question.
    HerdAddPassword addPassword_{
        ui_, herdPassword_, [this](HerdAddRequest request) { herdAdds_.add(std::move(request)); }};
    // The windows' calls on the herd; its windows go before it (~FrmPrinc).
    HerdWait herdWait_{[this] { return herdWaitPlace(); }};

    // Last, so they go first: the adds' thread has ended before the mailbox
    // goes, dropping what it still holds for the window.
    QObject herdMailbox_;
    HerdAddQueue herdAdds_{
        [this](std::function<void()> call) {
            QMetaObject::invokeMethod(&herdMailbox_, std::move(call), Qt::QueuedConnection);
        },
        {[this](std::int32_t written, std::int32_t lots) {
             herdLotsWritten_ = written;
             herdLots_ = lots;
             herdWaiting_ = herdWaiting_ && written == 0;
             showHerdProgress();
         },
         [this] {
             herdWaiting_ = true;
             showHerdProgress();
         },
         [this](const HerdAddFinished& finished) { herdAddFinished(finished); }}};

public:
    // The state the commands share, kept by the command layer.
    std::int32_t& Modelo = commands_.Modelo;
    std::string& CamCon = commands_.CamCon;
    std::string& Caminho = commands_.Caminho;
};

} // namespace vezu
