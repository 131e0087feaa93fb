#pragma once

#include <QByteArray>
#include <QDialog>
#include <QSize>

class HSlider;
class MyLineEdit;
class PromptDialog;
class QSignalMapper;

namespace Ui {
class SystemControl;
}

// The modal dialog of the device's system values: the maximum and the power-on volume
// of music, microphone and effect (six slider-and-edit rows, 0..80), mute, the front
// panel lock and the factory reset. Each change is stored at once and sent as a
// set-value command of the system module. Every power-on volume is kept at or below
// its maximum: a dragged maximum pulls its power-on slider down, a dragged power-on
// volume stops at its maximum, and a typed value that breaks the order is refused.
//
// Rows 0..2 are the maximum rows (music, microphone, effect), rows 3..5 the power-on
// rows in the same order; row r is paired with row r + 3.
class SystemControl : public QDialog
{
    Q_OBJECT

public:
    explicit SystemControl(QWidget *parent = nullptr);
    ~SystemControl() override;

    // Shows every control from the store; sends nothing.
    void InitShowData();
    // Sets every text again after a language change.
    void UpdateLanguage();
    // Sets the fonts from the primary screen; the constructor calls it once.
    void setFontSize();

    // The row's slider or edit; null outside 0..5.
    HSlider *sliderAt(int row) const;
    MyLineEdit *lineEditAt(int row) const;

    // Takes the room its fonts need (takeRoomForFonts) before it shows.
    void setVisible(bool visible) override;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);
    // Declared for the control panel to forward; the dialog never emits it.
    void ChangeLanguage(int num);
    // A maximum volume (row 0..2) has just been sent.
    void Max_VOL_Change(int num);

private slots:
    void Edit_slot(int num);
    void Slider_slot(int num);
    void MuteOnOffCheckedChanged_slot(bool checked);
    void LockOnOffCheckedChanged_slot(bool checked);
    void on_pushButton_reset_clicked();

private:
    void sendValue(int item, int value);
    // Where the fonts need more room than the form gives (a high DPI), the controls and
    // the dialog take it: see the definition. A hidden dialog takes it when it shows.
    void takeRoomForFonts();
    void roomForFontsChanged();
    // The least size the dialog's layout needs now.
    QSize leastLayoutSize();

    Ui::SystemControl *ui;
    QSize formSize;        // the form's fixed size
    QSize formSwitchSize;  // the form's largest size of a switch
    bool roomStale = false; // fonts or texts changed since the room was last taken
    QSignalMapper *sliderMapper;
    QSignalMapper *editMapper;
    PromptDialog *prompt;
    quint8 editBusy;    // a typed value is being applied: slider echoes are ignored
    quint8 updating;    // stored values are being shown: nothing is sent
    quint8 maxPullBusy; // a maximum is pulling its power-on slider down
    quint8 clampBusy;   // a power-on slider is being set back to its maximum
};
