#pragma once

#include <QByteArray>
#include <QWidget>

class HSlider;
class MyLineEdit;
class QSignalMapper;

namespace Ui {
class SubwooferOut;
}

// The subwoofer output channel's page: the high-pass and the low-pass filter (each a
// slider, an edit and a handle on the subwoofer EQ chart, kept so that the high-pass
// never lies above the low-pass), the two volumes and the phase switch. Every change
// goes to the device module subwoofer output (7).
class SubwooferOut : public QWidget
{
    Q_OBJECT
public:
    // Set by the channel container while it moves a filter slider after a handle drag
    // on the chart; the slider's slot then does nothing (the container stores and sends).
    bool fromChart = false;

    explicit SubwooferOut(QWidget *parent);
    ~SubwooferOut() override;

    // Shows the stored values; sends nothing.
    void InitShowData();
    // Sets the translated label texts.
    void UpdateLanguage();
    // Slider and edit of index 0 (high-pass), 1 (low-pass), 2 (SUB VOL),
    // 3 (SUB MIC ON VOL); null for any other index.
    HSlider *sliderAt(int index) const;
    MyLineEdit *lineEditAt(int index) const;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

private slots:
    void Edit_slot(int num);
    void Slider_slot(int num);
    void OnOffCheckedChanged_slot(bool checked);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void filterSliderMoved(int filter);
    void filterTyped(int filter);
    void volumeTyped(int index);
    void sendParameter(int item, int value);

    Ui::SubwooferOut *ui;
    QSignalMapper *sliderMapper;
    QSignalMapper *editMapper;
    bool editBusy = false;
    bool updating = false;
};
