/*
 * Builds the stack of five channel charts, publishes each in AllData::Charts and relays each
 * chart's edit and selection signals as this widget's numbered signals. A per-channel table,
 * channelCharts, holds the filter types and handle flags that applySettings gives a chart.
 * InitShowData applies that table to every chart, sets each chart's geqMode from its channel's
 * eqMode and selects band 0. applyChannelSettings applies one row only, reaching the chart through
 * AllData::Charts. The destructor clears only the published entries that still point at this
 * stack's charts.
 */
#include "eq/eq_show.h"
#include "ui_eq_show.h"

#include "data/alldata.h"
#include "data/diag.h"
#include "eq/chartview.h"

namespace {
// The per-channel chart settings of a full re-show.
struct ChannelCharts
{
    int lowPassType;
    int highPassType;
    bool setsHandles; // false: the chart keeps the handle flags its container's refresh gave it
    bool highPassPickable;
    bool lowPassPickable;
    bool highPassShown;
    bool lowPassShown;
    bool setsFilterFreqs; // from the subwoofer's filter codes
};

// The selection is one value shared by the five charts, and a wheel over any chart edits
// that band: every chart is drawn with the band that stays selected.
constexpr int kReshowSelection = 0;

// Rows are indexed by channel number. The second row alone gives a chart a Linkwitz-Riley 24
// high-pass curve with a shown, pickable high-pass handle. The last row sets both curves but
// leaves the handle flags alone and takes its filter frequencies from the stored codes.
const ChannelCharts channelCharts[Channel::Count] = {
    {FilterType::FilterOff, FilterType::FilterOff, true, false, false, false, false, false},
    {FilterType::FilterOff, FilterType::LinkwitzRiley24, true, true, false, true, false, false},
    {FilterType::FilterOff, FilterType::FilterOff, true, false, false, false, false, false},
    {FilterType::FilterOff, FilterType::FilterOff, true, false, false, false, false, false},
    {FilterType::LinkwitzRiley24, FilterType::LinkwitzRiley24, false, false, false, false, false, true},
};

// The filter types, handles and filter frequencies of the channel's row, in the order
// of its columns.
void applySettings(Chartview *chart, int channel)
{
    // The channel is not range-checked here: InitShowData loops over 0..Count-1, and
    // applyChannelSettings checks it with Channel::isValid first.
    const ChannelCharts &set = channelCharts[channel];
    chart->setLowPassType(set.lowPassType);
    chart->setHighPassType(set.highPassType);
    if (set.setsHandles) {
        chart->setHandlesEnabled(set.highPassPickable, set.lowPassPickable);
        chart->setHighPassHandleShown(set.highPassShown);
        chart->setLowPassHandleShown(set.lowPassShown);
    }
    // The frequencies always go to the published Subwoofer chart, whichever chart this call is
    // for, and only while such a chart is published.
    if (set.setsFilterFreqs && AllData::Charts[Channel::Subwoofer]) {
        AllData::Charts[Channel::Subwoofer]->setFilterFreq(0, AllData::stepToHz(AllData::SubHpfCode));
        AllData::Charts[Channel::Subwoofer]->setFilterFreq(1, AllData::stepToHz(AllData::SubLpfCode));
    }
}
}

