#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <functional>
#include <string>

#include "app/serial_port_list.hpp"

namespace vezu {

class UserInteraction;

using PortSource = std::function<QList<SerialPortEntry>()>;
// Asked before "Aplicar" writes a model index; false keeps everything as it was.
using ModelChangeCheck = std::function<bool(int model)>;

// The settings dialog: port, waiting time of the capture, indicator model.
class FrmConfig : public QDialog {
    Q_OBJECT

public:
    explicit FrmConfig(UserInteraction& ui);

    // The settings file the dialog reads and writes (CamCon + "Config.ini").
    void setSettingsFile(const QString& path) { settingsFile_ = path; }
    // Where the ports present come from each time the dialog opens; the
    // system's serial ports unless told otherwise.
    void setPortSource(PortSource source) { portSource_ = std::move(source); }
    void setModelChangeCheck(ModelChangeCheck check) { modelChangeCheck_ = std::move(check); }
    // Fills CB1 anew and selects the port named exactly so (case counts);
    // a port not in the list is still shown as the field's text, so that
    // "Aplicar" keeps it. Typing another name or path is allowed.
    void fillPorts(const QStringList& ports, const QString& configured);
    // The same, a USB adapter's product name as its entry's tooltip.
    void fillPorts(const QList<SerialPortEntry>& ports, const QString& configured);

    // The spin edit's value; text that is not a whole number counts as 0.
    int waitingSeconds() const;

    void btnaplicaClick();
    void btnpadraoClick();
    void btncancelClick();

    QComboBox* CB1;
    QSpinBox* SE3;
    QComboBox* CB7;
    // "Guardar pesagens no rebanho".
    QCheckBox* Rebanho;
    // "Servidor do rebanho" and "Enviar para o servidor".
    QLineEdit* RebanhoServidor;
    QPushButton* EnviarRebanho;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* btncancel;

signals:
    // "Aplicar" wrote the file: port name, seconds, model list index.
    void applied(const QString& port, int seconds, int model);
    // "Enviar para o servidor" with the server written in the field.
    void sendHerdToServer(const QString& server);
    // "Aplicar" took a password out of "Servidor do rebanho": the one to use
    // while the program runs, kept in the password file or not.
    void herdPasswordGiven(const QString& password);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitToText(QWidget& panel);
    void FormShow();
    // The server string "Aplicar" writes: without its password, which goes
    // into the password file if the user wants.
    std::string serverToSave(const std::string& saved);
    // The field's string with the password taken out of it when it was left.
    std::string serverAsTyped() const;

    UserInteraction& ui_;
    QLabel* serverLabel_ = nullptr;
    QString settingsFile_;
    PortSource portSource_;
    ModelChangeCheck modelChangeCheck_;
    // The port applied last, selected or shown at each opening.
    QString configuredPort_;
    // The model the dialog opened with, shown again when a change is refused.
    int shownModel_ = 0;
    // A password typed into "Servidor do rebanho" leaves the field when the
    // field is left; kept here with the string it came out of.
    std::string typedWithPassword_;
    std::string typedWithout_;
};

} // namespace vezu
