#include "eq/form1.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "data/diag.h"
#include "data/wirecodec.h"
#include "eq/chartview.h"
#include "eq/form1rowaccess.h"
#include "pages/pagepattern.h"
#include "ui_form1.h"
#include "widgets/dslider.h"
#include "widgets/mylineedit.h"
#include "widgets/stylesheet.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QSignalMapper>

#include <cmath>

namespace {

constexpr int kBands = 31;
constexpr int kMinHz = 20;
constexpr int kMaxHz = 20000;
constexpr int kMinGain = -120; // tenths of a dB
constexpr int kMaxGain = 120;
constexpr float kMinQ = 0.3f;
constexpr float kMaxQ = 15.0f;
// Frequency edits up to this band stay in the layout as empty placeholders when
// their band is not shown; the ones above it are hidden.
constexpr int kLastPlaceholder = 8;

// A stored frequency as the table shows, steps and sends it: the device's range tops
// out at 20000 Hz, while a code read from a file or the device can decode higher.
float shownHz(float hz)
{
    return hz > kMaxHz ? float(kMaxHz) : hz;
}

QString freqText(float hz)
{
    return QString::number(double(shownHz(hz)), 'g', 6) + QStringLiteral("Hz");
}

QString gainText(float tenths)
{
    return QString::number(double(tenths) / 10.0, 'f', 1) + QStringLiteral("dB");
}

QString qText(float q)
{
    return QString::number(double(q), 'g', 6);
}

// Slider position of a gain: (gain + 120) / 2, the fraction dropped.
int sliderValueOf(float tenths)
{
    return int(Wire::toStep((double(tenths) - kMinGain) / 2.0));
}

// A typed gain in dB to whole tenths: the decimal number rounded to the nearest tenth,
// halves away from zero, as its one-decimal text would show it.
int typedTenths(double dB)
{
    const double tenths = dB * 10.0;
    return int(qBound<qint64>(kMinGain, Wire::toStep(tenths + (tenths < 0 ? -0.5 : 0.5)), kMaxGain));
}

// The slider rules shared by the slider looks; only the handle and the add-page width differ.
QString sliderRules(const char *handleImage, bool addPageWidth)
{
    return QStringLiteral(
               "QSlider{border-color:#000000;}"
               "QSlider::groove:vertical{background:#000000;width:11px;padding-left:-4px;padding-right:-4px;"
               "padding-top:3px;padding-bottom:3px;border-radius:5px;}"
               "QSlider::sub-page:vertical{background:#000000;border-radius:2px;}"
               "QSlider::add-page:vertical{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #439cf4,stop:1 #439cf4);"
               "background:qlineargradient(spread:pad,x1:0.497,y1:0,x2:0.514413,y2:1,stop:0 rgba(150, 0, 0, 255),"
               "stop:0.329609 rgba(255, 255, 255, 255),stop:0.592179 rgba(255, 255, 255, 255),"
               "stop:1 rgba(60, 36, 196, 255));%1border-radius:2px;}"
               "QSlider::handle:vertical{border-image:url(%2);margin:-2px;height:16px;}"
               "QSlider::handle:vertical:hover,QSlider::handle:vertical:pressed,QSlider::handle:vertical:focus"
               "{border-image:url(:/Image/img/true.png);margin:-2px;height:16px;}")
        .arg(addPageWidth ? QStringLiteral("width:10px;") : QString(), QLatin1String(handleImage));
}

using EditHook = void (MapperConnector::*)(MyLineEdit *, QSignalMapper *, int);

// The ten stepping and navigation signals of an edit, with the slots they reach for
// the frequency, the Q and the gain edit: mapper rows FirstStepRow + 3 * i + field.
struct StepRow
{
    EditHook hook;
    const char *slotOf[3];
};

const StepRow kStepRows[10] = {
    {&MapperConnector::connectIswheelTo,
     {SLOT(LineEdit_Freq_To_slot(int)), SLOT(LineEdit_QValue_To_slot(int)), SLOT(LineEdit_Gain_To_slot(int))}},
    {&MapperConnector::connectIswheelDown,
     {SLOT(LineEdit_Freq_Down_slot(int)), SLOT(LineEdit_QValue_Down_slot(int)), SLOT(LineEdit_Gain_Down_slot(int))}},
    {&MapperConnector::connectKeyPressTo,
     {SLOT(LineEdit_Freq_PressTo_slot(int)), SLOT(LineEdit_QValue_PressTo_slot(int)),
      SLOT(LineEdit_Gain_PressTo_slot(int))}},
    {&MapperConnector::connectKeyPressDown,
     {SLOT(LineEdit_Freq_PressDown_slot(int)), SLOT(LineEdit_QValue_PressDown_slot(int)),
      SLOT(LineEdit_Gain_PressDown_slot(int))}},
    {&MapperConnector::connectKeyPressPgUp,
     {SLOT(LineEdit_Freq_PressPgUp_slot(int)), SLOT(LineEdit_QValue_PressPgUp_slot(int)),
      SLOT(LineEdit_Gain_PressPgUp_slot(int))}},
    {&MapperConnector::connectKeyPressPgDn,
     {SLOT(LineEdit_Freq_PressPgDn_slot(int)), SLOT(LineEdit_QValue_PressPgDn_slot(int)),
      SLOT(LineEdit_Gain_PressPgDn_slot(int))}},
    {&MapperConnector::connectKeyPressHome,
     {SLOT(LineEdit_Freq_PressHome_slot(int)), SLOT(LineEdit_QValue_PressHome_slot(int)),
      SLOT(LineEdit_Gain_PressHome_slot(int))}},
    {&MapperConnector::connectKeyPressEnd,
     {SLOT(LineEdit_Freq_PressEnd_slot(int)), SLOT(LineEdit_QValue_PressEnd_slot(int)),
      SLOT(LineEdit_Gain_PressEnd_slot(int))}},
    {&MapperConnector::connectKeyPressLeft,
     {SLOT(LineEdit_Freq_PressLeft_slot(int)), SLOT(LineEdit_QValue_PressLeft_slot(int)),
      SLOT(LineEdit_Gain_PressLeft_slot(int))}},
    {&MapperConnector::connectKeyPressRight,
     {SLOT(LineEdit_Freq_PressRight_slot(int)), SLOT(LineEdit_QValue_PressRight_slot(int)),
      SLOT(LineEdit_Gain_PressRight_slot(int))}},
};

} // namespace

