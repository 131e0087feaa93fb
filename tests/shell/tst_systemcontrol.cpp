/*
 * Tests the system settings dialog: six rows that each pair a slider with an edit over one store
 * value in AllData, a mute and a lock switch, and a factory-reset button. Each test fills the
 * store with store(), calls InitShowData() to show it, then moves a slider, types, or clicks. A
 * WriteRecorder catches the frames the dialog sends, and they are compared as hex payloads.
 * Between tests, cleanup() restores the store snapshot taken when the test object was built. The
 * DPI checks run one child process per DPI, and the fit checks take their measures only after the
 * dialog has been shown.
 */
#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "shell/systemcontrol.h"
#include "support/childrun.h"
#include "support/fakedevice/fakedevice.h"
#include "support/hex.h"
#include "support/linkkit.h"
#include "support/metaobjects.h"
#include "support/modaldialogs.h"
#include "support/pagekit.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/hslider.h"
#include "widgets/mylineedit.h"
#include "widgets/slidertravel.h"
#include "widgets/switchbutton.h"

#include <QGuiApplication>
#include <QIntValidator>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalMapper>
#include <QStyleOptionButton>
#include <QLayout>
#include <QTranslator>

#include <memory>

using TestSupport::bytes;
using TestSupport::hex;

namespace {

// The six rows' store values, in row order: music, microphone, effect maximum, then
// the three power-on volumes.
int *const kStore[6] = {&AllData::MusicMaxVolume,     &AllData::MicMaxVolume,     &AllData::EffectMaxVolume,
                        &AllData::MusicPowerOnVolume, &AllData::MicPowerOnVolume, &AllData::EffectPowerOnVolume};

// What the dialog sent, without the frame header and length: payloads only.
QStringList payloads(const WidgetKit::WriteRecorder &writes)
{
    // Each recorded frame starts with seven bytes that are cut off here: six header bytes and a
    // length byte (04 for a set, 03 for the reset). What is left is command, item, value and check
    // byte. In every payload below, the check byte is the low byte of the sum of the three bytes
    // before it, for example 08+02+4B = 55.
    QStringList list;
    for (int i = 0; i < writes.count(); ++i)
        list << hex(writes.frame(i).mid(7));
    return list;
}

void store(const QList<int> &values)
{
    // QList::value gives 0 for a row the list does not have, so a short list zeroes the remaining
    // store values instead of failing.
    for (int row = 0; row < 6; ++row)
        *kStore[row] = values.value(row);
}

QList<int> stored()
{
    QList<int> values;
    // Reads through the same pointer table as store(), so the rows keep the same order: maximums
    // first, then power-on volumes.
    for (int *v : kStore)
        values << *v;
    return values;
}

QList<int> sliders(const SystemControl &d)
{
    QList<int> values;
    // Slider positions are capped at the slider's 0..80 range, so they can differ from stored()
    // when the store holds a larger device byte.
    for (int row = 0; row < 6; ++row)
        values << d.sliderAt(row)->value();
    return values;
}

QStringList edits(const SystemControl &d)
{
    // Edit texts are not capped like the sliders, so they can show a stored value above 80, such
    // as "255".
    QStringList texts;
    for (int row = 0; row < 6; ++row)
        texts << d.lineEditAt(row)->text();
    return texts;
}

// Where a switch's text is cut or lies under its knob, described; empty when the text
// stands whole beside it. The switch is drawn as it is, without its texts, and then in
// black with a red knob; the pixels that the text changes are its ink.
QString switchTextHidden(SwitchButton *button, const QString &text)
{
    // This grabs the button three times and changes it each time: first as shown, then with its
    // texts cleared, then in black with a red knob. The button is left altered afterwards, so this
    // must be the last thing done with it.
    const QImage shown = button->grab().toImage();
    button->setText(QString(), QString());
    const QImage bare = button->grab().toImage();
    button->setBgColor(Qt::black, Qt::black);
    button->setSliderColor(Qt::red, Qt::red);
    const QImage knob = button->grab().toImage();
    QRect ink;
    int covered = 0;
    // A pixel counts as text ink when its grey level differs by 64 or more between the shown and
    // the bare grab.
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (qAbs(qGray(shown.pixel(x, y)) - qGray(bare.pixel(x, y))) < 64)
                continue;
            ink |= QRect(x, y, 1, 1);
            // An ink pixel counts as covered once if any of its eight neighbours, or the pixel
            // itself, is knob red in the third grab. Setting dx and dy to 2 ends both loops, so
            // one pixel is never counted twice.
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QPoint near(x + dx, y + dy);
                    // Knob pixels are found by colour: red at 128 or more and green under 64. A
                    // black background cannot pass this test.
                    if (knob.rect().contains(near) && qRed(knob.pixel(near)) >= 128 && qGreen(knob.pixel(near)) < 64) {
                        ++covered;
                        dx = dy = 2;
                    }
                }
            }
        }
    }
    // The ink is compared with the full box the text's glyphs take in this font. Up to one pixel
    // less in each direction is allowed for antialiased edges that the threshold of 64 drops.
    const QRect whole = WidgetKit::ink(button->font(), text).box;
    QStringList found;
    if (covered > 0)
        found << QStringLiteral("%1 pixels of \"%2\" at the knob").arg(covered).arg(text);
    if (ink.width() < whole.width() - 1 || ink.height() < whole.height() - 1)
        found << QStringLiteral("\"%1\" drawn %2 x %3 of its %4 x %5").arg(text).arg(ink.width()).arg(ink.height())
                     .arg(whole.width()).arg(whole.height());
    // An empty result means the text is whole. crampedControls removes empty entries, so a fitting
    // switch adds nothing to its report.
    return found.isEmpty() ? QString()
                           : QStringLiteral("%1 (%2 x %3): %4").arg(button->objectName()).arg(button->width())
                                 .arg(button->height()).arg(found.join(", "));
}

