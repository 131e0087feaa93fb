#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "eq/form1.h"
#include "support/eqbandkit.h"
#include "support/fakedevice/fakedevice.h"
#include "support/hex.h"
#include "support/linkkit.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/mylineedit.h"

#include <memory>

// The band table over the link: what the amplifier receives for a short sequence of
// typed and stepped edits on two bands of the music channel.
using EqBandKit::BandTable;

Q_DECLARE_METATYPE(FakeDevice::Transport)

class Form1DeviceTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestSupport::StoreSnapshot> m_store;

    static QStringList eqFrames(const FakeDevice &device)
    {
        QStringList list;
        for (const QByteArray &frame : LinkKit::distinct(device.frameBytes(FakeDevice::EqBand)))
            list << TestSupport::hex(frame);
        return list;
    }

private slots:
    void initTestCase()
    {
        AllData::initDefaults();
        m_store.reset(new TestSupport::StoreSnapshot);
    }

    void cleanup()
    {
        LinkKit::close();
        m_store->restore();
        qunsetenv("SONVERA_SERIAL_PORTS");
    }

    void editsReachTheDevice_data()
    {
        QTest::addColumn<FakeDevice::Transport>("transport");
        QTest::newRow("tcp") << FakeDevice::Tcp;
        QTest::newRow("serial") << FakeDevice::Pty;
    }
    void editsReachTheDevice()
    {
        QFETCH(FakeDevice::Transport, transport);
        FakeDevice device(transport);
        LinkKit::Recorder recorder;
        QVERIFY(LinkKit::open(device, recorder));
        BandTable t(0);
        QVERIFY(t.isActive());
        device.clearFrames();

        // Band 0 at 57 Hz, one Up: 58 Hz (code 38).
        const QString band0At58 = "A5 6B 37 32 30 34 08 02 01 00 0A 78 00 26 AB";
        t.focus(t.freq(0));
        QTest::keyClick(t.freq(0), Qt::Key_Up);
        QVERIFY(LinkKit::waitUntil([&] { return eqFrames(device).size() == 1; }, 3000));
        QCOMPARE(eqFrames(device), QStringList{band0At58});

        // Band 1 (134 Hz, code 114): typed 4.5 dB, then one step up to 4.7 dB. Leaving
        // band 0's frequency edit sends nothing more.
        WidgetKit::typeInto(t.gain(1), "4.5");
        QTest::keyClick(t.gain(1), Qt::Key_Up);
        // Band 0 again: Q typed 2; leaving band 1's gain edit sends nothing either.
        WidgetKit::typeInto(t.q(0), "2");
        QCOMPARE(t.writes->count(), 4);

        const QString band1Gain47 = "A5 6B 37 32 30 34 08 02 01 01 0A A7 00 72 27";
        const QString band0Q2 = "A5 6B 37 32 30 34 08 02 01 00 14 78 00 26 B5";
        QVERIFY(LinkKit::waitUntil(
            [&] {
                const QStringList got = eqFrames(device);
                return got.contains(band1Gain47) && !got.isEmpty() && got.last() == band0Q2;
            },
            5000));
        // In order, each one of the requests made; the link may leave out a waiting
        // request that a newer one of the same band replaced, never a band's last one.
        const QStringList made = {band0At58, "A5 6B 37 32 30 34 08 02 01 01 0A A5 00 72 25", band1Gain47, band0Q2};
        const QStringList got = eqFrames(device);
        int at = 0;
        for (const QString &frame : got) {
            while (at < made.size() && made[at] != frame)
                ++at;
            QVERIFY2(at < made.size(), qPrintable("not one of the requests, or out of order: " + frame));
        }
        for (const FakeDevice::Frame &frame : device.frames(FakeDevice::EqBand))
            QVERIFY(frame.checksumOk);
        QCOMPARE(AllData::EqChannels[0].q[0], 2.0f);
        QCOMPARE(AllData::EqChannels[0].gain[1], 47.0f);
    }
};

SONVERA_TEST_MAIN(Form1DeviceTest)
#include "tst_form1device.moc"
