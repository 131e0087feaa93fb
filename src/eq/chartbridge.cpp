/*
 * Connects the EQ records to their charts. chartDataOf turns a record into the chart's data block,
 * and setHandleFlags sets a channel's handle flags. The AllData chart setters look up a channel's
 * chart, select the band and then, when asked, set the selected value. A channel outside 0..4, or
 * one whose chart is still null, is ignored.
 */
#include "eq/chartbridge.h"

#include "eq/chartview.h"

namespace ChartBridge {

EqChartData chartDataOf(const EqChannel &record)
{
    EqChartData block = {};
    // Only the copying is clamped: a bandCount of 40 copies 31 bands, yet block.bandCount stays
    // 40.
    const int bands = record.bandCount < 0 ? 0 : (record.bandCount > 31 ? 31 : record.bandCount);
    for (int i = 0; i < bands; ++i) {
        block.freq[i] = record.freq[i];
        // Record gains are tenths of a dB, so -35 becomes -3.5.
        block.gain[i] = record.gain[i] / 10.0f;
        block.q[i] = record.q[i];
    }
    block.hpfFreq = record.hpfFreq;
    block.lpfFreq = record.lpfFreq;
    // Both filters always get this type, whatever the record holds.
    block.hpfType = FilterType::Butterworth12;
    block.lpfType = FilterType::Butterworth12;
    block.bandCount = record.bandCount;
    return block;
}

void setHandleFlags(EqChannel &record, int channel)
{
    const bool mic = channel == Channel::Microphone;
    const bool sub = channel == Channel::Subwoofer;
    // Microphone and Subwoofer set flags 0 and 2, Subwoofer alone sets flag 3, and flag 1 is never
    // touched.
    record.handleFlags[0] = (mic || sub) ? 1 : 0;
    record.handleFlags[2] = (mic || sub) ? 1 : 0;
    record.handleFlags[3] = sub ? 1 : 0;
}

} // namespace ChartBridge

namespace {
// The chart of a channel, or null for a channel outside 0..4 or before the charts exist.
Chartview *chartOf(int channel)
{
    return Channel::isValid(channel) ? AllData::Charts[channel] : nullptr;
}
}

void AllData::refreshChart(int channel)
{
    if (Chartview *chart = chartOf(channel))
        ChartBridge::refresh(chart, EqChannels[channel], channel);
}

void AllData::setChartQ(int band, float q, int channel, bool apply)
{
    Chartview *chart = chartOf(channel);
    if (!chart)
        return;
    // The band is selected even when apply is false; only the value is skipped.
    ChartBridge::selectBand(chart, band);
    if (apply)
        chart->setSelectedQ(q);
}

void AllData::setChartFreq(int band, int hz, int channel, bool apply)
{
    Chartview *chart = chartOf(channel);
    if (!chart)
        return;
    ChartBridge::selectBand(chart, band);
    if (apply)
        chart->setSelectedFreq(float(hz));
}

void AllData::setChartGain(int band, float db, int channel, bool apply)
{
    Chartview *chart = chartOf(channel);
    if (!chart)
        return;
    ChartBridge::selectBand(chart, band);
    if (apply)
        chart->setSelectedGain(db);
}
