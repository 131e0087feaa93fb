#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "shell/connectwidget.h"
#include "shell/mainwindow.h"
#include "support/fakedevice/fakedevice.h"
#include "support/hex.h"
#include "support/linkkit.h"
#include "support/modaldialogs.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"
#include "widgets/gaugeprogressbar.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QTranslator>

#include <memory>

using TestSupport::bytes;
using TestSupport::hex;

// The program as main() builds it, against the fake amplifier on a pseudo-terminal that
// the link reaches through SONVERA_SERIAL_PORTS: connecting, editing, recalling a user
// mode, the factory restore and the link's failures, as a user meets them.
namespace {

// A device image unlike the start store in every field the screens show.
QByteArray deviceImage()
{
    QByteArray image = FakeProtocol::defaultImage();
    image[0] = char(0x55); // Music band 0 gain: -3.5 dB
    image[10] = char(0x0F); // Music band 0 Q: 1.5
    image[20] = char(0x01); // Music band 0 frequency code 0x01D7: 998 Hz
    image[21] = char(0xD7);
    image[85] = char(0xFF); // SubInvert
    image[170] = char(4);   // EffectMode Echo + Rev
    for (int i = 0; i < 10; ++i)
        image[152 + i] = char(i + 1); // EchoRevParams 1..10
    return image;
}

QByteArray deviceSystem()
{
    QByteArray system = FakeProtocol::defaultSystemBytes();
    system[0] = char(40);   // MusicVolume
    system[9] = char(5);    // CurrentMode
    system[16] = char(0xFF); // Mute
    system[20] = char(0);   // eqMode: graphic EQ everywhere
    system[22] = char(0);   // PanelLock
    return system;
}

QStringList framesAfterHeader(const QVector<QByteArray> &frames)
{
    QStringList out;
    for (const QByteArray &frame : frames)
        out << hex(frame.startsWith(QByteArray(AllData::FrameHeader, 6)) ? frame.mid(6) : frame);
    return out;
}

} // namespace

class EndToEndTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeDevice> m_device;
    std::unique_ptr<MainWindow> m_window;
    QTranslator m_english;
    TestSupport::StoreSnapshot *m_start = nullptr;

    ConnectWidget *connectWidget() { return m_window->findChild<ConnectWidget *>("Connect_widget"); }
    QPushButton *connectButton() { return connectWidget()->findChild<QPushButton *>("pushButton"); }
    QLabel *connectLabel() { return connectWidget()->findChild<QLabel *>("label"); }

    // Clicks Connect and answers the connection prompt; returns what the prompt showed.
    ModalSeen connectAndLoad()
    {
        ModalWatcher modal;
        modal.pressOk();
        connectButton()->click();
        LinkKit::waitUntil([&] { return modal.count() >= 1; }, 8000);
        return modal.last();
    }