EQ_Show::EQ_Show(QWidget *parent)
    : QWidget(parent), ui(new Ui::EQ_Show)
{
    ui->setupUi(this);

    // Publishing the charts lets the static applyChannelSettings and other code reach a chart by
    // its channel number.
    for (int c = 0; c < Channel::Count; ++c)
        AllData::Charts[c] = chartAt(c);

    // These are drag ranges for the filter handles: 20..200 Hz for this chart's high-pass handle,
    // and 20..400 Hz for both handles of chart 5. The other charts keep the 20..20000 Hz defaults.
    ui->widget_chart_2->hpfDragMin = 20;
    ui->widget_chart_2->hpfDragMax = 200;
    ui->widget_chart_5->hpfDragMin = 20;
    ui->widget_chart_5->hpfDragMax = 400;
    ui->widget_chart_5->lpfDragMin = 20;
    ui->widget_chart_5->lpfDragMax = 400;

    // Each connection links a signal to a signal, so the GEQ_Param or index is passed on
    // unchanged. The string-based form reports a signature mismatch only at run time.
    connect(ui->widget_chart_1, SIGNAL(valueChange(GEQ_Param)), this, SIGNAL(EQ_ValueChange_1(GEQ_Param)));
    connect(ui->widget_chart_1, SIGNAL(selectChang(int)), this, SIGNAL(selectChang_1(int)));
    connect(ui->widget_chart_2, SIGNAL(valueChange(GEQ_Param)), this, SIGNAL(EQ_ValueChange_2(GEQ_Param)));
    connect(ui->widget_chart_2, SIGNAL(selectChang(int)), this, SIGNAL(selectChang_2(int)));
    connect(ui->widget_chart_3, SIGNAL(valueChange(GEQ_Param)), this, SIGNAL(EQ_ValueChange_3(GEQ_Param)));
    connect(ui->widget_chart_3, SIGNAL(selectChang(int)), this, SIGNAL(selectChang_3(int)));
    connect(ui->widget_chart_4, SIGNAL(valueChange(GEQ_Param)), this, SIGNAL(EQ_ValueChange_4(GEQ_Param)));
    connect(ui->widget_chart_4, SIGNAL(selectChang(int)), this, SIGNAL(selectChang_4(int)));
    connect(ui->widget_chart_5, SIGNAL(valueChange(GEQ_Param)), this, SIGNAL(EQ_ValueChange_5(GEQ_Param)));
    connect(ui->widget_chart_5, SIGNAL(selectChang(int)), this, SIGNAL(selectChang_5(int)));
}

EQ_Show::~EQ_Show()
{
    // An entry that a later stack has replaced points at that stack's chart and must stay as it
    // is.
    for (int c = 0; c < Channel::Count; ++c) {
        if (AllData::Charts[c] == chartAt(c))
            AllData::Charts[c] = nullptr;
    }
    delete ui;
}

Chartview *EQ_Show::chartAt(int channel) const
{
    switch (channel) {
    case Channel::Music: return ui->widget_chart_1;
    case Channel::Microphone: return ui->widget_chart_2;
    case Channel::Effect: return ui->widget_chart_3;
    case Channel::Centre: return ui->widget_chart_4;
    case Channel::Subwoofer: return ui->widget_chart_5;
    default: return nullptr;
    }
}

void EQ_Show::InitShowData()
{
    SONVERA_DIAG() << "EQ_Show::InitShowData";
    for (int c = 0; c < Channel::Count; ++c) {
        Chartview *chart = chartAt(c);
        // An eqMode of 0 makes the chart a graphic EQ, on which only gains can be changed.
        chart->geqMode = AllData::EqChannels[c].eqMode == 0;
        SONVERA_DIAG() << c;
        applySettings(chart, c);
        // The selection is shared by all charts, so each call sets the same value, 0.
        chart->select(kReshowSelection);
    }
}

void EQ_Show::applyChannelSettings(int channel)
{
    // Does nothing before a stack has published its charts or after its destructor has cleared
    // them.
    if (Channel::isValid(channel) && AllData::Charts[channel])
        applySettings(AllData::Charts[channel], channel);
}

void EQ_Show::showChannel(int channel)
{
    // The stack index equals the channel number, so no mapping is needed.
    if (Channel::isValid(channel))
        ui->stackedWidget->setCurrentIndex(channel);
}

void EQ_Show::refreshBypassBanners()
{
    // Any non-zero bypass value shows the banner.
    for (int c = 0; c < Channel::Count; ++c)
        chartAt(c)->setBypass(AllData::EqChannels[c].bypass != 0);
}
