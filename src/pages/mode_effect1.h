#pragma once

#include <QByteArray>
#include <QWidget>

class HSlider;
class QLabel;
class QSignalMapper;

namespace Ui {
class mode_effect1;
}

// The Echo + Echo sub-page of the effect page (effect mode 0): two echo units in eight
// rows, each a slider over one element of AllData::EchoEchoParams with a value label in
// the row's unit and a name label. Elements 8 and 9 belong to no row and are left alone.
// A slider change is stored and shown at once and sent unless the page is re-showing.
class mode_effect1 : public QWidget
{
    Q_OBJECT
public:
    static constexpr int RowCount = 8;

    explicit mode_effect1(QWidget *parent);
    ~mode_effect1() override;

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

    Ui::mode_effect1 *ui;
    QSignalMapper *sliderMapper;
    bool updating = false;
};