Form1::Form1(int channel, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_Form1)
    , editBusy(false)
    , sliderBusy(false)
    , highlightedBand(-1)
    , bandCount(0)
    , channel(channel)
    , updating(true)
    , fromChart(false)
{
    ui->setupUi(this);
    // The store gives 7 or 3; keep any other count inside the form's 31 columns.
    bandCount = qBound(0, int(AllData::EqChannels[channel].bandCount), kBands);

    for (QSignalMapper *&mapper : mappers)
        mapper = new QSignalMapper(this);

    editStyle = QStringLiteral("QLineEdit{border-image: url(:/Image/img/EDIT_OFF.png);color: rgb(255,255,255);}");
    // Highlighted edits look like the others on purpose: the number and the handle mark the band.
    editSelectedStyle = editStyle;
    labelStyle = QStringLiteral("color: rgb(255,255,255);");
    labelSelectedStyle = QStringLiteral("color: rgb(236,36,36);");
    sliderStyle = sliderRules(":/Image/img/false.png", true);
    sliderSelectedStyle = sliderRules(":/Image/img/true.png", false);
    spacerEditStyle =
        QStringLiteral("QLineEdit{background-color: rgba(255, 255, 255, 0);border:none;color: rgba(255, 255, 255, 0);}");
    // The grey look's 2 px border would take the text's room: the padding gives it back,
    // so that a text that fits the plain look fits this one too.
    geqEditStyle = QStringLiteral("QLineEdit{background-color: rgb(235,235,235);border:2px solid rgb(190,190,190);"
                                  "border-radius:4px;color: rgb(80, 80, 80);padding-left:-2px;padding-right:-2px;}");

    Form1RowAccess &rows = AllData::RowAccess;
    for (int b = 0; b < kBands; ++b) {
        labelFormStyles << rows.bandLabelAt(b, ui)->styleSheet();
        MyLineEdit *edits[3] = {rows.freqEditAt(b, ui), rows.qEditAt(b, ui), rows.gainEditAt(b, ui)};
        DSlider *slider = rows.gainSliderAt(b, ui);
        for (int field = Freq; field <= Gain; ++field) {
            MyLineEdit *edit = edits[field];
            mapperConnect.connectEditingFinished(edit, mappers[FreqFinished + field], b);
            mapperConnect.connectInSelected(edit, mappers[FreqIn + field], b);
            mapperConnect.connectOutSelected(edit, mappers[FreqOut + field], b);
            for (int i = 0; i < 10; ++i)
                (mapperConnect.*kStepRows[i].hook)(edit, mappers[FirstStepRow + 3 * i + field], b);
            edit->setStyleSheet(editStyle);
        }
        mapperConnect.connectValueChanged(slider, mappers[SliderChanged], b);
        mapperConnect.connectInSelected(slider, mappers[SliderIn], b);
        mapperConnect.connectOutSelected(slider, mappers[SliderOut], b);
        mapperConnect.connectKeyPressLeft(slider, mappers[SliderLeft], b);
        mapperConnect.connectKeyPressRight(slider, mappers[SliderRight], b);
        slider->setStyleSheet(sliderStyle);
        slider->setWheelStep(1);
    }

    const char *const mapped = SIGNAL(mapped(int));
    connect(mappers[FreqFinished], mapped, this, SLOT(LineEdit_Freq_slot(int)));
    connect(mappers[QFinished], mapped, this, SLOT(LineEdit_QValue_slot(int)));
    connect(mappers[GainFinished], mapped, this, SLOT(LineEdit_Gain_slot(int)));
    connect(mappers[SliderChanged], mapped, this, SLOT(LineSlider_Gain_slot(int)));
    for (int row = FreqIn; row <= SliderIn; ++row)
        connect(mappers[row], mapped, this, SLOT(IsChart_SelectedFocus_slot(int)));
    for (int row = FreqOut; row <= SliderOut; ++row)
        connect(mappers[row], mapped, this, SLOT(IsChart_LeaveFocus_slot(int)));
    for (int i = 0; i < 10; ++i) {
        for (int field = Freq; field <= Gain; ++field)
            connect(mappers[FirstStepRow + 3 * i + field], mapped, this, kStepRows[i].slotOf[field]);
    }
    connect(mappers[SliderLeft], mapped, this, SLOT(LineSlider_Gain_PressLeft_slot(int)));
    connect(mappers[SliderRight], mapped, this, SLOT(LineSlider_Gain_PressRight_slot(int)));

    connect(this, SIGNAL(CommunicationWrite(QByteArray, QByteArray)), CommunicationThread::instance(),
            SLOT(Write(QByteArray, QByteArray)));

    // Bands shown: the bands from bandCount up take no space, except that the
    // frequency edits up to band 8 stay as transparent, disabled placeholders, so that
    // a short table keeps the width of nine columns. A table of ten or more bands shows
    // all of its frequency edits.
    const int last = kBands - 1;
    rows.setLabelsVisible(bandCount, last, ui, false);
    rows.setQEditsVisible(bandCount, last, ui, false);
    rows.setGainEditsVisible(bandCount, last, ui, false);
    rows.setGainSlidersVisible(bandCount, last, ui, false);
    rows.setSliderFramesVisible(bandCount, last, ui, false);
    rows.setFreqEditsVisible(qMax(bandCount, kLastPlaceholder + 1), last, ui, false);
    for (int b = bandCount; b <= kLastPlaceholder + 1; ++b) {
        MyLineEdit *edit = rows.freqEditAt(b, ui);
        edit->setEnabled(false);
        edit->setStyleSheet(spacerEditStyle);
    }

    updating = false;
}

