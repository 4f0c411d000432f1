/*
 * Builds and runs the main window: a ribbon of commands above a page control of listings, with a
 * progress bar that carries a status line. The constructor lays out the fixed-size window, wires
 * the two timers and the serial capture's receive callback, then creates the actions and places
 * them in ribbon groups and in the application menu. Each action runs through runCommand, which
 * turns exceptions into error reports, or through runDataCommand, which also does nothing while
 * parsing_ is set. The first showing reads the data folder and Config.ini to set the port, the
 * capture wait and the indicator model. attachDialogs must come before that showing for the
 * settings dialog to receive the settings file and the ports.
 */
#include "app/frm_princ.hpp"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>

#include <algorithm>
#include <climits>
#include <utility>

#include "app/frm_config.hpp"
#include "app/frm_monitor.hpp"
#include "app/parse_observer.hpp"
#include "app/serial_port_list.hpp"
#include "app/texts.hpp"
#include "base/error.hpp"
#include "capture/capture_texts.hpp"
#include "commands/command_texts.hpp"
#include "commands/user_interaction.hpp"
#include "locale/data_folder.hpp"
#include "pdf/weighing_layouts.hpp"
#include "settings/ini_file.hpp"
#include "widgets/dialog_look.hpp"
#include "widgets/frm_aguarde.hpp"
#include "widgets/qt_user_interaction.hpp"
#include "widgets/widget_texts.hpp"

namespace vezu {
namespace {

// The client area's size, used as the window's fixed size and as the ribbon's width.
constexpr int kClientWidth = 658;
constexpr int kClientHeight = 604;
// Before any settings file is read the capture waits ten seconds.
constexpr int kDefaultWaitMs = 10000;
constexpr int kResultShownMs = 2000;
// "Indic" missing: no model configured.
constexpr int kNoModel = -1;

// Timer1's interval; a waiting time of 0 or less would never end a capture.
int waitInterval(int seconds) {
    // Widened to 64 bits before multiplying, so a large count is capped at INT_MAX milliseconds
    // instead of overflowing: 10 seconds gives 10000 ms, and anything above 2147483 seconds gives
    // INT_MAX.
    return static_cast<int>(
        std::min<std::int64_t>(std::int64_t{captureWaitSeconds(seconds)} * 1000, INT_MAX));
}

// The event thread hands deliveries over and waits; the GUI thread runs them
// from its event loop, modal loops included. What a handler run there throws
// reaches the general error report.
void wakeGuiForDeliveries(UserInteraction& ui) {
    // The wake hook may be called from the event thread, so it only posts a queued call to the
    // application object; processPending then runs on the GUI thread when its event loop gets
    // there.
    serial::HandOverQueue& queue = serial::HandOverQueue::mainThread();
    queue.setWakeHook([] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] { serial::HandOverQueue::mainThread().processPending(); }, Qt::QueuedConnection);
    });
    // ui is captured by reference, which is why the destructor removes this report before the
    // window goes.
    queue.setErrorReport([&ui](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            ui.reportError(e);
        }
    });
}

} // namespace

