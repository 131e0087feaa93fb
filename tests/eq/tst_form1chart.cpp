#include "data/alldata.h"
#include "eq/chartview.h"
#include "eq/eq_show.h"
#include "eq/form1.h"
#include "eq/form1rowaccess.h"
#include "support/eqbandkit.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/dslider.h"
#include "widgets/mylineedit.h"

#include <memory>

// The band table and its channel's chart: an edit in the table moves the same band on
// the chart and selects it there; an edit on the chart, written into the table by its
// container, shows in the table and is sent once, by the container.
using EqBandKit::BandTable;

namespace {

// What the channel's container does with a band edited on the chart: store it, write
// it into the table while the table's fromChart flag is raised, send it once.
class ContainerStandIn : public QObject
{
    Q_OBJECT
public:
    ContainerStandIn(Form1 *table, int channel) : m_table(table), m_channel(channel) {}
    int sends = 0;

public slots:
    void EQ_ValueChange(GEQ_Param param)
    {
        const int b = Chartview::selectedIndex();
        if (b < 0 || b > 9)
            return;
        EqChannel &r = AllData::EqChannels[m_channel];
        r.freq[b] = param.freq;
        r.q[b] = param.q;
        const float gain10 = QString::number(double(param.gain), 'f', 1).toFloat() * 10;
        r.gain[b] = gain10;
        m_table->fromChart = true;
        Ui_Form1 *ui = m_table->ui;
        AllData::RowAccess.freqEditAt(b, ui)->setText(QString::number(double(r.freq[b]), 'g', 6) + "Hz");
        AllData::RowAccess.qEditAt(b, ui)->setText(QString::number(double(r.q[b]), 'g', 6));
        AllData::RowAccess.gainEditAt(b, ui)->setText(QString::number(double(gain10) / 10, 'g', 6) + "dB");
        AllData::RowAccess.gainSliderAt(b, ui)->setValue(int((gain10 + 120) * 0.5f));
        m_table->fromChart = false;
        r.gain[b] = gain10;
        ++sends;
    }

private:
    Form1 *m_table;
    int m_channel;
};

} // namespace

class Form1ChartTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestSupport::StoreSnapshot> m_store;
    std::unique_ptr<EQ_Show> m_charts;

    Chartview *chart(int channel) const { return AllData::Charts[channel]; }

private slots:
    void initTestCase()
    {
        AllData::initDefaults();
        m_store.reset(new TestSupport::StoreSnapshot);
        m_charts.reset(new EQ_Show);
        m_charts->resize(800, 400);
        m_charts->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_charts.get()));
        QVERIFY(chart(0) && chart(2));
    }

    void cleanupTestCase() { m_charts.reset(); }

    void init()
    {
        for (int c = 0; c < Channel::Count; ++c)
            AllData::refreshChart(c);
        chart(0)->select(Chartview::NoSelection);
    }

    void cleanup() { m_store->restore(); }

    // Typed, stepped and slid values reach the same band of the table's own chart.
    void tableEditsMoveTheChart()
    {
        BandTable t(2);
        QVERIFY(t.isActive());
        WidgetKit::typeInto(t.gain(1), "6");
        QCOMPARE(Chartview::selectedIndex(), 1);
        QCOMPARE(chart(2)->chartData().gain[1], 6.0f);

        t.focus(t.freq(2));
        QTest::keyClick(t.freq(2), Qt::Key_Down);
        QCOMPARE(Chartview::selectedIndex(), 2);
        QCOMPARE(chart(2)->chartData().freq[2], 6290.0f);

        WidgetKit::typeInto(t.q(0), "2.5");
        QCOMPARE(chart(2)->chartData().q[0], 2.5f);

        t.slider(1)->setValue(50);
        QCOMPARE(chart(2)->chartData().gain[1], -2.0f);
        QCOMPARE(Chartview::selectedIndex(), 1);

        // The other channels' charts keep their bands.
        QCOMPARE(chart(0)->chartData().gain[1], 0.0f);
        QCOMPARE(chart(3)->chartData().q[0], 1.0f);
    }

    // The focused band is the chart's selection, and stays so after the table is left.
    void focusSelectsOnTheChart()
    {
        BandTable t(0);
        t.focus(t.gain(3));
        QCOMPARE(Chartview::selectedIndex(), 3);
        t.focus(t.q(5));
        QCOMPARE(Chartview::selectedIndex(), 5);
        t.focus(t.after);
        QCOMPARE(Chartview::selectedIndex(), 5);
        t.table->focusBand(2);
        QCOMPARE(Chartview::selectedIndex(), 2);
    }

    // A drag on the chart, written into the table by the container: the table shows
    // it and sends nothing itself; the container sends each step once.
    void chartDragShowsInTheTable()
    {
        BandTable t(0);
        ContainerStandIn container(t.table, 0);
        QVERIFY(connect(chart(0), SIGNAL(valueChange(GEQ_Param)), &container, SLOT(EQ_ValueChange(GEQ_Param))));
        const QPoint start = chart(0)->bandBox(2).center().toPoint();
        QTest::mousePress(chart(0), Qt::LeftButton, Qt::NoModifier, start);
        QCOMPARE(Chartview::selectedIndex(), 2);
        WidgetKit::moveHeld(chart(0), start + QPoint(40, -30));
        WidgetKit::moveHeld(chart(0), start + QPoint(60, -50));
        QTest::mouseRelease(chart(0), Qt::LeftButton, Qt::NoModifier, start + QPoint(60, -50));

        QVERIFY(container.sends >= 1);
        QCOMPARE(t.writes->count(), 0);
        const EqChannel &r = AllData::EqChannels[0];
        QVERIFY(r.freq[2] > 400);
        QVERIFY(r.gain[2] > 0);
        QCOMPARE(t.freq(2)->text(), QString::number(double(r.freq[2]), 'g', 6) + "Hz");
        QCOMPARE(t.slider(2)->value(), int((r.gain[2] + 120) / 2));
        QCOMPARE(r.gain[2], QString::number(double(chart(0)->chartData().gain[2]), 'f', 1).toFloat() * 10);

        // The band's next entry in the table carries the chart's gain and frequency.
        WidgetKit::typeInto(t.q(2), "2");
        QCOMPARE(t.writes->count(), 1);
        const QByteArray frame = t.writes->frame(0);
        QCOMPARE(quint8(frame.at(9)), quint8(2));
        QCOMPARE(quint8(frame.at(10)), quint8(20));
        QCOMPARE(quint8(frame.at(11)), quint8(r.gain[2] + 120));
        QCOMPARE((quint8(frame.at(12)) << 8) | quint8(frame.at(13)), AllData::hzToStep(int(r.freq[2])));
    }
};

SONVERA_TEST_MAIN(Form1ChartTest)
#include "tst_form1chart.moc"