Form1::~Form1()
{
    // The band widgets outlive this part of the table; what they still report while
    // they go must not reach its slots.
    for (QSignalMapper *mapper : mappers)
        disconnect(mapper, nullptr, this, nullptr);
    delete ui;
}

void Form1::focusBand(int band)
{
    if (DSlider *slider = AllData::RowAccess.gainSliderAt(band, ui))
        slider->setFocus(Qt::OtherFocusReason);
}

void Form1::InitShowData()
{
    const bool wasUpdating = updating;
    updating = true;
    const EqChannel &record = AllData::EqChannels[channel];
    Form1RowAccess &rows = AllData::RowAccess;
    for (int b = 0; b < kBands; ++b) {
        rows.freqEditAt(b, ui)->setText(freqText(record.freq[b]));
        rows.qEditAt(b, ui)->setText(qText(record.q[b]));
        rows.gainEditAt(b, ui)->setText(gainText(record.gain[b]));
        PagePattern::showStored(rows.gainSliderAt(b, ui), sliderValueOf(record.gain[b]));
    }
    SONVERA_DIAG() << "Eq更新值：" << channel;
    updating = wasUpdating;
}

void Form1::setEqMode(int mode)
{
    if (mode != 1 && mode != 2)
        return;
    // Disabling a focused edit moves the focus, and the edit left reports its entry:
    // a mode change is part of a re-show and sends nothing.
    const bool wasUpdating = updating;
    updating = true;
    const bool parametric = mode == 1;
    for (int b = 0; b < bandCount; ++b) {
        for (MyLineEdit *edit : {AllData::RowAccess.freqEditAt(b, ui), AllData::RowAccess.qEditAt(b, ui)}) {
            edit->setEnabled(parametric);
            StyleSheet::set(edit, parametric ? editStyle : geqEditStyle);
        }
    }
    updating = wasUpdating;
}

