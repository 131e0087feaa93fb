/*
 * Tests the two meter widgets, Vumeter with two bars and OneVumeter with one bar and a caption, by
 * rendering them to images and reading pixels, by calling their slots by name and by counting
 * paint events. makeMeter picks the class from a string, and run parses a string such as
 * "setLeftValue(50) setMinValue(-5)" into call, which finds the slot in the meter's own
 * meta-object and invokes it directly. measuredHeight and brightest read the grabbed image in a
 * logical 100 x 540 frame, where the bars run from y 20 down to y 500 (480 units) and the captions
 * sit below them. Most data-driven cases run once per meter kind, either through a kind column or
 * a loop over both names.
 */
#include "support/eventcounter.h"
#include "support/testmain.h"
#include "support/metaobjects.h"
#include "support/widgetkit.h"
#include "widgets/onevumeter.h"
#include "widgets/vumeter.h"

#include <QImage>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QSignalSpy>

namespace {

// Reference greys that pixels are matched against through WidgetKit::near with a small tolerance:
// Cover is an unlit bar, SegmentLine a line across it, Caption the text colour.
const QColor Cover(50, 50, 50);
const QColor SegmentLine(70, 70, 70);
const QColor Panel(100, 100, 100); // the default panel colour left of its shaded edge
const QColor Caption(210, 210, 210);

// Any string other than "OneVumeter", a misspelled one too, gives a Vumeter. The caller owns the
// widget, and the tests hold it in a QScopedPointer.
QWidget *makeMeter(const QString &kind, QWidget *parent = nullptr)
{
    if (kind == QLatin1String("OneVumeter"))
        return new OneVumeter(parent);
    return new Vumeter(parent);
}

// Calls a slot by its name, the way a signal connected by string would.
void call(QObject *meter, const QByteArray &slot, const QVariant &argument)
{
    const QMetaObject *meta = meter->metaObject();
    // The search starts at methodOffset, so only methods the meter class declares itself are
    // found, not QWidget's. The first one with the given name and exactly one parameter is used.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() == slot && method.parameterCount() == 1) {
            QVariant value = argument;
            // Converts the argument to the slot's own parameter type. For example, run passes
            // every number as a double, so setValueDim(int) receives 3.0 as the int 3.
            QVERIFY2(value.convert(method.parameterType(0)), slot.constData());
            // With DirectConnection the slot runs at once on this thread, before invoke returns,
            // so the next render already sees its effect.
            QVERIFY(method.invoke(meter, Qt::DirectConnection, QGenericArgument(value.typeName(), value.constData())));
            return;
        }
    }
    // QFAIL, like the QVERIFYs above, only returns from this helper. The failure is recorded and
    // the calling test keeps running.
    QFAIL(qPrintable(QStringLiteral("no slot %1").arg(QString::fromLatin1(slot))));
}

// Runs "setLeftValue(50) setMinValue(-5) ..." on a meter.
void run(QObject *meter, const QString &calls)
{
    // Matches a name followed by a parenthesised argument that contains no ')'. Being static, it
    // is compiled only once.
    static const QRegularExpression pattern(QStringLiteral("(\\w+)\\(([^)]*)\\)"));
    auto it = pattern.globalMatch(calls);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        call(meter, m.captured(1).toLatin1(), m.captured(2).toDouble());
    }
}

// A pixel counts as lit when its channels spread by more than 60. Cover (50, 50, 50) spreads 0,
// while the expected bar top (4, 13, 242) spreads 238.
bool isLit(const QColor &c)
{
    // The bar gradient runs between saturated colours; panel, cover and lines are grey.
    return qMax(c.red(), qMax(c.green(), c.blue())) - qMin(c.red(), qMin(c.green(), c.blue())) > 60;
}