FrmPrinc::FrmPrinc(UserInteraction& ui, FormatSettings fs)
    : Ribbon1(new Ribbon(this)), PageControl1(new PageControl(this)),
      ProgressBar1(new QProgressBar(this)), ui_(ui), fs_(std::move(fs)),
      pages_(*PageControl1, store_, ui_, deleted_, fs_), findBox_(new FindAnimalBox(this)) {
    setObjectName(QStringLiteral("FrmPrinc"));
    setWindowTitle(QString::fromUtf8(kAppTitle));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    // Every child inherits this font; the find box copies it when it opens, because a popup does
    // not inherit it.
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setAutoFillBackground(true);
    QPalette colours = palette();
    // The active caption's gradient colour of the classic desktop.
    colours.setColor(QPalette::Window, QColor(0xb9, 0xd1, 0xea));
    setPalette(colours);

    Ribbon1->setGeometry(0, 0, kClientWidth, 143);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, 153, 657, 424);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(1, 580, 656, 19);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    // As a child of the progress bar, the status line is drawn over the bar, 4 pixels in from each
    // side. With the bar's own text turned off, the label's text is the only text shown there.
    StatusLine = new QLabel(ProgressBar1);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    StatusLine->setTextFormat(Qt::PlainText);
    StatusLine->setGeometry(ProgressBar1->rect().adjusted(4, 0, -4, 0));
    fitHeightToScreen(*this, *PageControl1);

    Timer1.setObjectName(QStringLiteral("Timer1"));
    // Kept until FormShow reads "Esper" from Config.ini.
    Timer1.setInterval(kDefaultWaitMs);
    Timer2.setObjectName(QStringLiteral("Timer2"));
    Timer2.setInterval(kResultShownMs);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(&Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    // Each receive event from the capture reaches ComPort1RxChar with the sending port and the
    // number of characters.
    capture_.setOnRxChar([this](serial::TCustomComPort& sender, std::int32_t count) {
        ComPort1RxChar(sender, count);
    });
    wakeGuiForDeliveries(ui_);
    capture_.setErrorReport([this](const std::exception& error) { ui_.reportError(error); });

    reportDialogs_.setParentWindow(this);
    commands_.setFormatSettings(fs_);

    // A password handed over by herdWait_ is kept in memory only, for this run.
    herdWait_.setPasswordKeeper([this](const std::string& password) { herdPassword_ = password; });

    buildActions();
    buildRibbon();
}

// The grids read the tables until they go: pages first, then the store.
FrmPrinc::~FrmPrinc() {
    // It holds the herd's calls, which go with the members, before the children.
    delete herdWindow_.data();
    // Cleared first, so that no further received characters call back into a window being taken
    // apart.
    capture_.ComPort1().OnRxChar = nullptr;
    serial::HandOverQueue::mainThread().setErrorReport(nullptr);
    // Pages are removed here, before members such as store_ are destroyed, as the comment above
    // the destructor requires.
    pages_.removeAll();
}

void FrmPrinc::attachDialogs(FrmConfig& config, FrmSobre& sobre, FrmMonitor& monitor,
                             FrmAguarde& aguarde) {
    // Only pointers are kept; the dialogs are not owned and must outlive this window's use of
    // them.
    config_ = &config;
    sobre_ = &sobre;
    monitor_ = &monitor;
    aguarde_ = &aguarde;
    connect(config_, &FrmConfig::applied, this,
            [this](const QString& port, int seconds, int model) {
                applySettings(port, seconds, model);
            });
    // The question is asked over the settings dialog, not behind it.
    config_->setModelChangeCheck([this](int model) {
        const InteractionOwner owner(ui_, config_);
        // A false answer makes the dialog put back the model it was showing and write nothing.
        return commands_.prepareModelChange(model);
    });
    connect(config_, &FrmConfig::sendHerdToServer, this,
            [this](const QString& server) { sendHerdToServer(server.toStdString()); });
    // A password kept out of the settings still serves this run.
    connect(config_, &FrmConfig::herdPasswordGiven, this,
            [this](const QString& password) { herdPassword_ = password.toStdString(); });
}

