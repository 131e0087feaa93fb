#include "pages/effect.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "data/diag.h"
#include "pages/effecttexts.h"
#include "pages/mode_effect1.h"
#include "pages/mode_effect2.h"
#include "pages/pagepattern.h"
#include "ui_effect.h"
#include "widgets/mapperconnector.h"

#include <QIntValidator>
#include <QScopedValueRollback>
#include <QSignalMapper>
#include <QStackedLayout>

namespace {

constexpr int FilterCount = 4;
constexpr int MaxHighPass = 472; // 1001 Hz
constexpr int EchoEchoMode = 0;
constexpr int EchoRevMode = 4;

bool isLowPass(int index)
{
    return index == 1 || index == 3;
}

// The store and the request item of each filter index.
int *filterStore(int index)
{
    int *const stores[FilterCount] = {&AllData::ReverbHpfCode, &AllData::ReverbLpfPos, &AllData::EchoHpfCode,
                                      &AllData::EchoLpfPos};
    return stores[index];
}

constexpr int FilterItems[FilterCount] = {0x02, 0x03, 0x04, 0x05};

QString filterText(int index, int value)
{
    return isLowPass(index) ? EffectTexts::lowPassText(value) : PagePattern::freqText(value);
}

} // namespace

Effect::Effect(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Effect)
{
    ui->setupUi(this);
    for (int i = 0; i < FilterCount; ++i)
        sliderAt(i)->setStyleSheet(PagePattern::sliderStyle());

    echoEchoPage = new mode_effect1(ui->widget);
    echoRevPage = new mode_effect2(ui->widget);
    modeStack = new QStackedLayout(ui->widget);
    modeStack->addWidget(echoEchoPage);
    modeStack->addWidget(echoRevPage);
    modeStack->setCurrentWidget(echoEchoPage);

    modeMapper = new QSignalMapper(this);
    sliderMapper = new QSignalMapper(this);
    editMapper = new QSignalMapper(this);

    AllData::MapperConnect.connectClicked(ui->pushButton_Echo_Echo, modeMapper, EchoEchoMode);
    AllData::MapperConnect.connectClicked(ui->pushButton_Echo_Rev, modeMapper, EchoRevMode);
    connect(modeMapper, SIGNAL(mapped(int)), this, SLOT(button_mode_slot(int)));

    // The high-pass edits take whole Hz; the low-pass edits take kHz with a fraction
    // and are read by Edit_slot itself.
    QIntValidator *highPass = new QIntValidator(20, 1001, this);
    ui->lineEdit_1->setValidator(highPass);
    ui->lineEdit_3->setValidator(highPass);

    for (int i = 0; i < FilterCount; ++i) {
        AllData::MapperConnect.connectEditingFinished(lineEditAt(i), editMapper, i);
        AllData::MapperConnect.connectValueChanged(sliderAt(i), sliderMapper, i);
    }
    connect(editMapper, SIGNAL(mapped(int)), this, SLOT(Edit_slot(int)));
    connect(sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));
    PagePattern::connectToLink(this);

    editBusy = false;
    updating = false;
}

Effect::~Effect()
{
    delete ui;
}

HSlider *Effect::sliderAt(int index) const
{
    HSlider *const sliders[FilterCount] = {ui->horizontalSlider_1, ui->horizontalSlider_2, ui->horizontalSlider_3,
                                           ui->horizontalSlider_4};
    return index >= 0 && index < FilterCount ? sliders[index] : nullptr;
}

MyLineEdit *Effect::lineEditAt(int index) const
{
    MyLineEdit *const edits[FilterCount] = {ui->lineEdit_1, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4};
    return index >= 0 && index < FilterCount ? edits[index] : nullptr;
}

QList<QPushButton *> Effect::modeButtons() const
{
    return {ui->pushButton_Echo_Echo, ui->pushButton_Echo_Rev};
}

// The stored value of filter index as a two-byte set-value.
void Effect::sendParameter(int index)
{
    if (updating)
        return;
    const PagePattern::Request request =
        PagePattern::setValue16(ModuleId::Effect, FilterItems[index], *filterStore(index));
    emit CommunicationWrite(request.flag, request.data);
}

