#pragma once

#include "data/alldata.h"
#include "data/diag.h"
#include "eq/eqchartdata.h"

// How the store's EQ values reach a chart. The steps are templates over the chart
// type so that they run on a recording chart in tests exactly as on a Chartview;
// AllData::refreshChart and the setChart functions call them with AllData::Charts.
namespace ChartBridge {

// The block a chart is given for one EQ record: bands below bandCount with their gain
// in dB, every other band and every band type 0, both filter types Butterworth12.
EqChartData chartDataOf(const EqChannel &record);

// Rewrites the record's handle switches for its channel (byte 1, the low-pass pick
// switch, is left as it is).
void setHandleFlags(EqChannel &record, int channel);

template <class Chart>
void refresh(Chart *chart, EqChannel &record, int channel)
{
    const EqChartData block = chartDataOf(record);
    SONVERA_DIAG() << "refreshChart " << channel;
    setHandleFlags(record, channel);
    chart->setData(block);
    chart->setHandlesEnabled(record.handleFlags[0] != 0, record.handleFlags[1] != 0);
    chart->setHighPassHandleShown(record.handleFlags[2] != 0);
    chart->setLowPassHandleShown(record.handleFlags[3] != 0);
    SONVERA_DIAG() << 1;
    chart->setBypass(record.bypass != 0);
}

template <class Chart>
void selectBand(Chart *chart, int band)
{
    if (Chart::selectedIndex() != band)
        chart->select(band);
}

} // namespace ChartBridge