void Form1::UpdateLanguage()
{
    ui->label->setText(QCoreApplication::translate("QLabel", "标号"));
    ui->label_2->setText(QCoreApplication::translate("QLabel", "频率："));
    ui->label_3->setText(QCoreApplication::translate("QLabel", "Q值："));
    ui->label_4->setText(QCoreApplication::translate("QLabel", "增益："));
}

void Form1::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event)
    QFont font;
    const int pixelSize = height() / 25;
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    font.setFamily(QStringLiteral("Microsoft YaHei UI"));
    font.setWeight(75);
    Form1RowAccess &rows = AllData::RowAccess;
    for (int b = 0; b < bandCount; ++b) {
        rows.freqEditAt(b, ui)->setFont(font);
        rows.qEditAt(b, ui)->setFont(font);
        rows.gainEditAt(b, ui)->setFont(font);
        rows.bandLabelAt(b, ui)->setFont(font);
    }
}

// --- Typed entries and the slider -------------------------------------------------

void Form1::LineEdit_Freq_slot(int num)
{
    MyLineEdit *edit = AllData::RowAccess.freqEditAt(num, ui);
    if (!edit)
        return;
    EqChannel &record = AllData::EqChannels[channel];
    const QString shown = freqText(record.freq[num]);
    // Left or finished as it shows the stored frequency: nothing to do. (A stored
    // frequency between two grid points stays as it is until it is edited.)
    QString text = edit->text();
    if (text == shown)
        return;
    if (text.endsWith(QLatin1String("hz"), Qt::CaseInsensitive))
        text.chop(2);
    bool ok = false;
    int hz = text.toInt(&ok, 10);
    // A typo is no frequency: the edit shows the stored one again and nothing is sent.
    if (!ok) {
        edit->setText(shown);
        return;
    }
    // The device's grid point at or below the frequency, which is what the device gets.
    hz = AllData::stepToHz(AllData::hzToStep(qBound(kMinHz, hz, kMaxHz)));
    // Another spelling of the frequency in force changes nothing.
    if (float(hz) == shownHz(record.freq[num])) {
        edit->setText(shown);
        return;
    }

    chartFreq(num, hz);
    record.freq[num] = float(hz);
    edit->setText(freqText(float(hz)));
    if (!updating)
        sendBand(num);
}

void Form1::LineEdit_QValue_slot(int num)
{
    MyLineEdit *edit = AllData::RowAccess.qEditAt(num, ui);
    if (!edit)
        return;
    EqChannel &record = AllData::EqChannels[channel];
    const QString shown = qText(record.q[num]);
    // The stored Q as a re-show or a step shows it ("1" or "1.0"): nothing to do.
    const QString text = edit->text();
    if (text == shown || text == QString::number(double(record.q[num]), 'f', 1))
        return;
    bool ok = false;
    float q = text.toFloat(&ok);
    if (!ok || !std::isfinite(q)) {
        edit->setText(shown);
        return;
    }
    // The device takes tenths, cut toward zero: hold the Q that it gets.
    q = float(Wire::toStep(double(qBound(kMinQ, q, kMaxQ)) * 10.0)) / 10.0f;
    if (q == record.q[num]) {
        edit->setText(shown);
        return;
    }

    chartQ(num, q);
    record.q[num] = q;
    // Show what was stored and sent, also when the entry was clamped.
    edit->setText(qText(q));
    if (!updating)
        sendBand(num);
}

