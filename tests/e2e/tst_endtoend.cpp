#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "eq/chartview.h"
#include "pages/centreout.h"
#include "pages/effect.h"
#include "pages/microphone.h"
#include "pages/mode_effect1.h"
#include "pages/mode_effect2.h"
#include "pages/music.h"
#include "pages/subwooferout.h"
#include "shell/connectwidget.h"
#include "shell/mainwindow.h"
#include "shell/systemcontrol.h"
#include "support/eqbandkit.h"
#include "support/fakedevice/fakedevice.h"
#include "support/hex.h"
#include "support/linkkit.h"
#include "support/modaldialogs.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/gaugeprogressbar.h"
#include "widgets/hslider.h"
#include "widgets/mylineedit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>

#include <functional>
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
    template<class T> T *find(const char *name = nullptr)
    {
        T *found = name ? m_window->findChild<T *>(QLatin1String(name)) : m_window->findChild<T *>();
        if (!found)
            qWarning("no %s in the window", name ? name : T::staticMetaObject.className());
        return found;
    }
    // The channel container of a tab (0 music .. 4 subwoofer).
    QWidget *container(int channel) { return find<QWidget>(qPrintable(QStringLiteral("widget_%1").arg(channel))); }
    QWidget *settingsWindow()
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->inherits("SystemControl"))
                return top;
        return nullptr;
    }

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

    // One edit on every page, band table, chart, knob and dialog, made as a user makes it
    // in the whole window, reaches the device as its exact frame and nothing else.
    void everyEditReachesTheDevice()
    {
        connectAndLoad();
        QVERIFY(WidgetKit::showActive(m_window.get()));
        struct Edit
        {
            const char *name;
            int tab; // the channel tab shown first, -1: none
            std::function<void()> make;
            QString frame; // after the header
            std::function<void()> prepare = [] {};
        };
        const QVector<Edit> edits = {
            {"music knob", -1, [&] { WidgetKit::wheel(find<GaugeProgressBar>("widget_mus"), 120); },
             "04 02 06 29 31"},
            {"microphone knob", -1, [&] { WidgetKit::wheel(find<GaugeProgressBar>("widget_mic"), 120); },
             "04 03 07 29 33"},
            {"effect knob", -1, [&] { WidgetKit::wheel(find<GaugeProgressBar>("widget_eff"), 120); },
             "04 04 1A 29 47"},
            {"music page input", 0,
             [&] { QTest::mouseClick(find<Music>()->inputButtonAt(2), Qt::LeftButton); }, "04 08 0B 03 16"},
            {"music page key", 0,
             [&] { QTest::mouseClick(find<Music>()->findChild<QPushButton *>("pushButton_Raising_Tone"),
                                     Qt::LeftButton); },
             "04 08 0A 06 18"},
            {"music band table gain", 0,
             [&] { EqBandKit::enter(container(0)->findChild<QLineEdit *>("lineEdit_Gain_2"), "4.7"); },
             EqBandKit::frame(0x02, 1, 8, 120 + 47, 388).mid(18)},
            {"music chart wheel", 0,
             [&] { WidgetKit::wheel(AllData::Charts[0], 120, AllData::Charts[0]->bandBox(0).center().toPoint()); },
             EqBandKit::frame(0x02, 0, 15, 120 - 33, 0x1D7).mid(18),
             // Selecting the band takes the focus from the table, whose last entry goes
             // out once more as it loses it.
             [&] {
                 Chartview *chart = AllData::Charts[0];
                 QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, chart->bandBox(0).center().toPoint());
             }},
            {"music EQ bypass", 0,
             [&] { QTest::mouseClick(container(0)->findChild<QPushButton *>("pushButton_2"), Qt::LeftButton); },
             "04 02 05 FF 06"},
            {"microphone page high-pass", 1, [&] { EqBandKit::enter(find<Microphone>()->lineEditAt(1), "151"); },
             "04 03 02 82 87"},
            {"effect page reverb high-pass", 2, [&] { find<Effect>()->sliderAt(0)->setValue(471); },
             "05 04 02 01 D7 DE"},
            {"echo and reverb page", 2, [&] { find<mode_effect2>()->sliderAt(0)->setValue(15); }, "04 04 0E 0F 21"},
            {"centre page music", 3, [&] { EqBandKit::enter(find<CentreOut>()->lineEditAt(0), "80"); },
             "04 06 02 50 58"},
            {"subwoofer page volume", 4, [&] { find<SubwooferOut>()->sliderAt(2)->setValue(50); },
             "04 07 05 32 3E"},
            {"system settings music maximum", -1,
             [&] { static_cast<SystemControl *>(settingsWindow())->sliderAt(0)->setValue(50); }, "04 08 02 32 3C"},
        };
        for (const Edit &edit : edits) {
            if (edit.tab >= 0)
                QTest::mouseClick(find<QToolButton>(qPrintable(QStringLiteral("toolButton_%1").arg(edit.tab + 1))),
                                  Qt::LeftButton);
            edit.prepare();
            QTest::qWait(100);
            m_device->clearFrames();
            edit.make();
            const auto sent = [&] {
                QStringList all;
                for (const FakeDevice::Frame &frame : m_device->frames())
                    all << hex(frame.bytes.mid(6));
                all.removeDuplicates(); // the link may send a request again
                return all;
            };
            LinkKit::waitUntil([&] { return !sent().isEmpty(); }, 3000);
            QTest::qWait(100); // room for a frame that should not come
            QVERIFY2(sent() == QStringList{edit.frame},
                     qPrintable(QStringLiteral("%1: %2").arg(edit.name, sent().join(" | "))));
        }
    }

    // Switching the effect mode on the effect page: the device answers with the mode's
    // parameters, which are stored and shown.
    void effectModeSwitchLoadsTheMode()
    {
        connectAndLoad();
        QTest::mouseClick(find<QToolButton>("toolButton_3"), Qt::LeftButton);
        m_device->clearFrames();
        ModalWatcher modal;
        modal.pressOk();
        QTest::mouseClick(find<Effect>()->findChild<QPushButton *>("pushButton_Echo_Echo"), Qt::LeftButton);
        QVERIFY(LinkKit::waitUntil([&] { return modal.count() >= 1; }, 5000));
        QCOMPARE(modal.last().title, QStringLiteral("Call complete!"));
        QCOMPARE(modal.last().text, QStringLiteral("Effect Mode Call complete!"));
        QCOMPARE(framesAfterHeader(LinkKit::distinct(m_device->frameBytes(FakeDevice::EffectMode))),
                 QStringList{"04 04 1B 00 1F"});
        QCOMPARE(AllData::EffectMode, 0);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(AllData::EchoEchoParams[i], 2 + i); // the device's Echo + Echo set
        QCOMPARE(find<mode_effect1>()->sliderAt(0)->value(), 2);
        QVERIFY(!AllData::Busy);
    }

    // A parameter file loaded from the PC goes to the device byte for byte and is
    // shown; saving afterwards writes what the device then holds.
    void fileLoadUploadsAndSaveWritesTheDevice()
    {
        connectAndLoad();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QByteArray loaded = deviceImage();
        loaded[0] = char(120 + 60); // Music band 0 gain: +6.0 dB
        loaded[54] = char(70);      // centre music volume
        loaded[128] = char(30);     // microphone high-pass
        QFile file(dir.filePath("mode.nb"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(loaded) == loaded.size());
        file.close();
        m_device->clearFrames();
        {
            ModalWatcher modal;
            modal.chooseFile(file.fileName());
            modal.pressOk();
            QTest::mouseClick(find<QPushButton>("pushButton_outDevice"), Qt::LeftButton);
            QVERIFY(LinkKit::waitUntil([&] { return modal.count() >= 2; }, 5000));
            QCOMPARE(modal.last().title, QStringLiteral("Recall From PC"));
            QCOMPARE(modal.last().text, QStringLiteral("Parameter import complete!"));
        }
        QVERIFY(LinkKit::waitUntil([&] { return !m_device->frames(FakeDevice::Upload).isEmpty(); }, 3000));
        QCOMPARE(LinkKit::distinct(m_device->frameBytes(FakeDevice::Upload)),
                 QVector<QByteArray>{QByteArray(AllData::FrameHeader, 6) + TestSupport::bytes("D5 13") + loaded});
        QCOMPARE(m_device->image(), loaded);
        QCOMPARE(container(0)->findChild<QLineEdit *>("lineEdit_Gain_1")->text(), QStringLiteral("6.0dB"));
        QCOMPARE(find<CentreOut>()->lineEditAt(0)->text(), QStringLiteral("70"));

        // An edit after the load, then the save.
        find<SubwooferOut>()->sliderAt(2)->setValue(50);
        QVERIFY(LinkKit::waitUntil([&] { return !m_device->frames(FakeDevice::SetValue).isEmpty(); }, 3000));
        QVERIFY(m_device->image() != loaded);
        const QString savedPath = dir.filePath("saved.nb");
        {
            ModalWatcher modal;
            modal.chooseFile(savedPath);
            modal.pressOk();
            QTest::mouseClick(find<QPushButton>("pushButton_save"), Qt::LeftButton);
            QCOMPARE(modal.count(), 2);
            QCOMPARE(modal.last().title, QStringLiteral("Save Data"));
            QCOMPARE(modal.last().text, QStringLiteral("Data saving completed"));
        }
        QFile saved(savedPath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), m_device->image());
        QVERIFY(!AllData::Busy);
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

    // A user-mode recall stores and shows the mode's image, also after noise that the
    // device sent unasked while the link was idle.
    void modeRecallLoadsTheMode_data()
    {
        QTest::addColumn<QByteArray>("noise");
        QTest::newRow("quiet line") << QByteArray();
        QTest::newRow("noise while idle") << TestSupport::bytes("35 82 09 01 10 03 00 FF AA");
    }
    void modeRecallLoadsTheMode()
    {
        QFETCH(QByteArray, noise);
        connectAndLoad();
        if (!noise.isEmpty()) {
            m_device->send(noise);
            QTest::qWait(100);
        }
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