void FrmPrinc::buildActions() {
    // Each action is parented to the window. A non-null category is stored as the "category"
    // property; a null one leaves the action without that property.
    const auto action = [this](const char* name, const char* caption, const char* category) {
        auto* command = new QAction(QString::fromUtf8(caption), this);
        command->setObjectName(QString::fromUtf8(name));
        if (category != nullptr) {
            command->setProperty("category", QString::fromUtf8(category));
        }
        return command;
    };
    Pendrive = action("Pendrive", "Abrir pen drive", "Dados");
    Conectar = action("Conectar", "Conectar Indicador", "Dados");
    Exportcvs = action("Exportcvs", "CSV", "Exportar");
    ExpotExcel = action("ExpotExcel", "Excel", "Exportar");
    PDF = action("PDF", "PDF", "Exportar");
    Imprimir = action("Imprimir", "Imprimir", "Exportar");
    Config = action("Config", "Configuração", "Programa");
    Sobre = action("Sobre", "Sobre", "Programa");
    Fechar = action("Fechar", "Encerrar", "Programa");
    Help = action("Help", "Help", nullptr);
    Localizar = action("Localizar", kFindAnimal, nullptr);
    LocalizarProximo = action("LocalizarProximo", kFindNextAnimal, nullptr);
    DesfazerExclusao = action("DesfazerExclusao", kUndoDelete, nullptr);
    Estatisticas = action("Estatisticas", "Estatísticas do lote…", nullptr);
    Comparar = action("Comparar", "Comparar com pesagem anterior…", nullptr);
    GuardarRebanho = action("GuardarRebanho", "Guardar no rebanho", nullptr);
    Rebanho = action("Rebanho", "Abrir o rebanho…", nullptr);

    // Desktop keys: F1 is the help button, Ctrl+T the statistics of the page
    // shown, Ctrl+F and F3 find an animal, Ctrl+Z puts back the one deleted.
    Help->setShortcut(QKeySequence::HelpContents);
    Estatisticas->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    Localizar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    LocalizarProximo->setShortcut(QKeySequence(Qt::Key_F3));
    DesfazerExclusao->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Starts disabled; deleted_'s change callback below enables it once the list of deleted rows
    // is not empty.
    DesfazerExclusao->setEnabled(false);
    // Added to the window so their shortcuts work wherever focus is inside it, not only through
    // the ribbon.
    addActions({Help, Estatisticas, Localizar, LocalizarProximo, DesfazerExclusao});
    pages_.setGridActions({Localizar, DesfazerExclusao, Estatisticas});
    deleted_.setOnChange([this] {
        DesfazerExclusao->setEnabled(!deleted_.empty());
        // Any change to the deleted list drops the finder's place, so the next search does not
        // carry on from a position recorded before the change.
        finder_.forgetPlace();
    });

    connect(Pendrive, &QAction::triggered, this,
            [this] { runDataCommand([this] { PendriveExecute(); }); });
    connect(Conectar, &QAction::triggered, this,
            [this] { runDataCommand([this] { ConectarExecute(); }); });
    connect(Exportcvs, &QAction::triggered, this,
            [this] { runDataCommand([this] { ExportcvsExecute(); }); });
    connect(ExpotExcel, &QAction::triggered, this,
            [this] { runDataCommand([this] { ExpotExcelExecute(); }); });
    connect(PDF, &QAction::triggered, this, [this] { runDataCommand([this] { PDFExecute(); }); });
    connect(Imprimir, &QAction::triggered, this,
            [this] { runDataCommand([this] { ImprimirExecute(); }); });
    // A model change discards the data a parse may be filling.
    connect(Config, &QAction::triggered, this,
            [this] { runDataCommand([this] { ConfigExecute(); }); });
    // Sobre, Fechar and Help go through runCommand only, so they still run during a parse.
    connect(Sobre, &QAction::triggered, this, [this] { runCommand([this] { SobreExecute(); }); });
    connect(Fechar, &QAction::triggered, this, [this] { runCommand([this] { FecharExecute(); }); });
    connect(Help, &QAction::triggered, this, [this] { runCommand([this] { HelpExecute(); }); });
    // Not wrapped in runDataCommand, because openStatistics checks parsing_ itself and returns
    // null.
    connect(Estatisticas, &QAction::triggered, this, [this] { openStatistics(); });
    connect(GuardarRebanho, &QAction::triggered, this,
            [this] { runDataCommand([this] { GuardarRebanhoExecute(); }); });
    connect(Rebanho, &QAction::triggered, this,
            [this] { runCommand([this] { RebanhoExecute(); }); });
    connect(Localizar, &QAction::triggered, this,
            [this] { runDataCommand([this] { LocalizarExecute(); }); });
    connect(LocalizarProximo, &QAction::triggered, this,
            [this] { runDataCommand([this] { LocalizarProximoExecute(); }); });
    connect(DesfazerExclusao, &QAction::triggered, this,
            [this] { runDataCommand([this] { DesfazerExclusaoExecute(); }); });
    connect(findBox_, &FindAnimalBox::closed, this, [this] { focusShownGrid(); });
    connect(findBox_, &FindAnimalBox::findRequested, this,
            [this](const QString& part) { runDataCommand([this, &part] { findFromBox(part); }); });
    connect(Comparar, &QAction::triggered, this, [this] {
        // A null window, during a parse, when there is no lot, or after an error, means nothing is
        // compared.
        if (LotStatisticsWindow* window = openStatistics()) {
            window->chooseAndCompare();
        }
    });
}

