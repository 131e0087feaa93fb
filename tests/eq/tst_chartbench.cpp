// What one drag step costs: the chart recomputes its curves, redraws its picture and
// paints it, at the size the main window gives its charts (1100 x 222), with the seven
// bands of the music chart and the three of the centre, effect and subwoofer charts.
#include "support/testmain.h"
#include "support/widgetkit.h"

#include "eq/chartview.h"
#include "support/chartkit.h"

class ChartBench : public QObject
{
    Q_OBJECT

private slots:
    void dragStep_data()
    {
        QTest::addColumn<int>("bands");
        QTest::newRow("7 bands") << 7;
        QTest::newRow("3 bands") << 3;
    }

    void dragStep()
    {
        QFETCH(int, bands);
        Chartview chart;
        chart.resize(1100, 222);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        if (bands == 7)
            chart.setData(ChartKit::data({{57, 3, 1}, {134, -2, 1}, {400, 4, 2}, {1000, -6, 1}, {2500, 2, 0.7f},
                                          {6300, 6, 1}, {16000, -3, 3}}));
        else
            chart.setData(ChartKit::data({{100, 3, 1}, {1000, -2, 1}, {10000, 4, 2}}));
        chart.setHighPassType(FilterType::LinkwitzRiley24);
        chart.setLowPassType(FilterType::LinkwitzRiley24);
        QCOMPARE(chart.size(), QSize(1100, 222));
        const QPoint marker = QPointF(chart.layout().x(1000), chart.layout().y(bands == 7 ? -6 : -2)).toPoint();
        QTest::mousePress(&chart, Qt::LeftButton, Qt::NoModifier, marker);
        int step = 0;
        QBENCHMARK {
            ++step;
            WidgetKit::moveHeld(&chart, marker + QPoint(step % 40 - 20, step % 30 - 15));
            chart.repaint();
        }
        QTest::mouseRelease(&chart, Qt::LeftButton, Qt::NoModifier, marker);
    }
};

SONVERA_TEST_MAIN(ChartBench)
#include "tst_chartbench.moc"
