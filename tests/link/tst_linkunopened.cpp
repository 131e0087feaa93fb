#include "connect/communicationthread.h"
#include "data/protocol.h"
#include "support/fakedevice/fakedevice.h"
#include "support/linkkit.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"

// A link that was never opened, in a process of its own: nothing opened it before.
class LinkUnopenedTest : public QObject
{
    Q_OBJECT

    TestSupport::StoreSnapshot m_store;

private slots:
    void cleanup()
    {
        LinkKit::close();
        m_store.restore();
    }

    // Requests before the first init and after a close are dropped, not kept for later.
    void writeWithoutLinkIsDropped()
    {
        FakeDevice device(FakeDevice::Tcp);
        LinkKit::Recorder recorder;
        LinkKit::write(LinkKit::setValue(ModuleId::Microphone, 2, 10));
        QTest::qWait(250);
        QVERIFY(device.frames().isEmpty());

        QVERIFY(LinkKit::open(device, recorder));
        QTest::qWait(250);
        QVERIFY2(device.frames(FakeDevice::SetValue).isEmpty(), "a request from before init was kept");

        LinkKit::close();
        LinkKit::write(LinkKit::setValue(ModuleId::Microphone, 2, 20));
        QTest::qWait(250);
        QVERIFY(device.frames(FakeDevice::SetValue).isEmpty());
        QVERIFY(recorder.answers.isEmpty());
    }
};

SONVERA_TEST_MAIN(LinkUnopenedTest)
#include "tst_linkunopened.moc"
