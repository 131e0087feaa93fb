#include "eq/mainform.h"

#include "data/alldata.h"
#include "pages/pagepattern.h"
#include "data/diag.h"
#include "data/wirecodec.h"
#include "eq/chartview.h"
#include "eq/eq_show.h"
#include "eq/form1.h"
#include "eq/form1rowaccess.h"
#include "pages/centreout.h"
#include "pages/effect.h"
#include "pages/microphone.h"
#include "pages/music.h"
#include "pages/subwooferout.h"
#include "widgets/dslider.h"
#include "widgets/hslider.h"
#include "widgets/mylineedit.h"
#include "widgets/styleonshow.h"

#include "ui_mainform.h"

#include <QLabel>
#include <QStackedLayout>

int MainForm::s_instanceCount = 0;
int MainForm::s_buildLater = 0;

namespace {

// Selection codes of the chart's filter handles.
constexpr int kHighPass = 100;
constexpr int kLowPass = 200;
// The highest band frequency the chart draws and the band table shows.
constexpr int kChartTopHz = 20000;

// The device items of EQ-Reset and EQ-BYPASS per channel.
constexpr int kResetItem[Channel::Count] = {0x04, 0x05, 0x18, 0x05, 0x07};
constexpr int kBypassItem[Channel::Count] = {0x05, 0x06, 0x19, 0x06, 0x08};

} // namespace

MainForm::MainForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MainForm)
{
    ui->setupUi(this);
    pageLayout = new QStackedLayout(ui->widget_change);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout = new QStackedLayout(ui->widget_form1);
    tableLayout->setContentsMargins(0, 0, 0, 0);

    channel = s_instanceCount;
    if (channel <= Channel::Subwoofer)
        ++s_instanceCount;

    PagePattern::connectToLink(this);
    showEqModeLabel();
    if (s_buildLater == 0)
        build();
    constructed = true;
}

// The page and the band table are most of a container's widgets; the main view builds
// those of the containers hidden at start after its window's first paint.
void MainForm::build()
{
    if (built)
        return;
    built = true;
    const Chartview::RedrawBatch batch;
    // Adding the page polishes it at once. The backgrounds that only pages hidden at
    // start show wait for the page's first show, so they are not decoded before.
    QWidget *page = nullptr;
    auto addPage = [this, &page](QWidget *made) {
        page = made;
        StyleOnShow::holdImages(page, PagePattern::hiddenPageBackgrounds());
        pageLayout->addWidget(page);
    };
    switch (channel) {
    case Channel::Music:
        music = new Music(ui->widget_change);
        addPage(music);
        break;
    case Channel::Microphone:
        microphone = new Microphone(ui->widget_change);
        addPage(microphone);
        break;
    case Channel::Effect:
        effect = new Effect(ui->widget_change);
        addPage(effect);
        break;
    case Channel::Centre:
        centreOut = new CentreOut(ui->widget_change);
        addPage(centreOut);
        break;
    case Channel::Subwoofer:
        subwooferOut = new SubwooferOut(ui->widget_change);
        addPage(subwooferOut);
        break;
    default:
        return;
    }
    form1 = new Form1(channel, ui->widget_form1);
    tableLayout->addWidget(form1);
    if (constructed)
        placeInTabOrder({page, form1});

    // Until now the container showed only its own labels: the new widgets get the
    // re-show and the language they missed, in the order a container built with the
    // view gets them at start.
    if (reshowMissed)
        InitShowData();
    if (languageSet)
        UpdateLanguage();
}

MainForm::~MainForm()
{
    delete ui;
}