LotStatisticsWindow* FrmPrinc::openStatistics() {
    // A page being parsed is not complete yet.
    if (parsing_) {
        return nullptr;
    }
    LotStatisticsWindow* window = nullptr;
    // An exception from openFor is reported by runCommand and leaves window null.
    runCommand([this, &window] {
        window = statistics_.openFor(PageControl1->currentWidget(), this, pendriveFolder());
        // A null window from openFor is reported to the user as no lot to analyse on the page
        // shown.
        if (window == nullptr) {
            ui_.showMessage(kNoLotToAnalyse);
        } else {
            window->setSaveFolder(QString::fromStdString(CamCon + kWorkbookFolder));
        }
    });
    return window;
}

// Alt and a letter runs one command each: the large buttons keep the
// letters the program always had; the small export buttons, and "Imprimir",
// which shares its letter with "Indicador", take a free one.
void FrmPrinc::buildRibbon() {
    RibbonGroup* receive =
        Ribbon1->addGroup(QStringLiteral("RibbonGroup1"), QStringLiteral("Receber Dados"), 4, 119);
    receive->addLarge(Pendrive, QStringLiteral("&Pen-drive"), 3);
    receive->addLarge(Conectar, QStringLiteral("&Indicador"), 2);

    RibbonGroup* exports =
        Ribbon1->addGroup(QStringLiteral("RibbonGroup2"), QStringLiteral("Exportar"), 125, 110);
    exports->addSmall(Exportcvs, QStringLiteral("CS&V"), 1);
    exports->addSmall(PDF, QStringLiteral("P&DF"), 8);
    exports->addSmall(ExpotExcel, QStringLiteral("E&xcel"), 0);
    exports->addLarge(Imprimir, QStringLiteral("I&mprimir"), 4);

    RibbonGroup* program =
        Ribbon1->addGroup(QStringLiteral("RibbonGroup3"), QStringLiteral("Programa"), 237, 180);
    program->addLarge(Config, QStringLiteral("&Configurações"), 5);
    program->addLarge(Sobre, QStringLiteral("&Sobre"), 7);
    program->addLarge(Fechar, QStringLiteral("&Encerrar"), 6);

    ApplicationMenu& menu = Ribbon1->applicationMenu();
    menu.addCommand(Pendrive, QStringLiteral("&Abrir pen drive"), 3);
    menu.addCommand(Conectar, QStringLiteral("&Conectar Indicador"), 2);
    menu.addCommand(Config, QStringLiteral("Con&figurações"), 5);
    menu.addCommand(Fechar, QStringLiteral("&Encerrar"), 6);
    menu.addExport(Exportcvs, QStringLiteral("CSV"), 1);
    menu.addExport(ExpotExcel, QStringLiteral("Excel"), 0);
    menu.addExport(PDF, QStringLiteral("PDF"), 8);
    menu.addExport(Imprimir, QStringLiteral("Imprimir"), 4);
    // The recent listings are fetched each time the menu asks for them, not once here.
    menu.setRecentSource([this] { return recentListings(); });
    connect(&menu, &ApplicationMenu::recentChosen, this,
            [this](const QString& file) { openListingFile(file); });

    RibbonGroup* analysis =
        Ribbon1->addGroup(QStringLiteral("RibbonGroup4"), QStringLiteral("Análise"), 419, 118);
    analysis->addLarge(Estatisticas, QStringLiteral("Es&tatísticas"), 9);
    analysis->addLarge(Comparar, QStringLiteral("C&omparar"), 10);
    // No room for two more buttons: one, whose menu holds both commands.
    QToolButton* herd = analysis->addLarge(Rebanho, QStringLiteral("&Rebanho"), 11);
    auto* herdMenu = new QMenu(herd);
    herdMenu->setObjectName(QStringLiteral("MenuRebanho"));
    herdMenu->addAction(GuardarRebanho);
    herdMenu->addAction(Rebanho);
    herd->setMenu(herdMenu);
    herd->setPopupMode(QToolButton::InstantPopup);
    menu.addAnalysis(Estatisticas, QStringLiteral("Estatísticas"), 9);
    menu.addAnalysis(Comparar, QStringLiteral("Comparar"), 10);
    menu.addAnalysis(GuardarRebanho, QStringLiteral("Guardar no rebanho"), 3);
    menu.addAnalysis(Rebanho, QStringLiteral("Abrir o rebanho"), 11);

    Ribbon1->setHelpAction(Help);
}

