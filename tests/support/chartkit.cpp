/*
 * Builds EQ chart data from a list of bands and ties test objects to a chart's signals. EditLog
 * appends each value edit and each selection in arrival order. Reselector answers each of the
 * chart's selections by selecting its codes on that same chart.
 */
#include "support/chartkit.h"

#include "eq/chartview.h"

namespace ChartKit {

EqChartData data(std::initializer_list<Band> bands)
{
    // The block is zero-initialised, so band types, unused bands and every field not set below
    // stay zero.
    EqChartData d = {};
    int i = 0;
    for (const Band &b : bands) {
        d.freq[i] = b.freq;
        d.gain[i] = b.gain;
        d.q[i] = b.q;
        ++i;
    }
    d.bandCount = i;
    d.hpfFreq = 20;
    d.lpfFreq = 20000;
    d.hpfType = FilterType::FilterOff;
    d.lpfType = FilterType::FilterOff;
    return d;
}

EditLog::EditLog(Chartview *chart)
{
    // These are string-based connections. The SIGNAL and SLOT texts must match the signatures
    // exactly, or Qt refuses the connection at run time with only a warning.
    watch(chart, SIGNAL(valueChange(GEQ_Param)), SIGNAL(selectChang(int)));
}

void EditLog::watch(QObject *sender, const char *valueSignal, const char *selectSignal)
{
    connect(sender, valueSignal, this, SLOT(onValue(GEQ_Param)));
    connect(sender, selectSignal, this, SLOT(onSelect(int)));
}

void EditLog::onValue(GEQ_Param param)
{
    edits.append(param);
    order.append(QStringLiteral("value"));
}

void EditLog::onSelect(int index)
{
    selections.append(index);
    order.append(QStringLiteral("select %1").arg(index));
}

Reselector::Reselector(Chartview *chart, QList<int> codes)
    : m_chart(chart), m_codes(std::move(codes))
{
    connect(chart, SIGNAL(selectChang(int)), this, SLOT(onSelect(int)));
}

void Reselector::onSelect(int index)
{
    seen.append(index);
    for (int code : qAsConst(m_codes))
        m_chart->select(code);
}

} // namespace ChartKit
