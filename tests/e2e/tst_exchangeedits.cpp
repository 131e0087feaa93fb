// Edits made while a connect, a user-mode recall or a factory restore is pending, in the
// whole program against the fake amplifier. The answer to such an exchange is what the
// device had when it answered; an edit that reached the device after it would be shown
// and stored as the answer had it, while the device keeps the edit. Afterwards the store,
// the screen and the device's live image must agree, and edits work again.
#include "data/alldata.h"
#include "eq/chartview.h"
#include "pages/music.h"
#include "pages/subwooferout.h"
#include "shell/mainwindow.h"
#include "shell/systemcontrol.h"
#include "support/linkkit.h"
#include "support/modaldialogs.h"
#include "support/programkit.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/gaugeprogressbar.h"
#include "widgets/hslider.h"
#include "widgets/switchbutton.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtMath>

#include <functional>

using TestSupport::EffectSets;

namespace {

// Answers this kind of request only when the link sends it the third time in a row, so
// it stays pending for two of the link's re-send periods.
FakeDevice::Knobs late()
{
    FakeDevice::Knobs knobs;
    knobs.answerFrom = 3;
    return knobs;
}

// Turns a knob clockwise by dragging round its centre: one step per move.
void turnKnob(QWidget *knob, int steps)
{
    const QPointF centre((knob->width() - 1) / 2, (knob->height() - 1) / 2);
    const double radius = qMin(knob->width(), knob->height()) / 3.0;
    const auto at = [&](double degrees) {
        return (centre + QPointF(radius * qCos(qDegreesToRadians(degrees)), -radius * qSin(qDegreesToRadians(degrees))))
            .toPoint();
    };
    QTest::mousePress(knob, Qt::LeftButton, Qt::NoModifier, at(90));
    for (int i = 1; i <= steps; ++i)
        WidgetKit::moveHeld(knob, at(90 - 6 * i));
    QTest::mouseRelease(knob, Qt::LeftButton, Qt::NoModifier, at(90 - 6 * steps));
}

// Drags a band of a chart up by dy pixels.
void dragBand(Chartview *chart, int band, int dy)
{
    const QPoint start = chart->bandBox(band).center().toPoint();
    QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 4; ++step)
        WidgetKit::moveHeld(chart, start + QPoint(0, dy * step / 4));
    QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, dy));
}

// A click on a slider's groove near its low end: a page step down.
void clickGroove(QSlider *slider)
{
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(3, slider->height() / 2));
}

// The offsets where two byte strings differ, as "byte 1: 78 -> A7"; empty when equal.
QString byteChanges(const QByteArray &from, const QByteArray &to)
{
    QStringList changes;
    for (int i = 0; i < qMax(from.size(), to.size()); ++i) {
        if (from.mid(i, 1) != to.mid(i, 1))
            changes << QStringLiteral("byte %1: %2 -> %3")
                           .arg(i)
                           .arg(QString::fromLatin1(from.mid(i, 1).toHex().toUpper()),
                                QString::fromLatin1(to.mid(i, 1).toHex().toUpper()));
    }
    return changes.join(QLatin1String(", "));
}

QString gainText(float tenths)
{
    return QString::number(tenths / 10.0, 'f', 1) + QStringLiteral("dB");
}

} // namespace

class ExchangeEditsTest : public ProgramKit::ProgramTest
{
    Q_OBJECT

