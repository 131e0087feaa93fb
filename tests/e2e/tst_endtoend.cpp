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
#include "shell/mainwindow.h"
#include "shell/systemcontrol.h"
#include "support/blobfields.h"
#include "support/eqbandkit.h"
#include "support/hex.h"
#include "support/linkkit.h"
#include "support/modaldialogs.h"
#include "support/programkit.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/gaugeprogressbar.h"
#include "widgets/hslider.h"
#include "widgets/mylineedit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>
#include <memory>

using TestSupport::hex;

namespace {

// A device image with every field beyond its control on screen where its bytes allow
// (a byte at FF, a two-byte value at FFFF: past every slider's end and every band's
// frequency) and the effect mode at `mode`, so that each sub-page shows.
QByteArray beyondEveryControl(int mode)
{
    QByteArray image = ProgramKit::deviceImage();
    for (const TestSupport::BlobField &field : TestSupport::blobFields())
        TestSupport::putField(image, field, field.top());
    image[170] = char(mode);
    return image;
}

enum class Reading { Connect, Recall, EffectSwitch, FileLoad };

} // namespace

Q_DECLARE_METATYPE(Reading)

// The program as main() builds it, against the fake amplifier: connecting, an edit on
// every panel, the effect-mode switch, parameter files, recalling a user mode, the
// factory restore and closing the connection, as a user meets them.
class EndToEndTest : public ProgramKit::ProgramTest
{
    Q_OBJECT

private slots:
    // Connecting reads the device's whole state and shows it everywhere.
    void connectLoadsAndShowsTheDevice()
    {
        const ModalSeen prompt = m_program->connectAndLoad();
        QCOMPARE(prompt.title, QStringLiteral("Connection Complete!"));
        QCOMPARE(prompt.text, QStringLiteral("     Device connection complete!"));
        QCOMPARE(prompt.visibleButtons, QStringList{"OK"});
        QVERIFY(!AllData::Busy);

        const QStringList expected = {"02 01 7F",          "05 00 00 10 01 08", "05 00 00 10 02 08",
                                      "05 00 00 10 03 08", "05 00 00 10 04 08", "05 00 00 10 05 08"};
        QCOMPARE(ProgramKit::framesAfterHeader(LinkKit::distinct(device().frameBytes(FakeDevice::Connection)
                                                     + device().frameBytes(FakeDevice::ReadBlock))),
                 expected);
        QCOMPARE(device().frames(FakeDevice::Probe).isEmpty(), false);

        // The store holds the device's values, every field of them (a connect reads the
        // parameters of the device's effect mode only) ...
        QCOMPARE(m_program->storeAgainstDevice(TestSupport::EffectSets::ActiveOnly), QString());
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
        QCOMPARE(m_program->connectButton()->text(), QStringLiteral("ON  "));
        QCOMPARE(m_program->connectLabel()->text(), QStringLiteral("Connect"));
        auto *mus = m_program->find<GaugeProgressBar>("widget_mus");
        QVERIFY(mus);
        QCOMPARE(int(mus->value()), 40);
        QCOMPARE(m_program->find<QPushButton>("mode_5")->styleSheet(), AllData::ModeOnStyle);
        QWidget *music = m_program->find<QWidget>("widget_0");
        QCOMPARE(music->findChild<QLineEdit *>("lineEdit_Gain_1")->text(), QStringLiteral("-3.5dB"));
        QCOMPARE(music->findChild<QLineEdit *>("lineEdit_Freq_1")->text(), QStringLiteral("998Hz"));

        // Re-showing sends nothing: the device hears nothing more.
        const int framesAfterLoad = device().frames().size();
        QTest::qWait(1000);
        QCOMPARE(device().frames().size(), framesAfterLoad);
    }