void FrmPrinc::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // shown_ limits this to the first showing, so showing the window again neither re-centres it
    // nor reads the settings again.
    if (!shown_) {
        shown_ = true;
        centreOnScreen(*this);
        FormShow();
    }
}

void FrmPrinc::FormShow() {
    Monitor = false;
    Timer1.stop();

    CamCon = dataFolder();

    const QList<SerialPortEntry> ports = serialPortEntries();
    // The data folder is prepared with a port taken by firstStartPort from the ports present now,
    // before Config.ini is read.
    prepareDataFolder(CamCon, firstStartPort(ports).toStdString());
    capture_.setArchiveFolder(CamCon + kPendriveFolder);
    try {
        writeKr20LayoutFileIfMissing(CamCon);
    } catch (const Error&) {
        // Without it the KR-20 report uses the built-in layout.
    }

    const QString settingsFile = QString::fromStdString(CamCon) + QStringLiteral("Config.ini");
    const IniFile ini(settingsFile.toStdString());
    // kNoModel as the default: setModel acts only on 0 and 1, so a missing or out-of-range "Indic"
    // leaves Modelo and the tab caption as they were.
    const int model = ini.readInteger("CONF", "Indic", kNoModel);
    // The port already known is the default, so a file without "Porta" keeps it.
    portName_ = QString::fromStdString(ini.readString("CONF", "Porta", portName_.toStdString()));
    // Read in seconds, with the same ten seconds as kDefaultWaitMs as the default, then turned
    // into milliseconds by waitInterval.
    Timer1.setInterval(waitInterval(ini.readInteger("CONF", "Esper", kDefaultWaitMs / 1000)));
    setModel(model);

    // Without attached dialogs, the settings dialog is told neither the file nor the ports.
    if (config_ != nullptr) {
        config_->setSettingsFile(settingsFile);
        config_->fillPorts(ports, portName_);
    }
}

void FrmPrinc::setModel(int model) {
    // Two separate tests with no else: any other value changes nothing.
    if (model == 0) {
        Modelo = 0;
        Ribbon1->setTabCaption(QString::fromUtf8(kModelKr10));
    }
    if (model == 1) {
        Modelo = 1;
        Ribbon1->setTabCaption(QString::fromUtf8(kModelKr20));
    }
}

void FrmPrinc::applySettings(const QString& port, int seconds, int model) {
    // These take effect at once, without reading Config.ini again; FrmConfig has already written
    // the same values there.
    portName_ = port;
    Timer1.setInterval(waitInterval(seconds));
    setModel(model);
    reopenHerdWhenMoved();
}

QString FrmPrinc::pendriveFolder() const {
    return QString::fromStdString(CamCon + kPendriveFolder);
}

QString FrmPrinc::workbookFolder() const {
    return QString::fromStdString(CamCon + kWorkbookFolder);
}

// Listed ahead of std::exception, so a ParseAborted is never reported as an error.
void FrmPrinc::runCommand(const std::function<void()>& command) {
    try {
        command();
    } catch (const ParseAborted&) {
        // The window is closing; nothing to report.
    } catch (const std::exception& error) {
        ui_.reportError(error);
    }
}

void FrmPrinc::runDataCommand(const std::function<void()>& command) {
    // While parsing_ is set, data commands are dropped, not queued.
    if (!parsing_) {
        runCommand(command);
    }
}

// Closing while a parse dispatches events would pull the window from under
// it: the parse stops at its next dispatch and the window closes then.
void FrmPrinc::closeEvent(QCloseEvent* event) {
    if (parsing_) {
        // The request is only recorded here; the close is ignored for now.
        closeRequested_ = true;
        event->ignore();
        return;
    }
    // The close is also put off while closeWaitsForHerd answers true.
    if (closeWaitsForHerd()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace vezu
