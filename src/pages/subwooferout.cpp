#include "pages/subwooferout.h"

#include "data/alldata.h"
#include "data/diag.h"
#include "pages/pagepattern.h"
#include "ui_subwooferout.h"
#include "widgets/mapperconnector.h"

#include <QIntValidator>
#include <QScopedValueRollback>
#include <QSignalMapper>

namespace {
constexpr int HighPass = 0;
constexpr int LowPass = 1;
constexpr int Volume = 2;
constexpr int MicOnVolume = 3;
constexpr int ParameterCount = 4;
constexpr int MaxFilterCode = 255; // 400 Hz
constexpr int MaxVolume = 80;
constexpr int ItemInvert = 0x06;
constexpr int InvertOn = 255;

// Device item of each slider parameter; the two volumes are not in index order.
constexpr int Items[ParameterCount] = {0x02, 0x03, 0x05, 0x04};

int *stored(int index)
{
    switch (index) {
    case HighPass: return &AllData::SubHpfCode;
    case LowPass: return &AllData::SubLpfCode;
    case Volume: return &AllData::SubVolume;
    default: return &AllData::SubMicOnVolume;
    }
}
} // namespace

SubwooferOut::SubwooferOut(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SubwooferOut)
{
    ui->setupUi(this);
    for (int i = 0; i < ParameterCount; ++i) {
        sliderAt(i)->setStyleSheet(PagePattern::sliderStyle());
        // The edit column's share of the row is small: keep the widest text ("400Hz")
        // readable however narrow the window gets.
        MyLineEdit *edit = lineEditAt(i);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("400Hz")) + 10);
    }

    // A track lighter than the panel behind it (the near-black of the panel would hide
    // it), one colour in both states as the knob's side tells them apart.
    ui->widget_ONOFF->setBgColor(QColor(62, 74, 92), QColor(62, 74, 92));
    ui->widget_ONOFF->setSliderColor(QColor(100, 184, 255), QColor(100, 184, 255));
    ui->widget_ONOFF->setTextColor(Qt::white, Qt::white);
    ui->widget_ONOFF->setText(QStringLiteral("0"), QStringLiteral("180"));

    sliderMapper = new QSignalMapper(this);
    editMapper = new QSignalMapper(this);
    ui->lineEdit_1->setValidator(new QIntValidator(20, 400, this));
    ui->lineEdit_2->setValidator(new QIntValidator(20, 400, this));
    ui->lineEdit_3->setValidator(new QIntValidator(0, MaxVolume, this));
    ui->lineEdit_4->setValidator(new QIntValidator(0, MaxVolume, this));

    for (int i = 0; i < ParameterCount; ++i) {
        AllData::MapperConnect.connectEditingFinished(lineEditAt(i), editMapper, i);
        AllData::MapperConnect.connectValueChanged(sliderAt(i), sliderMapper, i);
    }
    connect(editMapper, SIGNAL(mapped(int)), this, SLOT(Edit_slot(int)));
    connect(sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));
    PagePattern::connectToLink(this);
    connect(ui->widget_ONOFF, SIGNAL(checkedChanged(bool)), this, SLOT(OnOffCheckedChanged_slot(bool)));

    fromChart = false;
    editBusy = false;
    updating = false;
}

SubwooferOut::~SubwooferOut()
{
    delete ui;
}

HSlider *SubwooferOut::sliderAt(int index) const
{
    switch (index) {
    case HighPass: return ui->horizontalSlider_1;
    case LowPass: return ui->horizontalSlider_2;
    case Volume: return ui->horizontalSlider_3;
    case MicOnVolume: return ui->horizontalSlider_4;
    default: return nullptr;
    }
}

MyLineEdit *SubwooferOut::lineEditAt(int index) const
{
    switch (index) {
    case HighPass: return ui->lineEdit_1;
    case LowPass: return ui->lineEdit_2;
    case Volume: return ui->lineEdit_3;
    case MicOnVolume: return ui->lineEdit_4;
    default: return nullptr;
    }
}

void SubwooferOut::sendParameter(int item, int value)
{
    if (updating)
        return;
    const PagePattern::Request request = PagePattern::setValue(ModuleId::Subwoofer, item, value);
    emit CommunicationWrite(request.flag, request.data);
}

// A filter slider moved: keep the high-pass at or below the low-pass. A slider that
// went past the other one is set back to it, which runs this again for the corrected
// value (that call stores, shows and sends it, and so does this one after it).
void SubwooferOut::filterSliderMoved(int filter)
{
    const int own = sliderAt(filter)->value();
    const int other = sliderAt(filter == HighPass ? LowPass : HighPass)->value();
    const bool inOrder = filter == HighPass ? own < other : own > other;
    if (updating || inOrder) {
        *stored(filter) = own;
    } else {
        *stored(filter) = other;
        sliderAt(filter)->setValue(other);
    }
    const int code = *stored(filter);
    // In a re-show the chart stack's own re-show, which follows, redraws the chart.
    PagePattern::moveFilterHandle(Channel::Subwoofer, filter, AllData::stepToHz(code), !updating);
    lineEditAt(filter)->setText(PagePattern::freqText(code));
    sendParameter(Items[filter], code);
}