    // One edit on every page, band table, chart, knob and dialog, made as a user makes it
    // in the whole window, reaches the device as its exact frame and nothing else.
    void everyEditReachesTheDevice()
    {
        m_program->connectAndLoad();
        QVERIFY(WidgetKit::showActive(&m_program->window()));
        struct Edit
        {
            const char *name;
            int tab; // the channel tab shown first, -1: none
            std::function<void()> make;
            QString frame; // after the header
            std::function<void()> prepare = [] {};
        };
        const QVector<Edit> edits = {
            {"music knob", -1, [&] { WidgetKit::wheel(m_program->find<GaugeProgressBar>("widget_mus"), 120); },
             "04 02 06 29 31"},
            {"microphone knob", -1, [&] { WidgetKit::wheel(m_program->find<GaugeProgressBar>("widget_mic"), 120); },
             "04 03 07 29 33"},
            {"effect knob", -1, [&] { WidgetKit::wheel(m_program->find<GaugeProgressBar>("widget_eff"), 120); },
             "04 04 1A 29 47"},
            {"music page input", 0,
             [&] { QTest::mouseClick(m_program->find<Music>()->inputButtonAt(2), Qt::LeftButton); }, "04 08 0B 03 16"},
            {"music page key", 0,
             [&] { QTest::mouseClick(m_program->find<Music>()->findChild<QPushButton *>("pushButton_Raising_Tone"),
                                     Qt::LeftButton); },
             "04 08 0A 06 18"},
            {"music band table gain", 0,
             [&] { WidgetKit::typeInto(m_program->container(0)->findChild<QLineEdit *>("lineEdit_Gain_2"), "4.7"); },
             EqBandKit::afterHeader(0x02, 1, 8, 120 + 47, 388)},
            {"music chart wheel", 0,
             [&] { WidgetKit::wheel(AllData::Charts[0], 120, AllData::Charts[0]->bandBox(0).center().toPoint()); },
             EqBandKit::afterHeader(0x02, 0, 15, 120 - 33, 0x1D7),
             // Selecting the band takes the focus from the table, whose last entry goes
             // out once more as it loses it.
             [&] {
                 Chartview *chart = AllData::Charts[0];
                 QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, chart->bandBox(0).center().toPoint());
             }},
            {"music EQ bypass", 0,
             [&] {
                 QTest::mouseClick(m_program->container(0)->findChild<QPushButton *>("pushButton_2"), Qt::LeftButton);
             },
             "04 02 05 FF 06"},
            {"microphone page high-pass", 1,
             [&] { WidgetKit::typeInto(m_program->find<Microphone>()->lineEditAt(1), "151"); }, "04 03 02 82 87"},
            {"effect page reverb high-pass", 2, [&] { m_program->find<Effect>()->sliderAt(0)->setValue(471); },
             "05 04 02 01 D7 DE"},
            {"echo and reverb page", 2, [&] { m_program->find<mode_effect2>()->sliderAt(0)->setValue(15); },
             "04 04 0E 0F 21"},
            {"centre page music", 3, [&] { WidgetKit::typeInto(m_program->find<CentreOut>()->lineEditAt(0), "80"); },
             "04 06 02 50 58"},
            {"subwoofer page volume", 4, [&] { m_program->find<SubwooferOut>()->sliderAt(2)->setValue(50); },
             "04 07 05 32 3E"},
            {"system settings music maximum", -1,
             [&] { static_cast<SystemControl *>(m_program->settingsWindow())->sliderAt(0)->setValue(50); },
             "04 08 02 32 3C"},
        };
        for (const Edit &edit : edits) {
            if (edit.tab >= 0) {
                const QString tab = QStringLiteral("toolButton_%1").arg(edit.tab + 1);
                QTest::mouseClick(m_program->find<QToolButton>(qPrintable(tab)), Qt::LeftButton);
            }
            edit.prepare();
            QTest::qWait(100);
            device().clearFrames();
            edit.make();
            const auto sent = [&] {
                QVector<QByteArray> all;
                for (const FakeDevice::Frame &frame : device().frames())
                    all << frame.bytes;
                return ProgramKit::framesAfterHeader(LinkKit::distinct(all)); // the link may send one again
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
        m_program->connectAndLoad();
        QTest::mouseClick(m_program->find<QToolButton>("toolButton_3"), Qt::LeftButton);
        device().clearFrames();
        ModalWatcher modal;
        modal.pressOk();
        QTest::mouseClick(m_program->find<Effect>()->findChild<QPushButton *>("pushButton_Echo_Echo"), Qt::LeftButton);
        QVERIFY(modal.waitAnswered(5000));
        QCOMPARE(modal.last().title, QStringLiteral("Call complete!"));
        QCOMPARE(modal.last().text, QStringLiteral("Effect Mode Call complete!"));
        QCOMPARE(ProgramKit::framesAfterHeader(LinkKit::distinct(device().frameBytes(FakeDevice::EffectMode))),
                 QStringList{"04 04 1B 00 1F"});
        QCOMPARE(AllData::EffectMode, 0);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(AllData::EchoEchoParams[i], 2 + i); // the device's Echo + Echo set
        QCOMPARE(m_program->find<mode_effect1>()->sliderAt(0)->value(), 2);
        QVERIFY(!AllData::Busy);
    }

    // A parameter file loaded from the PC goes to the device byte for byte and is
    // shown; saving afterwards writes what the device then holds.
    void fileLoadUploadsAndSaveWritesTheDevice()
    {
        m_program->connectAndLoad();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QByteArray loaded = ProgramKit::deviceImage();
        loaded[0] = char(120 + 60); // Music band 0 gain: +6.0 dB
        loaded[54] = char(70);      // centre music volume
        loaded[128] = char(30);     // microphone high-pass
        QFile file(dir.filePath("mode.nb"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(loaded) == loaded.size());
        file.close();
        device().clearFrames();
        {
            ModalWatcher modal;
            modal.chooseFile(file.fileName());
            modal.pressOk();
            QTest::mouseClick(m_program->find<QPushButton>("pushButton_outDevice"), Qt::LeftButton);
            QVERIFY(modal.waitAnswered(5000));
            QCOMPARE(modal.last().title, QStringLiteral("Recall From PC"));
            QCOMPARE(modal.last().text, QStringLiteral("Parameter import complete!"));
        }
        QVERIFY(LinkKit::waitUntil([&] { return !device().frames(FakeDevice::Upload).isEmpty(); }, 3000));
        QCOMPARE(LinkKit::distinct(device().frameBytes(FakeDevice::Upload)),
                 QVector<QByteArray>{QByteArray(AllData::FrameHeader, 6) + TestSupport::bytes("D5 13") + loaded});
        QCOMPARE(device().image(), loaded);
        QCOMPARE(m_program->container(0)->findChild<QLineEdit *>("lineEdit_Gain_1")->text(), QStringLiteral("6.0dB"));
        QCOMPARE(m_program->find<CentreOut>()->lineEditAt(0)->text(), QStringLiteral("70"));

        // An edit after the load, then the save.
        m_program->find<SubwooferOut>()->sliderAt(2)->setValue(50);
        QVERIFY(LinkKit::waitUntil([&] { return !device().frames(FakeDevice::SetValue).isEmpty(); }, 3000));
        QVERIFY(device().image() != loaded);
        const QString savedPath = dir.filePath("saved.nb");
        {
            ModalWatcher modal;
            modal.chooseFile(savedPath);
            modal.pressOk();
            QTest::mouseClick(m_program->find<QPushButton>("pushButton_save"), Qt::LeftButton);
            QCOMPARE(modal.count(), 2);
            QCOMPARE(modal.last().title, QStringLiteral("Save Data"));
            QCOMPARE(modal.last().text, QStringLiteral("Data saving completed"));
        }
        QFile saved(savedPath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), device().image());
        QVERIFY(!AllData::Busy);
    }

    // The factory restore: confirmation, reset, the recall of the current mode 800 ms
    // later, block 5, and the restore prompt; the connect button keeps its look.
    void factoryRestore()
    {
        m_program->connectAndLoad();
        device().clearFrames();
        QWidget *settings = m_program->settingsWindow();
        QVERIFY(settings);
        ModalWatcher modal;
        modal.pressOk(); // the confirmation
        modal.pressOk(); // the restore prompt
        settings->findChild<QPushButton *>("pushButton_reset")->click();
        QVERIFY(modal.waitAnswered(5000));
        QCOMPARE(modal.seen().at(1).title, QStringLiteral("Restore success！"));
        QCOMPARE(modal.seen().at(1).text, QStringLiteral("succeed restore factory setting！"));
        const QStringList frames = ProgramKit::framesAfterHeader(LinkKit::distinct(
            device().frameBytes(FakeDevice::FactoryReset) + device().frameBytes(FakeDevice::RecallMode)
            + device().frameBytes(FakeDevice::ReadBlock)));
        QCOMPARE(frames, (QStringList{"03 08 FF 07", "05 09 05 10 01 08", "05 00 00 10 05 08"}));
        QVERIFY(!AllData::Restoring);
        QVERIFY(!AllData::Busy);
        // The store holds the restored device, every field of it.
        QCOMPARE(m_program->storeAgainstDevice(TestSupport::EffectSets::Both), QString());
        QCOMPARE(m_program->connectButton()->text(), QStringLiteral("ON  "));
    }

    // A user-mode recall stores and shows the mode's image, also after noise that the
    // device sent unasked while the link was idle, and when noise stands in front of an
    // answer, whole or in two parts.
    void modeRecallLoadsTheMode_data()
    {
        QTest::addColumn<QByteArray>("idleNoise");
        QTest::addColumn<QByteArray>("noiseInFront");
        QTest::addColumn<int>("splitAt");
        QTest::newRow("quiet line") << QByteArray() << QByteArray() << 0;
        QTest::newRow("noise while idle") << TestSupport::bytes("35 82 09 01 10 03 00 FF AA") << QByteArray() << 0;
        QTest::newRow("noise in front, answer in two parts") << QByteArray() << TestSupport::bytes("00 FF") << 100;
        QTest::newRow("a block head in front") << QByteArray() << TestSupport::bytes("AA 10 03") << 0;
    }
    void modeRecallLoadsTheMode()
    {
        QFETCH(QByteArray, idleNoise);
        QFETCH(QByteArray, noiseInFront);
        QFETCH(int, splitAt);
        m_program->connectAndLoad();
        if (!idleNoise.isEmpty()) {
            device().send(idleNoise);
            QTest::qWait(100);
        }
        if (!noiseInFront.isEmpty()) {
            FakeDevice::Knobs knobs;
            knobs.before = noiseInFront;
            knobs.splitAt = splitAt;
            knobs.splitGapMs = 120;
            device().setKnobs(FakeDevice::RecallMode, knobs);
        }
        QByteArray mode1 = ProgramKit::deviceImage();
        mode1[0] = char(0x78 + 30); // +3.0 dB
        device().setModeImage(1, mode1);
        device().clearFrames();

        ModalWatcher modal;
        modal.pressOk();
        m_program->find<QPushButton>("mode_1")->click();
        QVERIFY(modal.waitAnswered(5000));
        QCOMPARE(modal.last().title, QStringLiteral("Load！"));
        QCOMPARE(modal.last().text, QStringLiteral("Load User Mode complete!"));
        QCOMPARE(AllData::CurrentMode, 1);
        QVERIFY(!AllData::Busy);
        QCOMPARE(AllData::EqChannels[0].gain[0], 30.0f);
        // Every field of the mode and of the system values the connect read.
        QCOMPARE(m_program->storeAgainstDevice(TestSupport::EffectSets::Both), QString());
        QCOMPARE(m_program->find<QWidget>("widget_0")->findChild<QLineEdit *>("lineEdit_Gain_1")->text(),
                 QStringLiteral("3.0dB"));
        QCOMPARE(ProgramKit::framesAfterHeader(LinkKit::distinct(device().frameBytes(FakeDevice::RecallMode))),
                 QStringList{"05 09 01 10 01 08"});
    }

    // What the device or a file holds stays in the store as it was read, also where it
    // lies beyond the control that shows it: after every tab and the system settings
    // have been looked at, the store holds the device's values and a save writes the
    // device's bytes (of the fields the reading brought).
    void storeKeepsWhatWasRead_data()
    {
        QTest::addColumn<Reading>("reading");
        QTest::addColumn<int>("mode"); // the effect mode of the values read
        QTest::newRow("connect, Echo + Rev") << Reading::Connect << 4;
        QTest::newRow("connect, Echo + Echo") << Reading::Connect << 0;
        QTest::newRow("user-mode recall") << Reading::Recall << 4;
        QTest::newRow("effect-mode switch to Echo + Echo") << Reading::EffectSwitch << 0;
        QTest::newRow("effect-mode switch to Echo + Rev") << Reading::EffectSwitch << 4;
        QTest::newRow("file load") << Reading::FileLoad << 4;
    }
    void storeKeepsWhatWasRead()
    {
        QFETCH(Reading, reading);
        QFETCH(int, mode);
        const QByteArray beyond = beyondEveryControl(mode);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (reading == Reading::Connect) {
            device().setImage(beyond);
            device().setSystemBytes(QByteArray(FakeProtocol::SystemSize, '\xFF'));
        } else if (reading == Reading::EffectSwitch) {
            // The device's other effect set lies beyond the sliders; the connect reads
            // only the set of the mode in force.
            const int set = mode == 0 ? 142 : 152;
            QByteArray image = ProgramKit::deviceImage();
            image[170] = char(mode == 0 ? 4 : 0);
            image.replace(set, 10, beyond.mid(set, 10));
            device().setImage(image);
        }
        QCOMPARE(m_program->connectAndLoad().title, QStringLiteral("Connection Complete!"));
        ModalWatcher modal;
        if (reading == Reading::FileLoad)
            modal.chooseFile(dir.filePath("beyond.nb"));
        modal.pressOk();
        switch (reading) {
        case Reading::Connect:
            break;
        case Reading::Recall:
            device().setModeImage(1, beyond);
            m_program->find<QPushButton>("mode_1")->click();
            QVERIFY(modal.waitAnswered(5000));
            QCOMPARE(modal.last().text, QStringLiteral("Load User Mode complete!"));
            break;
        case Reading::EffectSwitch:
            m_program->showTab(Channel::Effect);
            QTest::mouseClick(m_program->find<Effect>()->findChild<QPushButton *>(
                                  mode == 0 ? "pushButton_Echo_Echo" : "pushButton_Echo_Rev"),
                              Qt::LeftButton);
            QVERIFY(modal.waitAnswered(5000));
            QCOMPARE(modal.last().text, QStringLiteral("Effect Mode Call complete!"));
            break;
        case Reading::FileLoad: {
            QFile file(dir.filePath("beyond.nb"));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(beyond) == beyond.size());
            file.close();
            QTest::mouseClick(m_program->find<QPushButton>("pushButton_outDevice"), Qt::LeftButton);
            QVERIFY(modal.waitAnswered(5000));
            QCOMPARE(modal.last().text, QStringLiteral("Parameter import complete!"));
            QVERIFY(LinkKit::waitUntil([&] { return !device().frames(FakeDevice::Upload).isEmpty(); }, 3000));
            QCOMPARE(hex(device().image()), hex(TestSupport::asWritten(beyond)));
            break;
        }
        }
        QVERIFY(!AllData::Busy);
        const TestSupport::EffectSets sets =
            reading == Reading::Connect ? TestSupport::EffectSets::ActiveOnly : TestSupport::EffectSets::Both;

        // Every tab, then the system settings, as a user looks at them.
        for (int c : {Channel::Microphone, Channel::Effect, Channel::Centre, Channel::Subwoofer, Channel::Music})
            m_program->showTab(c);
        modal.clear();
        modal.close();
        QTest::mouseClick(m_program->find<QPushButton>("pushButton_systemSet"), Qt::LeftButton);
        QCOMPARE(modal.count(), 1);
        QCOMPARE(m_program->storeAgainstDevice(sets), QString());

        const QString path = dir.filePath("saved.nb");
        modal.clear();
        modal.chooseFile(path);
        modal.pressOk();
        QTest::mouseClick(m_program->find<QPushButton>("pushButton_save"), Qt::LeftButton);
        QCOMPARE(modal.last().text, QStringLiteral("Data saving completed"));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QByteArray file = saved.readAll();
        QByteArray expected = TestSupport::asWritten(device().image());
        if (sets == TestSupport::EffectSets::ActiveOnly) {
            // The set of the other effect mode was not read: the file holds the store's own.
            const int other = mode == 4 ? 142 : 152;
            QCOMPARE(file.size(), expected.size());
            expected.replace(other, 10, file.mid(other, 10));
        }
        QCOMPARE(hex(file), hex(expected));
        QCOMPARE(m_program->storeAgainstDevice(sets), QString());
    }