// The lit height, in logical units, of the bar through logical column x: the distance from
// the bar's bottom to its highest lit pixel.
double measuredHeight(const QImage &image, double logicalX, QSize size = QSize(100, 540))
{
    // Scale factors from the logical 100 x 540 frame to the image. At 200 x 270, sx is 2 and sy is
    // 0.5.
    const double sx = size.width() / 100.0;
    const double sy = size.height() / 540.0;
    const int x = int(logicalX * sx);
    const int bottom = int(500 * sy);
    // The scan starts one row below the bar's top edge and moves down. A full bar is therefore
    // first lit at y 21 and measures 479, which is inside the tests' tolerance of 3.
    for (int y = int(20 * sy) + 1; y < bottom; ++y) {
        if (isLit(image.pixelColor(x, y)))
            return (bottom - y) / sy;
    }
    // Zero when no row in the column is lit.
    return 0;
}

// The brightest grey level in a logical rectangle of a 100 x 540 image.
int brightest(const QImage &image, const QRect &area)
{
    int best = 0;
    // QRect bottom() and right() are inclusive, so every pixel of the rectangle is read. The
    // coordinates are image pixels, and they match logical units only at 100 x 540.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            best = qMax(best, qGray(image.pixel(x, y)));
    }
    return best;
}

QImage render(QWidget *meter)
{
    // grab paints the widget into a pixmap even when it has never been shown.
    return meter->grab().toImage();
}

// Caption areas below the bars' bottom at y 500. The left one covers x 20 to 44, the right one x
// 55 to 79.
const QRect LeftCaption(20, 505, 25, 20);
const QRect RightCaption(55, 505, 25, 20);

} // namespace

