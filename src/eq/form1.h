#pragma once

#include "widgets/mapperconnector.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>

class QResizeEvent;
class QSignalMapper;
class Ui_Form1;

// The EQ band table of one channel: a column per band with a frequency, a Q and a
// gain edit and a vertical gain slider. Every change the user makes is written into
// the channel's EqChannel record, shown on the channel's chart and sent as one EqBand
// request. The widget holding the keyboard focus highlights its band and selects it
// on the chart. Wheel and keys step values and move between bands and fields.
class Form1 : public QWidget
{
    Q_OBJECT
public:
    explicit Form1(int channel, QWidget *parent = nullptr);
    ~Form1() override;

    // Gives the keyboard focus to the band's gain slider (band 0..30).
    void focusBand(int band);
    // Shows all 31 bands from the store; sends nothing.
    void InitShowData();
    // 1 parametric (frequency and Q editable), 2 graphic; other values do nothing.
    void setEqMode(int mode);
    // Sets the four header texts again after a language change.
    void UpdateLanguage();

    // The form; the container reaches the band widgets through AllData::RowAccess.
    Ui_Form1 *ui;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void LineEdit_Freq_slot(int num);
    void LineEdit_QValue_slot(int num);
    void LineEdit_Gain_slot(int num);
    void LineSlider_Gain_slot(int num);
    void IsChart_SelectedFocus_slot(int num);
    void IsChart_LeaveFocus_slot(int num);

    void LineEdit_Freq_To_slot(int num);
    void LineEdit_QValue_To_slot(int num);
    void LineEdit_Gain_To_slot(int num);
    void LineEdit_Freq_Down_slot(int num);
    void LineEdit_QValue_Down_slot(int num);
    void LineEdit_Gain_Down_slot(int num);
    void LineEdit_Freq_PressTo_slot(int num);
    void LineEdit_QValue_PressTo_slot(int num);
    void LineEdit_Gain_PressTo_slot(int num);
    void LineEdit_Freq_PressDown_slot(int num);
    void LineEdit_QValue_PressDown_slot(int num);
    void LineEdit_Gain_PressDown_slot(int num);
    void LineEdit_Freq_PressPgUp_slot(int num);
    void LineEdit_QValue_PressPgUp_slot(int num);
    void LineEdit_Gain_PressPgUp_slot(int num);
    void LineEdit_Freq_PressPgDn_slot(int num);
    void LineEdit_QValue_PressPgDn_slot(int num);
    void LineEdit_Gain_PressPgDn_slot(int num);
    void LineEdit_Freq_PressHome_slot(int num);
    void LineEdit_QValue_PressHome_slot(int num);
    void LineEdit_Gain_PressHome_slot(int num);
    void LineEdit_Freq_PressEnd_slot(int num);
    void LineEdit_QValue_PressEnd_slot(int num);
    void LineEdit_Gain_PressEnd_slot(int num);
    void LineEdit_Freq_PressLeft_slot(int num);
    void LineEdit_QValue_PressLeft_slot(int num);
    void LineEdit_Gain_PressLeft_slot(int num);
    void LineEdit_Freq_PressRight_slot(int num);
    void LineEdit_QValue_PressRight_slot(int num);
    void LineEdit_Gain_PressRight_slot(int num);
    void LineSlider_Gain_PressLeft_slot(int num);
    void LineSlider_Gain_PressRight_slot(int num);

private:
    // Mapper rows: one signal of one kind of band widget, mapped to the band index.
    enum MapperRow {
        FreqFinished,
        QFinished,
        GainFinished,
        SliderChanged,
        FreqIn,
        QIn,
        GainIn,
        SliderIn,
        FreqOut,
        QOut,
        GainOut,
        SliderOut,
        FirstStepRow, // 10 edit signals x 3 fields, then the slider's Left and Right
        SliderLeft = FirstStepRow + 30,
        SliderRight,
        MapperCount
    };
    enum Field { Freq, Q, Gain, Slider };

    // One request for band num with its stored values.
    void sendBand(int num);
    // The band's widget of a field (edits and slider).
    QWidget *fieldWidget(Field field, int num);
    void stepFreq(int num, int direction);
    void stepQ(int num, int direction);
    void stepGain(int num, int direction);
    void focusField(Field field, int num);
    // Left (-1) or Right (+1): wraps at the ends of the shown bands, else follows the
    // tab chain, which runs band by band within each field.
    void moveAlong(Field field, int num, int direction);
    void restoreLook(int num);
    // The same change on the channel's chart: the band selected there, then its value.
    void selectOnChart(int num);
    void chartFreq(int num, int hz);
    void chartQ(int num, float q);
    void chartGain(int num, float dB);

    QSignalMapper *mappers[MapperCount];
    MapperConnector mapperConnect;
    QString editStyle;
    QString editSelectedStyle;
    QString labelStyle;
    QString labelSelectedStyle;
    QString sliderStyle;
    QString sliderSelectedStyle;
    QString spacerEditStyle;
    QString geqEditStyle;
    // Each band number's style sheet from the form, which the two number looks extend.
    QStringList labelFormStyles;
    bool editBusy;
    bool sliderBusy;
    int highlightedBand;
    int bandCount;
    int channel;
    bool updating;

public:
    // Held by the container while it moves a slider after an edit on the chart: the
    // slider slot then only stores, and typed or stepped gains leave the band alone.
    bool fromChart;
};
