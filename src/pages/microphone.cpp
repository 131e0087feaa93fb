/*
 * Keeps the microphone page's high-pass code and feedback mode in step with AllData::MicHpfCode
 * and AllData::MicFeedback, and sends each change the user makes to the device. The slider, the
 * edit and the four feedback buttons each reach one slot through a signal mapper keyed by
 * parameter index or button position. Two flags order the traffic. updating, held by InitShowData,
 * keeps anything from being stored or sent while stored values are shown. editBusy, held by
 * Edit_slot, stops the slider slot from storing and sending a second time when the edit moves the
 * slider.
 */
#include "pages/microphone.h"

#include "data/alldata.h"
#include "data/diag.h"
#include "pages/pagepattern.h"
#include "ui_microphone.h"
#include "widgets/mapperconnector.h"

#include <QIntValidator>
#include <QScopedValueRollback>
#include <QSignalMapper>

namespace {
constexpr int HighPass = 1;     // the parameter index of the high-pass filter
constexpr int MaxHpfCode = 155; // 200 Hz
constexpr int ItemHighPass = 0x02;
constexpr int ItemFeedback = 0x03;
} // namespace

Microphone::Microphone(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Microphone)
{
    ui->setupUi(this);
    ui->horizontalSlider_2->setStyleSheet(PagePattern::sliderStyle());

    buttonMapper = new QSignalMapper(this);
    sliderMapper = new QSignalMapper(this);
    editMapper = new QSignalMapper(this);

    // editingFinished, which Edit_slot hangs on, fires only for a whole number this validator
    // accepts (20 to 200).
    ui->lineEdit_2->setValidator(new QIntValidator(20, 200, this));

    AllData::MapperConnect.connectEditingFinished(ui->lineEdit_2, editMapper, HighPass);
    AllData::MapperConnect.connectValueChanged(ui->horizontalSlider_2, sliderMapper, HighPass);
    const QList<QPushButton *> buttons = feedbackButtons();
    // The mapper id is the button's position, which is also the feedback value stored and sent.
    for (int i = 0; i < buttons.size(); ++i)
        AllData::MapperConnect.connectClicked(buttons.at(i), buttonMapper, i);

    connect(editMapper, SIGNAL(mapped(int)), this, SLOT(Edit_slot(int)));
    connect(sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));
    connect(buttonMapper, SIGNAL(mapped(int)), this, SLOT(button_input_slot(int)));
    PagePattern::connectToLink(this);

    fromChart = false;
    editBusy = false;
    updating = false;
}

Microphone::~Microphone()
{
    delete ui;
}

QList<QPushButton *> Microphone::feedbackButtons() const
{
    return {ui->pushButton_input_1, ui->pushButton_input_2, ui->pushButton_input_3, ui->pushButton_input_4};
}

HSlider *Microphone::sliderAt(int index) const
{
    // Index 0 and HighPass both give the page's only high-pass slider, so callers may use either.
    return index == 0 || index == HighPass ? ui->horizontalSlider_2 : nullptr;
}

MyLineEdit *Microphone::lineEditAt(int index) const
{
    return index == 0 || index == HighPass ? ui->lineEdit_2 : nullptr;
}

void Microphone::sendParameter(int item, int value)
{
    if (updating)
        return;
    // Every write of this page passes through here, so nothing is sent while updating is set.
    const PagePattern::Request request = PagePattern::setValue(ModuleId::Microphone, item, value);
    emit CommunicationWrite(request.flag, request.data);
}

// The edit text and the chart's high-pass handle for a code.
void Microphone::showHighPass(int code, bool redraw)
{
    PagePattern::moveFilterHandle(Channel::Microphone, 0, AllData::stepToHz(code), redraw);
    ui->lineEdit_2->setText(PagePattern::freqText(code));
}

void Microphone::button_input_slot(int num)
{
    // Clicking the mode already in force changes nothing and sends nothing.
    if (num == AllData::MicFeedback)
        return;
    AllData::MicFeedback = num;
    PagePattern::selectInGroup(feedbackButtons(), num);
    sendParameter(ItemFeedback, num);
}

void Microphone::Edit_slot(int num)
{
    if (updating)
        return;
    // editBusy stays set until return and covers the valueChanged that setValue below emits, so
    // the slider slot skips it and one entry is sent once.
    QScopedValueRollback<bool> busy(editBusy, true);
    if (num != HighPass)
        return;
    // An entry that gives the frequency in force (or no frequency) changes and sends
    // nothing; the edit shows that frequency.
    const QString shown = PagePattern::freqText(AllData::MicHpfCode);
    if (ui->lineEdit_2->text() == shown)
        return;
    int code = 0;
    // A text that does not parse, or that gives the stored code, is replaced by the shown
    // frequency and nothing is sent.
    if (!PagePattern::typedFrequency(ui->lineEdit_2->text(), MaxHpfCode, &code) || code == AllData::MicHpfCode) {
        ui->lineEdit_2->setText(shown);
        return;
    }
    AllData::MicHpfCode = code;
    ui->horizontalSlider_2->setValue(code);
    showHighPass(code, true);
    sendParameter(ItemHighPass, code);
}

void Microphone::Slider_slot(int num)
{
    // The slider slot skips while values are shown and during Edit_slot, which stores and sends
    // itself. It also skips while the chart drives the slider. In each case one change is stored
    // and sent only once.
    if (updating || editBusy || fromChart || num != HighPass)
        return;
    const int code = ui->horizontalSlider_2->value();
    AllData::MicHpfCode = code;
    showHighPass(code, true);
    sendParameter(ItemHighPass, code);
}

void Microphone::InitShowData()
{
    // updating stays set until return, so the valueChanged that showStored may cause neither
    // stores nor sends.
    QScopedValueRollback<bool> showing(updating, true);
    const int code = AllData::MicHpfCode;
    // The chart stack's own re-show redraws the chart later.
    PagePattern::moveFilterHandle(Channel::Microphone, 0, AllData::stepToHz(code), false);
    PagePattern::selectInGroup(feedbackButtons(), AllData::MicFeedback);
    PagePattern::showStored(ui->horizontalSlider_2, code);
    // A stored code above the slider's range stays in the store and shows as stored.
    ui->lineEdit_2->setText(PagePattern::freqText(code));
    SONVERA_DIAG() << "microphone high-pass " << code << " feedback " << AllData::MicFeedback;
}

void Microphone::UpdateLanguage()
{
    ui->label_3->setText(QCoreApplication::translate("QLabel", "话筒低切："));
    ui->label_4->setText(QCoreApplication::translate("QLabel", "话筒反馈："));
}

void Microphone::resizeEvent(QResizeEvent *)
{
    // Only the labels and the feedback buttons take the page font; the slider and the edit keep
    // their own.
    QList<QWidget *> targets = {ui->label_3, ui->label_4};
    for (QPushButton *button : feedbackButtons())
        targets << button;
    const int size = PagePattern::applyPageFont(this, targets);
    SONVERA_DIAG() << "microphone font " << size;
}