    // A band whose stored frequency lies above the band table's range (FFFF from the
    // device) shows as 20000Hz; an edit of its Q or gain sends the stored frequency code
    // with the new value, as does a gain step on the chart, and leaving an edit without
    // typing sends nothing.
    void bandAboveTheTableKeepsItsCode_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed"); // empty: focus in and out without typing
        QTest::addColumn<QString>("frame"); // the EqBand request after the header, or none
        QTest::newRow("Q typed") << "QValue" << "2" << "08 02 01 00 14 78 FF FF 8D";
        QTest::newRow("gain typed") << "Gain" << "3" << "08 02 01 00 0A 96 FF FF A1";
        QTest::newRow("gain stepped on the chart") << "Gain" << "wheel on the chart" << "08 02 01 00 0A 7A FF FF 85";
        QTest::newRow("frequency left untouched") << "Freq" << QString() << QString();
        QTest::newRow("Q left untouched") << "QValue" << QString() << QString();
    }
    void bandAboveTheTableKeepsItsCode()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, frame);
        QByteArray image = ProgramKit::deviceImage();
        image[0] = char(120); // Music band 1: 0.0 dB, Q 1.0, frequency code FFFF
        image[10] = char(10);
        image[20] = char(0xFF);
        image[21] = char(0xFF);
        device().setImage(image);
        device().setSystemBytes(ProgramKit::deviceSystem().replace(20, 1, "\x01")); // parametric EQ
        m_program->connectAndLoad();
        QVERIFY(WidgetKit::showActive(&m_program->window()));
        m_program->showTab(Channel::Music);
        QLineEdit *freq = m_program->bandEdit(Channel::Music, "Freq", 0);
        QCOMPARE(freq->text(), QStringLiteral("20000Hz"));
        QVERIFY(freq->isEnabled());
        device().clearFrames();

        QLineEdit *edit = m_program->bandEdit(Channel::Music, qPrintable(field), 0);
        edit->setFocus(Qt::OtherFocusReason);
        QVERIFY(edit->hasFocus());
        if (typed.isEmpty()) {
            m_program->bandEdit(Channel::Music, "Gain", 1)->setFocus(Qt::OtherFocusReason);
        } else if (typed == QLatin1String("wheel on the chart")) {
            // The band's edit has the focus, so the band is the chart's selection.
            Chartview *chart = AllData::Charts[Channel::Music];
            WidgetKit::wheel(chart, 120, chart->bandBox(0).center().toPoint());
        } else {
            edit->selectAll();
            QTest::keyClicks(edit, typed);
            QTest::keyClick(edit, Qt::Key_Return);
        }
        QTest::qWait(150); // room for a frame that should not come
        const QStringList sent = ProgramKit::framesAfterHeader(LinkKit::distinct(device().frameBytes(FakeDevice::EqBand)));
        QCOMPARE(sent, frame.isEmpty() ? QStringList() : QStringList{frame});
        QCOMPARE(freq->text(), QStringLiteral("20000Hz"));
        QCOMPARE(m_program->storeAgainstDevice(TestSupport::EffectSets::ActiveOnly), QString());
        QCOMPARE(quint8(device().image().at(20)), quint8(0xFF));
        QCOMPARE(quint8(device().image().at(21)), quint8(0xFF));
    }

    // Closing the connection: the button shows the disconnected look at once, the device
    // gets the close request and its answer closes the port.
    void disconnectClosesTheLink()
    {
        m_program->connectAndLoad();
        device().clearFrames();
        m_program->connectButton()->click();
        QCOMPARE(m_program->connectButton()->text(), QStringLiteral("  OFF"));
        QVERIFY(LinkKit::waitUntil([] { return !LinkKit::link()->connected.load(); }, 3000));
        QCOMPARE(ProgramKit::framesAfterHeader(LinkKit::distinct(device().frameBytes(FakeDevice::Connection))),
                 QStringList{"02 01 00"});
        QVERIFY(!AllData::Busy);
    }

    // Ending the program while connected: the close request has been written when the
    // exit path returns, although a serial write waits for the link's send delay. The
    // link is shut at once after it, as the end of the process shuts it.
    void exitTellsTheDevice()
    {
        m_program->connectAndLoad();
        device().clearFrames();
        ModalWatcher modal;
        modal.press(QStringLiteral("OK"));
        QVERIFY(m_program->window().close());
        LinkKit::close();
        QVERIFY(LinkKit::waitUntil([this] { return !device().frames(FakeDevice::Connection).isEmpty(); }, 3000));
        QCOMPARE(ProgramKit::framesAfterHeader(device().frameBytes(FakeDevice::Connection)), QStringList{"02 01 00"});
    }
};

SONVERA_TEST_MAIN(EndToEndTest)
#include "tst_endtoend.moc"
