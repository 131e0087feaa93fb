#pragma once

class DSlider;
class MyLineEdit;
class QLabel;
class QWidget;
class Ui_Form1;

// Reaches the widgets of one band column of the band table by band index (0..30 is
// band 1..31 of the form's object names), and shows or hides a range of bands. It has
// no state: every operation works only on the form passed to it. The one instance is
// AllData::RowAccess.
class Form1RowAccess
{
public:
    Form1RowAccess() = default;

    // The band's widget, or null for an index outside 0..30.
    MyLineEdit *freqEditAt(int band, Ui_Form1 *ui) const;
    MyLineEdit *qEditAt(int band, Ui_Form1 *ui) const;
    MyLineEdit *gainEditAt(int band, Ui_Form1 *ui) const;
    DSlider *gainSliderAt(int band, Ui_Form1 *ui) const;
    QLabel *bandLabelAt(int band, Ui_Form1 *ui) const;
    QWidget *sliderFrameAt(int band, Ui_Form1 *ui) const;

    // setVisible(on) on the widget of every band from..to (both included, rising).
    // Nothing happens when from > to; otherwise both must lie in 0..30.
    void setLabelsVisible(int from, int to, Ui_Form1 *ui, bool on) const;
    void setFreqEditsVisible(int from, int to, Ui_Form1 *ui, bool on) const;
    void setQEditsVisible(int from, int to, Ui_Form1 *ui, bool on) const;
    void setGainEditsVisible(int from, int to, Ui_Form1 *ui, bool on) const;
    void setGainSlidersVisible(int from, int to, Ui_Form1 *ui, bool on) const;
    void setSliderFramesVisible(int from, int to, Ui_Form1 *ui, bool on) const;
};
