#include "app/frm_config.hpp"

#include <QCompleter>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "app/texts.hpp"
#include "commands/user_interaction.hpp"
#include "herd_windows/herd_settings.hpp"
#include "settings/herd_server_password.hpp"
#include "settings/ini_file.hpp"
#include "widgets/dialog_look.hpp"
#include "widgets/whole_text.hpp"

namespace vezu {
namespace {

QLabel* navyLabel(const QString& text, const QRect& place, QWidget* panel) {
    auto* label = new QLabel(text, panel);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, kNavy);
    label->setPalette(colours);
    return label;
}

// The longest values the two free-text fields are made wide enough for: an
// FTDI adapter's stable path and a farm server's connection string. Longer
// ones scroll, whole in the tooltip.
constexpr const char* kLongPort = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
constexpr const char* kLongServer =
    "host=escritorio.fazenda.local port=5432 dbname=rebanho user=balanca";
// Room around the controls as the dialog is drawn at its own font: the panel
// to the frame, the frame to the labels, a label to its field, a field to
// the frame.
constexpr int kEdge = 6;
constexpr int kInset = 10;
constexpr int kLabelGap = 3;
constexpr int kFieldEnd = 21;

void placeHorizontally(QWidget& widget, int left, int width) {
    widget.setGeometry(left, widget.y(), width, widget.height());
}

QPushButton* button(const QString& text, const QRect& place, QWidget* panel) {
    auto* pushButton = new QPushButton(text, panel);
    pushButton->setGeometry(place);
    // No default button: Enter does not apply.
    pushButton->setAutoDefault(false);
    return pushButton;
}

} // namespace

FrmConfig::FrmConfig(UserInteraction& ui) : ui_(ui) {
    setObjectName(QStringLiteral("FrmConfig"));
    QWidget* panel = setUpSmallDialog(*this, QStringLiteral("Configurações :"), 254, 242);

    auto* bevel = new QFrame(panel);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(6, 5, 242, 110);

    navyLabel(QStringLiteral("Porta :"), {33, 25, 90, 13}, panel)->setObjectName("Label1");
    navyLabel(QStringLiteral("Espera da Serial :"), {37, 54, 86, 13}, panel)
        ->setObjectName("Label8");
    navyLabel(QStringLiteral("Modelo do Indicador :"), {16, 86, 108, 13}, panel)
        ->setObjectName("Label7");

    CB1 = new QComboBox(panel);
    CB1->setObjectName(QStringLiteral("CB1"));
    CB1->setGeometry(127, 18, 100, 22);
    // A port plugged in after the list was made, a pseudo-terminal or a
    // /dev/serial/by-id path can be typed; port names are case-sensitive.
    CB1->setEditable(true);
    CB1->setInsertPolicy(QComboBox::NoInsert);
    CB1->completer()->setCaseSensitivity(Qt::CaseSensitive);
    CB1->lineEdit()->setPlaceholderText(QStringLiteral("ttyUSB0"));
    // A long path does not fit the field: the whole name on hovering.
    connect(CB1, &QComboBox::editTextChanged, CB1, &QComboBox::setToolTip);

    SE3 = new QSpinBox(panel);
    SE3->setObjectName(QStringLiteral("SE3"));
    SE3->setGeometry(127, 48, 100, 22);
    SE3->setRange(INT_MIN, INT_MAX);
    SE3->setValue(0);

    CB7 = new QComboBox(panel);
    CB7->setObjectName(QStringLiteral("CB7"));
    CB7->setGeometry(127, 79, 100, 22);
    CB7->addItems({QStringLiteral("KR-10"), QStringLiteral("KR-20")});
    CB7->setCurrentIndex(0);

    Rebanho = new QCheckBox(QString::fromUtf8(kKeepInHerdSetting), panel);
    Rebanho->setObjectName(QStringLiteral("Rebanho"));
    Rebanho->setGeometry(16, 120, 232, 20);
    Rebanho->setChecked(true);

    serverLabel_ = new QLabel(QString::fromUtf8(kHerdServerSetting), panel);
    serverLabel_->setGeometry(16, 142, 232, 16);
    RebanhoServidor = new QLineEdit(panel);
    RebanhoServidor->setObjectName(QStringLiteral("RebanhoServidor"));
    RebanhoServidor->setGeometry(16, 159, 232, 22);
    RebanhoServidor->setPlaceholderText(QString::fromUtf8(kHerdServerHint));
    // A long address does not fit the field: the whole of it on hovering.
    connect(RebanhoServidor, &QLineEdit::textChanged, RebanhoServidor, &QLineEdit::setToolTip);
    EnviarRebanho = button(QString::fromUtf8(kSendHerdToServer), {108, 184, 140, 22}, panel);
    EnviarRebanho->setObjectName(QStringLiteral("EnviarRebanho"));
    connect(RebanhoServidor, &QLineEdit::editingFinished, this, [this] {
        const std::string typed = RebanhoServidor->text().trimmed().toStdString();
        const SplitServer split = splitServerPassword(typed);
        if (split.entry) {
            typedWithPassword_ = typed;
            typedWithout_ = split.connection;
            RebanhoServidor->setText(QString::fromStdString(split.connection));
        }
    });
    connect(EnviarRebanho, &QPushButton::clicked, this, [this] {
        const QString server = QString::fromStdString(serverAsTyped());
        if (server.isEmpty()) {
            ui_.showMessage(kSendHerdNeedsServer);
            return;
        }
        emit sendHerdToServer(server);
    });

    Button1 = button(QStringLiteral("Aplicar"), {6, 211, 75, 25}, panel);
    Button2 = button(QStringLiteral("Padrão"), {89, 211, 75, 25}, panel);
    btncancel = button(QStringLiteral("Cancelar"), {173, 211, 75, 25}, panel);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    connect(Button1, &QPushButton::clicked, this, &FrmConfig::btnaplicaClick);
    connect(Button2, &QPushButton::clicked, this, &FrmConfig::btnpadraoClick);
    connect(btncancel, &QPushButton::clicked, this, &FrmConfig::btncancelClick);
    fitToText(*panel);
}