void Form1::LineEdit_Gain_slot(int num)
{
    MyLineEdit *edit = AllData::RowAccess.gainEditAt(num, ui);
    if (!edit)
        return;
    const QString shown = gainText(AllData::EqChannels[channel].gain[num]);
    QString text = edit->text();
    if (text == shown)
        return;
    if (text.endsWith(QLatin1String("db"), Qt::CaseInsensitive))
        text.chop(2);
    bool ok = false;
    const double dB = text.toDouble(&ok);
    SONVERA_DIAG() << "Eq键入1：" << num << text;
    if (sliderBusy || fromChart)
        return;
    if (!ok || !std::isfinite(dB)) {
        edit->setText(shown);
        return;
    }
    const int gain = typedTenths(dB);
    if (float(gain) == AllData::EqChannels[channel].gain[num]) {
        edit->setText(shown);
        return;
    }

    editBusy = true;
    AllData::RowAccess.gainSliderAt(num, ui)->setValue(sliderValueOf(float(gain)));
    editBusy = false;
    chartGain(num, float(gain) / 10.0f);
    // The exact tenths replace the slider's coarser value.
    AllData::EqChannels[channel].gain[num] = float(gain);
    edit->setText(gainText(float(gain)));
    SONVERA_DIAG() << "Eq键入2：" << gain;
    if (!updating)
        sendBand(num);
}

void Form1::LineSlider_Gain_slot(int num)
{
    if (updating)
        return;
    DSlider *slider = AllData::RowAccess.gainSliderAt(num, ui);
    if (!slider)
        return;
    const float gain = float(2 * slider->value() + kMinGain);
    AllData::EqChannels[channel].gain[num] = gain;
    SONVERA_DIAG() << "Eq增益1：" << num << gain;
    if (editBusy || fromChart)
        return;

    sliderBusy = true;
    AllData::RowAccess.gainEditAt(num, ui)->setText(gainText(gain));
    sliderBusy = false;
    chartGain(num, gain / 10.0f);
    if (!updating)
        sendBand(num);
}

void Form1::sendBand(int num)
{
    const EqChannel &record = AllData::EqChannels[channel];
    const int module = Channel::moduleOf(channel);
    // The stored frequency, also one above the table's range that it shows as 20000 Hz:
    // an edit of the band's Q or gain leaves its frequency code as the device holds it.
    const int hz = int(Wire::toStep(record.freq[num]));
    const QByteArray frame =
        AllData::buildCommand(CommandType::EqBand, module, num, record.q[num], record.gain[num], hz, -1, -1, -1);
    const QByteArray signature = AllData::buildSignature(1, CommandType::SetValue, module, 1);
    emit CommunicationWrite(signature, frame);
}

// --- Highlight ---------------------------------------------------------------------

void Form1::restoreLook(int num)
{
    Form1RowAccess &rows = AllData::RowAccess;
    // Disabled frequency and Q edits (graphic mode) keep their grey look.
    for (MyLineEdit *edit : {rows.freqEditAt(num, ui), rows.qEditAt(num, ui), rows.gainEditAt(num, ui)}) {
        if (edit->isEnabled())
            edit->setStyleSheet(editStyle);
    }
    // The number keeps the font its form style names; the look only changes its colour.
    rows.bandLabelAt(num, ui)->setStyleSheet(labelFormStyles.at(num) + labelStyle);
    rows.gainSliderAt(num, ui)->setStyleSheet(sliderStyle);
}

