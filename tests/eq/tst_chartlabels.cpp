#include "eq/chartview.h"
#include "support/childrun.h"
#include "support/testmain.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

// The chart's axis labels stay whole at every scale factor and font DPI: no label is
// clipped by its box or by the edges of the chart; and they are as sharp as the screen
// can show them: drawn at the screen's pixel ratio, not drawn at 100 % and scaled.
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
        QTest::newRow("175 %") << "1.75" << "";
        QTest::newRow("200 %") << "2" << "";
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
            checkSharp(chart);
            if (QTest::currentTestFailed())
                return;
        }
    }

private:
    // The dB labels on the screen are the pixels the label font gives at the screen's
    // pixel ratio, white on black: the same as drawing them there directly. A picture
    // drawn at 100 % and scaled up has other pixels (at 125 % a minus of one grey
    // pixel, at 200 % doubled pixels).
    void checkSharp(Chartview &chart)
    {
        const qreal ratio = chart.devicePixelRatioF();
        QCOMPARE(chart.framePicture().devicePixelRatio(), ratio);
        const QImage shown = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage direct(shown.size(), QImage::Format_RGB32);
        direct.setDevicePixelRatio(ratio);
        direct.fill(Qt::black);
        QPainter painter(&direct);
        painter.setFont(Chartview::gridLabelFont());
        painter.setPen(Qt::white);
        const QVector<Chartview::GridLabel> labels = chart.gridLabels();
        for (const Chartview::GridLabel &label : labels) {
            if (label.box.isNull())
                painter.drawText(label.baseline, label.text);
            else
                painter.drawText(label.box, Qt::AlignHCenter, label.text);
        }
        painter.end();
        for (const Chartview::GridLabel &label : labels) {
            if (label.box.isNull())
                continue;
            // The device pixels inside the box, but for its last pixel across: the grid's
            // lines start at its right edge, their square caps reach into it.
            const QRect pixels(QPoint(int(std::ceil(label.box.left() * ratio)), int(std::ceil(label.box.top() * ratio))),
                               QPoint(int(std::floor((label.box.right() - 1) * ratio)) - 1,
                                      int(std::floor(label.box.bottom() * ratio)) - 1));
            int differing = 0;
            int lit = 0;
            for (int y = qMax(0, pixels.top()); y <= qMin(shown.height() - 1, pixels.bottom()); ++y) {
                for (int x = qMax(0, pixels.left()); x <= qMin(shown.width() - 1, pixels.right()); ++x) {
                    differing += shown.pixel(x, y) != direct.pixel(x, y);
                    lit += qGray(shown.pixel(x, y)) >= 128;
                }
            }
            QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 at %2x%3, %4 %: %5 pixels unlike the font's")
                                                    .arg(label.text).arg(chart.width()).arg(chart.height())
                                                    .arg(ratio * 100).arg(differing)));
            // A minus and a digit: more than the few pixels of a smudge.
            QVERIFY2(lit > 1 + int(ratio), qPrintable(QStringLiteral("%1: %2 pixels lit").arg(label.text).arg(lit)));
        }
    }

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