void SubwooferOut::Slider_slot(int num)
{
    if (editBusy || fromChart)
        return;
    switch (num) {
    case HighPass:
    case LowPass:
        filterSliderMoved(num);
        break;
    case Volume:
    case MicOnVolume:
        *stored(num) = sliderAt(num)->value();
        lineEditAt(num)->setText(QString::number(*stored(num)));
        sendParameter(Items[num], *stored(num));
        break;
    default:
        break;
    }
}

// A typed filter frequency that would put the high-pass above the low-pass (or is no
// number) is rejected: the edit shows the stored frequency again and nothing is sent.
void SubwooferOut::filterTyped(int filter)
{
    MyLineEdit *edit = lineEditAt(filter);
    // What the slider shows for the stored code is the frequency in force.
    const int showing = PagePattern::shownOn(sliderAt(filter), *stored(filter));
    const QString shown = PagePattern::freqText(showing);
    if (edit->text() == shown)
        return;
    int code = 0;
    const bool number = PagePattern::typedFrequency(edit->text(), MaxFilterCode, &code);
    const bool crosses = filter == HighPass ? code > AllData::SubLpfCode : code < AllData::SubHpfCode;
    // Refused, or the frequency in force: the stored frequency shows, nothing is sent.
    if (!number || crosses || code == *stored(filter) || code == showing) {
        edit->setText(shown);
        return;
    }
    *stored(filter) = code;
    sliderAt(filter)->setValue(code);
    edit->setText(PagePattern::freqText(code));
    PagePattern::moveFilterHandle(Channel::Subwoofer, filter, AllData::stepToHz(code), true);
    sendParameter(Items[filter], code);
}

// A typed volume; the edit keeps the text as typed.
void SubwooferOut::volumeTyped(int index)
{
    MyLineEdit *edit = lineEditAt(index);
    // A stored volume above 80 shows as 80, which is then the value in force.
    const int showing = PagePattern::shownOn(sliderAt(index), *stored(index));
    int value = 0;
    // Not a number, or the value in force: nothing is sent.
    if (!PagePattern::typedInteger(edit->text(), 0, MaxVolume, &value) || value == *stored(index)
        || value == showing) {
        edit->setText(QString::number(showing));
        return;
    }
    *stored(index) = value;
    sliderAt(index)->setValue(value);
    sendParameter(Items[index], value);
}

void SubwooferOut::Edit_slot(int num)
{
    if (updating)
        return;
    QScopedValueRollback<bool> busy(editBusy, true);
    switch (num) {
    case HighPass:
    case LowPass:
        filterTyped(num);
        break;
    case Volume:
    case MicOnVolume:
        volumeTyped(num);
        break;
    default:
        break;
    }
}

void SubwooferOut::OnOffCheckedChanged_slot(bool checked)
{
    AllData::SubInvert = checked ? InvertOn : 0;
    sendParameter(ItemInvert, AllData::SubInvert);
}

void SubwooferOut::InitShowData()
{
    QScopedValueRollback<bool> showing(updating, true);
    PagePattern::moveFilterHandle(Channel::Subwoofer, 0, AllData::stepToHz(AllData::SubHpfCode), false);
    PagePattern::moveFilterHandle(Channel::Subwoofer, 1, AllData::stepToHz(AllData::SubLpfCode), false);
    SONVERA_DIAG() << "subwoofer " << AllData::SubHpfCode << " " << AllData::SubLpfCode << " "
                   << AllData::SubVolume << " " << AllData::SubMicOnVolume;
    // Each edit shows what its slider shows: a stored value beyond the slider's range
    // shows as the nearer end and stays in the store as read.
    for (int i = 0; i < ParameterCount; ++i) {
        const int shown = PagePattern::showStored(sliderAt(i), *stored(i));
        lineEditAt(i)->setText(i == HighPass || i == LowPass ? PagePattern::freqText(shown) : QString::number(shown));
    }
    ui->widget_ONOFF->setChecked(AllData::SubInvert != 0);
    // The first re-show sets the switch at once; later ones move it with its animation.
    ui->widget_ONOFF->ChangeBug();
}

void SubwooferOut::UpdateLanguage()
{
    ui->label_2->setText(QCoreApplication::translate("QLabel", "超低低切："));
    ui->label_3->setText(QCoreApplication::translate("QLabel", "超低高切："));
    ui->label_4->setText(QCoreApplication::translate("QLabel", "SUB VOL:"));
    ui->label_5->setText(QCoreApplication::translate("QLabel", "SUB MIC ON VOL"));
    ui->label->setText(QCoreApplication::translate("QLabel", "SUB Invert"));
}

void SubwooferOut::resizeEvent(QResizeEvent *)
{
    const int size =
        PagePattern::applyPageFont(this, {ui->label_2, ui->label_3, ui->label_4, ui->label_5, ui->label});
    SONVERA_DIAG() << "subwoofer font " << size;
}