// The columns follow the font in use, which is wider than the one the
// dialog was drawn for on most systems: every label whole, the port and the
// server wide enough for their long forms. The heights stay as drawn.
void FrmConfig::fitToText(QWidget& panel) {
    int labelWidth = 0;
    const QList<QLabel*> labels = {panel.findChild<QLabel*>(QStringLiteral("Label1")),
                                   panel.findChild<QLabel*>(QStringLiteral("Label8")),
                                   panel.findChild<QLabel*>(QStringLiteral("Label7"))};
    for (const QLabel* label : labels) {
        labelWidth = std::max(labelWidth, label->sizeHint().width());
    }
    const int labelLeft = kEdge + kInset;
    const int fieldLeft = labelLeft + labelWidth + kLabelGap;
    const int portWidth = std::max(CB1->width(), comboWidthFor(*CB1, QString::fromUtf8(kLongPort)));
    const int serverWidth =
        std::max(RebanhoServidor->width(), lineEditWidthFor(*RebanhoServidor, kLongServer));
    const int right = std::max(fieldLeft + portWidth + kFieldEnd, labelLeft + serverWidth);
    const int width = right + kEdge;

    for (QLabel* label : labels) {
        // Taller only where the font needs it, around the same middle.
        const int height = std::max(label->height(), label->sizeHint().height());
        label->setGeometry(labelLeft, label->y() - (height - label->height()) / 2, labelWidth,
                           height);
    }
    placeHorizontally(*CB1, fieldLeft, portWidth);
    placeHorizontally(*SE3, fieldLeft, SE3->width());
    placeHorizontally(*CB7, fieldLeft, CB7->width());
    placeHorizontally(*panel.findChild<QFrame*>(QStringLiteral("Bevel1")), kEdge, right - kEdge);
    placeHorizontally(*Rebanho, labelLeft, std::max(Rebanho->width(), Rebanho->sizeHint().width()));
    placeHorizontally(*RebanhoServidor, labelLeft, right - labelLeft);
    serverLabel_->setGeometry(labelLeft, serverLabel_->y(), right - labelLeft,
                              std::max(serverLabel_->height(), serverLabel_->sizeHint().height()));
    const int sendWidth = std::max(EnviarRebanho->width(), EnviarRebanho->sizeHint().width());
    placeHorizontally(*EnviarRebanho, right - sendWidth, sendWidth);
    placeHorizontally(*Button1, kEdge, Button1->width());
    placeHorizontally(*Button2, (width - Button2->width()) / 2, Button2->width());
    placeHorizontally(*btncancel, right - btncancel->width(), btncancel->width());
    setFixedWidth(width);
    panel.resize(width, panel.height());
}

void FrmConfig::fillPorts(const QStringList& ports, const QString& configured) {
    QList<SerialPortEntry> entries;
    for (const QString& port : ports) {
        entries.push_back({port, {}, false});
    }
    fillPorts(entries, configured);
}