void Form1::IsChart_SelectedFocus_slot(int num)
{
    if (num < 0 || num >= kBands)
        return;
    if (highlightedBand != -1)
        restoreLook(highlightedBand);
    selectOnChart(num);
    Form1RowAccess &rows = AllData::RowAccess;
    for (MyLineEdit *edit : {rows.freqEditAt(num, ui), rows.qEditAt(num, ui), rows.gainEditAt(num, ui)}) {
        if (edit->isEnabled())
            edit->setStyleSheet(editSelectedStyle);
    }
    rows.bandLabelAt(num, ui)->setStyleSheet(labelFormStyles.at(num) + labelSelectedStyle);
    rows.gainSliderAt(num, ui)->setStyleSheet(sliderSelectedStyle);
    highlightedBand = num;
}

void Form1::IsChart_LeaveFocus_slot(int num)
{
    if (num < 0 || num >= kBands)
        return;
    // The band stays selected on the chart until the chart or the container selects
    // something else.
    selectOnChart(num);
    restoreLook(num);
}

// --- Chart -------------------------------------------------------------------------

void Form1::selectOnChart(int num)
{
    // The charts exist before any table is shown; a table on its own has none.
    if (Chartview *chart = AllData::Charts[channel])
        chart->select(num);
}

void Form1::chartFreq(int num, int hz)
{
    AllData::setChartFreq(num, hz, channel, true);
}

void Form1::chartQ(int num, float q)
{
    AllData::setChartQ(num, q, channel, true);
}

void Form1::chartGain(int num, float dB)
{
    AllData::setChartGain(num, dB, channel, true);
}

// --- Stepping ----------------------------------------------------------------------

QWidget *Form1::fieldWidget(Field field, int num)
{
    Form1RowAccess &rows = AllData::RowAccess;
    switch (field) {
    case Freq:
        return rows.freqEditAt(num, ui);
    case Q:
        return rows.qEditAt(num, ui);
    case Gain:
        return rows.gainEditAt(num, ui);
    case Slider:
        return rows.gainSliderAt(num, ui);
    }
    return nullptr;
}

void Form1::stepFreq(int num, int direction)
{
    MyLineEdit *edit = AllData::RowAccess.freqEditAt(num, ui);
    if (!edit || !edit->hasFocus())
        return;
    // A frequency between two grid points falls to the one below it first.
    const int code = AllData::hzToStep(int(Wire::toStep(shownHz(AllData::EqChannels[channel].freq[num]))));
    const int hz = qBound(kMinHz, AllData::stepToHz(code + direction), kMaxHz);

    chartFreq(num, hz);
    AllData::EqChannels[channel].freq[num] = float(hz);
    edit->setText(freqText(float(hz)));
    if (!updating)
        sendBand(num);
}

void Form1::stepQ(int num, int direction)
{
    MyLineEdit *edit = AllData::RowAccess.qEditAt(num, ui);
    if (!edit || !edit->hasFocus())
        return;
    const double v = qBound(double(kMinQ), double(AllData::EqChannels[channel].q[num]) + 0.1 * direction,
                            double(kMaxQ));
    const float q = QString::number(v, 'f', 1).toFloat();

    chartQ(num, q);
    edit->setText(QString::number(double(q), 'f', 1));
    AllData::EqChannels[channel].q[num] = q;
    if (!updating)
        sendBand(num);
}

void Form1::stepGain(int num, int direction)
{
    MyLineEdit *edit = AllData::RowAccess.gainEditAt(num, ui);
    if (!edit || !edit->hasFocus())
        return;
    const qint64 stored = Wire::toStep(AllData::EqChannels[channel].gain[num]);
    const int gain = int(qBound<qint64>(kMinGain, stored + 2 * direction, kMaxGain));
    // While the slider or the chart is writing this band, leave it alone entirely, so
    // that the edit never shows a value the store does not hold.
    if (sliderBusy || fromChart)
        return;

    chartGain(num, float(gain) / 10.0f);
    edit->setText(gainText(float(gain)));
    SONVERA_DIAG() << "Eq增益2：" << num << gain;
    editBusy = true;
    AllData::RowAccess.gainSliderAt(num, ui)->setValue(sliderValueOf(float(gain)));
    editBusy = false;
    AllData::EqChannels[channel].gain[num] = float(gain);
    if (!updating)
        sendBand(num);
}

void Form1::focusField(Field field, int num)
{
    if (QWidget *widget = fieldWidget(field, num))
        widget->setFocus(Qt::OtherFocusReason);
}

