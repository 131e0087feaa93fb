#include "pages/mode_effect1.h"

#include "data/alldata.h"
#include "data/diag.h"
#include "pages/echorows.h"
#include "pages/pagepattern.h"
#include "ui_mode_effect1.h"
#include "widgets/mapperconnector.h"

#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalMapper>

mode_effect1::mode_effect1(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::mode_effect1)
{
    ui->setupUi(this);
    // The page background comes from its own style sheet, which a QWidget subclass
    // draws only when asked to.
    setAttribute(Qt::WA_StyledBackground, true);

    // The scroll area's own style sheet does not reach the scroll bar it creates
    // itself; give the bar its transparent look directly.
    ui->scrollArea->verticalScrollBar()->setStyleSheet(ui->scrollArea->styleSheet());

    sliderMapper = new QSignalMapper(this);
    for (int i = 0; i < RowCount; ++i) {
        sliderAt(i)->setStyleSheet(PagePattern::sliderStyle());
        AllData::MapperConnect.connectValueChanged(sliderAt(i), sliderMapper, i);
    }
    connect(sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));
    PagePattern::connectToLink(this);

    // The form starts every value label as "0"; the row's unit gives e.g. "12ms".
    for (int i = 0; i < RowCount; ++i)
        showRow(i);
    updating = false;
}

mode_effect1::~mode_effect1()
{
    delete ui;
}

HSlider *mode_effect1::sliderAt(int i) const
{
    HSlider *const sliders[RowCount] = {ui->horizontalSlider_1, ui->horizontalSlider_2, ui->horizontalSlider_3,
                                        ui->horizontalSlider_4, ui->horizontalSlider_5, ui->horizontalSlider_6,
                                        ui->horizontalSlider_7, ui->horizontalSlider_8};
    return i >= 0 && i < RowCount ? sliders[i] : nullptr;
}

QLabel *mode_effect1::valueLabelAt(int i) const
{
    QLabel *const labels[RowCount] = {ui->label_1, ui->label_2, ui->label_3, ui->label_4,
                                      ui->label_5, ui->label_6, ui->label_7, ui->label_8};
    return i >= 0 && i < RowCount ? labels[i] : nullptr;
}

QLabel *mode_effect1::nameLabelAt(int i) const
{
    QLabel *const labels[RowCount] = {ui->label_111, ui->label_112, ui->label_113, ui->label_114,
                                      ui->label_115, ui->label_116, ui->label_117, ui->label_118};
    return i >= 0 && i < RowCount ? labels[i] : nullptr;
}

// The value label of row i from its slider.
void mode_effect1::showRow(int i)
{
    valueLabelAt(i)->setText(EchoRows::EchoEchoRows[i].text(sliderAt(i)->value()));
}

void mode_effect1::Slider_slot(int num)
{
    if (!sliderAt(num))
        return;
    const int value = sliderAt(num)->value();
    AllData::EchoEchoParams[num] = value;
    showRow(num);
    if (updating)
        return;
    const PagePattern::Request request =
        PagePattern::setValue(ModuleId::Effect, EchoRows::EchoEchoRows[num].item, value);
    emit CommunicationWrite(request.flag, request.data);
}

void mode_effect1::InitShowData()
{
    QScopedValueRollback<bool> showing(updating, true);
    for (int i = 0; i < RowCount; ++i) {
        // A stored value beyond the slider's range shows as the nearer end and stays
        // in the store as read.
        PagePattern::showStored(sliderAt(i), AllData::EchoEchoParams[i]);
        showRow(i);
    }
    SONVERA_DIAG() << "echo + echo re-shown";
}

void mode_effect1::UpdateLanguage()
{
    for (int i = 0; i < RowCount; ++i)
        nameLabelAt(i)->setText(EchoRows::rowName(EchoRows::EchoEchoRows[i]));
}

void mode_effect1::resizeEvent(QResizeEvent *)
{
    QList<QWidget *> targets;
    for (int i = 0; i < RowCount; ++i)
        targets << nameLabelAt(i);
    for (int i = 0; i < RowCount; ++i)
        targets << valueLabelAt(i);
    const int size = PagePattern::applyPageFont(this, targets);
    SONVERA_DIAG() << "echo + echo font " << size;
}
