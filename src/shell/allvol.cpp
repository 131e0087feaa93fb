/*
 * Shows and sends the three master volumes. setupUi ties each knob's valueChanged to its
 * on_widget_..._valueChanged slot by name, and all three slots funnel into volumeChanged. That
 * method writes the value box, stores into the AllData field passed by reference and emits a
 * setValue request, which connectToLink routes to the link. InitShowData raises updating, so any
 * valueChanged its knob moves cause stops in volumeChanged before anything is shown, stored or
 * sent.
 */
#include "shell/allvol.h"

#include "ui_allvol.h"

#include "data/alldata.h"
#include "pages/pagepattern.h"
#include "data/diag.h"
#include "data/protocol.h"

#include <QFont>

namespace {

// Item numbers within each volume's own module; each slot pairs its item with its module.
const int kMusicVolumeItem = 0x06;
const int kMicVolumeItem = 0x07;
const int kEffectVolumeItem = 0x1A;

} // namespace

Allvol::Allvol(QWidget *parent) : QWidget(parent), ui(new Ui::Allvol)
{
    ui->setupUi(this);
    const QColor white(255, 255, 255);
    ui->widget_eff->setProgressColor(white);
    ui->widget_mic->setProgressColor(white);
    ui->widget_mus->setProgressColor(white);
    ui->widget_eff->setRange(0, 80);
    ui->widget_mic->setRange(0, 80);
    ui->widget_mus->setRange(0, 80);
    PagePattern::connectToLink(this);
    updating = 0;
}

Allvol::~Allvol()
{
    delete ui;
}

void Allvol::volumeChanged(int value, int module, int item, int &stored, QLabel *box)
{
    if (updating)
        return;
    box->setText(QString::number(value));
    stored = value;
    const PagePattern::Request request = PagePattern::setValue(module, item, value);
    emit CommunicationWrite(request.flag, request.data);
}

void Allvol::on_widget_eff_valueChanged(int value)
{
    volumeChanged(value, ModuleId::Effect, kEffectVolumeItem, AllData::EffectVolume, ui->label_eff_vol);
}

void Allvol::on_widget_mic_valueChanged(int value)
{
    volumeChanged(value, ModuleId::Microphone, kMicVolumeItem, AllData::MicVolume, ui->label_mic_vol);
}

void Allvol::on_widget_mus_valueChanged(int value)
{
    volumeChanged(value, ModuleId::Music, kMusicVolumeItem, AllData::MusicVolume, ui->label_mus_vol);
}

void Allvol::InitShowData()
{
    updating = 1;
    ui->widget_eff->setValue(AllData::EffectVolume);
    ui->widget_mic->setValue(AllData::MicVolume);
    ui->widget_mus->setValue(AllData::MusicVolume);
    // The value boxes are written here because volumeChanged returns early while updating is set.
    ui->label_eff_vol->setText(QString::number(AllData::EffectVolume));
    ui->label_mic_vol->setText(QString::number(AllData::MicVolume));
    ui->label_mus_vol->setText(QString::number(AllData::MusicVolume));
    updating = 0;
}

void Allvol::resizeEvent(QResizeEvent *)
{
    // A 100-pixel-high widget gives 20 pixels; below 5 pixels of height this gives 0, and the
    // labels keep their earlier font.
    const int pixels = height() / 5;
    SONVERA_DIAG() << "font pixel size " << pixels;
    if (pixels <= 0)
        return; // QFont refuses a zero size with a warning; nothing would change
    QFont font;
    font.setPixelSize(pixels);
    font.setFamily(QStringLiteral("Microsoft YaHei UI"));
    font.setWeight(QFont::Bold);
    for (QLabel *label : {ui->label_mus, ui->label_mus_vol, ui->label_mic, ui->label_mic_vol, ui->label_eff,
                          ui->label_eff_vol})
        label->setFont(font);
}