    bool received(FakeDevice::Request kind, const QString &afterHeader)
    {
        return ProgramKit::framesAfterHeader(device().frameBytes(kind)).contains(afterHeader);
    }
    bool waitReceived(FakeDevice::Request kind, const QString &afterHeader)
    {
        return LinkKit::waitUntil([&] { return received(kind, afterHeader); }, 5000);
    }
    // The edits the device received (set values and EQ bands), as text.
    QStringList editsReceived()
    {
        return ProgramKit::framesAfterHeader(device().frameBytes(FakeDevice::SetValue)
                                             + device().frameBytes(FakeDevice::EqBand));
    }
    // Room for the link to deliver what it still holds.
    void settle() { QTest::qWait(400); }
    QString storeAgainstDevice(EffectSets sets) { return m_program->storeAgainstDevice(sets); }
    GaugeProgressBar *musicKnob() { return m_program->find<GaugeProgressBar>("widget_mus"); }

private slots:
    // The music volume knob turned while the last parameter block is being read: the
    // device's answer, the store and the knob show one value, the device's.
    void knobTurnedDuringTheConnect()
    {
        QVERIFY(WidgetKit::showActive(&m_program->window()));
        device().setKnobs(FakeDevice::ReadBlock, late());
        ModalWatcher modal;
        modal.pressOk();
        m_program->connectButton()->click();
        QVERIFY(waitReceived(FakeDevice::ReadBlock, "05 00 00 10 05 08"));
        turnKnob(musicKnob(), 40);
        for (int notch = 0; notch < 5; ++notch)
            WidgetKit::wheel(musicKnob(), 120);
        QVERIFY(modal.waitAnswered(8000));
        QCOMPARE(modal.last().title, QStringLiteral("Connection Complete!"));
        settle();

        QCOMPARE(storeAgainstDevice(EffectSets::ActiveOnly), QString());
        QCOMPARE(int(musicKnob()->value()), AllData::MusicVolume);

        // Once the load has ended the knob edits again.
        device().resetKnobs();
        turnKnob(musicKnob(), 10);
        settle();
        QCOMPARE(AllData::MusicVolume, 40 + 10);
        QCOMPARE(int(musicKnob()->value()), 40 + 10);
        QCOMPARE(storeAgainstDevice(EffectSets::ActiveOnly), QString());
    }

    // A band of the music chart dragged just after a user mode was asked for: the mode's
    // answer is what the device has, in the store and in the band table.
    void chartDraggedRightAfterAModeRecall()
    {
        m_program->connectAndLoad();
        QVERIFY(WidgetKit::showActive(&m_program->window()));
        m_program->showTab(Channel::Music);
        QByteArray mode2 = ProgramKit::deviceImage();
        mode2[1] = char(120 + 12); // Music band 1: +1.2 dB
        device().setModeImage(2, mode2);
        device().setKnobs(FakeDevice::RecallMode, late());
        device().clearFrames();

        ModalWatcher modal;
        modal.pressOk();
        QTest::mouseClick(m_program->find<QPushButton>("mode_2"), Qt::LeftButton);
        QTest::qWait(20);
        dragBand(AllData::Charts[Channel::Music], 1, 60);
        QVERIFY(modal.waitAnswered(5000));
        QCOMPARE(modal.last().text, QStringLiteral("Load User Mode complete!"));
        settle();

        QCOMPARE(storeAgainstDevice(EffectSets::Both), QString());
        QCOMPARE(AllData::EqChannels[Channel::Music].gain[1], 12.0f);
        QCOMPARE(m_program->bandEdit(Channel::Music, "Gain", 1)->text(), QStringLiteral("1.2dB"));

        // After the answer the same drag is an edit the device gets.
        device().resetKnobs();
        dragBand(AllData::Charts[Channel::Music], 1, 60);
        QVERIFY(LinkKit::waitUntil([&] { return !device().frames(FakeDevice::EqBand).isEmpty(); }, 3000));
        settle();
        QVERIFY(AllData::EqChannels[Channel::Music].gain[1] < 12.0f);
        QCOMPARE(m_program->bandEdit(Channel::Music, "Gain", 1)->text(), gainText(AllData::EqChannels[Channel::Music].gain[1]));
        QCOMPARE(storeAgainstDevice(EffectSets::Both), QString());
    }

    // Bands dragged during the factory restore, once while it waits to recall the user
    // mode and once while that recall is answered: the restored image is what the store,
    // the band table and the device hold.
    void chartDraggedDuringTheRestore()
    {
        m_program->connectAndLoad();
        QVERIFY(WidgetKit::showActive(&m_program->window()));
        m_program->showTab(Channel::Music);
        device().setKnobs(FakeDevice::RecallMode, late());
        device().clearFrames();
        ModalWatcher modal;
        modal.pressOk(); // the confirmation
        modal.pressOk(); // the restore prompt
        m_program->settingsWindow()->findChild<QPushButton *>("pushButton_reset")->click();
        QVERIFY(waitReceived(FakeDevice::FactoryReset, "03 08 FF 07"));
        QVERIFY(LinkKit::waitUntil([] { return AllData::Restoring; }, 3000));
        dragBand(AllData::Charts[Channel::Music], 2, -60);
        QVERIFY(waitReceived(FakeDevice::RecallMode, "05 09 05 10 01 08"));
        dragBand(AllData::Charts[Channel::Music], 1, 60);
        QVERIFY(modal.waitAnswered(5000));
        QCOMPARE(modal.last().title, QStringLiteral("Restore success！"));
        settle();

        QCOMPARE(editsReceived().join(" | "), QString());
        QCOMPARE(storeAgainstDevice(EffectSets::Both), QString());
        for (int band : {1, 2}) {
            QCOMPARE(m_program->bandEdit(Channel::Music, "Gain", band)->text(),
                     gainText(AllData::EqChannels[Channel::Music].gain[band]));
        }
    }

