#pragma once

#include <QByteArray>
#include <QWidget>

class HSlider;
class QLabel;
class QSignalMapper;

namespace Ui {
class mode_effect2;
}

// The Echo + Rev sub-page of the effect page (effect mode 4): an echo unit and a reverb
// in ten rows, each a slider over one element of AllData::EchoRevParams with a value
// label in the row's unit and a name label.
// A slider change is stored and shown at once and sent unless the page is re-showing.
class mode_effect2 : public QWidget
{
    Q_OBJECT
public:
    static constexpr int RowCount = 10;

    explicit mode_effect2(QWidget *parent);
    ~mode_effect2() override;

    // Shows the stored values; sends nothing.
    void InitShowData();
    // Sets the translated name labels.
    void UpdateLanguage();
    // The slider and the value label of row i, null outside 0..RowCount - 1.
    HSlider *sliderAt(int i) const;
    QLabel *valueLabelAt(int i) const;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

private slots:
    void Slider_slot(int num);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *nameLabelAt(int i) const;
    void showRow(int i);

    Ui::mode_effect2 *ui;
    QSignalMapper *sliderMapper;
    bool updating = false;
};
