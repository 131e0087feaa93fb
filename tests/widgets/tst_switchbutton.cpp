#include "support/metaobjects.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/switchbutton.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const QColor TrackOff(190, 190, 190);
const QColor TrackOn(209, 233, 255);
const QColor KnobOff(80, 80, 80);
const QColor KnobOn(100, 184, 255);

QTimer *clockOf(SwitchButton *sw)
{
    return sw->findChild<QTimer *>();
}

// Ticks the knob's animation by hand until its timer stops; returns the ticks taken
// and, in trail, the knob's offset after each tick.
int runAnimation(SwitchButton *sw, QList<int> *trail = nullptr)
{
    int ticks = 0;
    while (clockOf(sw)->isActive() && ticks < 10000) {
        QMetaObject::invokeMethod(sw, "updateValue");
        ++ticks;
        if (trail)
            *trail << sw->knobOffset();
    }
    return ticks;
}

void showAt(SwitchButton *sw, int w, int h)
{
    sw->resize(w, h);
    sw->show();
    QVERIFY(QTest::qWaitForWindowExposed(sw));
    QCOMPARE(sw->size(), QSize(w, h));
}

QColor over(const QColor &top, const QColor &under)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + under.redF() * (1 - a), top.greenF() * a + under.greenF() * (1 - a),
                            top.blueF() * a + under.blueF() * (1 - a));
}

// The knob image stretched into a box over the track colour, as the switch should draw it.
QImage knobImageOver(QSize box, const QColor &track)
{
    const QImage image = QImage(QStringLiteral(":/Image/img/Button.png")).scaled(box);
    QImage result(box, QImage::Format_ARGB32);
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            result.setPixelColor(x, y, over(image.pixelColor(x, y), track));
    return result;
}

// The share of the pixels in the box of the shot that differ from the expected image
// by more than the tolerance, beyond a small allowance for the two stretching paths.
double differing(const QImage &shot, const QRect &box, const QImage &expected, int tolerance)
{
    int n = 0;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            n += WidgetKit::near(shot.pixelColor(box.left() + x, box.top() + y), expected.pixelColor(x, y), tolerance) ? 0 : 1;
    const double share = double(n) / (box.width() * box.height());
    return share < 0.03 ? 0.0 : share;
}

QString solidImage(const QTemporaryDir &dir, const QString &name, QSize size, const QColor &colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

// Counts the pixels of the given colour (roughly) inside a rectangle of the widget.
int countNear(QWidget *w, const QRect &area, const QColor &colour, int tolerance = 60)
{
    const QImage image = w->grab().toImage();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += WidgetKit::near(image.pixelColor(x, y), colour, tolerance) ? 1 : 0;
    return n;
}

} // namespace

Q_DECLARE_METATYPE(SwitchButton::ButtonStyle)

