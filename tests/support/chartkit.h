#pragma once

#include "eq/eqchartdata.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVector>

#include <initializer_list>

class Chartview;

// Helpers for tests of the EQ charts and of what receives their edits.
namespace ChartKit {

struct Band
{
    float freq;
    float gain; // dB
    float q;
};

// An EQ block with these bands (bandCount = their number), every band type 0, the
// filters off at 20 Hz / 20 kHz.
EqChartData data(std::initializer_list<Band> bands);

// Records a chart's (or a chart stack's) edits and selections in order. GEQ_Param is
// no registered meta-type, so QSignalSpy cannot keep it; this object's slots take
// it through direct connections. order holds "select N" and "value" entries.
class EditLog : public QObject
{
    Q_OBJECT
public:
    EditLog() = default;
    explicit EditLog(Chartview *chart);
    // Watches any sender's signal pair, e.g. EQ_Show's numbered signals.
    void watch(QObject *sender, const char *valueSignal, const char *selectSignal);

    QVector<GEQ_Param> edits;
    QList<int> selections;
    QStringList order;

public slots:
    void onValue(GEQ_Param param);
    void onSelect(int index);
};

// Answers a chart's selectChang by selecting the given codes on that same chart, one
// after another, as a band table does when the focus moves inside a chart's handler.
class Reselector : public QObject
{
    Q_OBJECT
public:
    Reselector(Chartview *chart, QList<int> codes);
    QList<int> seen;

private slots:
    void onSelect(int index);

private:
    Chartview *m_chart;
    QList<int> m_codes;
};

} // namespace ChartKit