    // Edits of every kind of control, made as a user makes them while a user-mode recall
    // is pending, start nothing: the device ends as the recall left it, the system values
    // that the recall does not carry included, and the store shows that.
    void noEditWhileARecallIsPending_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("edit");
        QTest::newRow("master knob wheel") << -1 << "knob wheel";
        QTest::newRow("master knob drag") << -1 << "knob drag";
        QTest::newRow("chart wheel") << 0 << "chart wheel";
        QTest::newRow("chart drag") << 0 << "chart drag";
        QTest::newRow("music page button") << 0 << "music key";
        QTest::newRow("subwoofer page slider") << 4 << "sub slider";
        QTest::newRow("system settings slider") << -1 << "settings slider";
        QTest::newRow("system settings switch") << -1 << "settings switch";
    }
    void noEditWhileARecallIsPending()
    {
        QFETCH(int, tab);
        QFETCH(QString, edit);
        m_program->connectAndLoad();
        QVERIFY(WidgetKit::showActive(&m_program->window()));
        if (tab >= 0)
            m_program->showTab(tab);
        Chartview *chart = AllData::Charts[Channel::Music];
        QWidget *settings = m_program->settingsWindow();
        const QMap<QString, std::function<void()>> edits = {
            {"knob wheel", [&] { WidgetKit::wheel(musicKnob(), 120); }},
            {"knob drag", [&] { turnKnob(musicKnob(), 5); }},
            {"chart wheel", [&] { WidgetKit::wheel(chart, 120, chart->bandBox(0).center().toPoint()); }},
            {"chart drag", [&] { dragBand(chart, 1, 60); }},
            {"music key",
             [&] {
                 QTest::mouseClick(m_program->find<Music>()->findChild<QPushButton *>("pushButton_Raising_Tone"),
                                   Qt::LeftButton);
             }},
            {"sub slider", [&] { clickGroove(m_program->find<SubwooferOut>()->sliderAt(2)); }},
            {"settings slider", [&] { clickGroove(static_cast<SystemControl *>(settings)->sliderAt(0)); }},
            {"settings switch",
             [&] { QTest::mouseClick(settings->findChild<SwitchButton *>("widget_mute"), Qt::LeftButton); }},
        };
        QVERIFY(edits.contains(edit));
        // Without a pending exchange the same input is an edit the device gets.
        device().clearFrames();
        edits[edit]();
        QVERIFY(LinkKit::waitUntil([&] { return !editsReceived().isEmpty(); }, 3000));
        settle();

        QByteArray mode3 = ProgramKit::deviceImage();
        mode3[2] = char(120 - 45);
        device().setModeImage(3, mode3);
        QByteArray system = device().systemBytes();
        system[9] = 3; // the recalled mode
        device().setKnobs(FakeDevice::RecallMode, late());
        ModalWatcher modal;
        modal.pressOk();
        QTest::mouseClick(m_program->find<QPushButton>("mode_3"), Qt::LeftButton);
        edits[edit]();
        QVERIFY(modal.waitAnswered(5000));
        QCOMPARE(modal.last().text, QStringLiteral("Load User Mode complete!"));
        settle();
        // The device ends as the recall left it (an entry that loses the focus may send
        // what it shows again), and the store and the screens show that.
        QCOMPARE(byteChanges(mode3, device().image()), QString());
        QCOMPARE(byteChanges(system, device().systemBytes()), QString());
        QCOMPARE(storeAgainstDevice(EffectSets::Both), QString());
    }
};

SONVERA_TEST_MAIN(ExchangeEditsTest)
#include "tst_exchangeedits.moc"