class SwitchButtonTest : public QObject
{
    Q_OBJECT
private slots:
    void metaObjectAndDefaults()
    {
        SwitchButton sw(nullptr);
        const QMetaObject *mo = sw.metaObject();
        const QStringList methods = TestSupport::ownMethods(mo);
        QCOMPARE(methods, (QStringList{"checkedChanged(bool)", "updateValue()", "setChecked(bool)",
                                       "setButtonStyle(ButtonStyle)", "setBgColor(QColor,QColor)",
                                       "setSliderColor(QColor,QColor)", "setTextColor(QColor,QColor)",
                                       "setText(QString,QString)", "setImage(QString,QString)", "setSpace(int)",
                                       "setRectRadius(int)", "ChangeBug()", "setFontSize(QFont)"}));
        QCOMPARE(mo->method(mo->methodOffset()).methodType(), QMetaMethod::Signal);

        QVERIFY(!sw.isChecked());
        QCOMPARE(sw.knobOffset(), 0);
        QTimer *timer = clockOf(&sw);
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 5);
        QVERIFY(!timer->isActive());
        QCOMPARE(sw.font().family(), QStringLiteral("Microsoft Yahei"));
        QCOMPARE(sw.font().pointSize(), 10);
        QCOMPARE(sw.font().weight(), 75);
        QVERIFY(!sw.font().italic());
    }

    void pressTogglesAndReports_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("left") << int(Qt::LeftButton);
        QTest::newRow("right") << int(Qt::RightButton);
        QTest::newRow("middle") << int(Qt::MiddleButton);
    }
    void pressTogglesAndReports()
    {
        QFETCH(int, button);
        SwitchButton sw(nullptr);
        showAt(&sw, 60, 25);
        QSignalSpy spy(&sw, SIGNAL(checkedChanged(bool)));
        QTest::mouseClick(&sw, Qt::MouseButton(button), Qt::NoModifier, QPoint(10, 10));
        QVERIFY(sw.isChecked());
        QVERIFY(clockOf(&sw)->isActive());
        QTest::mouseClick(&sw, Qt::MouseButton(button), Qt::NoModifier, QPoint(10, 10));
        QVERIFY(!sw.isChecked());
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
    }

    // The second press of a double click arrives as a double-click event, which
    // toggles again.
    void doubleClickTogglesTwice()
    {
        SwitchButton sw(nullptr);
        showAt(&sw, 60, 25);
        QSignalSpy spy(&sw, SIGNAL(checkedChanged(bool)));
        WidgetKit::doubleClick(&sw, QPoint(30, 12));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
        QVERIFY(!sw.isChecked());
    }

    // A press moves the knob step by step to the on position of the look, and the
    // next press back to 0; the knob may pass the end by less than one step for one
    // tick, then settles there and the timer stops.
    void animationEndsAtTheStatePosition_data()
    {
        QTest::addColumn<SwitchButton::ButtonStyle>("style");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("onPosition");
        QTest::addColumn<int>("ticksOn");
        QTest::newRow("pill 60x25") << SwitchButton::ButtonStyle_Pill << QSize(60, 25) << 1 << 35 << 36;
        QTest::newRow("narrow pill 30x20") << SwitchButton::ButtonStyle_Pill << QSize(30, 20) << 1 << 10 << 11;
        QTest::newRow("rounded 120x30") << SwitchButton::ButtonStyle_RoundedRect << QSize(120, 30) << 2 << 60 << 31;
        QTest::newRow("rounded 125x30 overshoots") << SwitchButton::ButtonStyle_RoundedRect << QSize(125, 30) << 2 << 63 << 33;
        QTest::newRow("inset 60x25") << SwitchButton::ButtonStyle_Inset << QSize(60, 25) << 1 << 37 << 38;
        QTest::newRow("inset 300x40") << SwitchButton::ButtonStyle_Inset << QSize(300, 40) << 6 << 262 << 45;
        QTest::newRow("images has no travel") << SwitchButton::ButtonStyle_Images << QSize(60, 25) << 1 << 0 << 1;
    }
    void animationEndsAtTheStatePosition()
    {
        QFETCH(SwitchButton::ButtonStyle, style);
        QFETCH(QSize, size);
        QFETCH(int, step);
        QFETCH(int, onPosition);
        QFETCH(int, ticksOn);

        SwitchButton sw(nullptr);
        sw.setButtonStyle(style);
        showAt(&sw, size.width(), size.height());

        QTest::mouseClick(&sw, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(sw.knobTarget(), onPosition);
        QList<int> trail;
        QCOMPARE(runAnimation(&sw, &trail), ticksOn);
        if (onPosition > 0)
            QCOMPARE(trail.first(), step);
        for (int offset : trail)
            QVERIFY2(offset < onPosition + step, qPrintable(QString::number(offset)));
        QCOMPARE(sw.knobOffset(), onPosition);

        QTest::mouseClick(&sw, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(sw.knobTarget(), 0);
        trail.clear();
        QVERIFY(runAnimation(&sw, &trail) <= onPosition / step + 2);
        for (int offset : trail)
            QVERIFY(offset > -step);
        QCOMPARE(sw.knobOffset(), 0);
    }

    void pressDuringAnimationReversesFromThePresentPlace()
    {
        SwitchButton sw(nullptr);
        sw.setButtonStyle(SwitchButton::ButtonStyle_Pill);
        showAt(&sw, 60, 25);
        QSignalSpy spy(&sw, SIGNAL(checkedChanged(bool)));
        QTest::mouseClick(&sw, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        for (int i = 0; i < 10; ++i)
            QMetaObject::invokeMethod(&sw, "updateValue");
        QCOMPARE(sw.knobOffset(), 10);

        QTest::mouseClick(&sw, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
        QList<int> trail;
        QCOMPARE(runAnimation(&sw, &trail), 11);
        QCOMPARE(trail.first(), 9);
        QCOMPARE(sw.knobOffset(), 0);
    }

    // setChecked never reports. Before ChangeBug() it leaves the knob where it is
    // until the next resize; afterwards it animates.
    void setCheckedIsSilent()
    {
        SwitchButton sw(nullptr);
        sw.setButtonStyle(SwitchButton::ButtonStyle_Pill);
        showAt(&sw, 60, 25);
        QSignalSpy spy(&sw, SIGNAL(checkedChanged(bool)));

        sw.setChecked(false);
        QVERIFY(!clockOf(&sw)->isActive());
        sw.setChecked(true);
        QVERIFY(sw.isChecked());
        QVERIFY(!clockOf(&sw)->isActive());
        QCOMPARE(sw.knobOffset(), 0);
        sw.resize(80, 25);
        QCOMPARE(sw.knobOffset(), 55);

        sw.ChangeBug();
        sw.setChecked(false);
        QVERIFY(clockOf(&sw)->isActive());
        runAnimation(&sw);
        QCOMPARE(sw.knobOffset(), 0);
        sw.setChecked(true);
        runAnimation(&sw);
        QCOMPARE(sw.knobOffset(), 55);
        sw.setChecked(true);
        QVERIFY(!clockOf(&sw)->isActive());
        QCOMPARE(spy.count(), 0);
    }

    // The setters only store and repaint: the knob keeps its offset until the next
    // resize puts it at the on position of the new look.
    void settersKeepTheKnobWhereItIs()
    {
        SwitchButton sw(nullptr);
        sw.setButtonStyle(SwitchButton::ButtonStyle_Pill);
        showAt(&sw, 60, 25);
        QTest::mouseClick(&sw, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        runAnimation(&sw);
        QCOMPARE(sw.knobOffset(), 35);
        sw.setSpace(4);
        sw.setButtonStyle(SwitchButton::ButtonStyle_Inset);
        QCOMPARE(sw.knobOffset(), 35);
        sw.resize(61, 25);
        QCOMPARE(sw.knobOffset(), 61 - 25 + 4);
    }

    // Each look in both states: the knob sits at the end of the state in its own
    // box, the track shows through where the knob was, both in the colours of the
    // state; the inset look's track leaves a margin that its knob reaches across.
    void looksDrawTrackAndKnob_data()
    {
        QTest::addColumn<SwitchButton::ButtonStyle>("style");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("onPosition");
        QTest::addColumn<QRect>("knobBox");  // in the off state
        QTest::addColumn<bool>("imageKnob");
        QTest::addColumn<QList<QPoint>>("trackShape");  // pixels of the track, clear of the knob
        QTest::addColumn<QList<QPoint>>("outside");     // pixels outside the track and the knob
        QTest::newRow("pill") << SwitchButton::ButtonStyle_Pill << QSize(60, 25) << 35 << QRect(2, 2, 21, 21) << false
                              << QList<QPoint>{{30, 0}, {30, 24}, {0, 12}} << QList<QPoint>{{1, 4}, {58, 4}, {1, 20}};
        QTest::newRow("inset") << SwitchButton::ButtonStyle_Inset << QSize(60, 25) << 37 << QRect(0, 1, 23, 23) << false
                               << QList<QPoint>{{30, 2}, {30, 22}} << QList<QPoint>{{30, 0}, {30, 1}, {30, 23}, {30, 24}};
        QTest::newRow("rounded") << SwitchButton::ButtonStyle_RoundedRect << QSize(120, 30) << 60 << QRect(2, 2, 56, 26) << true
                                 << QList<QPoint>{{1, 4}, {60, 0}, {60, 29}, {0, 15}, {119, 15}}
                                 << QList<QPoint>{{0, 0}, {119, 29}};
    }
    void looksDrawTrackAndKnob()
    {
        QFETCH(SwitchButton::ButtonStyle, style);
        QFETCH(QSize, size);
        QFETCH(int, onPosition);
        QFETCH(QRect, knobBox);
        QFETCH(bool, imageKnob);
        QFETCH(QList<QPoint>, trackShape);
        QFETCH(QList<QPoint>, outside);

        SwitchButton sw(nullptr);
        sw.setButtonStyle(style);
        showAt(&sw, size.width(), size.height());

        for (bool on : {false, true}) {
            if (on) {
                QTest::mouseClick(&sw, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
                runAnimation(&sw);
            }
            const QImage shot = sw.grab().toImage();
            const QColor track = on ? TrackOn : TrackOff;
            const QRect box = knobBox.translated(on ? onPosition : 0, 0);
            const QRect freeBox = knobBox.translated(on ? 0 : onPosition, 0);
            auto at = [&](QPoint p) { return shot.pixelColor(p); };

            QVERIFY2(WidgetKit::near(at(freeBox.center()), track, 3), qPrintable(WidgetKit::describe(at(freeBox.center()))));
            if (imageKnob) {
                QCOMPARE(differing(shot, box, knobImageOver(box.size(), track), 40), 0.0);
                for (int y = box.top() + 6; y < box.bottom() - 6; ++y) {
                    QVERIFY(WidgetKit::near(at(QPoint(box.left() - 1, y)), track, 3));
                    QVERIFY(WidgetKit::near(at(QPoint(box.right() + 2, y)), track, 3));
                }
            } else {
                const QColor knob = on ? KnobOn : KnobOff;
                const QPoint middle(box.center().x(), box.center().y());
                QVERIFY2(WidgetKit::near(at(middle), knob, 3), qPrintable(WidgetKit::describe(at(middle))));
                QVERIFY(WidgetKit::near(at(QPoint(middle.x(), box.bottom())), knob, 40));
                QVERIFY(WidgetKit::near(at(QPoint(box.left(), middle.y())), knob, 40));
                QVERIFY(!WidgetKit::near(at(QPoint(middle.x(), box.bottom() + 1)), knob, 40));
                QVERIFY(!WidgetKit::near(at(QPoint(box.right() + 1, middle.y())), knob, 40));
            }
            const QColor background = sw.palette().color(QPalette::Window);
            for (const QPoint &p : trackShape)
                QVERIFY2(WidgetKit::near(at(p), track, 3), qPrintable(WidgetKit::describe(at(p))));
            for (const QPoint &p : outside)
                QVERIFY2(WidgetKit::near(at(p), background, 3), qPrintable(WidgetKit::describe(at(p))));
        }
    }

    // The text stands on the free side of the track: the off text right of the knob,
    // the on text left of it.
    void labelSitsOnTheFreeSide()
    {
        SwitchButton sw(nullptr);
        sw.setButtonStyle(SwitchButton::ButtonStyle_Pill);
        sw.setText(QStringLiteral("OFF"), QStringLiteral("ON"));
        sw.setTextColor(QColor(220, 0, 0), QColor(0, 0, 220));
        showAt(&sw, 120, 30);
        const QRect left(0, 0, 60, 30);
        const QRect right(60, 0, 60, 30);
        QVERIFY(countNear(&sw, right, QColor(220, 0, 0)) > 5);
        QCOMPARE(countNear(&sw, left, QColor(220, 0, 0)), 0);

        QTest::mouseClick(&sw, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        runAnimation(&sw);
        QVERIFY(countNear(&sw, left, QColor(0, 0, 220)) > 5);
        QCOMPARE(countNear(&sw, right, QColor(0, 0, 220)), 0);
        QCOMPARE(countNear(&sw, sw.rect(), QColor(220, 0, 0)), 0);
    }

    // Without images the Images look draws nothing; with images, the one of the
    // present state is centred on the widget.
    void imagesLookShowsTheStateImage()
    {
        SwitchButton sw(nullptr);
        sw.setButtonStyle(SwitchButton::ButtonStyle_Images);
        showAt(&sw, 60, 30);
        const QColor background = sw.palette().color(QPalette::Window);
        QCOMPARE(countNear(&sw, sw.rect(), background, 0), 60 * 30);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        sw.setImage(solidImage(dir, "off.png", QSize(20, 10), Qt::red), solidImage(dir, "on.png", QSize(20, 10), Qt::green));
        // Centre (29, 14): the image covers x 19..38, y 9..18.
        const QRect placed(19, 9, 20, 10);
        QCOMPARE(countNear(&sw, placed, Qt::red, 0), 200);
        QCOMPARE(countNear(&sw, sw.rect(), Qt::red, 0), 200);
        QTest::mouseClick(&sw, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(countNear(&sw, placed, Qt::green, 0), 200);
        QCOMPARE(countNear(&sw, sw.rect(), Qt::red, 0), 0);
    }
};

SONVERA_TEST_MAIN(SwitchButtonTest)
#include "tst_switchbutton.moc"
