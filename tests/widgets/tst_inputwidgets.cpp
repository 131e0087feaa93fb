/*
 * Checks three input widgets with Qt's data-driven tests, where each _data function fills a table
 * and the matching test function runs once per row after fetching it. The first pair compares each
 * class's own signals and slots, with their kind, to a fixed list in declaration order. The second
 * tabs between two sliders in a shown window and logs the focus signals. The third puts a widget
 * in a scroll area, turns the wheel over it and checks whether the area moved.
 */
#include "support/metaobjects.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/dslider.h"
#include "widgets/hslider.h"
#include "widgets/mylineedit.h"

#include <QLineEdit>
#include <QMetaMethod>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <functional>

namespace {

using Maker = std::function<QWidget *()>;

} // namespace

// QTest columns take only types known to the meta-type system, so both the factory type and the
// meta-object pointer are declared here.
Q_DECLARE_METATYPE(Maker)
Q_DECLARE_METATYPE(const QMetaObject *)

class InputWidgetsTest : public QObject
{
    Q_OBJECT
private slots:
    // Forms and the wiring address these methods by name and index.
    void ownSignalsAndSlotsInOrder_data()
    {
        QTest::addColumn<const QMetaObject *>("meta");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("MyLineEdit") << &MyLineEdit::staticMetaObject
                                    << QStringList{"signal InSelected()",   "signal OutSelected()",  "signal IswheelTo()",
                                                   "signal IswheelDown()",  "signal keyPressTo()",   "signal keyPressDown()",
                                                   "signal keyPressPgUp()", "signal keyPressPgDn()", "signal keyPressHome()",
                                                   "signal keyPressEnd()",  "signal keyPressLeft()", "signal keyPressRight()"};
        QTest::newRow("HSlider") << &HSlider::staticMetaObject
                                 << QStringList{"signal InSelected()", "signal OutSelected()", "signal keyPressLeft()",
                                                "signal keyPressRight()"};
        // DSlider is the only row with a slot, so its list ends with timerRead() after the four
        // signals.
        QTest::newRow("DSlider") << &DSlider::staticMetaObject
                                 << QStringList{"signal InSelected()", "signal OutSelected()", "signal keyPressLeft()",
                                                "signal keyPressRight()", "slot timerRead()"};
    }
    void ownSignalsAndSlotsInOrder()
    {
        QFETCH(const QMetaObject *, meta);
        QFETCH(QStringList, expected);
        // Comparing whole lists checks the order as well as the names, so adding, removing or
        // moving a signal in a header shifts the method indices and fails here.
        QCOMPARE(TestSupport::ownMethods(meta, TestSupport::WithKind), expected);
    }

    // Tab from one slider to the next and back: each reports losing and gaining focus.
    void focusIsReported_data()
    {
        QTest::addColumn<Maker>("make");
        // Each run needs two fresh widgets, so the row stores a factory rather than a widget.
        QTest::newRow("HSlider") << Maker([] { return new HSlider; });
        QTest::newRow("DSlider") << Maker([] { return new DSlider; });
    }
    void focusIsReported()
    {
        QFETCH(Maker, make);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // The layout reparents both sliders to the window, which deletes them when the test
        // returns.
        QWidget *a = make();
        QWidget *b = make();
        layout->addWidget(a);
        layout->addWidget(b);
        QVERIFY(WidgetKit::showActive(&window));
        // A gets the focus before any signal is watched, so its first InSelected() is not logged.
        a->setFocus();
        WidgetKit::SignalLog log;
        for (const auto &slider : {qMakePair(a, QStringLiteral("A.")), qMakePair(b, QStringLiteral("B."))}) {
            // The "2" prefix is what SIGNAL() adds, so the built string names a signal. The key
            // signals are watched so that any stray emission during Tab shows up in the compared
            // list.
            for (const char *name : {"InSelected", "OutSelected", "keyPressLeft", "keyPressRight"})
                log.watch(slider.first, QByteArray("2") + name + "()", slider.second + QLatin1String(name));
        }

        QTest::keyClick(a, Qt::Key_Tab);
        QVERIFY(b->hasFocus());
        // Moving back adds B.OutSelected then A.InSelected, which gives the four entries below.
        a->setFocus();

        QCOMPARE(log.entries(), (QStringList{"A.OutSelected", "B.InSelected", "B.OutSelected", "A.InSelected"}));
    }

    // A wheel turn over any of the input widgets, focused or not, never scrolls the
    // scroll area around it (a plain line edit shows that the set-up would scroll).
    void wheelNeverScrollsTheParent_data()
    {
        QTest::addColumn<Maker>("make");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("scrolls");
        const Maker edit = [] { return new MyLineEdit; };
        const Maker hslider = [] { return new HSlider; };
        const Maker dslider = [] { return new DSlider; };
        const Maker plain = [] { return new QLineEdit; };
        // The plain QLineEdit rows show that the set-up can scroll: the wheel reaches the area,
        // enabled or not.
        QTest::newRow("plain QLineEdit") << plain << true << true << true;
        QTest::newRow("plain QLineEdit, disabled") << plain << false << false << true;
        QTest::newRow("MyLineEdit, unfocused") << edit << false << true << false;
        QTest::newRow("MyLineEdit, focused") << edit << true << true << false;
        QTest::newRow("MyLineEdit, disabled") << edit << false << false << false;
        QTest::newRow("HSlider, unfocused") << hslider << false << true << false;
        QTest::newRow("HSlider, focused") << hslider << true << true << false;
        QTest::newRow("HSlider, disabled") << hslider << false << false << false;
        QTest::newRow("DSlider, unfocused") << dslider << false << true << false;
        QTest::newRow("DSlider, focused") << dslider << true << true << false;
        QTest::newRow("DSlider, disabled") << dslider << false << false << false;
    }
    void wheelNeverScrollsTheParent()
    {
        QFETCH(Maker, make);
        QFETCH(bool, focused);
        QFETCH(bool, enabled);
        QFETCH(bool, scrolls);
        // The content is 1000 high in a 150-high area, so the vertical bar has a range and starts
        // at 0.
        QScrollArea area;
        area.resize(200, 150);
        auto *content = new QWidget;
        content->setMinimumSize(180, 1000);
        // A second line edit takes the focus in the unfocused rows, so the window still has a
        // focus widget.
        auto *other = new QLineEdit(content);
        other->setGeometry(10, 100, 100, 30);
        QWidget *widget = make();
        widget->setParent(content);
        widget->setGeometry(10, 10, 100, 60);
        widget->setEnabled(enabled);
        area.setWidget(content);
        QVERIFY(WidgetKit::showActive(&area));
        (focused ? widget : other)->setFocus();
        // A disabled widget cannot take focus, which is why every disabled row has focused set to
        // false.
        QCOMPARE(widget->hasFocus(), focused);

        // Negative deltas turn down. Down, up, down ends one notch below the top, so a forwarded
        // wheel leaves the bar above 0.
        for (int dy : {-120, 120, -120}) // down, back up, down
            WidgetKit::wheel(widget, dy);

        QCOMPARE(area.verticalScrollBar()->value() != 0, scrolls);
    }
};

SONVERA_TEST_MAIN(InputWidgetsTest)
#include "tst_inputwidgets.moc"
