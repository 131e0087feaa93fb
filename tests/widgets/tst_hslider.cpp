/*
 * Checks HSlider's wheel and key handling with Qt Test data rows. TwoSliders puts two sliders in
 * one window so that focus can be given to the first, moved away to the second, or never given at
 * all. The wheel test shows the window active and arranges focus before sending one event. The key
 * test sends one key to a lone slider and compares its value with the signals watchOwn recorded
 * into a WidgetKit::SignalLog.
 */
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/hslider.h"

#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

// Two sliders in an active window, so that focus and Tab work.
struct TwoSliders
{
    // The window owns both sliders through parenting, so they are deleted with it.
    QWidget window;
    HSlider *a;
    HSlider *b;

    TwoSliders()
    {
        auto *layout = new QVBoxLayout(&window);
        a = new HSlider(&window);
        b = new HSlider(&window);
        layout->addWidget(a);
        layout->addWidget(b);
    }
};

// Logs each of the slider's four own signals under its name; the optional prefix lets two sliders
// share one log.
void watchOwn(WidgetKit::SignalLog &log, HSlider *slider, const QString &prefix = QString())
{
    log.watch(slider, SIGNAL(InSelected()), prefix + QStringLiteral("InSelected"));
    log.watch(slider, SIGNAL(OutSelected()), prefix + QStringLiteral("OutSelected"));
    log.watch(slider, SIGNAL(keyPressLeft()), prefix + QStringLiteral("keyPressLeft"));
    log.watch(slider, SIGNAL(keyPressRight()), prefix + QStringLiteral("keyPressRight"));
}

} // namespace

// Registers the key, modifier and orientation types so they can be used as QTest columns.
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)
Q_DECLARE_METATYPE(Qt::Orientation)

class HSliderTest : public QObject
{
    Q_OBJECT
private slots:
    // While focused, each wheel event moves the value by exactly 1 within the range,
    // whatever the delta, the steps, the modifiers or inverted controls; without focus
    // it changes nothing. The event is accepted either way.
    void wheelStepsByOneOnlyWhileFocused_data()
    {
        QTest::addColumn<int>("focus"); // 0 never focused, 1 focused, 2 focused and left again
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("singleStep");
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("expected");
        const auto none = Qt::KeyboardModifiers(Qt::NoModifier);
        // range 0..80
        QTest::newRow("unfocused") << 0 << 40 << 120 << 0 << 1 << false << none << 40;
        QTest::newRow("after focus left") << 2 << 40 << 120 << 0 << 1 << false << none << 40;
        QTest::newRow("up") << 1 << 40 << 120 << 0 << 1 << false << none << 41;
        QTest::newRow("up by 240") << 1 << 40 << 240 << 0 << 1 << false << none << 41;
        QTest::newRow("down") << 1 << 40 << -120 << 0 << 1 << false << none << 39;
        // A zero delta counts as down.
        QTest::newRow("zero delta") << 1 << 40 << 0 << 0 << 1 << false << none << 39;
        // singleStep 5, inverted controls, Ctrl and Shift all still move the value by exactly 1.
        QTest::newRow("single step 5") << 1 << 40 << 120 << 0 << 5 << false << none << 41;
        QTest::newRow("inverted controls") << 1 << 40 << 120 << 0 << 1 << true << none << 41;
        QTest::newRow("Ctrl") << 1 << 40 << 120 << 0 << 1 << false << Qt::KeyboardModifiers(Qt::ControlModifier) << 41;
        QTest::newRow("Shift") << 1 << 40 << -120 << 0 << 1 << false << Qt::KeyboardModifiers(Qt::ShiftModifier) << 39;
        QTest::newRow("horizontal right") << 1 << 40 << 0 << 120 << 1 << false << none << 41;
        QTest::newRow("horizontal left") << 1 << 40 << 0 << -120 << 1 << false << none << 39;
        // Equal horizontal and vertical magnitudes follow the vertical sign, so dy 120 with dx
        // -120 steps up.
        QTest::newRow("tie, vertical up") << 1 << 40 << 120 << -120 << 1 << false << none << 41;
        QTest::newRow("at the maximum") << 1 << 80 << 120 << 0 << 1 << false << none << 80;
        QTest::newRow("at the minimum") << 1 << 0 << -120 << 0 << 1 << false << none << 0;
    }
    void wheelStepsByOneOnlyWhileFocused()
    {
        QFETCH(int, focus);
        QFETCH(int, value);
        QFETCH(int, dy);
        QFETCH(int, dx);
        QFETCH(int, singleStep);
        QFETCH(bool, inverted);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, expected);
        TwoSliders f;
        f.a->setRange(0, 80);
        f.a->setPageStep(10);
        f.a->setSingleStep(singleStep);
        f.a->setInvertedControls(inverted);
        f.a->setValue(value);
        QVERIFY(WidgetKit::showActive(&f.window));
        // Focusing b first means a starts unfocused in every row; a then takes focus for states 1
        // and 2, and state 2 hands it back to b.
        f.b->setFocus();
        if (focus >= 1)
            f.a->setFocus();
        if (focus == 2)
            f.b->setFocus();
        // Confirms the focus setup before the wheel event, so a failure here is about focus rather
        // than wheel handling.
        QCOMPARE(f.a->hasFocus(), focus == 1);
        QSignalSpy changed(f.a, SIGNAL(valueChanged(int)));

