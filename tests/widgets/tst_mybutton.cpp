#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/mybutton.h"

namespace {

// Logs the button's clicked() and execClose() in the order they arrive.
void watch(WidgetKit::SignalLog &log, MyButton *button)
{
    log.watch(button, SIGNAL(clicked()), QStringLiteral("clicked"));
    log.watch(button, SIGNAL(execClose()), QStringLiteral("execClose"));
}

// Counts the mouse moves that reach it.
class MoveProbe : public QWidget
{
public:
    int moves = 0;

protected:
    void mouseMoveEvent(QMouseEvent *) override { ++moves; }
};

} // namespace

class MyButtonTest : public QObject
{
    Q_OBJECT
private slots:
    void signalIsExecClose()
    {
        MyButton button(nullptr);
        const QMetaObject *mo = button.metaObject();
        QCOMPARE(mo->methodCount() - mo->methodOffset(), 1);
        QCOMPARE(mo->method(mo->methodOffset()).methodSignature(), QByteArray("execClose()"));
    }

    // The first click of the pair is an ordinary click; the second press, arriving
    // as a double click, only reports execClose().
    void doubleClickClicksOnceThenClosesOnce()
    {
        MyButton button(nullptr);
        button.resize(60, 30);
        WidgetKit::SignalLog log;
        watch(log, &button);
        WidgetKit::doubleClick(&button, QPoint(30, 15));
        QCOMPARE(log.entries(), (QStringList{"clicked", "execClose"}));
        QVERIFY(!button.isDown());

        QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(30, 15));
        QCOMPARE(log.entries(), (QStringList{"clicked", "execClose", "clicked"}));
    }

    // Moves do nothing: a pressed button dragged off stays drawn as pressed, a
    // release outside it is no click, and no move reaches the parent.
    void movesDoNothing_data()
    {
        QTest::addColumn<bool>("pressFirst");
        QTest::newRow("held drag off the button") << true;
        QTest::newRow("hover moves") << false;
    }
    void movesDoNothing()
    {
        QFETCH(bool, pressFirst);
        MoveProbe parent;
        parent.resize(200, 100);
        parent.setMouseTracking(true);
        auto *button = new MyButton(&parent);
        button->setGeometry(20, 20, 60, 30);
        button->setMouseTracking(true);
        WidgetKit::SignalLog log;
        watch(log, button);

        if (pressFirst)
            QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(30, 15));
        const Qt::MouseButtons held = pressFirst ? Qt::LeftButton : Qt::NoButton;
        WidgetKit::moveHeld(button, QPoint(40, 15), held);
        WidgetKit::moveHeld(button, QPoint(150, 70), held);
        QCOMPARE(button->isDown(), pressFirst);
        QCOMPARE(parent.moves, 0);
        if (pressFirst) {
            QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(150, 70));
            QVERIFY(!button->isDown());
        }
        QCOMPARE(log.entries(), QStringList());
    }
};

SONVERA_TEST_MAIN(MyButtonTest)
#include "tst_mybutton.moc"