// Widgets made after the container's own go to the end of their window's focus chain.
// Built in the constructor, the page and the band table follow the container's own
// widgets: their Tab stops are moved there, in the order they have among themselves.
void MainForm::placeInTabOrder(const QList<QWidget *> &roots)
{
    QWidget *const window = this->window();
    QWidget *anchor = nullptr; // the last Tab stop up to this container's own widgets
    QWidget *lastStop = nullptr;
    QList<QWidget *> stops; // the new ones, in chain order
    QWidget *widget = window;
    do {
        bool isNew = false;
        bool isOwn = false;
        for (QWidget *w = widget; w && !isNew && !isOwn; w = w->parentWidget()) {
            isNew = roots.contains(w);
            isOwn = w == this;
        }
        const bool isStop = widget->focusPolicy() != Qt::NoFocus;
        if (isNew) {
            if (isStop)
                stops << widget;
        } else {
            if (isStop)
                lastStop = widget;
            if (isOwn)
                anchor = lastStop;
        }
        widget = widget->nextInFocusChain();
    } while (widget && widget != window);
    if (!anchor)
        return; // no Tab stop comes before them: they stay where they are
    for (QWidget *stop : qAsConst(stops)) {
        QWidget::setTabOrder(anchor, stop);
        anchor = stop;
    }
}

// "PEQ" while the channel's EQ is parametric, "GEQ" while graphic. A container past the
// fifth has no channel record and keeps its form text.
void MainForm::showEqModeLabel()
{
    if (!Channel::isValid(channel))
        return;
    ui->label->setText(AllData::EqChannels[channel].eqMode != 0 ? QLabel::tr("参量") : QLabel::tr("图示"));
}

void MainForm::selectChang(int num)
{
    selected = num;
    if (form1 && num != -1 && num != kHighPass && num != kLowPass)
        form1->focusBand(num);
}

void MainForm::EQ_ValueChange(GEQ_Param Param)
{
    if (!Channel::isValid(channel))
        return;
    build();
    if (selected >= 0 && selected <= 9)
        applyBandEdit(selected, Param);
    else if (selected == kHighPass || selected == kLowPass)
        applyHandleEdit(selected, Param);
}

// A band moved on the chart: store it in whole tenths of a dB, show it in the band
// table without the table sending it again, and send it.
void MainForm::applyBandEdit(int band, const GEQ_Param &param)
{
    EqChannel &record = AllData::EqChannels[channel];
    // The chart draws a band stored above its range at 20000 Hz: an edit that leaves
    // the band there (a gain or Q step) keeps the stored frequency and its code.
    if (!(param.freq == kChartTopHz && record.freq[band] > float(kChartTopHz)))
        record.freq[band] = param.freq;
    record.q[band] = param.q;
    // The nearest tenth, as the gain edit shows it and the chart's wheel steps from it;
    // a gain that rounds to -0.0 is stored as 0.
    const int gain10 = int(Wire::nearestStep(double(param.gain) * 10.0));
    record.gain[band] = gain10;

    form1->fromChart = true;
    AllData::RowAccess.freqEditAt(band, form1->ui)
        ->setText(QString::number(double(param.freq), 'g', 6) + QLatin1String("Hz"));
    AllData::RowAccess.qEditAt(band, form1->ui)->setText(QString::number(double(record.q[band]), 'g', 6));
    AllData::RowAccess.gainEditAt(band, form1->ui)
        ->setText(QString::number(gain10 / 10.0, 'f', 1) + QLatin1String("dB"));
    // The slider moves in steps of 0.2 dB: (gain10 + 120) / 2, truncated.
    AllData::RowAccess.gainSliderAt(band, form1->ui)->setValue((gain10 + 120) / 2);
    form1->fromChart = false;
    // The slider's slot stored its coarser 0.2 dB value: keep the exact tenths instead.
    record.gain[band] = gain10;

    const int module = Channel::moduleOf(channel);
    emit CommunicationWrite(AllData::buildSignature(1, CommandType::SetValue, module, 1),
                            AllData::buildCommand(CommandType::EqBand, module, band, record.q[band], record.gain[band],
                                                  int(record.freq[band]), -1, -1, -1));
}