// The controls of the dialog without the room their texts and values need, described:
// a label or the reset button that cuts its text, an edit too narrow for 80, a slider
// whose handle travels less than one pixel per value or four handle lengths, a switch
// whose text is cut or under the knob (the mute switch on, the lock switch off).
QString crampedControls(SystemControl &dialog)
{
    QStringList found;
    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        const QFontMetrics metrics = label->fontMetrics();
        // A label is cramped when its text is wider, or its font line taller, than the label's
        // contents rectangle.
        if (metrics.horizontalAdvance(label->text()) > label->contentsRect().width()
            || metrics.height() > label->contentsRect().height())
            found << QStringLiteral("%1 \"%2\" needs %3 x %4, has %5 x %6").arg(label->objectName(), label->text())
                         .arg(metrics.horizontalAdvance(label->text())).arg(metrics.height())
                         .arg(label->contentsRect().width()).arg(label->contentsRect().height());
    }
    auto *reset = dialog.findChild<QPushButton *>("pushButton_reset");
    QStyleOptionButton option;
    option.initFrom(reset);
    option.text = reset->text();
    // The reset button's room for text is measured through its style, as the content rectangle
    // inside its frame, not as its full width.
    const QRect room = reset->style()->subElementRect(QStyle::SE_PushButtonContents, &option, reset);
    if (reset->fontMetrics().horizontalAdvance(reset->text()) > room.width())
        found << QStringLiteral("the reset button's text needs %1, has %2")
                     .arg(reset->fontMetrics().horizontalAdvance(reset->text())).arg(room.width());
    for (int row = 0; row < 6; ++row) {
        MyLineEdit *edit = dialog.lineEditAt(row);
        // "80" is the widest value the validator allows. The extra 6 px leaves room for the edit's
        // frame and margins.
        if (edit->width() < edit->fontMetrics().horizontalAdvance("80") + 6)
            found << QStringLiteral("%1 is %2 wide").arg(edit->objectName()).arg(edit->width());
        const SliderTravel travel = SliderTravel::of(dialog.sliderAt(row));
        // The slider needs at least 80 px of handle travel, one pixel for each of its 80 steps,
        // and at least four handle lengths. For example, a 20 px handle needs 80 px of travel.
        if (travel.travel < 80 || travel.travel < 4 * travel.handle)
            found << QStringLiteral("%1 travels %2 with a handle of %3").arg(dialog.sliderAt(row)->objectName())
                         .arg(travel.travel).arg(travel.handle);
    }
    // The mute switch is checked as it shows "ON" and the lock switch as it shows "OFF". These are
    // the states set by Mute = 255 and PanelLock = 255 before this is called.
    found << switchTextHidden(dialog.findChild<SwitchButton *>("widget_mute"), "ON")
          << switchTextHidden(dialog.findChild<SwitchButton *>("widget_lock"), "OFF");
    // Removes the empty strings that switchTextHidden returns for switches whose text fits, so
    // only real findings are joined.
    found.removeAll(QString());
    return found.join("; ");
}

} // namespace

// One store snapshot, taken when the test object is built, serves every test. cleanup() puts it
// back, so the values a test writes into AllData never reach the next test.
class SystemControlTest : public QObject
{
    Q_OBJECT

    TestSupport::StoreSnapshot m_store;

private slots:
    void cleanup()
    {
        m_store.restore();
    }

