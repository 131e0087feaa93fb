/*
 * Maps a band index to one widget of the generated form through per-column tables of pointers to
 * Ui_Form1 members, each holding 31 entries. Every accessor hands its table to bandWidget, which
 * checks the index and then reads that member from the form it is given. Every visibility setter
 * hands its table to setRangeVisible, which walks the bands in rising order through the same
 * lookup. Nothing is kept between calls, so each call acts only on the form passed to it.
 */
#include "eq/form1rowaccess.h"

#include "ui_form1.h"

namespace {

#include "eq/form1rows.inc"

// This count fixes the length of every table: the table parameter is a reference to an array of
// exactly this size, so a table of another length does not compile.
constexpr int kBandCount = 31;

// One bounds test and one load: the member of the band's entry in the table.
template <typename W>
W *bandWidget(W *Ui_Form1::*const (&table)[kBandCount], int band, Ui_Form1 *ui)
{
    if (band < 0 || band >= kBandCount)
        return nullptr;
    return ui->*table[band];
}

template <typename W>
void setRangeVisible(W *Ui_Form1::*const (&table)[kBandCount], int from, int to, Ui_Form1 *ui, bool on)
{
    // For example, from 28 to 32 sets bands 28, 29 and 30, then gets null for 31 and 32 and leaves
    // them alone.
    for (int band = from; band <= to; ++band) {
        // Within the contract every entry exists; a range reaching outside 0..30
        // skips the bands that do not.
        if (W *widget = bandWidget(table, band, ui))
            widget->setVisible(on);
    }
}

} // namespace

MyLineEdit *Form1RowAccess::freqEditAt(int band, Ui_Form1 *ui) const
{
    return bandWidget(kFreqEdits, band, ui);
}

MyLineEdit *Form1RowAccess::qEditAt(int band, Ui_Form1 *ui) const
{
    return bandWidget(kQEdits, band, ui);
}

MyLineEdit *Form1RowAccess::gainEditAt(int band, Ui_Form1 *ui) const
{
    return bandWidget(kGainEdits, band, ui);
}

DSlider *Form1RowAccess::gainSliderAt(int band, Ui_Form1 *ui) const
{
    return bandWidget(kGainSliders, band, ui);
}

QLabel *Form1RowAccess::bandLabelAt(int band, Ui_Form1 *ui) const
{
    return bandWidget(kBandLabels, band, ui);
}

QWidget *Form1RowAccess::sliderFrameAt(int band, Ui_Form1 *ui) const
{
    return bandWidget(kSliderFrames, band, ui);
}

void Form1RowAccess::setLabelsVisible(int from, int to, Ui_Form1 *ui, bool on) const
{
    setRangeVisible(kBandLabels, from, to, ui, on);
}

void Form1RowAccess::setFreqEditsVisible(int from, int to, Ui_Form1 *ui, bool on) const
{
    setRangeVisible(kFreqEdits, from, to, ui, on);
}

void Form1RowAccess::setQEditsVisible(int from, int to, Ui_Form1 *ui, bool on) const
{
    setRangeVisible(kQEdits, from, to, ui, on);
}

void Form1RowAccess::setGainEditsVisible(int from, int to, Ui_Form1 *ui, bool on) const
{
    setRangeVisible(kGainEdits, from, to, ui, on);
}

void Form1RowAccess::setGainSlidersVisible(int from, int to, Ui_Form1 *ui, bool on) const
{
    setRangeVisible(kGainSliders, from, to, ui, on);
}

void Form1RowAccess::setSliderFramesVisible(int from, int to, Ui_Form1 *ui, bool on) const
{
    setRangeVisible(kSliderFrames, from, to, ui, on);
}
