#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "support/linkkit.h"
#include "support/modaldialogs.h"
#include "support/programkit.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"
#include "widgets/gaugeprogressbar.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>

#include <memory>

// The program as main() builds it, against a fake amplifier that answers awkwardly or
// not at all: split, late and noisy answers, a device that stops answering, a lost port
// and a device that never answers the probe.
class EndToEndFailuresTest : public ProgramKit::ProgramTest
{
    Q_OBJECT

private slots:
    // Answers that arrive split within one poll, late (after the re-send), with noise
    // behind the first copy (not taken: a byte may have been inserted; the re-send's
    // answer is), or with noise in front of the open acknowledgement in the same read do
    // not break the load.
    void awkwardAnswersStillLoad_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("splitAt");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QByteArray>("before");
        const int block = FakeDevice::ReadBlock;
        // Noise behind an answer comes behind the first copy of each request only.
        QTest::newRow("split") << block << 10 << 0 << QByteArray() << QByteArray();
        QTest::newRow("late") << block << 0 << 150 << QByteArray() << QByteArray();
        QTest::newRow("noise behind") << block << 0 << 0 << QByteArray("\x01\x02\x03", 3) << QByteArray();
        QTest::newRow("noise in front of the open answer")
            << int(FakeDevice::Connection) << 0 << 0 << QByteArray() << QByteArray("\x00\xFF\x10\x35", 4);
        QTest::newRow("a block head in front of the open answer")
            << int(FakeDevice::Connection) << 0 << 0 << QByteArray() << QByteArray("\xAA\x10\x03", 3);
        QTest::newRow("35 82 82 in front of the open answer")
            << int(FakeDevice::Connection) << 0 << 0 << QByteArray() << QByteArray("\x35\x82\x82", 3);
    }
    void awkwardAnswersStillLoad()
    {
        QFETCH(int, kind);
        QFETCH(int, splitAt);
        QFETCH(int, delayMs);
        QFETCH(QByteArray, after);
        QFETCH(QByteArray, before);
        FakeDevice::Knobs knobs;
        knobs.splitAt = splitAt;
        knobs.splitGapMs = splitAt ? 5 : 0;
        knobs.delayMs = delayMs;
        knobs.after = after;
        knobs.afterCopies = 1;
        knobs.before = before;
        device().setKnobs(FakeDevice::Request(kind), knobs);
        const ModalSeen prompt = m_program->connectAndLoad();
        QCOMPARE(prompt.title, QStringLiteral("Connection Complete!"));
        QCOMPARE(AllData::EqChannels[0].gain[0], -35.0f);
        QCOMPARE(AllData::EchoRevParams[9], 10);
        QCOMPARE(AllData::MusicVolume, 40);
        QCOMPARE(AllData::CurrentMode, 5);
        QVERIFY(!AllData::Busy);
    }

    // A device whose every block answer has bytes behind it (padding, or the next
    // packet's first bytes) still connects: the load completes with its parameters, and
    // the next exchange works as on a clean line.
    void paddedBlocksLoad()
    {
        FakeDevice::Knobs padded;
        padded.after = QByteArray("\x00\xFF", 2);
        device().setKnobs(FakeDevice::ReadBlock, padded);
        const ModalSeen prompt = m_program->connectAndLoad(12000);
        QCOMPARE(prompt.title, QStringLiteral("Connection Complete!"));
        QCOMPARE(m_program->storeAgainstDevice(TestSupport::EffectSets::ActiveOnly), QString());
        QVERIFY(!AllData::Busy);
        ModalWatcher modal;
        modal.pressOk();
        QTest::mouseClick(m_program->find<QPushButton>("mode_2"), Qt::LeftButton);
        QVERIFY(modal.waitAnswered(5000));
        QCOMPARE(modal.last().text, QStringLiteral("Load User Mode complete!"));
    }

    // A knob turned while the device stays silent ends, after the link gives up, in the
    // no-answer prompt; the link stays open and the button keeps its connected look.
    void silentDeviceGivesUp()
    {
        m_program->connectAndLoad();
        FakeDevice::Knobs silent;
        silent.silent = true;
        device().setKnobs(FakeDevice::SetValue, silent);
        ModalWatcher modal;
        modal.pressOk();
        auto *mus = m_program->find<GaugeProgressBar>("widget_mus");
        mus->setValue(41);
        QVERIFY(modal.waitAnswered(12000));
        QCOMPARE(modal.last().title, QStringLiteral("Device no response!"));
        QCOMPARE(modal.last().text,
                 QStringLiteral("Please check the device status and whether the USB interface is loose!"));
        QVERIFY(LinkKit::link()->connected.load());
        QCOMPARE(m_program->connectButton()->text(), QStringLiteral("ON  "));
    }

    // A lost port is told once and the button offers to connect again.
    void lostPortShowsTheDisconnectedLook()
    {
        m_program->connectAndLoad();
        ModalWatcher modal;
        modal.pressOk();
        qRegisterMetaType<QSerialPort::SerialPortError>();
        QMetaObject::invokeMethod(LinkKit::link(), "SerialError", Qt::QueuedConnection,
                                  Q_ARG(QSerialPort::SerialPortError, QSerialPort::ResourceError));
        QVERIFY(modal.waitAnswered(3000));
        QCOMPARE(modal.last().title, QStringLiteral("Device no response!"));
        QCOMPARE(modal.last().text, QStringLiteral("USB Connection Error!"));
        QTest::qWait(300);
        QCOMPARE(modal.count(), 1);
        QCOMPARE(m_program->connectButton()->text(), QStringLiteral("  OFF"));
        QVERIFY(!AllData::Busy);
    }

    // A load given up at block 3 has stored blocks 1 and 2: the screens show them too,
    // so that they show what a save to a file would write.
    void loadGivenUpShowsWhatWasStored()
    {
        QWidget *music = m_program->container(0);
        QCOMPARE(music->findChild<QLineEdit *>("lineEdit_Gain_1")->text(), QStringLiteral("0.0dB"));
        FakeDevice::Knobs tiring;
        tiring.answerLimit = 2;
        device().setKnobs(FakeDevice::ReadBlock, tiring);
        QCOMPARE(m_program->connectAndLoad(12000).title, QStringLiteral("Device no response!"));
        QCOMPARE(ProgramKit::framesAfterHeader(LinkKit::distinct(device().frameBytes(FakeDevice::ReadBlock))),
                 (QStringList{"05 00 00 10 01 08", "05 00 00 10 02 08", "05 00 00 10 03 08"}));
        QCOMPARE(AllData::EqChannels[0].gain[0], -35.0f);
        QCOMPARE(music->findChild<QLineEdit *>("lineEdit_Gain_1")->text(), QStringLiteral("-3.5dB"));
        QCOMPARE(music->findChild<QLineEdit *>("lineEdit_Freq_1")->text(), QStringLiteral("998Hz"));
        QVERIFY(!AllData::Busy);
    }

    // The device falls silent during the load: the link gives up and stays open while
    // the button still shows the disconnected look. A click then connects afresh: while
    // the device stays silent it ends in the failed-connection prompt (not in another
    // wait for an answer that never comes), and once the device answers again the next
    // click probes, opens and reads the five blocks.
    void connectAfterALoadGivenUp()
    {
        FakeDevice::Knobs tiring;
        tiring.answerLimit = 2;
        device().setKnobs(FakeDevice::ReadBlock, tiring);
        QCOMPARE(m_program->connectAndLoad(12000).title, QStringLiteral("Device no response!"));
        QVERIFY(LinkKit::link()->connected.load());
        QCOMPARE(m_program->connectButton()->text(), QStringLiteral("  OFF"));

        FakeDevice::Knobs silent;
        silent.silent = true;
        for (FakeDevice::Request kind : {FakeDevice::Probe, FakeDevice::Connection, FakeDevice::ReadBlock})
            device().setKnobs(kind, silent);
        device().clearFrames();
        QCOMPARE(m_program->connectAndLoad(12000).title, QStringLiteral("Connection failed!"));
        QVERIFY(!device().frames(FakeDevice::Probe).isEmpty());
        QVERIFY(device().frames(FakeDevice::Connection).isEmpty());
        QVERIFY(!AllData::Busy);

        device().resetKnobs();
        device().clearFrames();
        QCOMPARE(m_program->connectAndLoad().title, QStringLiteral("Connection Complete!"));
        QVERIFY(!device().frames(FakeDevice::Probe).isEmpty());
        const QStringList expected = {"02 01 7F",          "05 00 00 10 01 08", "05 00 00 10 02 08",
                                      "05 00 00 10 03 08", "05 00 00 10 04 08", "05 00 00 10 05 08"};
        QCOMPARE(ProgramKit::framesAfterHeader(LinkKit::distinct(device().frameBytes(FakeDevice::Connection)
                                                     + device().frameBytes(FakeDevice::ReadBlock))),
                 expected);
        QCOMPARE(m_program->connectButton()->text(), QStringLiteral("ON  "));
        QCOMPARE(AllData::CurrentMode, 5);
        QVERIFY(!AllData::Busy);
    }

    // A device that never answers the probe: the connection fails and a new click works.
    void unansweredProbeFails()
    {
        FakeDevice::Knobs silent;
        silent.silent = true;
        device().setKnobs(FakeDevice::Probe, silent);
        {
            ModalWatcher modal;
            modal.pressOk();
            m_program->connectButton()->click();
            QVERIFY(modal.waitAnswered(5000));
            QCOMPARE(modal.last().title, QStringLiteral("Connection failed!"));
            QCOMPARE(modal.last().text,
                     QStringLiteral("Connection failed!Please check whether the data connection is good!"));
            QVERIFY(!AllData::Busy);
        }
        device().resetKnobs();
        const ModalSeen prompt = m_program->connectAndLoad();
        QCOMPARE(prompt.title, QStringLiteral("Connection Complete!"));
    }

};

SONVERA_TEST_MAIN(EndToEndFailuresTest)
#include "tst_endtoendfailures.moc"