void Form1::moveAlong(Field field, int num, int direction)
{
    const int end = direction < 0 ? 0 : bandCount - 1;
    if (num == end)
        focusField(field, direction < 0 ? bandCount - 1 : 0);
    else
        focusNextPrevChild(direction > 0);
}

void Form1::LineEdit_Freq_To_slot(int num)
{
    stepFreq(num, +1);
}

void Form1::LineEdit_QValue_To_slot(int num)
{
    stepQ(num, +1);
}

void Form1::LineEdit_Gain_To_slot(int num)
{
    stepGain(num, +1);
}

void Form1::LineEdit_Freq_Down_slot(int num)
{
    stepFreq(num, -1);
}

void Form1::LineEdit_QValue_Down_slot(int num)
{
    stepQ(num, -1);
}

void Form1::LineEdit_Gain_Down_slot(int num)
{
    stepGain(num, -1);
}

void Form1::LineEdit_Freq_PressTo_slot(int num)
{
    LineEdit_Freq_To_slot(num);
}

void Form1::LineEdit_QValue_PressTo_slot(int num)
{
    LineEdit_QValue_To_slot(num);
}

void Form1::LineEdit_Gain_PressTo_slot(int num)
{
    LineEdit_Gain_To_slot(num);
}

void Form1::LineEdit_Freq_PressDown_slot(int num)
{
    LineEdit_Freq_Down_slot(num);
}

void Form1::LineEdit_QValue_PressDown_slot(int num)
{
    LineEdit_QValue_Down_slot(num);
}

void Form1::LineEdit_Gain_PressDown_slot(int num)
{
    LineEdit_Gain_Down_slot(num);
}

// PageUp and PageDown move up and down the band's column, wrapping at its ends. A
// disabled edit (graphic mode) takes no focus, so the focus then stays.
void Form1::LineEdit_Freq_PressPgUp_slot(int num)
{
    focusField(Gain, num);
}

void Form1::LineEdit_QValue_PressPgUp_slot(int num)
{
    focusField(Freq, num);
}

void Form1::LineEdit_Gain_PressPgUp_slot(int num)
{
    focusField(Q, num);
}

void Form1::LineEdit_Freq_PressPgDn_slot(int num)
{
    focusField(Q, num);
}

void Form1::LineEdit_QValue_PressPgDn_slot(int num)
{
    focusField(Gain, num);
}

void Form1::LineEdit_Gain_PressPgDn_slot(int num)
{
    focusField(Freq, num);
}

void Form1::LineEdit_Freq_PressHome_slot(int num)
{
    if (num != 0)
        focusField(Freq, 0);
}

void Form1::LineEdit_QValue_PressHome_slot(int num)
{
    if (num != 0)
        focusField(Q, 0);
}

void Form1::LineEdit_Gain_PressHome_slot(int num)
{
    if (num != 0)
        focusField(Gain, 0);
}

void Form1::LineEdit_Freq_PressEnd_slot(int num)
{
    if (num != bandCount - 1)
        focusField(Freq, bandCount - 1);
}

void Form1::LineEdit_QValue_PressEnd_slot(int num)
{
    if (num != bandCount - 1)
        focusField(Q, bandCount - 1);
}

void Form1::LineEdit_Gain_PressEnd_slot(int num)
{
    if (num != bandCount - 1)
        focusField(Gain, bandCount - 1);
}

void Form1::LineEdit_Freq_PressLeft_slot(int num)
{
    moveAlong(Freq, num, -1);
}

void Form1::LineEdit_QValue_PressLeft_slot(int num)
{
    moveAlong(Q, num, -1);
}

void Form1::LineEdit_Gain_PressLeft_slot(int num)
{
    moveAlong(Gain, num, -1);
}

void Form1::LineEdit_Freq_PressRight_slot(int num)
{
    moveAlong(Freq, num, +1);
}

void Form1::LineEdit_QValue_PressRight_slot(int num)
{
    moveAlong(Q, num, +1);
}

void Form1::LineEdit_Gain_PressRight_slot(int num)
{
    moveAlong(Gain, num, +1);
}

void Form1::LineSlider_Gain_PressLeft_slot(int num)
{
    moveAlong(Slider, num, -1);
}

void Form1::LineSlider_Gain_PressRight_slot(int num)
{
    moveAlong(Slider, num, +1);
}