private slots:
    void initTestCase()
    {
        m_start = new TestSupport::StoreSnapshot;
        QVERIFY(m_english.load(QStringLiteral(":/language/en.qm")));
    }
    void cleanupTestCase() { delete m_start; }

    void init()
    {
        m_start->restore();
        m_device.reset(new FakeDevice(FakeDevice::Pty, deviceImage()));
        m_device->setSystemBytes(deviceSystem());
        qputenv("SONVERA_SERIAL_PORTS", m_device->portPath().toLocal8Bit());
        // As main() does it.
        m_window.reset(new MainWindow);
        AllData::Language = 1;
        QApplication::installTranslator(&m_english);
        m_window->setWindowTitle(QStringLiteral("Sonvera"));
        m_window->setTranslator(&m_english);
        m_window->show();
        QCoreApplication::processEvents();
    }
    void cleanup()
    {
        LinkKit::close();
        QCoreApplication::removeTranslator(&m_english);
        m_window.reset();
        m_device.reset();
        AllData::Busy = false;
        AllData::Restoring = false;
    }

    // Connecting reads the device's whole state and shows it everywhere.
    void connectLoadsAndShowsTheDevice()
    {
        const ModalSeen prompt = connectAndLoad();
        QCOMPARE(prompt.title, QStringLiteral("Connection Complete!"));
        QCOMPARE(prompt.text, QStringLiteral("     Device connection complete!"));
        QCOMPARE(prompt.visibleButtons, QStringList{"OK"});
        QVERIFY(!AllData::Busy);

        const QStringList expected = {"02 01 7F",          "05 00 00 10 01 08", "05 00 00 10 02 08",
                                      "05 00 00 10 03 08", "05 00 00 10 04 08", "05 00 00 10 05 08"};
        QCOMPARE(framesAfterHeader(LinkKit::distinct(m_device->frameBytes(FakeDevice::Connection)
                                                     + m_device->frameBytes(FakeDevice::ReadBlock))),
                 expected);
        QCOMPARE(m_device->frames(FakeDevice::Probe).isEmpty(), false);

        // The store holds the device's values ...
        QCOMPARE(AllData::EqChannels[0].gain[0], -35.0f);
        QCOMPARE(AllData::EqChannels[0].q[0], 1.5f);
        QCOMPARE(AllData::EqChannels[0].freq[0], 998.0f);
        QCOMPARE(AllData::SubInvert, 255);
        QCOMPARE(AllData::EffectMode, 4);
        QCOMPARE(AllData::EchoRevParams[9], 10);
        QCOMPARE(AllData::MusicVolume, 40);
        QCOMPARE(AllData::CurrentMode, 5);
        QCOMPARE(AllData::Mute, 255);
        QCOMPARE(AllData::PanelLock, 0);
        QCOMPARE(AllData::EqChannels[3].eqMode, 0);
        // ... and the screens show them.
        QCOMPARE(connectButton()->text(), QStringLiteral("ON  "));
        QCOMPARE(connectLabel()->text(), QStringLiteral("Connect"));
        auto *mus = m_window->findChild<GaugeProgressBar *>("widget_mus");
        QVERIFY(mus);
        QCOMPARE(int(mus->value()), 40);
        QCOMPARE(m_window->findChild<QPushButton *>("mode_5")->styleSheet(), AllData::ModeOnStyle);
        QWidget *music = m_window->findChild<QWidget *>("widget_0");
        QCOMPARE(music->findChild<QLineEdit *>("lineEdit_Gain_1")->text(), QStringLiteral("-3.5dB"));
        QCOMPARE(music->findChild<QLineEdit *>("lineEdit_Freq_1")->text(), QStringLiteral("998Hz"));

        // Re-showing sends nothing: the device hears nothing more.
        const int framesAfterLoad = m_device->frames().size();
        QTest::qWait(1000);
        QCOMPARE(m_device->frames().size(), framesAfterLoad);
    }

    // Answers that arrive split within one poll, late (after the re-send) or with noise
    // behind them do not break the load.
    void awkwardAnswersStillLoad_data()
    {
        QTest::addColumn<int>("splitAt");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("split") << 10 << 0 << QByteArray();
        QTest::newRow("late") << 0 << 150 << QByteArray();
        QTest::newRow("noise behind") << 0 << 0 << QByteArray("\x01\x02\x03", 3);
    }
    void awkwardAnswersStillLoad()
    {
        QFETCH(int, splitAt);
        QFETCH(int, delayMs);
        QFETCH(QByteArray, after);
        FakeDevice::Knobs knobs;
        knobs.splitAt = splitAt;
        knobs.splitGapMs = splitAt ? 5 : 0;
        knobs.delayMs = delayMs;
        knobs.after = after;
        m_device->setKnobs(FakeDevice::ReadBlock, knobs);
        const ModalSeen prompt = connectAndLoad();
        QCOMPARE(prompt.title, QStringLiteral("Connection Complete!"));
        QCOMPARE(AllData::EqChannels[0].gain[0], -35.0f);
        QCOMPARE(AllData::MusicVolume, 40);
    }

    // The factory restore: confirmation, reset, the recall of the current mode 800 ms
    // later, block 5, and the restore prompt; the connect button keeps its look.
    void factoryRestore()
    {
        connectAndLoad();
        m_device->clearFrames();
        QWidget *settings = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->inherits("SystemControl"))
                settings = top;
        QVERIFY(settings);
        ModalWatcher modal;
        modal.pressOk(); // the confirmation
        modal.pressOk(); // the restore prompt
        settings->findChild<QPushButton *>("pushButton_reset")->click();
        QVERIFY(LinkKit::waitUntil([&] { return modal.count() >= 2; }, 5000));
        QCOMPARE(modal.seen().at(1).title, QStringLiteral("Restore success！"));
        QCOMPARE(modal.seen().at(1).text, QStringLiteral("succeed restore factory setting！"));
        const QStringList frames = framesAfterHeader(LinkKit::distinct(
            m_device->frameBytes(FakeDevice::FactoryReset) + m_device->frameBytes(FakeDevice::RecallMode)
            + m_device->frameBytes(FakeDevice::ReadBlock)));
        QCOMPARE(frames, (QStringList{"03 08 FF 07", "05 09 05 10 01 08", "05 00 00 10 05 08"}));
        QVERIFY(!AllData::Restoring);
        QVERIFY(!AllData::Busy);
        QCOMPARE(connectButton()->text(), QStringLiteral("ON  "));
    }

    // A user-mode recall stores and shows the mode's image.
    void modeRecallLoadsTheMode()
    {
        connectAndLoad();
        QByteArray mode1 = deviceImage();
        mode1[0] = char(0x78 + 30); // +3.0 dB
        m_device->setModeImage(1, mode1);
        m_device->clearFrames();

        ModalWatcher modal;
        modal.pressOk();
        m_window->findChild<QPushButton *>("mode_1")->click();
        QVERIFY(LinkKit::waitUntil([&] { return modal.count() >= 1; }, 5000));
        QCOMPARE(modal.last().title, QStringLiteral("Load！"));
        QCOMPARE(modal.last().text, QStringLiteral("Load User Mode complete!"));
        QCOMPARE(AllData::CurrentMode, 1);
        QVERIFY(!AllData::Busy);
        QCOMPARE(AllData::EqChannels[0].gain[0], 30.0f);
        QCOMPARE(m_window->findChild<QWidget *>("widget_0")->findChild<QLineEdit *>("lineEdit_Gain_1")->text(),
                 QStringLiteral("3.0dB"));
        QCOMPARE(framesAfterHeader(LinkKit::distinct(m_device->frameBytes(FakeDevice::RecallMode))),
                 QStringList{"05 09 01 10 01 08"});
    }

    // A knob turned while the device stays silent ends, after the link gives up, in the
    // no-answer prompt; the link stays open and the button keeps its connected look.
    void silentDeviceGivesUp()
    {
        connectAndLoad();
        FakeDevice::Knobs silent;
        silent.silent = true;
        m_device->setKnobs(FakeDevice::SetValue, silent);
        ModalWatcher modal;
        modal.pressOk();
        auto *mus = m_window->findChild<GaugeProgressBar *>("widget_mus");
        mus->setValue(41);
        QVERIFY(LinkKit::waitUntil([&] { return modal.count() >= 1; }, 12000));
        QCOMPARE(modal.last().title, QStringLiteral("Device no response!"));
        QCOMPARE(modal.last().text,
                 QStringLiteral("Please check the device status and whether the USB interface is loose!"));
        QVERIFY(LinkKit::link()->connected.load());
        QCOMPARE(connectButton()->text(), QStringLiteral("ON  "));
    }

    // A lost port is told once and the button offers to connect again.
    void lostPortShowsTheDisconnectedLook()
    {
        connectAndLoad();
        ModalWatcher modal;
        modal.pressOk();
        qRegisterMetaType<QSerialPort::SerialPortError>();
        QMetaObject::invokeMethod(LinkKit::link(), "SerialError", Qt::QueuedConnection,
                                  Q_ARG(QSerialPort::SerialPortError, QSerialPort::ResourceError));
        QVERIFY(LinkKit::waitUntil([&] { return modal.count() >= 1; }, 3000));
        QCOMPARE(modal.last().title, QStringLiteral("Device no response!"));
        QCOMPARE(modal.last().text, QStringLiteral("USB Connection Error!"));
        QTest::qWait(300);
        QCOMPARE(modal.count(), 1);
        QCOMPARE(connectButton()->text(), QStringLiteral("  OFF"));
        QVERIFY(!AllData::Busy);
    }

    // A device that never answers the probe: the connection fails and a new click works.
    void unansweredProbeFails()
    {
        FakeDevice::Knobs silent;
        silent.silent = true;
        m_device->setKnobs(FakeDevice::Probe, silent);
        {
            ModalWatcher modal;
            modal.pressOk();
            connectButton()->click();
            QVERIFY(LinkKit::waitUntil([&] { return modal.count() >= 1; }, 5000));
            QCOMPARE(modal.last().title, QStringLiteral("Connection failed!"));
            QCOMPARE(modal.last().text,
                     QStringLiteral("Connection failed!Please check whether the data connection is good!"));
            QVERIFY(!AllData::Busy);
        }
        m_device->resetKnobs();
        const ModalSeen prompt = connectAndLoad();
        QCOMPARE(prompt.title, QStringLiteral("Connection Complete!"));
    }

    // Closing the connection: the button shows the disconnected look at once, the device
    // gets the close request and its answer closes the port.
    void disconnectClosesTheLink()
    {
        connectAndLoad();
        m_device->clearFrames();
        connectButton()->click();
        QCOMPARE(connectButton()->text(), QStringLiteral("  OFF"));
        QVERIFY(LinkKit::waitUntil([] { return !LinkKit::link()->connected.load(); }, 3000));
        QCOMPARE(framesAfterHeader(LinkKit::distinct(m_device->frameBytes(FakeDevice::Connection))),
                 QStringList{"02 01 00"});
        QVERIFY(!AllData::Busy);
    }
};

SONVERA_TEST_MAIN(EndToEndTest)
#include "tst_endtoend.moc"
