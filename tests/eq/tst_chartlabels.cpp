#include "eq/chartview.h"
#include "support/childrun.h"
#include "support/testmain.h"

#include <QFontMetricsF>

// The chart's axis labels stay whole at every scale factor and font DPI: no label is
// clipped by its box or by the edges of the chart.
class ChartLabelsTest : public QObject
{
    Q_OBJECT

private slots:
    void labelsWhole_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("dpi");
        QTest::newRow("100 %") << "1" << "";
        QTest::newRow("125 %") << "1.25" << "";
        QTest::newRow("150 %") << "1.5" << "";
        QTest::newRow("120 dpi") << "1" << "120";
        QTest::newRow("144 dpi") << "1" << "144";
        QTest::newRow("168 dpi") << "1" << "168";
        QTest::newRow("192 dpi") << "1" << "192";
        QTest::newRow("125 %, 144 dpi") << "1.25" << "144";
    }
    void labelsWhole()
    {
        QFETCH(QString, scale);
        QFETCH(QString, dpi);
        if (!ChildRun::inChild()) {
            QMap<QString, QString> environment{{"QT_SCALE_FACTOR", scale}};
            if (!dpi.isEmpty())
                environment.insert("QT_FONT_DPI", dpi);
            ChildRun::run(environment);
            return;
        }
        // The chart's own size, and those it has in the window at its default size,
        // fitted into small screens and maximised.
        for (const QSize size : {QSize(670, 210), QSize(1088, 226), QSize(890, 118), QSize(1004, 160),
                                 QSize(1906, 410), QSize(420, 90), QSize(900, Chartview::labelledHeight())}) {
            Chartview chart;
            chart.resize(size);
            chart.show();
            QVERIFY(QTest::qWaitForWindowExposed(&chart));
            checkLabels(chart);
            if (QTest::currentTestFailed())
                return;
        }
    }

private:
    static QString describe(const QRectF &r)
    {
        return QStringLiteral("(%1, %2 %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    void checkLabels(const Chartview &chart)
    {
        const QVector<Chartview::GridLabel> labels = chart.gridLabels();
        QStringList texts;
        for (const Chartview::GridLabel &label : labels)
            texts << label.text;
        QCOMPARE(texts, (QStringList{"12", "6", "0", "-6", "-12", "-18", "-24", "20", "50", "100", "200", "500",
                                     "1000", "2k", "5k", "10k", "20k"}));

        // The grid draws on a pixmap: its metrics are those of the screen's logical DPI.
        QPixmap device(1, 1);
        const QFontMetricsF metrics(Chartview::gridLabelFont(), &device);
        const QRectF widget(QPointF(0, 0), QSizeF(chart.size()));
        QRectF above; // the ink of the dB label above
        for (const Chartview::GridLabel &label : labels) {
            const QRectF tight = metrics.tightBoundingRect(label.text);
            QRectF ink;
            if (label.box.isNull()) {
                ink = tight.translated(label.baseline);
            } else {
                // Centred across the box, at its top; drawn clipped to the box.
                const QRectF laidOut = metrics.boundingRect(label.box, Qt::AlignHCenter, label.text);
                ink = tight.translated(laidOut.left(), laidOut.top() + metrics.ascent());
                QVERIFY2(label.box.adjusted(-0.01, -0.01, 0.01, 0.01).contains(ink),
                         qPrintable(QStringLiteral("%1 at %2x%3: ink %4 cut by its box %5")
                                        .arg(label.text).arg(chart.width()).arg(chart.height())
                                        .arg(describe(ink), describe(label.box))));
                // Left of the plot, off its lines.
                QVERIFY2(label.box.right() <= chart.layout().plotLeft + 0.01, qPrintable(label.text));
                // Clear of each other in a chart as high as they need.
                if (chart.height() >= Chartview::labelledHeight())
                    QVERIFY2(!ink.intersects(above), qPrintable(QStringLiteral("%1 at %2x%3 touches the label above")
                                                                   .arg(label.text).arg(chart.width())
                                                                   .arg(chart.height())));
                above = ink;
            }
            QVERIFY2(widget.contains(ink), qPrintable(QStringLiteral("%1 at %2x%3: ink %4 off the chart")
                                                          .arg(label.text).arg(chart.width())
                                                          .arg(chart.height()).arg(describe(ink))));
        }
    }
};

SONVERA_TEST_MAIN(ChartLabelsTest)
#include "tst_chartlabels.moc"
