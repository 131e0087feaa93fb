#include "pages/centreout.h"

#include "data/alldata.h"
#include "data/diag.h"
#include "pages/pagepattern.h"
#include "ui_centreout.h"
#include "widgets/mapperconnector.h"

#include <QIntValidator>
#include <QScopedValueRollback>
#include <QSignalMapper>

namespace {

constexpr int VolumeCount = 2;
constexpr int VolumeItems[VolumeCount] = {0x02, 0x03};
constexpr int ItemEffectIn = 0x04;
constexpr int EffectInOn = 71; // the device's own "on" value

int *volumeStore(int index)
{
    return index == 0 ? &AllData::CentreMusicVolume : &AllData::CentreMicVolume;
}

} // namespace

CentreOut::CentreOut(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CentreOut)
{
    ui->setupUi(this);

    sliderMapper = new QSignalMapper(this);
    editMapper = new QSignalMapper(this);

    QIntValidator *volume = new QIntValidator(0, 80, this);
    for (int i = 0; i < VolumeCount; ++i) {
        sliderAt(i)->setStyleSheet(PagePattern::sliderStyle());
        AllData::MapperConnect.connectEditingFinished(lineEditAt(i), editMapper, i);
        AllData::MapperConnect.connectValueChanged(sliderAt(i), sliderMapper, i);
        lineEditAt(i)->setValidator(volume);
    }
    connect(editMapper, SIGNAL(mapped(int)), this, SLOT(Edit_slot(int)));
    connect(sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));
    PagePattern::connectToLink(this);

    editBusy = false;
    updating = false;
}

CentreOut::~CentreOut()
{
    delete ui;
}

HSlider *CentreOut::sliderAt(int index) const
{
    return index == 0 ? ui->horizontalSlider_1 : index == 1 ? ui->horizontalSlider_2 : nullptr;
}

MyLineEdit *CentreOut::lineEditAt(int index) const
{
    return index == 0 ? ui->lineEdit_1 : index == 1 ? ui->lineEdit_2 : nullptr;
}

void CentreOut::sendParameter(int item, int value)
{
    if (updating)
        return;
    const PagePattern::Request request = PagePattern::setValue(ModuleId::Centre, item, value);
    emit CommunicationWrite(request.flag, request.data);
}

void CentreOut::Edit_slot(int num)
{
    // Taking the focus away below makes the edit report the entry once more, into
    // this slot again: one Return is one request.
    if (editBusy)
        return;
    QScopedValueRollback<bool> busy(editBusy, true);
    MyLineEdit *edit = lineEditAt(num);
    if (!edit)
        return;
    // The validator lets only a whole number of 0..80 finish the edit.
    const int value = edit->text().toInt(nullptr, 10);
    // The value in force (left as it shows, or typed again) changes and sends nothing;
    // so does the value shown for a stored volume above 80, which stays as it was read.
    if (value == *volumeStore(num) || value == PagePattern::shownOn(sliderAt(num), *volumeStore(num))) {
        edit->setText(QString::number(value));
        return;
    }
    *volumeStore(num) = value;
    sliderAt(num)->setValue(value);
    sendParameter(VolumeItems[num], value);
    edit->clearFocus();
}

void CentreOut::Slider_slot(int num)
{
    if (editBusy || !sliderAt(num))
        return;
    const int value = sliderAt(num)->value();
    *volumeStore(num) = value;
    lineEditAt(num)->setText(QString::number(value));
    sendParameter(VolumeItems[num], value);
}

void CentreOut::on_pushButton_clicked()
{
    // Any non-zero value shows as on, so a click turns it off.
    const bool on = AllData::EffInC == 0;
    PagePattern::setOnOffLook(ui->pushButton, on);
    AllData::EffInC = on ? EffectInOn : 0;
    sendParameter(ItemEffectIn, AllData::EffInC);
}

void CentreOut::InitShowData()
{
    QScopedValueRollback<bool> showing(updating, true);
    // A volume above 80 shows as 80 and stays in the store as read.
    for (int i = 0; i < VolumeCount; ++i)
        lineEditAt(i)->setText(QString::number(PagePattern::showStored(sliderAt(i), *volumeStore(i))));
    PagePattern::setOnOffLook(ui->pushButton, AllData::EffInC != 0);
    SONVERA_DIAG() << "centre re-shown, music " << AllData::CentreMusicVolume << " mic "
                   << AllData::CentreMicVolume << " effect " << AllData::EffInC;
}

void CentreOut::UpdateLanguage()
{
    ui->label_2->setText(QCoreApplication::translate("QLabel", "C Music Vol:"));
    ui->label_3->setText(QCoreApplication::translate("QLabel", "C MIC Vol:"));
    ui->label_6->setText(QCoreApplication::translate("QLabel", "EFF IN C:"));
}

void CentreOut::resizeEvent(QResizeEvent *)
{
    const int size = PagePattern::applyPageFont(this, {ui->label_2, ui->label_3, ui->label_6});
    SONVERA_DIAG() << "centre font " << size;
}