    void construction()
    {
        SystemControl dialog;
        WidgetKit::WriteRecorder writes(&dialog);
        QCOMPARE(dialog.objectName(), QStringLiteral("SystemControl"));
        QCOMPARE(dialog.metaObject()->superClass(), &QDialog::staticMetaObject);
        // The declared signals and slots are compared as a whole list, so adding, removing or
        // renaming any of them fails this check.
        QCOMPARE(TestSupport::ownMethods(dialog.metaObject()),
                 (QStringList{"CommunicationWrite(QByteArray,QByteArray)", "ChangeLanguage(int)", "Max_VOL_Change(int)",
                              "Edit_slot(int)", "Slider_slot(int)", "MuteOnOffCheckedChanged_slot(bool)",
                              "LockOnOffCheckedChanged_slot(bool)", "on_pushButton_reset_clicked()"}));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("系统设置"));
        QCOMPARE(dialog.windowType(), Qt::Dialog);
        QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        // Only the close button is allowed in the title bar. The minimize, maximize and help hints
        // must all be absent.
        QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                                          | Qt::WindowContextHelpButtonHint)));
        // Minimum and maximum are equal, so the form fixes the size at 556 x 290. roomAtEveryDpi
        // checks that the dialog keeps them equal when it grows.
        QCOMPARE(dialog.minimumSize(), QSize(556, 290));
        QCOMPARE(dialog.maximumSize(), QSize(556, 290));

        const char *sliderNames[] = {"horizontalSlider_1", "horizontalSlider_2", "horizontalSlider_3",
                                     "horizontalSlider_4", "horizontalSlider_5", "horizontalSlider_6"};
        const char *editNames[] = {"lineEdit_1", "lineEdit_2", "lineEdit_3", "lineEdit_4", "lineEdit_5", "lineEdit_6"};
        // Rows 0 to 5 map to sliders and edits named _1 to _6, and each row takes only values
        // 0..80, both on the slider and through the edit's validator.
        for (int row = 0; row < 6; ++row) {
            QCOMPARE(dialog.sliderAt(row)->objectName(), QString(sliderNames[row]));
            QCOMPARE(dialog.sliderAt(row)->maximum(), 80);
            QCOMPARE(dialog.sliderAt(row)->minimum(), 0);
            QCOMPARE(dialog.lineEditAt(row)->objectName(), QString(editNames[row]));
            const auto *validator = qobject_cast<const QIntValidator *>(dialog.lineEditAt(row)->validator());
            QVERIFY(validator);
            QCOMPARE(validator->bottom(), 0);
            QCOMPARE(validator->top(), 80);
        }
        // Rows outside 0..5, negative or too large, give a null pointer instead of an out-of-range
        // access.
        for (int row : {-1, 6, 100}) {
            QVERIFY(!dialog.sliderAt(row));
            QVERIFY(!dialog.lineEditAt(row));
        }
        // The mappers belong to the dialog.
        QCOMPARE(dialog.findChildren<QSignalMapper *>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
        // Building shows and sends nothing.
        QCOMPARE(writes.count(), 0);
        // Before InitShowData, every edit shows "0", whatever the store holds.
        QCOMPARE(edits(dialog), QVector<QString>(6, "0").toList());
    }

    // One slider move: what is sent, stored and shown. Start values come through a re-show.
    void sliderMove_data()
    {
        // Each row starts from the same store values, moves one slider, and lists the payloads
        // sent, the row numbers emitted by Max_VOL_Change, and the six values expected afterwards.
        QTest::addColumn<QList<int>>("start");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QList<int>>("maxChanges");
        QTest::addColumn<QList<int>>("after"); // store, sliders and edits alike

        const QList<int> start{80, 50, 70, 60, 30, 40};
        // Maximum 75 stays above power-on 60, so only the maximum changes. 0x4B is 75, and the
        // check byte is 08+02+4B = 55.
        QTest::newRow("music maximum above its power-on") << start << 0 << 75 << QStringList{"08 02 4B 55"}
                                                          << QList<int>{0} << QList<int>{75, 50, 70, 60, 30, 40};
        // Maximum 50 pulls the music power-on volume from 60 down to 50 in the store, the slider
        // and the edit, but only the maximum is sent.
        QTest::newRow("music maximum 50 pulls power-on 60") << start << 0 << 50 << QStringList{"08 02 32 3C"}
                                                            << QList<int>{0} << QList<int>{50, 50, 70, 50, 30, 40};
        QTest::newRow("music maximum onto its power-on") << start << 0 << 60 << QStringList{"08 02 3C 46"}
                                                         << QList<int>{0} << QList<int>{60, 50, 70, 60, 30, 40};
        // Microphone maximum 0 pulls its power-on volume from 30 down to 0. The change signal
        // carries row 1.
        QTest::newRow("microphone maximum to 0") << start << 1 << 0 << QStringList{"08 04 00 0C"} << QList<int>{1}
                                                 << QList<int>{80, 0, 70, 60, 0, 40};
        QTest::newRow("effect maximum 80") << start << 2 << 80 << QStringList{"08 06 50 5E"} << QList<int>{2}
                                           << QList<int>{80, 50, 80, 60, 30, 40};
        QTest::newRow("music power-on below maximum") << start << 3 << 20 << QStringList{"08 01 14 1D"}
                                                      << QList<int>{} << QList<int>{80, 50, 70, 20, 30, 40};
        // Microphone power-on 55 is above its maximum 50, so it is held at 50. The payload sends
        // 0x32 (50), not 55.
        QTest::newRow("microphone power-on past maximum 50") << start << 4 << 55 << QStringList{"08 03 32 3D"}
                                                             << QList<int>{} << QList<int>{80, 50, 70, 60, 50, 40};
        QTest::newRow("microphone power-on onto maximum 50") << start << 4 << 50 << QStringList{"08 03 32 3D"}
                                                             << QList<int>{} << QList<int>{80, 50, 70, 60, 50, 40};
        QTest::newRow("effect power-on to 0") << start << 5 << 0 << QStringList{"08 05 00 0D"} << QList<int>{}
                                              << QList<int>{80, 50, 70, 60, 30, 0};
    }
    // The slider is moved after InitShowData and after the recorder is attached, so only the move
    // itself is recorded.
    void sliderMove()
    {
        QFETCH(QList<int>, start);
        QFETCH(int, row);
        QFETCH(int, value);
        QFETCH(QStringList, sent);
        QFETCH(QList<int>, maxChanges);
        QFETCH(QList<int>, after);

        SystemControl dialog;
        store(start);
        dialog.InitShowData();
        WidgetKit::WriteRecorder writes(&dialog);
        QSignalSpy maxSpy(&dialog, SIGNAL(Max_VOL_Change(int)));

        dialog.sliderAt(row)->setValue(value);

        QCOMPARE(payloads(writes), sent);
        QList<int> changes;
        // Each Max_VOL_Change emission carries the row of the maximum that changed (0, 1 or 2).
        // Power-on rows never emit it.
        for (const QList<QVariant> &args : maxSpy)
            changes << args.at(0).toInt();
        QCOMPARE(changes, maxChanges);
        QCOMPARE(stored(), after);
        QCOMPARE(sliders(dialog), after);
        QStringList texts;
        for (int v : after)
            texts << QString::number(v);
        QCOMPARE(edits(dialog), texts);
        // The write's signature is 35 82 08 followed by the item byte. That byte is parsed from
        // the second byte of the first payload, for example "02" gives 0x02 for the music maximum.
        QCOMPARE(writes.signature(0), bytes("35 82 08") + char(sent.first().mid(3, 2).toInt(nullptr, 16)));
    }

    // A maximum dragged down through its power-on volume: every step sends the maximum
    // alone, followed by its change signal, and the power-on volume follows below 60.
    void maximumDraggedDownPullsPowerOn()
    {
        // Start: music maximum 80 and music power-on 60. Dragging from 79 to 40 crosses the
        // power-on at 60.
        SystemControl dialog;
        store({80, 50, 50, 60, 30, 30});
        dialog.InitShowData();
        WidgetKit::WriteRecorder writes(&dialog);
        WidgetKit::SignalLog order;
        order.watch(&dialog, SIGNAL(CommunicationWrite(QByteArray, QByteArray)), "write");
        order.watch(&dialog, SIGNAL(Max_VOL_Change(int)), "max");
        QSignalSpy maxSpy(&dialog, SIGNAL(Max_VOL_Change(int)));

        QStringList expected;
        // For each step v, the power-on volume becomes min(v, 60). For example, at v = 55 it
        // becomes 55, and it follows the maximum all the way down to 40.
        for (int v = 79; v >= 40; --v) {
            dialog.sliderAt(0)->setValue(v);
            expected << PageKit::setValuePayload(ModuleId::System, 2, v);
            const int powerOn = qMin(v, 60);
            QCOMPARE(dialog.sliderAt(3)->value(), powerOn);
            QCOMPARE(dialog.lineEditAt(3)->text(), QString::number(powerOn));
            QCOMPARE(AllData::MusicPowerOnVolume, powerOn);
            QCOMPARE(dialog.lineEditAt(0)->text(), QString::number(v));
        }
        QCOMPARE(payloads(writes), expected);
        // 40 steps give 80 entries. Every pair must be one write followed by one max signal, so
        // the write is sent before the signal.
        QCOMPARE(order.entries().size(), 80);
        for (int i = 0; i < 80; i += 2)
            QCOMPARE(order.entries().mid(i, 2), (QStringList{"write", "max"}));
        for (const QList<QVariant> &args : maxSpy)
            QCOMPARE(args.at(0).toInt(), 0);
        QCOMPARE(AllData::MusicMaxVolume, 40);
    }

    void powerOnDraggedPastMaximumSnapsBack()
    {
        SystemControl dialog;
        store({80, 50, 70, 60, 45, 40});
        dialog.InitShowData();
        WidgetKit::WriteRecorder writes(&dialog);

        // The maximum is 50, so every value from 50 up is held at 50 and sent again as 0x32. Only
        // 46 (0x2E) gets through unchanged.
        for (int v : {46, 50, 51, 60, 80})
            dialog.sliderAt(4)->setValue(v);
        QCOMPARE(payloads(writes), (QStringList{"08 03 2E 39", "08 03 32 3D", "08 03 32 3D", "08 03 32 3D",
                                                "08 03 32 3D"}));
        QCOMPARE(dialog.sliderAt(4)->value(), 50);
        QCOMPARE(dialog.lineEditAt(4)->text(), QStringLiteral("50"));
        QCOMPARE(AllData::MicPowerOnVolume, 50);
    }

    // Typed values: accepted in order (equal included), refused silently otherwise; the
    // value in force typed again sends nothing; an entry outside 0..80, which the
    // validator keeps out, gives way to the stored value.
    void typedValue_data()
    {
        // Each row types one text into one edit, then lists the payloads, the emitted rows, the
        // text the edit shows afterwards, and the store value afterwards.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QList<int>>("maxChanges");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");

        // Start: maximum 80, 50, 60 and power-on 60, 30, 40.
        QTest::newRow("effect maximum 30 under power-on 40") << 2 << "30" << QStringList{} << QList<int>{} << "60" << 60;
        // Effect maximum 40 is equal to its power-on 40, so it is accepted. 0x28 is 40, and the
        // check byte is 08+06+28 = 36.
        QTest::newRow("effect maximum 40 equals power-on") << 2 << "40" << QStringList{"08 06 28 36"} << QList<int>{2}
                                                           << "40" << 40;
        QTest::newRow("music maximum unchanged sends nothing") << 0 << "80" << QStringList{} << QList<int>{} << "80" << 80;
        // Microphone maximum 0 is below its power-on 30, so it is refused without a message, and
        // the edit goes back to the stored 50.
        QTest::newRow("microphone maximum 0 under power-on") << 1 << "0" << QStringList{} << QList<int>{} << "50" << 50;
        QTest::newRow("music power-on 81 is kept out by the validator") << 3 << "81" << QStringList{} << QList<int>{} << "60" << 60;
        QTest::newRow("music power-on 80 equals maximum") << 3 << "80" << QStringList{"08 01 50 59"} << QList<int>{}
                                                          << "80" << 80;
        // Effect power-on 61 is above the effect maximum 60, so it is refused, and the edit goes
        // back to the stored 40.
        QTest::newRow("effect power-on 61 above maximum 60") << 5 << "61" << QStringList{} << QList<int>{} << "40" << 40;
        QTest::newRow("effect power-on 60 equals maximum") << 5 << "60" << QStringList{"08 05 3C 49"} << QList<int>{}
                                                           << "60" << 60;
        QTest::newRow("microphone power-on 0") << 4 << "0" << QStringList{"08 03 00 0B"} << QList<int>{} << "0" << 0;
        // Empty text is neither accepted nor sent; the edit shows the stored value again.
        QTest::newRow("empty text") << 1 << "" << QStringList{} << QList<int>{} << "50" << 50;
    }
    void typedValue()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QStringList, sent);
        QFETCH(QList<int>, maxChanges);
        QFETCH(QString, shown);
        QFETCH(int, stored);

        SystemControl dialog;
        store({80, 50, 60, 60, 30, 40});
        dialog.InitShowData();
        // The dialog is shown and active so that typed keys, including Return, reach the edit
        // through normal focus handling.
        QVERIFY(WidgetKit::showActive(&dialog));
        WidgetKit::WriteRecorder writes(&dialog);
        QSignalSpy maxSpy(&dialog, SIGNAL(Max_VOL_Change(int)));
        const QList<int> before = sliders(dialog);
        // Return in an edit must not reach the reset button (which would ask to reset):
        // the watcher fails the test on any dialog.
        ModalWatcher modal;
        // typeInto enters the text and confirms it. The short wait lets any queued prompt open, so
        // the count of zero below means no prompt opened.
        WidgetKit::typeInto(dialog.lineEditAt(row), text);
        QTest::qWait(30);
        QCOMPARE(modal.count(), 0);

        QCOMPARE(payloads(writes), sent);
        QList<int> changes;
        for (const QList<QVariant> &args : maxSpy)
            changes << args.at(0).toInt();
        QCOMPARE(changes, maxChanges);
        QCOMPARE(dialog.lineEditAt(row)->text(), shown);
        QCOMPARE(*kStore[row], stored);
        QList<int> expectedSliders = before;
        // Only the typed row's slider may change: it moves to the stored value, capped at 80. The
        // other five stay where InitShowData put them.
        expectedSliders[row] = qMin(stored, 80);
        QCOMPARE(sliders(dialog), expectedSliders);

        // Whatever happened, the sliders still store, show and send.
        writes.clear();
        // Chooses 71 when the slider is already at 70, so setValue always changes the value and
        // the slider sends exactly one write.
        dialog.sliderAt(2)->setValue(dialog.sliderAt(2)->value() == 70 ? 71 : 70);
        QCOMPARE(writes.count(), 1);
        QCOMPARE(dialog.lineEditAt(2)->text(), QString::number(AllData::EffectMaxVolume));
    }

    // A re-show shows the stored values as they are and sends nothing, whatever the
    // dialog showed before.
    void reShow_data()
    {
        // Each row shows the before values, then the new stored values, and lists the slider
        // positions expected after the second InitShowData.
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QList<int>>("sliders");

        // The new maximums are lower than the power-on volumes shown before. A re-show must not
        // clamp the power-on volumes the way a slider move does.
        QTest::newRow("lower maximum keeps the new power-on volume")
            << QList<int>{80, 80, 80, 60, 60, 60} << QList<int>{50, 40, 30, 20, 10, 0}
            << QList<int>{50, 40, 30, 20, 10, 0};
        QTest::newRow("power-on above the maximum shown before")
            << QList<int>{20, 20, 20, 10, 10, 10} << QList<int>{80, 70, 60, 50, 40, 30}
            << QList<int>{80, 70, 60, 50, 40, 30};
        QTest::newRow("same values") << QList<int>{80, 80, 80, 60, 60, 60} << QList<int>{80, 80, 80, 60, 60, 60}
                                     << QList<int>{80, 80, 80, 60, 60, 60};
        // Device bytes above 80 stay in the store and in the edits (255, 81, 200, 90). Only the
        // sliders stop at their maximum of 80.
        QTest::newRow("device bytes above 80") << QList<int>{0, 0, 0, 0, 0, 0} << QList<int>{255, 81, 80, 200, 90, 0}
                                               << QList<int>{80, 80, 80, 80, 80, 0};
    }
    void reShow()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, stored);
        QFETCH(QList<int>, sliders);

        SystemControl dialog;
        store(before);
        dialog.InitShowData();
        // The recorder and the spy are attached after the first show, so they see only the
        // re-show.
        WidgetKit::WriteRecorder writes(&dialog);
        QSignalSpy maxSpy(&dialog, SIGNAL(Max_VOL_Change(int)));

        store(stored);
        dialog.InitShowData();

        QCOMPARE(writes.count(), 0);
        QCOMPARE(maxSpy.count(), 0);
        // The store is unchanged by the re-show, even where its values break the rule that a
        // power-on volume may not exceed its maximum.
        QCOMPARE(::stored(), stored);
        QCOMPARE(::sliders(dialog), sliders);
        QStringList texts;
        for (int v : stored)
            texts << QString::number(v);
        QCOMPARE(edits(dialog), texts);
    }

    void reShowSwitches_data()
    {
        // Mute is on for any nonzero value. Lock is on for any value except 255: 254 and 0 both
        // show it checked.
        QTest::addColumn<int>("mute");
        QTest::addColumn<int>("lock");
        QTest::addColumn<bool>("muteOn");
        QTest::addColumn<bool>("lockOn");
        QTest::newRow("mute 0, lock 255") << 0 << 255 << false << false;
        QTest::newRow("mute 1, lock 254") << 1 << 254 << true << true;
        QTest::newRow("mute 255, lock 0") << 255 << 0 << true << true;
    }
    void reShowSwitches()
    {
        QFETCH(int, mute);
        QFETCH(int, lock);
        QFETCH(bool, muteOn);
        QFETCH(bool, lockOn);

        SystemControl dialog;
        WidgetKit::WriteRecorder writes(&dialog);
        AllData::Mute = mute;
        AllData::PanelLock = lock;
        // The store values are set before InitShowData, and the switches take their checked state
        // from them here.
        dialog.InitShowData();
        auto *muteSwitch = dialog.findChild<SwitchButton *>("widget_mute");
        auto *lockSwitch = dialog.findChild<SwitchButton *>("widget_lock");
        QCOMPARE(muteSwitch->isChecked(), muteOn);
        QCOMPARE(lockSwitch->isChecked(), lockOn);
        // Showing does not rewrite what the device reported.
        QCOMPARE(AllData::Mute, mute);
        QCOMPARE(AllData::PanelLock, lock);
        QCOMPARE(writes.count(), 0);
    }

    void switchClicks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QList<int>>("stored");
        // Starting from mute 0, two clicks store and send FF then 00. Starting from lock 255, two
        // clicks send 00 then FF. Check bytes: 08+0C+FF = 0x113, low byte 13.
        QTest::newRow("mute") << "widget_mute" << QStringList{"08 0C FF 13", "08 0C 00 14"} << QList<int>{255, 0};
        QTest::newRow("lock") << "widget_lock" << QStringList{"08 0D 00 15", "08 0D FF 14"} << QList<int>{0, 255};
    }
    void switchClicks()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, sent);
        QFETCH(QList<int>, stored);

        SystemControl dialog;
        AllData::Mute = 0;
        AllData::PanelLock = 255;
        dialog.InitShowData();
        QVERIFY(WidgetKit::showActive(&dialog));
        WidgetKit::WriteRecorder writes(&dialog);
        auto *button = dialog.findChild<SwitchButton *>(name);
        // Points at the store value that belongs to the clicked switch, so the loop can read it
        // after each click.
        int *value = name == "widget_mute" ? &AllData::Mute : &AllData::PanelLock;

        QList<int> seen;
        for (int i = 0; i < 2; ++i) {
            // The click lands at the centre of the switch. Each click is followed by a read of the
            // store value, so seen holds the value after each of the two clicks.
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
            seen << *value;
        }
        QCOMPARE(payloads(writes), sent);
        QCOMPARE(seen, stored);
        // Both writes carry the signature 35 82 08 plus the switch's item byte: 0x0C for mute,
        // 0x0D for lock.
        QCOMPARE(writes.signatures(), QVector<QString>(2, hex(bytes("35 82 08") + char(name == "widget_mute" ? 0x0C : 0x0D))).toList());
    }

    // The reset is sent only after the confirmation's OK.
    void factoryReset_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("sent");
        // The reset frame is compared whole: header, length byte 03, then 08 FF and check byte 07,
        // the low byte of 08+FF = 0x107.
        QTest::newRow("OK") << "ok" << QStringList{"A5 6B 37 32 30 34 03 08 FF 07"};
        QTest::newRow("Cancel") << "cancel" << QStringList{};
        QTest::newRow("closed") << "close" << QStringList{};
    }
    void factoryReset()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, sent);
        SystemControl dialog;
        dialog.InitShowData();
        WidgetKit::WriteRecorder writes(&dialog);
        ModalWatcher modal;
        // The watcher's answer is set before the click, because the confirmation is modal and
        // opens during the click.
        if (answer == "ok")
            modal.pressOk();
        else if (answer == "cancel")
            modal.pressCancel();
        else
            modal.close();

        QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_reset"), Qt::LeftButton);

        // There is exactly one prompt, whatever the answer. Cancel and close both send nothing.
        QCOMPARE(modal.count(), 1);
        QCOMPARE(modal.last().type, QStringLiteral("PromptDialog"));
        QCOMPARE(modal.last().title, QStringLiteral("恢复出厂设置！"));
        QCOMPARE(modal.last().text, QStringLiteral("是否恢复出厂设置？"));
        QCOMPARE(modal.last().visibleButtons, (QStringList{"确定", "取消"}));
        QCOMPARE(writes.frames(), sent);
        QCOMPARE(writes.signatures(), sent.isEmpty() ? QStringList() : QStringList{"35 82 08 FF"});
    }

    void texts()
    {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/language/en.qm")));
        // The translator is installed only around UpdateLanguage. The texts it set must stay after
        // it is removed.
        QCoreApplication::installTranslator(&english);
        SystemControl dialog;
        dialog.UpdateLanguage();
        QCoreApplication::removeTranslator(&english);

        // Each pair is a label's object name and its English text.
        const QList<QPair<const char *, const char *>> labels = {
            {"label_8", "Mus Max Vol:"}, {"label_7", "Mic Max Vol:"}, {"label_6", "Eff Max Vol:"},
            {"label_5", "Mus Min Vol:"}, {"label_4", "Mic Min Vol:"}, {"label", "Eff Min Vol:"},
            {"label_2", "Volume Set"},   {"label_3", "Mute:"},        {"label_13", "Lock:"}};
        for (const auto &l : labels)
            QCOMPARE(dialog.findChild<QLabel *>(l.first)->text(), QString(l.second));
        QCOMPARE(dialog.findChild<QPushButton *>("pushButton_reset")->text(), QStringLiteral("Restore Factory Setting"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("System Set"));
        // The form's own text of the mute label has two leading blanks; the re-set one has none.
        SystemControl untranslated;
        QCOMPARE(untranslated.findChild<QLabel *>("label_3")->text(), QStringLiteral("  静音："));
        untranslated.UpdateLanguage();
        // UpdateLanguage replaces the form's mute label text, which has two leading blanks, with
        // its own text, which has none.
        QCOMPARE(untranslated.findChild<QLabel *>("label_3")->text(), QStringLiteral("静音："));
    }

    void fonts()
    {
        SystemControl dialog;
        const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
        // Font sizes are pixel sizes worked out from point sizes at the screen's logical DPI. At
        // 96 DPI, 10 pt gives 96*10/72 = 13 px, 9 pt gives 12 px and 12 pt gives 16 px.
        const int a = int(dpi * 10 / 72), c = int(dpi * 9 / 72), h = int(dpi * 12 / 72);
        for (const char *name : {"label_8", "label_7", "label_6", "label_5", "label_4", "label", "label_3", "label_13"}) {
            const QFont font = dialog.findChild<QLabel *>(name)->font();
            // The eight row and switch labels share family, size and normal weight. The heading
            // label_2 is checked only for its larger size.
            QCOMPARE(font.family(), QStringLiteral("Microsoft YaHei"));
            QCOMPARE(font.pixelSize(), a);
            QCOMPARE(font.weight(), int(QFont::Normal));
        }
        QCOMPARE(dialog.findChild<QLabel *>("label_2")->font().pixelSize(), h);
        for (int row = 0; row < 6; ++row)
            QCOMPARE(dialog.lineEditAt(row)->font().pixelSize(), c);
        for (const char *name : {"widget_mute", "widget_lock"}) {
            const QFont font = dialog.findChild<SwitchButton *>(name)->font();
            QCOMPARE(font.pixelSize(), a);
            QCOMPARE(font.weight(), int(QFont::Bold));
        }
        // The reset button's size is checked in points, not pixels, unlike the labels, edits and
        // switches.
        QCOMPARE(dialog.findChild<QPushButton *>("pushButton_reset")->font().pointSize(), 10);
    }

    // Every text fits its widget in both languages. With SONVERA_SHOT_DIR set the
    // dialog is also saved as systemcontrol-<language>.png there, for a look.
    void textsFit_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Chinese") << "ch";
    }
    void textsFit()
    {
        QFETCH(QString, language);
        // The catalogue is released right after UpdateLanguage, so the texts being checked are the
        // ones already set, not ones looked up at paint time.
        auto catalogue = std::make_unique<PageKit::Catalogue>(language);
        QVERIFY(catalogue->isLoaded());
        SystemControl dialog;
        dialog.UpdateLanguage();
        catalogue.reset();
        store({80, 50, 60, 60, 30, 40});
        // Mute 255 puts the mute switch on. Lock 255 keeps the lock switch off.
        AllData::Mute = 255;
        AllData::PanelLock = 255;
        dialog.InitShowData();
        QVERIFY(WidgetKit::showActive(&dialog));
        // At the DPI the test runs under, the dialog must still be the form's fixed 556 x 290.
        QCOMPARE(dialog.size(), QSize(556, 290));
        const QByteArray dir = qgetenv("SONVERA_SHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(dialog.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/systemcontrol-%1.png").arg(language)));

        for (QLabel *label : dialog.findChildren<QLabel *>()) {
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(needed <= label->contentsRect().width(),
                     qPrintable(QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(label->objectName(), label->text())
                                    .arg(needed).arg(label->contentsRect().width())));
            QVERIFY2(label->fontMetrics().height() <= label->contentsRect().height(), qPrintable(label->objectName()));
        }
        auto *reset = dialog.findChild<QPushButton *>("pushButton_reset");
        // The style sheet gives the button a 1 px border and no padding.
        QVERIFY(reset->fontMetrics().horizontalAdvance(reset->text()) <= reset->width() - 2);
        for (int row = 0; row < 6; ++row) {
            // The sliders must be at least 60 px wide. The edits must be wide enough for "80" plus
            // 6 px of frame.
            QVERIFY(dialog.sliderAt(row)->width() >= 60);
            QVERIFY(dialog.lineEditAt(row)->width() >= dialog.lineEditAt(row)->fontMetrics().horizontalAdvance("80") + 6);
        }
    }

    // At every logical DPI, in a child process each, in both languages: where the fonts,
    // which follow the DPI, need more room than the form's fixed 556 x 290 give, the
    // dialog takes it, and at 96 DPI it keeps that size. Every label and the reset button
    // show their whole text, every edit its largest value, every slider's handle travels
    // one pixel per value and four handle lengths, and each switch's text stands whole
    // beside its knob. Placed before it shows (the control panel centres it on the main
    // window), the dialog grows about that centre; hidden, it has measured nothing.
    void roomAtEveryDpi_data()
    {
        QTest::addColumn<QString>("dpi");
        // These DPIs are 96 and then steps of 24 up to twice 96. Each step makes the fonts larger,
        // so the dialog may need to grow.
        for (const char *dpi : {"96", "120", "144", "168", "192"})
            QTest::newRow(dpi) << dpi;
    }
    void roomAtEveryDpi()
    {
        QFETCH(QString, dpi);
        // Outside the child, the test hands this data row to a child process with QT_FONT_DPI set
        // and returns. The checks below run only in the child.
        if (!ChildRun::inChild()) {
            ChildRun::run({{"QT_FONT_DPI", dpi}});
            return;
        }
        for (const QString language : {"en", "ch"}) {
            auto catalogue = std::make_unique<PageKit::Catalogue>(language);
            QVERIFY(catalogue->isLoaded());
            SystemControl dialog;
            dialog.UpdateLanguage();
            catalogue.reset();
            AllData::Mute = 255;      // the mute switch on
            AllData::PanelLock = 255; // the lock switch off
            dialog.InitShowData();
            // Hidden, it has not measured (nor been polished) yet: that waits for its show.
            QVERIFY(!dialog.testAttribute(Qt::WA_WState_Polished));
            // Places the dialog so its centre sits at (400, 300). At 556 x 290 the rect centre is
            // (277, 144), so pos becomes (123, 156).
            dialog.move(QPoint(400, 300) - dialog.rect().center());
            const QPoint placed = dialog.pos();
            const QSize before = dialog.size();
            // The size is read before and after the first show, because the dialog measures its
            // contents and grows only when it is shown.
            QVERIFY(WidgetKit::showActive(&dialog));
            if (dpi == "96")
                QCOMPARE(dialog.size(), QSize(556, 290));
            const QSize grown = dialog.size() - before;
            // The dialog grows about its centre. For example, growing by 40 x 20 moves it 20 px
            // left and 10 px up.
            QCOMPARE(dialog.pos(), placed - QPoint(grown.width() / 2, grown.height() / 2));
            // Once grown, the size is fixed again: minimum and maximum must still be equal.
            QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
            // crampedControls changes the switches as it checks them, so it has to be the last
            // check on this dialog.
            const QString cramped = crampedControls(dialog);
            QVERIFY2(cramped.isEmpty(), qPrintable(language + ": " + cramped));
        }
    }

    // The rows share the dialog's height by their stretch (heading and six rows alike,
    // half a row between the maximum and the power-on rows) instead of the heading
    // taking what the fixed-height edits leave; the reset button's text has room
    // around it.
    void rowsShareTheHeight_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Chinese") << "ch";
    }
    void rowsShareTheHeight()
    {
        QFETCH(QString, language);
        auto catalogue = std::make_unique<PageKit::Catalogue>(language);
        QVERIFY(catalogue->isLoaded());
        SystemControl dialog;
        dialog.UpdateLanguage();
        catalogue.reset();
        QVERIFY(WidgetKit::showActive(&dialog));

        // Centres are mapped into dialog coordinates, so widgets inside nested layouts can be
        // compared with each other.
        auto centreY = [&](QWidget *w) { return w->mapTo(&dialog, w->rect().center()).y(); };
        QVector<int> rows;
        for (int row = 0; row < 6; ++row)
            rows << centreY(dialog.sliderAt(row));
        // Measures the distance between rows 0 and 1. Rows 1 to 2, 3 to 4 and 4 to 5 must use the
        // same distance, and it must be at least 30 px.
        const int pitch = rows[1] - rows[0];
        QVERIFY2(pitch >= 30, qPrintable(QString::number(pitch)));
        QCOMPARE(rows[2] - rows[1], pitch);
        QCOMPARE(rows[4] - rows[3], pitch);
        QCOMPARE(rows[5] - rows[4], pitch);
        // The gap between the last maximum row and the first power-on row must be more than one
        // row's distance and at most two.
        const int gap = rows[3] - rows[2];
        QVERIFY2(gap > pitch && gap <= pitch * 2, qPrintable(QStringLiteral("gap %1, pitch %2").arg(gap).arg(pitch)));
        auto *heading = dialog.findChild<QLabel *>("label_2");
        // The heading's centre must be no more than one and a half row distances above the first
        // row.
        const int headingToFirst = rows[0] - centreY(heading);
        QVERIFY2(headingToFirst <= pitch * 3 / 2, qPrintable(QStringLiteral("%1, pitch %2").arg(headingToFirst).arg(pitch)));
        // Each edit stands on its row's line.
        for (int row = 0; row < 6; ++row)
            QVERIFY(qAbs(centreY(dialog.lineEditAt(row)) - rows[row]) <= 1);

        auto *reset = dialog.findChild<QPushButton *>("pushButton_reset");
        // The button's width minus its text width must leave at least 16 px, about 8 on each side.
        const int room = reset->width() - reset->fontMetrics().horizontalAdvance(reset->text());
        QVERIFY2(room >= 16, qPrintable(QString::number(room)));
    }

    // What the device receives when the dialog talks to it through the program's link.
    void deviceReceives_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("kind");
        // Each row names an action, the exact frame the device must receive, and the kind of
        // request it is filed under.
        const int set = FakeDevice::SetValue;
        QTest::newRow("music maximum 50") << "slider 0 50" << bytes("A5 6B 37 32 30 34 04 08 02 32 3C") << set;
        // Microphone power-on 60 is above its maximum 50, so the device receives 50 (0x32), not
        // 60.
        QTest::newRow("microphone power-on past 50")
            << "slider 4 60" << bytes("A5 6B 37 32 30 34 04 08 03 32 3D") << set;
        QTest::newRow("effect maximum typed 40") << "edit 2 40" << bytes("A5 6B 37 32 30 34 04 08 06 28 36") << set;
        QTest::newRow("mute on") << "click widget_mute" << bytes("A5 6B 37 32 30 34 04 08 0C FF 13") << set;
        QTest::newRow("lock on") << "click widget_lock" << bytes("A5 6B 37 32 30 34 04 08 0D 00 15") << set;
        QTest::newRow("confirmed factory reset") << "click pushButton_reset" << bytes("A5 6B 37 32 30 34 03 08 FF 07")
                                                 << int(FakeDevice::FactoryReset);
    }
    void deviceReceives()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, frame);
        QFETCH(int, kind);

        // A fake device on TCP with the program's link open to it, so frames pass through the real
        // communication thread instead of the write recorder.
        FakeDevice device(FakeDevice::Tcp);
        LinkKit::Recorder recorder;
        QVERIFY(LinkKit::open(device, recorder));
        SystemControl dialog;
        store({80, 50, 60, 60, 30, 40});
        AllData::Mute = 0;
        AllData::PanelLock = 255;
        dialog.InitShowData();
        QVERIFY(WidgetKit::showActive(&dialog));

        ModalWatcher modal;
        // The reset needs its confirmation answered with OK before the click. For every other
        // action, the watcher stays as it is.
        if (action == "click pushButton_reset")
            modal.pressOk();
        // Actions are "slider <row> <value>", "edit <row> <text>" or "click <object name>".
        const QStringList words = action.split(' ');
        if (words[0] == "slider")
            dialog.sliderAt(words[1].toInt())->setValue(words[2].toInt());
        else if (words[0] == "edit")
            WidgetKit::typeInto(dialog.lineEditAt(words[1].toInt()), words[2]);
        else
            QTest::mouseClick(dialog.findChild<QWidget *>(words[1]), Qt::LeftButton);

        const auto request = FakeDevice::Request(kind);
        // Waits up to 2000 ms for the first frame of the expected kind, then 200 ms more so that
        // any repeated or extra frames arrive too.
        QVERIFY(LinkKit::waitUntil([&] { return !device.frames(request).isEmpty(); }, 2000));
        QTest::qWait(200);
        // Repeats of the same frame are allowed. distinct must leave exactly the one expected
        // frame, so any other frame of this kind fails.
        QCOMPARE(LinkKit::distinct(device.frameBytes(request)), QVector<QByteArray>{frame});
        // Nothing else went out.
        QCOMPARE(device.frames().size() - device.frames(FakeDevice::Probe).size(), device.frames(request).size());
        // Closes the link before the device and recorder go out of scope at the end of this test
        // row.
        LinkKit::close();
    }
};

// Builds main() for this test class with the project's shared test setup.
SONVERA_TEST_MAIN(SystemControlTest)
#include "tst_systemcontrol.moc"
