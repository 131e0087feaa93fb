// EQ editing in the whole program against the fake amplifier: after a connect the band a
// chart shows as selected is the band its wheel edits, and typed band values come back
// from the device as they were shown. With SONVERA_EQ_SHOTS=<directory> the Music,
// Microphone and Subwoofer tabs are saved there after a connect and after a drag, in
// parametric and graphic mode, in English and Chinese.
#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "eq/chartview.h"
#include "shell/mainwindow.h"
#include "support/eqbandkit.h"
#include "support/linkkit.h"
#include "support/programkit.h"
#include "support/testmain.h"
#include "support/widgetkit.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>

namespace {

QByteArray systemWithEqMode(int eqMode)
{
    QByteArray system = ProgramKit::deviceSystem();
    system[20] = char(eqMode);
    return system;
}

} // namespace

class EqEditingTest : public ProgramKit::ProgramTest
{
    Q_OBJECT

    QStringList eqFramesSent()
    {
        return ProgramKit::framesAfterHeader(LinkKit::distinct(device().frameBytes(FakeDevice::EqBand)));
    }

private slots:
    // The microphone chart after a connect: redrawing it with the shared selection
    // changes nothing, and a wheel notch over it edits that band, which the table then
    // highlights.
    void wheelAfterConnectEditsTheShownBand()
    {
        m_program->connectAndLoad();
        QVERIFY(WidgetKit::showActive(&m_program->window()));
        m_program->showTab(Channel::Microphone);
        Chartview *chart = AllData::Charts[Channel::Microphone];
        const int shown = Chartview::selectedIndex();
        QVERIFY(shown >= 0 && shown < 7);
        const QImage before = chart->framePicture().toImage();
        chart->select(shown);
        QVERIFY(chart->framePicture().toImage() == before);

        device().clearFrames();
        WidgetKit::wheel(chart, 120, QPoint(chart->width() / 2, chart->height() / 2));
        QVERIFY(LinkKit::waitUntil([&] { return !eqFramesSent().isEmpty(); }, 3000));
        const QStringList sent = eqFramesSent();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().left(11), QStringLiteral("08 03 01 %1").arg(shown, 2, 16, QLatin1Char('0')));
        QLabel *number = m_program->container(Channel::Microphone)
                             ->findChild<QLabel *>(QStringLiteral("label%1").arg(shown + 1));
        QCOMPARE(number->palette().color(number->foregroundRole()), QColor(236, 36, 36));
    }

    // Typed values the device holds otherwise are shown as the device holds them, so a
    // reconnect shows the same texts.
    void typedBandValuesSurviveAReconnect()
    {
        device().setSystemBytes(systemWithEqMode(127));
        m_program->connectAndLoad();
        QVERIFY(WidgetKit::showActive(&m_program->window()));
        m_program->showTab(Channel::Music);
        device().clearFrames();
        WidgetKit::typeInto(m_program->bandEdit(Channel::Music, "Freq", 1), "1000");
        WidgetKit::typeInto(m_program->bandEdit(Channel::Music, "QValue", 1), "1.25");
        WidgetKit::typeInto(m_program->bandEdit(Channel::Music, "Gain", 1), "4.55");
        const QStringList typed = {m_program->bandEdit(Channel::Music, "Freq", 1)->text(),
                                   m_program->bandEdit(Channel::Music, "QValue", 1)->text(),
                                   m_program->bandEdit(Channel::Music, "Gain", 1)->text()};
        QCOMPARE(typed, (QStringList{"998Hz", "1.2", "4.6dB"}));
        // The link may merge the queued band requests; the last one carries all three.
        const QString last = EqBandKit::afterHeader(0x02, 1, 12, 120 + 46, 471);
        QVERIFY(LinkKit::waitUntil([&] { return eqFramesSent().contains(last); }, 3000));
        QTest::qWait(300);

        m_program->connectButton()->click();
        QVERIFY(LinkKit::waitUntil([] { return !LinkKit::link()->connected.load(); }, 3000));
        m_program->connectAndLoad();
        const QStringList reshown = {m_program->bandEdit(Channel::Music, "Freq", 1)->text(),
                                     m_program->bandEdit(Channel::Music, "QValue", 1)->text(),
                                     m_program->bandEdit(Channel::Music, "Gain", 1)->text()};
        QCOMPARE(reshown, typed);
    }

    void pictures_data()
    {
        QTest::addColumn<int>("eqMode");
        QTest::newRow("PEQ") << 127;
        QTest::newRow("GEQ") << 0;
    }
    void pictures()
    {
        QFETCH(int, eqMode);
        const QString dir = qEnvironmentVariable("SONVERA_EQ_SHOTS");
        device().setSystemBytes(systemWithEqMode(eqMode));
        // The widest frequency texts: band 7 of the music and the microphone at 16 kHz.
        QByteArray image = ProgramKit::deviceImage();
        for (int at : {32, 120}) {
            image[at] = char(AllData::hzToStep(16000) >> 8);
            image[at + 1] = char(AllData::hzToStep(16000) & 0xFF);
        }
        device().setImage(image);
        m_program->connectAndLoad();
        QVERIFY(WidgetKit::showActive(&m_program->window()));
        QCOMPARE(m_program->bandEdit(Channel::Microphone, "Freq", 6)->text(), QStringLiteral("16000Hz"));
        MainWindow &window = m_program->window();
        // The language switch writes the settings file below the working directory.
        QTemporaryDir settings;
        QVERIFY(settings.isValid());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(settings.path()));
        for (const char *language : {"en", "ch"}) {
            if (QLatin1String(language) == QLatin1String("ch")) {
                window.LanguageChange(0); // the program's own switch: its one translator loads Chinese
                QCoreApplication::processEvents();
            }
            for (int channel : {int(Channel::Music), int(Channel::Microphone), int(Channel::Subwoofer)}) {
                m_program->showTab(channel);
                const QString name = QStringLiteral("%1-%2-%3").arg(eqMode ? "peq" : "geq", language).arg(channel + 1);
                if (!dir.isEmpty())
                    QVERIFY(window.grab().save(QDir(dir).filePath(name + "-connected.png")));
                // A drag of band 2 up and to the right; the table shows what the store holds.
                Chartview *chart = AllData::Charts[channel];
                const QPoint start = chart->bandBox(1).center().toPoint();
                QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, start);
                WidgetKit::moveHeld(chart, start + QPoint(60, -40));
                QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, start + QPoint(60, -40));
                QCoreApplication::processEvents();
                const EqChannel &r = AllData::EqChannels[channel];
                QCOMPARE(m_program->bandEdit(channel, "Gain", 1)->text(), QString::number(r.gain[1] / 10.0, 'f', 1) + "dB");
                QCOMPARE(m_program->bandEdit(channel, "Freq", 1)->text(), QString::number(double(r.freq[1])) + "Hz");
                if (!dir.isEmpty())
                    QVERIFY(window.grab().save(QDir(dir).filePath(name + "-dragged.png")));
            }
        }
        window.LanguageChange(1);
        QCoreApplication::processEvents();
        QVERIFY(QDir::setCurrent(previous));
    }
};

SONVERA_TEST_MAIN(EqEditingTest)
#include "tst_eqediting.moc"
