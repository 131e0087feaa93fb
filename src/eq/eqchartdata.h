#pragma once

#include <QtGlobal>

// The EQ block a chart is given, passed by value: 129 32-bit words.
struct EqChartData
{
    float freq[31];     // band centre frequencies in Hz
    float gain[31];     // band gains in dB
    float q[31];        // band Qs
    qint32 bandType[31]; // 127: band 0 a low shelf and band 3 a high shelf; else peaking
    float hpfFreq;      // high-pass frequency in Hz
    float lpfFreq;      // low-pass frequency in Hz
    qint32 hpfType;     // filter type of the high-pass curve
    qint32 lpfType;     // filter type of the low-pass curve
    qint32 bandCount;   // bands 0..bandCount-1 are drawn and edited; -1 = no data yet
};
static_assert(sizeof(EqChartData) == 129 * 4, "EqChartData is 129 32-bit words");

// One edit made on a chart, passed by value.
struct GEQ_Param
{
    float gain;   // band gain in dB
    float q;      // band Q
    qint16 freq;  // frequency in Hz, truncated toward zero
    qint16 index; // selection code: 0..30 a band, 100 high-pass, 200 low-pass handle
};
