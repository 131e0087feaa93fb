#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <memory>

class PromptDialog;
class QPushButton;
class QSignalMapper;
class SaveToDevicesDialog;
class SystemControl;

namespace Ui {
class MainControl;
}

// The control panel of the main view: eight buttons that recall the device's user
// modes, saving the channel parameters to a parameter file and loading one into the
// store and the device, the button that opens the system settings, and a language
// selector that stays hidden. The panel keeps no values of its own: everything lives
// in the store, and everything it sends leaves through CommunicationWrite.
class MainControl : public QWidget
{
    Q_OBJECT

public:
    explicit MainControl(QWidget *parent = nullptr);
    ~MainControl() override;

    // Shows the lit mode button and forwards to the system settings; sends nothing.
    void InitShowData();
    // Sets every text again after a language change, the system settings' too.
    void UpdateLanguage();
    // mode_1 .. mode_8 for 1..8, else null.
    QPushButton *modeButtonAt(int mode) const;
    // The system-settings dialog: a window of its own, not a child of the panel.
    SystemControl *systemSettings() const { return systemControl.get(); }

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);
    void CommunicationStart(int type);
    // A parameter file was loaded into the store and sent: every panel shows it again.
    void refreshData();
    void ChangeLanguage(int num);

private slots:
    void on_pushButton_save_clicked();
    void on_pushButton_outDevice_clicked();
    void on_pushButton_systemSet_clicked();
    void button_volume_slot(int num);
    void Slider_slot(int num);
    void Edit_slot(int num);
    void Max_VOL_Change(int);
    void button_mode_slot(int num);
    void setFontSize();
    void on_comboBox_Language_activated(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // The modal questions of the file operations, each the standard Qt dialog; an empty
    // name means the user cancelled. Tests answer them instead.
    virtual QString askSaveFileName(const QString &caption, const QString &proposedName, const QString &filter);
    virtual QString askOpenFileName(const QString &caption, const QString &filter);
    // Asks whether the existing file at path is to be replaced (a warning box titled
    // caption, Yes / No, No the default); true for Yes.
    virtual bool confirmOverwrite(const QString &caption, const QString &path);
    // A standard information box with an empty title and one OK button.
    virtual void showInformation(const QString &text);

private:
    void setModeStyles(int lit);
    void setActionTexts();

    Ui::MainControl *ui;
    std::unique_ptr<SystemControl> systemControl;
    QSignalMapper *modeMapper;
    SaveToDevicesDialog *saveToDevicesDialog; // never shown
    int position = 0;                         // written by saveToDevicesDialog, never read
    PromptDialog *prompt;
};
