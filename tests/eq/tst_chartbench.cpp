// What one drag step costs: the chart recomputes its curves, redraws its picture and
// paints it, at the size the main window gives it, with ten bands.
#include "support/testmain.h"
#include "support/widgetkit.h"

#include "eq/chartview.h"
#include "eq/eq_show.h"
#include "support/chartkit.h"

class ChartBench : public QObject
{
    Q_OBJECT

private slots:
    void dragStep()
    {
        EQ_Show stack;
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        Chartview *chart = stack.chartAt(0);
        chart->setData(ChartKit::data({{31, 3, 1}, {63, -2, 1}, {125, 4, 2}, {250, -6, 1}, {500, 2, 0.7f},
                                       {1000, 6, 1}, {2000, -3, 3}, {4000, 1, 1}, {8000, -4, 1}, {16000, 5, 1}}));
        chart->setHighPassType(FilterType::LinkwitzRiley24);
        chart->setLowPassType(FilterType::LinkwitzRiley24);
        qInfo("chart size %dx%d", chart->width(), chart->height());
        const QPoint marker = QPointF(chart->layout().x(1000), chart->layout().y(6)).toPoint();
        QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, marker);
        int step = 0;
        QBENCHMARK {
            ++step;
            WidgetKit::moveHeld(chart, marker + QPoint(step % 40 - 20, step % 30 - 15));
            chart->repaint();
        }
        QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, marker);
    }
};

SONVERA_TEST_MAIN(ChartBench)
#include "tst_chartbench.moc"