// A filter handle moved on the chart: store its frequency code, show it on the page
// without the page sending it again, and send it. Only the microphone's high-pass and
// the subwoofer's two handles exist; everything else is ignored.
void MainForm::applyHandleEdit(int handle, const GEQ_Param &param)
{
    int *stored = nullptr;
    QAbstractSlider *slider = nullptr;
    QLineEdit *edit = nullptr;
    bool *pageFromChart = nullptr;
    int item = 0;
    int code = AllData::hzToStep(param.freq);

    if (channel == Channel::Microphone && handle == kHighPass && microphone) {
        stored = &AllData::MicHpfCode;
        slider = microphone->sliderAt(1);
        edit = microphone->lineEditAt(1);
        pageFromChart = &microphone->fromChart;
        item = 2;
    } else if (channel == Channel::Subwoofer && subwooferOut) {
        // The subwoofer keeps its high-pass at or below its low-pass, as its page does.
        if (handle == kHighPass) {
            stored = &AllData::SubHpfCode;
            code = qMin(code, AllData::SubLpfCode);
            slider = subwooferOut->sliderAt(0);
            edit = subwooferOut->lineEditAt(0);
            item = 2;
        } else {
            stored = &AllData::SubLpfCode;
            code = qMax(code, AllData::SubHpfCode);
            slider = subwooferOut->sliderAt(1);
            edit = subwooferOut->lineEditAt(1);
            item = 3;
        }
        pageFromChart = &subwooferOut->fromChart;
    }
    if (!stored || !slider || !edit)
        return;

    *stored = code;
    *pageFromChart = true;
    slider->setValue(code);
    *pageFromChart = false;
    edit->setText(PagePattern::freqText(code));
    sendValue(Channel::moduleOf(channel), item, code);
}

void MainForm::sendValue(int module, int item, int value)
{
    const PagePattern::Request request = PagePattern::setValue(module, item, value);
    emit CommunicationWrite(request.flag, request.data);
}

// EQ-Reset of the visible channel: tell the device, restore the defaults, re-show.
void MainForm::on_pushButton_clicked()
{
    const int c = AllData::CurrentChannel;
    if (Channel::isValid(c))
        sendValue(Channel::moduleOf(c), kResetItem[c], 0);
    SONVERA_DIAG() << "EQ reset " << c;
    AllData::resetEqDefaults(c);
    InitShowData();
    emit ResetChartShow();
}

// EQ-BYPASS of the visible channel: toggle between 255 (bypassed) and 0.
void MainForm::on_pushButton_2_clicked()
{
    const int c = AllData::CurrentChannel;
    if (Channel::isValid(c)) {
        qint32 &bypass = AllData::EqChannels[c].bypass;
        bypass = bypass == 255 ? 0 : 255;
        sendValue(Channel::moduleOf(c), kBypassItem[c], bypass);
    }
    emit updataChartPASS();
}

void MainForm::InitShowData()
{
    if (!form1) {
        reshowMissed = true; // build() shows the store then
        return;
    }
    form1->InitShowData();
    AllData::refreshChart(channel);
    // The refresh gives both filter curves the default slope and the store's handle
    // switches; the chart stack's settings of the channel are set again, so a container
    // built or re-shown after the view's re-show shows its chart as that re-show does.
    EQ_Show::applyChannelSettings(channel);
    form1->setEqMode(AllData::EqChannels[channel].eqMode != 0 ? 1 : 2);
    SONVERA_DIAG() << "re-show page " << channel;
    if (music)
        music->InitShowData();
    else if (microphone)
        microphone->InitShowData();
    else if (effect)
        effect->InitShowData();
    else if (centreOut)
        centreOut->InitShowData();
    else if (subwooferOut)
        subwooferOut->InitShowData();
    SONVERA_DIAG() << "page re-shown " << channel;
    showEqModeLabel();
}

void MainForm::UpdateLanguage()
{
    languageSet = true;
    ui->pushButton->setText(QLabel::tr("EQ-复位"));
    ui->pushButton_2->setText(QLabel::tr("EQ-直通"));
    if (form1)
        form1->UpdateLanguage();
    showEqModeLabel();
    if (music)
        music->UpdateLanguage();
    else if (microphone)
        microphone->UpdateLanguage();
    else if (effect)
        effect->UpdateLanguage();
    else if (centreOut)
        centreOut->UpdateLanguage();
    else if (subwooferOut)
        subwooferOut->UpdateLanguage();
}