class VumeterTest : public QObject
{
    Q_OBJECT
private slots:
    void freshMeter_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("Vumeter") << QStringLiteral("Vumeter");
        QTest::newRow("OneVumeter") << QStringLiteral("OneVumeter");
    }

    void freshMeter()
    {
        QFETCH(QString, kind);
        QScopedPointer<QWidget> meter(makeMeter(kind));
        QCOMPARE(meter->sizeHint(), QSize(100, 540));
        QCOMPARE(meter->minimumSizeHint(), QSize(10, 54));
        // The meter has the same window flags as a plain QWidget.
        QCOMPARE(meter->windowFlags(), QWidget().windowFlags());
        meter->resize(100, 540);
        const QImage image = render(meter.data());

        // Columns 32 and 67 lie inside the left and right bars. With no level set, neither bar is
        // lit.
        for (double x : {32.0, 67.0})
            QCOMPARE(measuredHeight(image, x), 0.0);
        // Cover between segment lines, a line at y 260, the panel between and above the bars.
        QVERIFY(WidgetKit::near(image.pixelColor(32, 255), Cover, 3));
        QVERIFY(WidgetKit::near(image.pixelColor(32, 260), SegmentLine, 3));
        QVERIFY(WidgetKit::near(image.pixelColor(50, 10), Panel, 3));
        const QColor between = image.pixelColor(50, 255);
        // At x 50 a Vumeter shows the panel between its two bars, while OneVumeter's single bar
        // spans that column and shows its cover.
        QVERIFY2(WidgetKit::near(between, kind == QLatin1String("Vumeter") ? Panel : Cover, 3),
                 qPrintable(WidgetKit::describe(between)));
        // Captions: "L" and "R" below their bars, or "Text" across the one bar.
        QVERIFY(brightest(image, LeftCaption) > 180);
        QVERIFY(brightest(image, RightCaption) > 180);
        // The bar area holds no caption-bright pixel.
        QVERIFY(brightest(image, QRect(20, 20, 60, 480)) < 120);
    }

    void drawnHeight_data()
    {
        QTest::addColumn<QString>("calls");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        // The default range is 0..100 over 480 units, so 50 gives 240. The right level starts at
        // 0.
        QTest::newRow("full") << "setLeftValue(100)" << 480.0 << 0.0;
        QTest::newRow("half") << "setLeftValue(50)" << 240.0 << 0.0;
        QTest::newRow("right bar") << "setRightValue(75)" << 0.0 << 360.0;
        QTest::newRow("both") << "setLeftValue(25) setRightValue(100)" << 120.0 << 480.0;
        // The expected 240 is what a level of 100 draws on the range 0..200, so the level is taken
        // as 100, not 150.
        QTest::newRow("above the maximum stores it") << "setLeftValue(150) setMaxValue(200)" << 240.0 << 0.0;
        QTest::newRow("below the minimum stores it") << "setLeftValue(-5) setMinValue(-100)" << 240.0 << 240.0;
        // The right level of -30 is taken as 0. On the range -60..160 it draws (0 + 60) / 160 *
        // 480 = 180, and the left level of 10 draws 210.
        QTest::newRow("right clamped too") << "setLeftValue(10) setRightValue(-30) setMinValue(-60)" << 210.0 << 180.0;
        // Range 100..150 after the swap: 125 draws 240. The right level of 0 lies under the
        // minimum and measures the whole 480.
        QTest::newRow("minimum above maximum swaps") << "setMinValue(150) setLeftValue(125)" << 240.0 << 480.0;
        QTest::newRow("maximum below minimum swaps") << "setMaxValue(-10) setLeftValue(-5)" << 240.0 << 480.0;
        QTest::newRow("swapped range clamps") << "setMinValue(150) setLeftValue(90)" << 0.0 << 480.0;
        QTest::newRow("narrowed range") << "setMinValue(40) setMaxValue(60) setLeftValue(55)" << 360.0 << 480.0;
        // The level of 20 under the range 50..100 measures 288, which is (50 - 20) / 50 * 480.
        QTest::newRow("level kept below a raised minimum") << "setLeftValue(20) setMinValue(50)" << 288.0 << 480.0;
        QTest::newRow("level kept above a lowered maximum") << "setLeftValue(100) setMaxValue(50)" << 480.0 << 0.0;
        // With equal ends, both bars stay dark, whatever the level.
        QTest::newRow("equal ends") << "setMinValue(100) setLeftValue(100) setRightValue(30)" << 0.0 << 0.0;
        QTest::newRow("equal ends, level away") << "setLeftValue(70) setMaxValue(0)" << 0.0 << 0.0;
        QTest::newRow("range opened again") << "setMinValue(100) setMinValue(0) setLeftValue(100)" << 480.0 << 0.0;
    }

    // Pixels at 100 x 540, one logical unit per pixel. OneVumeter's one bar spans both
    // columns and shows the left level; it stores the right one without drawing it.
    // A level left outside a changed range lights at most the whole bar (480 units).
    void drawnHeight()
    {
        QFETCH(QString, calls);
        QFETCH(double, left);
        QFETCH(double, right);
        // Each row is run on both kinds, each time on a fresh meter.
        for (const QString &kind : {QStringLiteral("Vumeter"), QStringLiteral("OneVumeter")}) {
            QScopedPointer<QWidget> meter(makeMeter(kind));
            meter->resize(100, 540);
            QSignalSpy leftSpy(meter.data(), SIGNAL(valueLChanged(double)));
            QSignalSpy rightSpy(meter.data(), SIGNAL(valueRChanged(double)));
            run(meter.data(), calls);
            const QImage image = render(meter.data());
            const bool one = kind == QLatin1String("OneVumeter");
            const double atLeft = measuredHeight(image, 32);
            const double atRight = measuredHeight(image, 67);
            const QString report = QStringLiteral("%1: %2 / %3").arg(kind).arg(atLeft).arg(atRight);
            QVERIFY2(qAbs(atLeft - left) <= 3, qPrintable(report));
            // OneVumeter's bar also covers column 67, so it shows the left level there.
            QVERIFY2(qAbs(atRight - (one ? left : right)) <= 3, qPrintable(report));
            if (one)
                QVERIFY2(qAbs(measuredHeight(image, 50) - left) <= 3, qPrintable(report));
            // The cover never reaches above its bar.
            QVERIFY(WidgetKit::near(image.pixelColor(32, 10), Panel, 3));
            // No setter emits either change signal, not even when a level is clamped or the range
            // swaps.
            QCOMPARE(leftSpy.count() + rightSpy.count(), 0);
        }
    }

    // The logical window stretches over the widget in both directions.
    void drawingFollowsTheWidgetSize()
    {
        Vumeter meter(nullptr);
        meter.resize(200, 270);
        meter.setLeftValue(50);
        meter.setRightValue(100);
        const QImage image = render(&meter);
        // At 200 x 270 a pixel row spans 2 logical units, which is why the tolerance here is 4
        // rather than 3.
        QVERIFY(qAbs(measuredHeight(image, 32, meter.size()) - 240) <= 4);
        QVERIFY(qAbs(measuredHeight(image, 67, meter.size()) - 480) <= 4);
        QVERIFY(WidgetKit::near(image.pixelColor(100, 150), Panel, 3)); // logical (50, 300): between the bars
    }

    void colours_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("expected");
        // darker with a factor under 100 yields a lighter colour. The fill is therefore brighter
        // than the outline at (90, 270), which shows the colour exactly as set.
        QTest::newRow("panel fill") << QByteArray("setColorBg") << QColor(30, 90, 60) << QPoint(50, 10)
                                    << QColor(30, 90, 60).darker(60);
        QTest::newRow("panel outline") << QByteArray("setColorBg") << QColor(30, 90, 60) << QPoint(90, 270)
                                     << QColor(30, 90, 60);
        // At y 25 the gradient already carries a little of its other end, so the expected colour
        // differs slightly from the pure blue that was set.
        QTest::newRow("bar top") << QByteArray("setColorHigh") << QColor(0, 0, 255) << QPoint(32, 25)
                                 << QColor(4, 13, 242);
        QTest::newRow("bar bottom") << QByteArray("setColorLow") << QColor(255, 0, 255) << QPoint(32, 495)
                                    << QColor(255, 0, 252);
    }

    void colours()
    {
        QFETCH(QByteArray, slot);
        QFETCH(QColor, colour);
        QFETCH(QPoint, at);
        QFETCH(QColor, expected);
        for (const QString &kind : {QStringLiteral("Vumeter"), QStringLiteral("OneVumeter")}) {
            QScopedPointer<QWidget> meter(makeMeter(kind));
            meter->resize(100, 540);
            // A full bar draws the whole gradient, so both y 25 and y 495 are lit.
            run(meter.data(), QStringLiteral("setLeftValue(100)"));
            call(meter.data(), slot, colour);
            const QColor actual = render(meter.data()).pixelColor(at);
            QVERIFY2(WidgetKit::near(actual, expected, 6), qPrintable(kind + ": " + WidgetKit::describe(actual)));
        }
    }

    void repaints_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<bool>("repaints");
        for (const QString &kind : {QStringLiteral("Vumeter"), QStringLiteral("OneVumeter")}) {
            const QByteArray k = kind.toLatin1();
            QTest::newRow(k + " colorBg") << kind << QByteArray("setColorBg") << QVariant(QColor(60, 60, 60)) << true;
            QTest::newRow(k + " colorValue") << kind << QByteArray("setColorValue") << QVariant(QColor(Qt::blue)) << true;
            QTest::newRow(k + " colorHigh") << kind << QByteArray("setColorHigh") << QVariant(QColor(Qt::red)) << true;
            QTest::newRow(k + " colorLow") << kind << QByteArray("setColorLow") << QVariant(QColor(Qt::cyan)) << true;
            QTest::newRow(k + " valueDim") << kind << QByteArray("setValueDim") << QVariant(3) << true;
            // Sets the level the meter already has, which is 0.
            QTest::newRow(k + " left, unchanged") << kind << QByteArray("setLeftValue") << QVariant(0.0) << true;
            QTest::newRow(k + " right") << kind << QByteArray("setRightValue") << QVariant(40.0) << true;
            QTest::newRow(k + " min, unchanged") << kind << QByteArray("setMinValue") << QVariant(0.0) << true;
            QTest::newRow(k + " max") << kind << QByteArray("setMaxValue") << QVariant(80.0) << true;
        }
        // Only OneVumeter has setText.
        QTest::newRow("OneVumeter text") << QStringLiteral("OneVumeter") << QByteArray("setText")
                                         << QVariant(QStringLiteral("Mic")) << false;
    }

    // Every setter repaints, also with an unchanged value; the caption text waits.
    void repaints()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, slot);
        QFETCH(QVariant, argument);
        QFETCH(bool, repaints);
        QScopedPointer<QWidget> meter(makeMeter(kind));
        meter->resize(100, 540);
        // The meter is shown so that it receives real paint events, unlike the grab used
        // elsewhere.
        QVERIFY(WidgetKit::showActive(meter.data()));
        WidgetKit::EventCounter paints(meter.data(), QEvent::Paint);
        // Called once before the slot so that paints from showing the widget are not counted
        // against the call.
        WidgetKit::settledCount(paints);
        call(meter.data(), slot, argument);
        QCOMPARE(WidgetKit::settledCount(paints) > 0, repaints);
    }

    // The caption of the one-bar meter shows what setText stored at the next painting.
    void captionText()
    {
        OneVumeter meter(nullptr);
        meter.resize(100, 540);
        // An empty text leaves the caption area dark.
        meter.setText(QString());
        const QImage blank = render(&meter);
        QVERIFY(brightest(blank, QRect(20, 505, 60, 20)) < 120);
        meter.setText(QStringLiteral("MIC"));
        const QImage mic = render(&meter);
        QVERIFY(brightest(mic, QRect(20, 505, 60, 20)) > 180);
        meter.setText(QStringLiteral("|"));
        // A different text gives different caption pixels, so the caption follows the stored text
        // and is not fixed.
        QVERIFY(render(&meter).copy(20, 505, 60, 20) != mic.copy(20, 505, 60, 20));
    }

    void metaObjects_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("methods");
        // Two signals come first and the slots follow. QStringList compares in order, so
        // declaration order matters.
        const QStringList common{"valueLChanged(double)", "valueRChanged(double)", "setColorBg(QColor)",
                                 "setColorValue(QColor)", "setColorHigh(QColor)", "setColorLow(QColor)",
                                 "setValueDim(int)", "setLeftValue(double)", "setRightValue(double)",
                                 "setMinValue(double)", "setMaxValue(double)"};
        QTest::newRow("Vumeter") << QStringLiteral("Vumeter") << common;
        QTest::newRow("OneVumeter") << QStringLiteral("OneVumeter") << (common + QStringList{"setText(QString)"});
    }

    void metaObjects()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, methods);
        QScopedPointer<QWidget> meter(makeMeter(kind));
        const QMetaObject *meta = meter->metaObject();
        QCOMPARE(meta->className(), kind.toLatin1().constData());
        // Each meter derives directly from QWidget.
        QCOMPARE(meta->superClass(), &QWidget::staticMetaObject);
        QCOMPARE(TestSupport::ownMethods(meta), methods);
        // The first two are signals, the rest slots.
        const QStringList kinds = TestSupport::ownMethods(meta, TestSupport::WithKind);
        for (int i = 0; i < kinds.size(); ++i)
            QVERIFY2(kinds.at(i).startsWith(i < 2 ? QLatin1String("signal ") : QLatin1String("slot ")), qPrintable(kinds.at(i)));
        // Neither meter declares properties or enums of its own.
        QCOMPARE(meta->propertyCount(), meta->propertyOffset());
        QCOMPARE(meta->enumeratorCount(), meta->enumeratorOffset());
    }
};

// Because VumeterTest is declared in this .cpp file, the moc include that follows is what builds
// its meta-object.
SONVERA_TEST_MAIN(VumeterTest)
#include "tst_vumeter.moc"
