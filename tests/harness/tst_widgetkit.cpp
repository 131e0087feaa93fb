/*
 * Tests the WidgetKit helpers on a Probe widget that logs every event type and paints itself one
 * fixed green. The helpers cover a synthesized wheel, moves with a button held, double clicks,
 * hover, and pixel reads with a colour tolerance. The file also tests SignalLog, which records
 * watched signals under given labels in emission order across senders, and WriteRecorder, which
 * keeps each CommunicationWrite as hex text and raw bytes.
 */
#include "support/hex.h"
#include "support/testmain.h"
#include "support/widgetkit.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Records the events it gets; accepts the wheel only when told to.
class Probe : public QWidget
{
public:
    // False ignores the wheel, so Qt passes it on to the parent, here the scroll area.
    bool acceptWheel = false;
    QList<QEvent::Type> events;

protected:
    // Logs the type before normal dispatch, so events the widget then ignores are logged too.
    bool event(QEvent *e) override
    {
        events << e->type();
        return QWidget::event(e);
    }
    void wheelEvent(QWheelEvent *e) override
    {
        if (acceptWheel)
            e->accept();
        else
            e->ignore();
    }
    // This is the colour that pixelsAndHover samples.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(10, 200, 30)); }
};

class Sender : public QObject
{
    Q_OBJECT
signals:
    // Has the same name and parameters as the writes that WriteRecorder is checked against.
    void CommunicationWrite(QByteArray flag, QByteArray data);
    void ping();
    void valued(int value);
};

} // namespace

class WidgetKitTest : public QObject
{
    Q_OBJECT
private slots:
    // The kit's wheel must be able to show a widget that lets the wheel through.
    void spontaneousWheelReachesTheParentOnlyWhenIgnored()
    {
        // Runs the same layout twice, first with the probe ignoring the wheel and then accepting
        // it.
        for (bool accept : {false, true}) {
            QScrollArea area;
            area.resize(200, 100);
            auto *content = new QWidget;
            content->setMinimumSize(180, 1000);
            auto *probe = new Probe;
            probe->acceptWheel = accept;
            probe->setParent(content);
            probe->setGeometry(10, 10, 100, 40);
            area.setWidget(content);
            QVERIFY(WidgetKit::showActive(&area));
            WidgetKit::wheel(probe, -120);
            // The scroll bar leaves 0 only when the ignored wheel reached the area.
            QCOMPARE(area.verticalScrollBar()->value() != 0, !accept);
        }
    }

    void heldMoveReachesAnUntrackedWidget()
    {
        Probe probe;
        probe.resize(50, 50);
        // Without tracking, Qt delivers moves only while a button is held, which is what moveHeld
        // has to produce.
        QVERIFY(!probe.hasMouseTracking());
        WidgetKit::moveHeld(&probe, QPoint(5, 5));
        QVERIFY(probe.events.contains(QEvent::MouseMove));
    }

    void doubleClickSendsTheWholeSequence()
    {
        Probe probe;
        probe.resize(50, 50);
        WidgetKit::doubleClick(&probe, QPoint(5, 5));
        QList<QEvent::Type> mouse;
        for (QEvent::Type t : probe.events) {
            if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick)
                mouse << t;
        }
        // A double click arrives as press, release, double-click and release, and the helper must
        // send all four.
        QCOMPARE(mouse, (QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                             QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}));
    }

    void pixelsAndHover()
    {
        Probe probe;
        probe.resize(20, 20);
        // Tolerance 3: the probe's (10,200,30) differs from (12,198,30) by 2 in red and green, so
        // it matches, but it differs from (40,200,30) by 30 in red, so that does not match.
        QVERIFY(WidgetKit::near(WidgetKit::pixel(&probe, 3, 3), QColor(12, 198, 30), 3));
        QVERIFY(!WidgetKit::near(WidgetKit::pixel(&probe, 3, 3), QColor(40, 200, 30), 3));
        WidgetKit::hoverEnter(&probe);
        WidgetKit::hoverLeave(&probe);
        QVERIFY(probe.events.contains(QEvent::Enter));
        QVERIFY(probe.events.contains(QEvent::Leave));
    }

    void signalLogKeepsTheOrderAcrossSenders()
    {
        Sender a;
        Sender b;
        WidgetKit::SignalLog log;
        log.watch(&a, SIGNAL(ping()), QStringLiteral("A.ping"));
        log.watch(&a, SIGNAL(valued(int)), QStringLiteral("A.valued"));
        log.watch(&b, SIGNAL(ping()), QStringLiteral("B.ping"));
        emit b.ping();
        emit a.valued(3);
        emit a.ping();
        emit b.valued(4); // not watched
        emit b.ping();
        QCOMPARE(log.entries(), (QStringList{"B.ping", "A.valued", "A.ping", "B.ping"}));
        log.clear();
        QVERIFY(log.entries().isEmpty());
    }

    void recorderKeepsEveryWrite()
    {
        Sender sender;
        WidgetKit::WriteRecorder recorder(&sender);
        // frames() keeps the data as hex and signatures() keeps the flag, while frame(i) returns
        // the raw data bytes.
        emit sender.CommunicationWrite(TestSupport::bytes("35 82 02 06"), TestSupport::bytes("A5 6B 37 32 30 34 04 02 06 28 30"));
        emit sender.CommunicationWrite(QByteArray("\x35"), QByteArray("\x01"));
        QCOMPARE(recorder.count(), 2);
        QCOMPARE(recorder.frames().first(), QStringLiteral("A5 6B 37 32 30 34 04 02 06 28 30"));
        QCOMPARE(recorder.signatures().first(), QStringLiteral("35 82 02 06"));
        QCOMPARE(recorder.frame(1), QByteArray("\x01"));
    }
};

SONVERA_TEST_MAIN(WidgetKitTest)
#include "tst_widgetkit.moc"
