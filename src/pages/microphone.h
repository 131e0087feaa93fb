#pragma once

#include <QByteArray>
#include <QList>
#include <QWidget>

class HSlider;
class MyLineEdit;
class QPushButton;
class QSignalMapper;

namespace Ui {
class Microphone;
}

// The microphone channel's page: the microphone high-pass filter (slider, edit and the
// high-pass handle of the microphone EQ chart) and the feedback mode (four buttons).
// Every change goes to the device module microphone (3).
class Microphone : public QWidget
{
    Q_OBJECT
public:
    // Set by the channel container while it moves the slider after a handle drag on
    // the chart; the slider's slot then does nothing (the container stores and sends).
    bool fromChart = false;

    explicit Microphone(QWidget *parent);
    ~Microphone() override;

    // Shows the stored values; sends nothing.
    void InitShowData();
    // Sets the translated label texts.
    void UpdateLanguage();
    // The high-pass slider and edit for index 0 and 1, else null.
    HSlider *sliderAt(int index) const;
    MyLineEdit *lineEditAt(int index) const;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

private slots:
    void button_input_slot(int num);
    void Edit_slot(int num);
    void Slider_slot(int num);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QPushButton *> feedbackButtons() const;
    void showHighPass(int code, bool redraw);
    void sendParameter(int item, int value);

    Ui::Microphone *ui;
    QSignalMapper *buttonMapper;
    QSignalMapper *sliderMapper;
    QSignalMapper *editMapper;
    bool editBusy = false;
    bool updating = false;
};