void FrmConfig::fillPorts(const QList<SerialPortEntry>& ports, const QString& configured) {
    configuredPort_ = configured;
    CB1->clear();
    bool found = false;
    for (int i = 0; i < ports.size(); ++i) {
        CB1->addItem(ports[i].name);
        if (!ports[i].product.isEmpty()) {
            CB1->setItemData(i, ports[i].product, Qt::ToolTipRole);
        }
        if (ports[i].name == configured) {
            CB1->setCurrentIndex(i);
            found = true;
        }
    }
    if (!found) {
        CB1->setCurrentIndex(-1);
        CB1->setEditText(configured);
    }
}

int FrmConfig::waitingSeconds() const {
    bool whole = false;
    const int seconds = SE3->cleanText().trimmed().toInt(&whole);
    return whole ? seconds : 0;
}

void FrmConfig::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(*this);
    FormShow();
}

// Each showing reloads the model and the waiting time from the file, and
// lists the ports present now: an adapter plugged in since shows up.
void FrmConfig::FormShow() {
    const IniFile ini(settingsFile_.toStdString());
    const int model = ini.readInteger("CONF", "Indic", CB7->currentIndex());
    CB7->setCurrentIndex(model >= 0 && model < CB7->count() ? model : -1);
    shownModel_ = CB7->currentIndex();
    SE3->setValue(ini.readInteger("CONF", "Esper", waitingSeconds()));
    Rebanho->setChecked(keepsWeighingsInHerd(settingsFile_));
    typedWithPassword_.clear();
    typedWithout_.clear();
    // A string saved with its password by an earlier version is shown without it.
    RebanhoServidor->setText(
        QString::fromStdString(splitServerPassword(herdServerSetting(settingsFile_)).connection));
    fillPorts(portSource_ ? portSource_() : serialPortEntries(), configuredPort_);
}

void FrmConfig::btnaplicaClick() {
    const int model = CB7->currentIndex();
    if (modelChangeCheck_ && !modelChangeCheck_(model)) {
        CB7->setCurrentIndex(shownModel_);
        return;
    }
    const QString port = CB1->currentText().trimmed();
    const int seconds = waitingSeconds();
    try {
        IniFile ini(settingsFile_.toStdString());
        ini.writeString("CONF", "Porta", port.toStdString());
        ini.writeInteger("CONF", "Esper", seconds);
        ini.writeInteger("CONF", "Indic", model);
        // Files written before the setting existed stay as they were while it is on.
        if (!Rebanho->isChecked() || hasHerdSetting(ini)) {
            ini.writeInteger(kHerdSettingSection, kHerdSettingKey, Rebanho->isChecked() ? 1 : 0);
        }
        const std::string saved = ini.readString(kHerdSettingSection, kHerdServerKey, "");
        const std::string server = serverToSave(saved);
        if (!server.empty() || !saved.empty()) {
            ini.writeString(kHerdSettingSection, kHerdServerKey, server);
        }
    } catch (const std::exception& error) {
        ui_.reportError(error);
        return;
    }
    configuredPort_ = port;
    shownModel_ = model;
    emit applied(port, seconds, model);
    accept();
}

std::string FrmConfig::serverAsTyped() const {
    const std::string shown = RebanhoServidor->text().trimmed().toStdString();
    return !typedWithPassword_.empty() && shown == typedWithout_ ? typedWithPassword_ : shown;
}

std::string FrmConfig::serverToSave(const std::string& saved) {
    const std::string typed = serverAsTyped();
    SplitServer split = splitServerPassword(typed);
    if (!split.entry) {
        // The field shows a saved string without its password: the password
        // leaves Config.ini now.
        SplitServer before = splitServerPassword(saved);
        if (before.entry && before.connection == typed) {
            split = std::move(before);
        }
    }
    if (!split.entry) {
        return typed;
    }
    const std::filesystem::path file = passwordFilePath();
    const QString fileName = QString::fromStdString(file.string());
    if (ui_.ask(QString::fromUtf8(kKeepHerdPasswordInFile).arg(fileName).toStdString())) {
        try {
            keepInPasswordFile(file, *split.entry);
        } catch (const std::exception&) {
            ui_.showError(QString::fromUtf8(kHerdPasswordNotKept).arg(fileName).toStdString());
        }
    }
    emit herdPasswordGiven(QString::fromStdString(split.entry->password));
    return split.connection;
}

void FrmConfig::btnpadraoClick() {
    SE3->setValue(10);
}

void FrmConfig::btncancelClick() {
    reject();
}

// Escape is "Cancelar": nothing written or applied.
void FrmConfig::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        btncancelClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vezu