        QVERIFY(WidgetKit::wheel(f.a, dy, QPoint(-1, -1), true, dx, modifiers));

        QCOMPARE(f.a->value(), expected);
        // Exactly one valueChanged is expected when the value moved, and none when it stayed.
        QCOMPARE(changed.count(), expected == value ? 0 : 1);
    }

    // Up and Down are reported and leave the value alone; the other keys move the
    // slider as in QSlider (by singleStep 5 and pageStep 10 here).
    void keys_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QStringList>("emitted");
        // Every key row runs in both orientations with the same expectations, so orientation does
        // not change how keys are mapped.
        for (Qt::Orientation o : {Qt::Vertical, Qt::Horizontal}) {
            const char *name = o == Qt::Vertical ? "vertical" : "horizontal";
            // Tags combine orientation and key, for example "vertical Up".
            auto row = [name](const char *key) -> QTestData & { return QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(name, key))); };
            // Up emits keyPressLeft and Down emits keyPressRight, and both leave the value at 50.
            // Left and Right move by singleStep 5, PageUp and PageDown by pageStep 10, and Home
            // and End jump to 0 and 100.
            row("Up") << o << Qt::Key_Up << 50 << QStringList{"keyPressLeft"};
            row("Down") << o << Qt::Key_Down << 50 << QStringList{"keyPressRight"};
            row("Left") << o << Qt::Key_Left << 45 << QStringList{};
            row("Right") << o << Qt::Key_Right << 55 << QStringList{};
            row("PageUp") << o << Qt::Key_PageUp << 60 << QStringList{};
            row("PageDown") << o << Qt::Key_PageDown << 40 << QStringList{};
            row("Home") << o << Qt::Key_Home << 0 << QStringList{};
            row("End") << o << Qt::Key_End << 100 << QStringList{};
        }
    }
    void keys()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(Qt::Key, key);
        QFETCH(int, expected);
        QFETCH(QStringList, emitted);
        HSlider slider;
        slider.setOrientation(orientation);
        slider.setRange(0, 100);
        slider.setSingleStep(5);
        slider.setPageStep(10);
        slider.setValue(50);
        WidgetKit::SignalLog log;
        watchOwn(log, &slider);

        // keyClick delivers the press and release straight to the slider, so no window or focus is
        // needed here.
        QTest::keyClick(&slider, key);

        QCOMPARE(slider.value(), expected);
        QCOMPARE(log.entries(), emitted);
    }

};

SONVERA_TEST_MAIN(HSliderTest)
#include "tst_hslider.moc"