// Selects the button of mode 0 or 4 and shows its sub-page; other modes select none
// and leave the shown sub-page.
void Effect::showMode(int mode)
{
    if (mode == EchoEchoMode) {
        PagePattern::selectInGroup(modeButtons(), 0);
        modeStack->setCurrentWidget(echoEchoPage);
    } else if (mode == EchoRevMode) {
        PagePattern::selectInGroup(modeButtons(), 1);
        modeStack->setCurrentWidget(echoRevPage);
    } else {
        PagePattern::selectInGroup(modeButtons(), -1);
    }
}

void Effect::button_mode_slot(int num)
{
    // A mode change is an exchange: the device answers with the mode's parameters,
    // which are stored under the mode current when the answer arrives. A second
    // change before that answer would file them under the wrong mode.
    if (AllData::Busy)
        return;
    if (num == AllData::EffectMode || (num != EchoEchoMode && num != EchoRevMode))
        return;
    AllData::EffectMode = num;
    // The sub-page keeps what it showed until the device's answer is re-shown.
    showMode(num);
    if (updating)
        return;
    // Without a link the request is dropped and no answer will come.
    if (CommunicationThread::instance()->connected)
        AllData::Busy = true;
    const PagePattern::Request request = PagePattern::effectMode(num);
    emit CommunicationWrite(request.flag, request.data);
    SONVERA_DIAG() << "effect mode " << num << " requested";
}

void Effect::Edit_slot(int num)
{
    QScopedValueRollback<bool> busy(editBusy, true);
    MyLineEdit *edit = lineEditAt(num);
    if (!edit)
        return;
    // What the slider shows for the stored value is the value in force: a stored value
    // beyond the slider stays as it was read until another value is entered.
    const int showing = PagePattern::shownOn(sliderAt(num), *filterStore(num));
    const QString shown = filterText(num, showing);
    if (edit->text() == shown)
        return;
    int value = 0;
    const bool read = isLowPass(num) ? EffectTexts::typedLowPass(edit->text(), &value)
                                     : PagePattern::typedFrequency(edit->text(), MaxHighPass, &value);
    // Not a number, or the value in force: show the stored value again, send nothing.
    if (!read || value == *filterStore(num) || value == showing) {
        edit->setText(shown);
        return;
    }
    *filterStore(num) = value;
    sliderAt(num)->setValue(value);
    edit->setText(filterText(num, value));
    sendParameter(num);
}

void Effect::Slider_slot(int num)
{
    if (editBusy || !sliderAt(num))
        return;
    const int value = sliderAt(num)->value();
    *filterStore(num) = value;
    lineEditAt(num)->setText(filterText(num, value));
    sendParameter(num);
}

void Effect::InitShowData()
{
    QScopedValueRollback<bool> showing(updating, true);
    const int mode = AllData::EffectMode;
    showMode(mode);
    if (mode == EchoEchoMode)
        echoEchoPage->InitShowData();
    else if (mode == EchoRevMode)
        echoRevPage->InitShowData();
    // A stored value beyond a slider's range shows as the nearer end and stays in the
    // store as read.
    for (int i = 0; i < FilterCount; ++i)
        lineEditAt(i)->setText(filterText(i, PagePattern::showStored(sliderAt(i), *filterStore(i))));
    SONVERA_DIAG() << "effect re-shown, mode " << mode;
}

void Effect::UpdateLanguage()
{
    ui->label_2->setText(QCoreApplication::translate("QLabel", "混响低切："));
    ui->label_3->setText(QCoreApplication::translate("QLabel", "混响高切："));
    ui->label_4->setText(QCoreApplication::translate("QLabel", "回声低切："));
    ui->label_5->setText(QCoreApplication::translate("QLabel", "回声高切："));
    ui->label->setText(QCoreApplication::translate("QLabel", "效果模式："));
    ui->pushButton_Echo_Echo->setText(QCoreApplication::translate("QLabel", "Echo + Echo"));
    ui->pushButton_Echo_Rev->setText(QCoreApplication::translate("QLabel", "Echo + Rev"));
    echoEchoPage->UpdateLanguage();
    echoRevPage->UpdateLanguage();
}

void Effect::resizeEvent(QResizeEvent *)
{
    const int size = PagePattern::applyPageFont(
        this, {ui->label_2, ui->label_3, ui->label_4, ui->label_5, ui->label, ui->pushButton_Echo_Echo,
               ui->pushButton_Echo_Rev});
    SONVERA_DIAG() << "effect font " << size;
}
