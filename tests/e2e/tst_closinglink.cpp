#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "pages/effect.h"
#include "support/linkkit.h"
#include "support/programkit.h"
#include "support/testmain.h"

#include <QPushButton>
#include <QSemaphore>
#include <QToolButton>

#include <atomic>
#include <memory>

// The moment after the device acknowledged the close request: the main view has taken
// the answer and asked the link to close, and the link's thread has not closed it yet.
// A control used then must not start an exchange that never ends.
namespace {

// Holds the link's thread as soon as it has handed on the close answer, before it gets
// to the Close() that the answer leads to, until released.
class LinkHold : public QObject
{
    Q_OBJECT

public:
    LinkHold()
    {
        connect(LinkKit::link(), SIGNAL(ReadyRead(QByteArray)), this, SLOT(answered(QByteArray)),
                Qt::DirectConnection);
    }
    ~LinkHold() override
    {
        release();
        disconnect(LinkKit::link(), nullptr, this, nullptr);
    }

    bool holding() const { return m_holding; }
    void release()
    {
        if (m_armed.exchange(false))
            m_gate->release();
    }

private slots:
    // Runs in the link's thread.
    void answered(QByteArray reply)
    {
        if (!reply.startsWith(QByteArray("\x35\x82\x01\x00", 4)) || m_armed.exchange(true))
            return;
        const std::shared_ptr<QSemaphore> gate = m_gate;
        std::atomic<bool> *holding = &m_holding;
        QMetaObject::invokeMethod(
            LinkKit::link(),
            [gate, holding] {
                *holding = true;
                gate->acquire();
            },
            Qt::QueuedConnection);
    }

private:
    std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>();
    std::atomic<bool> m_armed{false};
    std::atomic<bool> m_holding{false};
};

} // namespace

class ClosingLinkTest : public ProgramKit::ProgramTest
{
    Q_OBJECT

private slots:
    // The controls that start an exchange, used between the close answer and the link's
    // Close(): afterwards nothing is pending, and Connect connects again.
    void controlRightBehindTheCloseAnswer_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("mode button") << QStringLiteral("mode");
        QTest::newRow("effect-mode switch") << QStringLiteral("effect");
    }
    void controlRightBehindTheCloseAnswer()
    {
        QFETCH(QString, control);
        QCOMPARE(m_program->connectAndLoad().title, QStringLiteral("Connection Complete!"));
        // The effect page is the one shown, as a user has it to reach its switch.
        QTest::mouseClick(m_program->find<QToolButton>("toolButton_3"), Qt::LeftButton);
        QPushButton *button = control == QLatin1String("mode")
            ? m_program->find<QPushButton>("mode_2") // the device's mode is 5
            : m_program->find<Effect>()->findChild<QPushButton *>(QStringLiteral("pushButton_Echo_Echo"));
        QVERIFY(button);

        {
            LinkHold hold;
            m_program->connectButton()->click(); // the close request
            QVERIFY(AllData::Busy);
            QVERIFY(LinkKit::waitUntil([&] { return hold.holding() && !AllData::Busy; }, 5000));
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // Close() has run and the click's request, if any, has reached the link.
        LinkKit::close();
        QTest::qWait(100);
        QVERIFY(!LinkKit::link()->connected.load());
        QVERIFY2(!AllData::Busy, "an exchange waits for an answer that cannot come");
        QCOMPARE(m_program->connectAndLoad().title, QStringLiteral("Connection Complete!"));
    }
};

SONVERA_TEST_MAIN(ClosingLinkTest)
#include "tst_closinglink.moc"
