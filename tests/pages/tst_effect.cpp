#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "pages/effect.h"
#include "pages/effecttexts.h"
#include "pages/mode_effect1.h"
#include "pages/mode_effect2.h"
#include "support/fakedevice/fakedevice.h"
#include "support/hex.h"
#include "support/linkkit.h"
#include "support/metaobjects.h"
#include "support/pagekit.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/hslider.h"
#include "widgets/mylineedit.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>

#include <memory>

// The effect page: its four filter pairs with their two-byte requests, the typed
// low-pass frequencies, the effect-mode buttons with the sub-page they show, and the
// re-show that an effect-mode answer ends in.
namespace {

struct Fixture
{
    std::unique_ptr<Effect> page{new Effect(nullptr)};

    mode_effect1 *echoEcho() const { return page->findChild<mode_effect1 *>(); }
    mode_effect2 *echoRev() const { return page->findChild<mode_effect2 *>(); }
    QStackedLayout *stack() const
    {
        return qobject_cast<QStackedLayout *>(page->findChild<QWidget *>("widget")->layout());
    }
    QPushButton *button(const char *name) const { return page->findChild<QPushButton *>(name); }
    QString label(const char *name) const { return page->findChild<QLabel *>(name)->text(); }
};

const int kItems[4] = {0x02, 0x03, 0x04, 0x05};

int stored(int index)
{
    const int values[4] = {AllData::ReverbHpfCode, AllData::ReverbLpfPos, AllData::EchoHpfCode, AllData::EchoLpfPos};
    return values[index];
}

// Finishes the entry in an edit as the mapper sees it, without the keyboard.
void finishEntry(MyLineEdit *edit, const QString &text)
{
    edit->setText(text);
    QMetaObject::invokeMethod(edit, "editingFinished");
}

} // namespace

class EffectTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        PageKit::resetStore();
        AllData::Busy = false;
    }
    void cleanup()
    {
        // A failed device test must not leave the link open for the next test.
        if (LinkKit::link()->connected)
            LinkKit::close();
    }

    void metaObject()
    {
        QCOMPARE(TestSupport::ownMethods(&Effect::staticMetaObject),
                 (QStringList{"CommunicationWrite(QByteArray,QByteArray)", "button_mode_slot(int)", "Edit_slot(int)",
                              "Slider_slot(int)"}));
    }

    void startState()
    {
        Fixture f;
        QCOMPARE(f.stack()->count(), 2);
        QCOMPARE(f.stack()->widget(0), static_cast<QWidget *>(f.echoEcho()));
        QCOMPARE(f.stack()->widget(1), static_cast<QWidget *>(f.echoRev()));
        QCOMPARE(f.stack()->currentWidget(), static_cast<QWidget *>(f.echoEcho()));
        const int max[4] = {472, 1400, 472, 1400};
        const char *text[4] = {"20Hz", "4KHz", "20Hz", "4KHz"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(f.page->sliderAt(i)->maximum(), max[i]);
            QCOMPARE(f.page->lineEditAt(i)->text(), QString(text[i]));
        }
        QVERIFY(!f.page->sliderAt(4) && !f.page->sliderAt(-1));
        QVERIFY(!f.page->lineEditAt(4) && !f.page->lineEditAt(-1));
        QVERIFY(f.page->lineEditAt(0)->validator() && !f.page->lineEditAt(1)->validator());
    }

    // A slider move: the edit's text and one two-byte request.
    void sliders_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("payload");
        QTest::newRow("reverb HP 471") << 0 << 471 << "998Hz" << "04 02 01 D7 DE";
        QTest::newRow("reverb HP 472") << 0 << 472 << "1001Hz" << PageKit::setValue16Payload(4, 2, 472);
        QTest::newRow("reverb LP 150") << 1 << 150 << "5.5KHz" << "04 03 00 96 9D";
        QTest::newRow("echo HP 131") << 2 << 131 << "152Hz" << PageKit::setValue16Payload(4, 4, 131);
        QTest::newRow("echo LP 9") << 3 << 9 << "4.09KHz" << PageKit::setValue16Payload(4, 5, 9);
        QTest::newRow("echo LP 1400") << 3 << 1400 << "18KHz" << PageKit::setValue16Payload(4, 5, 1400);
    }
    void sliders()
    {
        QFETCH(int, index);
        QFETCH(int, value);
        QFETCH(QString, text);
        QFETCH(QString, payload);
        Fixture f;
        PageKit::PageSpy spy(f.page.get());
        f.page->sliderAt(index)->setValue(value);
        QCOMPARE(f.page->lineEditAt(index)->text(), text);
        QCOMPARE(stored(index), value);
        QCOMPARE(spy.payloads(), QStringList{payload});
    }

    // Typed high-pass frequencies, with the keyboard: one request per Return, the
    // slider's echo sends none; texts the validator refuses finish nothing and give way to the stored frequency.
    void highPassEntries_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("code"); // -1: the entry does not finish
        QTest::addColumn<QString>("text");
        QTest::newRow("20") << 0 << "20" << 0 << "20Hz";
        QTest::newRow("333") << 0 << "333" << 221 << "332Hz";
        QTest::newRow("1000") << 0 << "1000" << 471 << "998Hz";
        QTest::newRow("1001") << 0 << "1001" << 472 << "1001Hz";
        QTest::newRow("echo 150") << 2 << "150" << 130 << "150Hz";
        QTest::newRow("echo 501") << 2 << "501" << 305 << "500Hz";
        // Refused: the stored frequency (code 7) shows again.
        QTest::newRow("19") << 0 << "19" << -1 << "27Hz";
        QTest::newRow("1002") << 2 << "1002" << -1 << "27Hz";
    }
    void highPassEntries()
    {
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(int, code);
        QFETCH(QString, text);
        Fixture f;
        QVERIFY(PageKit::showPage(f.page.get()));
        f.page->sliderAt(index)->setValue(7);
        PageKit::PageSpy spy(f.page.get());
        WidgetKit::typeInto(f.page->lineEditAt(index), typed);
        QCOMPARE(f.page->lineEditAt(index)->text(), text);
        if (code < 0) {
            QCOMPARE(spy.count(), 0);
            QCOMPARE(stored(index), 7);
            return;
        }
        QCOMPARE(stored(index), code);
        QCOMPARE(f.page->sliderAt(index)->value(), code);
        QCOMPARE(spy.payloads(), QStringList{PageKit::setValue16Payload(4, kItems[index], code)});
    }

    // The page's own high-pass texts carry the unit, which the validator refuses:
    // Return or leaving the edit sends nothing.
    void highPassOwnTextFinishesNothing()
    {
        Fixture f;
        QVERIFY(PageKit::showPage(f.page.get()));
        f.page->sliderAt(2)->setValue(100);
        PageKit::PageSpy spy(f.page.get());
        f.page->lineEditAt(2)->setFocus();
        QTest::keyClick(f.page->lineEditAt(2), Qt::Key_Return);
        f.page->sliderAt(0)->setFocus();
        QCOMPARE(f.page->lineEditAt(2)->text(), QStringLiteral("120Hz"));
        QCOMPARE(spy.count(), 0);
    }

    // Typed low-pass frequencies in kHz: finite values are kept within 4..18 kHz and
    // truncated to the step; other texts show the stored value again and send nothing.
    void lowPassEntries_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position"); // -1: rejected
        QTest::addColumn<QString>("text");
        QTest::newRow("4") << 1 << "4" << 0 << "4KHz";
        QTest::newRow("18KHz") << 1 << "18KHz" << 1400 << "18KHz";
        QTest::newRow("12.5") << 3 << "12.5" << 850 << "12.5KHz";
        QTest::newRow("12.5KHz") << 3 << "12.5KHz" << 850 << "12.5KHz";
        QTest::newRow("4.09") << 1 << "4.09" << 9 << "4.09KHz";
        QTest::newRow("4.3") << 1 << "4.3" << 30 << "4.3KHz";
        QTest::newRow("between steps") << 1 << "4.305" << 30 << "4.3KHz";
        QTest::newRow("just below a step") << 3 << "4.2999" << 29 << "4.29KHz";
        QTest::newRow("3 clamps") << 1 << "3" << 0 << "4KHz";
        QTest::newRow("-5 clamps") << 1 << "-5" << 0 << "4KHz";
        QTest::newRow("19 clamps") << 3 << "19" << 1400 << "18KHz";
        QTest::newRow("1e30 clamps") << 3 << "1e30" << 1400 << "18KHz";
        QTest::newRow("abc") << 1 << "abc" << -1 << "";
        QTest::newRow("nan") << 1 << "nan" << -1 << "";
        QTest::newRow("inf") << 3 << "inf" << -1 << "";
        QTest::newRow("-inf KHz") << 3 << "-infKHz" << -1 << "";
        QTest::newRow("12khz") << 1 << "12khz" << -1 << "";
        QTest::newRow("empty") << 3 << "" << -1 << "";
    }
    void lowPassEntries()
    {
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(int, position);
        QFETCH(QString, text);
        Fixture f;
        QVERIFY(PageKit::showPage(f.page.get()));
        f.page->sliderAt(index)->setValue(77);
        PageKit::PageSpy spy(f.page.get());
        WidgetKit::typeInto(f.page->lineEditAt(index), typed);
        if (position < 0) {
            QCOMPARE(f.page->lineEditAt(index)->text(), QStringLiteral("4.77KHz"));
            QCOMPARE(stored(index), 77);
            QCOMPARE(f.page->sliderAt(index)->value(), 77);
            QCOMPARE(spy.count(), 0);
            return;
        }
        QCOMPARE(f.page->lineEditAt(index)->text(), text);
        QCOMPARE(stored(index), position);
        QCOMPARE(f.page->sliderAt(index)->value(), position);
        QCOMPARE(spy.payloads(), QStringList{PageKit::setValue16Payload(4, kItems[index], position)});
    }

    // Every text the page shows for a low-pass position reads back to that position.
    void lowPassRoundTrip()
    {
        Fixture f;
        PageKit::PageSpy spy(f.page.get());
        MyLineEdit *edit = f.page->lineEditAt(3);
        // From the top, so that every entry changes the position.
        f.page->sliderAt(3)->setValue(EffectTexts::MaxLowPass);
        QStringList wrong;
        for (int p = 0; p <= EffectTexts::MaxLowPass; ++p) {
            spy.clear();
            finishEntry(edit, EffectTexts::lowPassText(p));
            const QStringList expected{PageKit::setValue16Payload(4, 0x05, p)};
            if (AllData::EchoLpfPos != p || f.page->sliderAt(3)->value() != p || spy.payloads() != expected
                || edit->text() != EffectTexts::lowPassText(p))
                wrong << QStringLiteral("%1 (%2 -> %3)").arg(p).arg(EffectTexts::lowPassText(p)).arg(AllData::EchoLpfPos);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
    }

    // Leaving a low-pass edit that a slider move rewrote sends nothing: the slider sent
    // that position already.
    void lowPassFocusOutKeepsPosition()
    {
        Fixture f;
        QVERIFY(PageKit::showPage(f.page.get()));
        f.page->sliderAt(1)->setValue(9);
        PageKit::PageSpy spy(f.page.get());
        f.page->lineEditAt(1)->setFocus();
        f.page->sliderAt(0)->setFocus();
        QCOMPARE(AllData::ReverbLpfPos, 9);
        QCOMPARE(f.page->lineEditAt(1)->text(), QStringLiteral("4.09KHz"));
        // The edit has no validator: leaving it after setText finishes the entry, which
        // shows the position in force.
        QCOMPARE(spy.payloads(), QStringList());
    }

    void editSlotOutsideIndices()
    {
        Fixture f;
        PageKit::PageSpy spy(f.page.get());
        for (int num : {-1, 4})
            QVERIFY(QMetaObject::invokeMethod(f.page.get(), "Edit_slot", Q_ARG(int, num)));
        for (int num : {-1, 4})
            QVERIFY(QMetaObject::invokeMethod(f.page.get(), "Slider_slot", Q_ARG(int, num)));
        QCOMPARE(spy.count(), 0);
        // The guard of the typed entry is clear again: a slider move still sends.
        f.page->sliderAt(0)->setValue(3);
        QCOMPARE(spy.count(), 1);
    }

    // The mode buttons without a link: the request goes out (the link drops it), the
    // stack shows the chosen sub-page at once, its values wait for the answer, and no
    // exchange is marked busy because no answer will come.
    void modeSwitch()
    {
        Fixture f;
        f.page->InitShowData();
        AllData::EchoRevParams[4] = 25;
        PageKit::PageSpy spy(f.page.get());
        PageKit::PageSpy revSpy(f.echoRev());

        f.button("pushButton_Echo_Echo")->click();
        QCOMPARE(spy.count(), 0);
        QCOMPARE(AllData::EffectMode, 0);

        f.button("pushButton_Echo_Rev")->click();
        QCOMPARE(AllData::EffectMode, 4);
        QCOMPARE(spy.payloads(), QStringList{"04 1B 04 23"});
        QCOMPARE(TestSupport::hex(spy.frame(0)), QStringLiteral("A5 6B 37 32 30 34 04 04 1B 04 23"));
        QCOMPARE(f.stack()->currentWidget(), static_cast<QWidget *>(f.echoRev()));
        QCOMPARE(f.button("pushButton_Echo_Rev")->styleSheet(), AllData::EditOnStyle);
        QCOMPARE(f.button("pushButton_Echo_Echo")->styleSheet(), AllData::EditOffStyle);
        QCOMPARE(f.echoRev()->sliderAt(4)->value(), 0);
        QCOMPARE(revSpy.count(), 0);
        QVERIFY(!AllData::Busy);

        f.button("pushButton_Echo_Echo")->click();
        QCOMPARE(spy.payloads(), (QStringList{"04 1B 04 23", "04 1B 00 1F"}));
        QCOMPARE(f.stack()->currentWidget(), static_cast<QWidget *>(f.echoEcho()));
    }

    // While an exchange is under way the mode buttons do nothing.
    void modeButtonsWaitWhileBusy()
    {
        Fixture f;
        f.page->InitShowData();
        PageKit::PageSpy spy(f.page.get());
        AllData::Busy = true;
        f.button("pushButton_Echo_Rev")->click();
        QCOMPARE(AllData::EffectMode, 0);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(f.stack()->currentWidget(), static_cast<QWidget *>(f.echoEcho()));
        QCOMPARE(f.button("pushButton_Echo_Echo")->styleSheet(), AllData::EditOnStyle);
    }

    // The re-show selects the stored mode's button and sub-page and re-shows only that
    // sub-page; a mode other than 0 and 4 selects neither and leaves the stack alone.
    void reShowMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("shownPage"); // stack index after the re-show
        QTest::addColumn<bool>("echoSelected");
        QTest::addColumn<bool>("revSelected");
        QTest::newRow("mode 0") << 0 << 0 << true << false;
        QTest::newRow("mode 4") << 4 << 1 << false << true;
        QTest::newRow("mode 2") << 2 << 1 << false << false;
        QTest::newRow("mode 255") << 255 << 1 << false << false;
    }
    void reShowMode()
    {
        QFETCH(int, mode);
        QFETCH(int, shownPage);
        QFETCH(bool, echoSelected);
        QFETCH(bool, revSelected);
        Fixture f;
        f.stack()->setCurrentIndex(1);
        for (int i = 0; i < 10; ++i) {
            AllData::EchoEchoParams[i] = 5;
            AllData::EchoRevParams[i] = 6;
        }
        AllData::EffectMode = mode;
        PageKit::PageSpy spy(f.page.get());
        PageKit::PageSpy echoSpy(f.echoEcho());
        PageKit::PageSpy revSpy(f.echoRev());
        f.page->InitShowData();

        QCOMPARE(f.stack()->currentIndex(), shownPage);
        QCOMPARE(f.button("pushButton_Echo_Echo")->styleSheet(), echoSelected ? AllData::EditOnStyle : AllData::EditOffStyle);
        QCOMPARE(f.button("pushButton_Echo_Rev")->styleSheet(), revSelected ? AllData::EditOnStyle : AllData::EditOffStyle);
        QCOMPARE(f.echoEcho()->sliderAt(0)->value(), mode == 0 ? 5 : 0);
        QCOMPARE(f.echoRev()->sliderAt(0)->value(), mode == 4 ? 6 : 0);
        QCOMPARE(spy.count() + echoSpy.count() + revSpy.count(), 0);
    }

    // A re-show that moves every control sends nothing and rewrites every text.
    void reShowSendsNothing()
    {
        Fixture f;
        AllData::ReverbHpfCode = 100;
        AllData::ReverbLpfPos = 700;
        AllData::EchoHpfCode = 200;
        AllData::EchoLpfPos = 1000;
        AllData::EffectMode = 4;
        for (int i = 0; i < 10; ++i)
            AllData::EchoRevParams[i] = 10 + i;
        PageKit::PageSpy spy(f.page.get());
        PageKit::PageSpy revSpy(f.echoRev());
        f.page->InitShowData();
        QCOMPARE(spy.count() + revSpy.count(), 0);
        const QStringList texts = {"120Hz", "11KHz", "290Hz", "14KHz"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.page->lineEditAt(i)->text(), texts[i]);
        QCOMPARE(f.echoRev()->valueLabelAt(4)->text(), QStringLiteral("1.4s"));
        // The guard ends with the re-show.
        f.page->sliderAt(0)->setValue(101);
        QCOMPARE(spy.count(), 1);
    }

    // With the device connected a mode change is an exchange: the busy flag holds
    // further mode clicks until the answer; the answer's ten values, stored under the
    // new mode, then show on its sub-page at the re-show.
    void modeExchangeWithDevice()
    {
        FakeDevice device(FakeDevice::Tcp);
        LinkKit::Recorder recorder;
        QVERIFY(LinkKit::open(device, recorder));
        Fixture f;
        f.page->InitShowData();
        device.clearFrames();

        f.button("pushButton_Echo_Rev")->click();
        QVERIFY(AllData::Busy);
        f.button("pushButton_Echo_Echo")->click(); // a second, quick click
        QCOMPARE(AllData::EffectMode, 4);

        QVERIFY(LinkKit::waitUntil([&] { return !recorder.answers.isEmpty(); }, 3000));
        const QByteArray answer = recorder.answers.last();
        QCOMPARE(TestSupport::hex(answer.left(4)), QStringLiteral("35 82 04 1B"));
        QCOMPARE(answer.size(), 14);
        const QVector<QByteArray> sent = LinkKit::distinct(device.frameBytes(FakeDevice::EffectMode));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(TestSupport::hex(sent.first()), QStringLiteral("A5 6B 37 32 30 34 04 04 1B 04 23"));

        // What the answer's reader does: store by the current mode, end the exchange,
        // re-show the page.
        for (int i = 0; i < 10; ++i)
            AllData::EchoRevParams[i] = quint8(answer.at(4 + i));
        AllData::Busy = false;
        f.page->InitShowData();
        for (int i = 0; i < mode_effect2::RowCount; ++i)
            QCOMPARE(f.echoRev()->sliderAt(i)->value(), qMin(int(quint8(answer.at(4 + i))),
                                                             f.echoRev()->sliderAt(i)->maximum()));
        QCOMPARE(f.echoRev()->valueLabelAt(4)->text(),
                 QString::number(quint8(answer.at(8)) / 10.0, 'g', 6) + QStringLiteral("s"));
    }

    void updateLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("en") << "en"
                            << QStringList{"REV-HP:", "REV-LP:", "Echo-HP:", "Echo-LP:", "Eff-Mode: ",
                                           "Echo + Echo", "Echo + Rev", "Echo-A Rep", "Echo Rep"};
        QTest::newRow("ch") << "ch"
                            << QStringList{"混响低切：", "混响高切：", "回声低切：", "回声高切：", "效果模式：",
                                           "Echo + Echo", "Echo + Rev", "回声A次数", "回声次数"};
    }
    void updateLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QStringList, texts);
        Fixture f;
        PageKit::Catalogue catalogue(lang);
        QVERIFY(catalogue.isLoaded());
        f.page->UpdateLanguage();
        const QStringList shown = {f.label("label_2"), f.label("label_3"), f.label("label_4"), f.label("label_5"),
                                   f.label("label"), f.button("pushButton_Echo_Echo")->text(),
                                   f.button("pushButton_Echo_Rev")->text(),
                                   f.echoEcho()->findChild<QLabel *>("label_111")->text(),
                                   f.echoRev()->findChild<QLabel *>("label_111")->text()};
        QCOMPARE(shown, texts);
    }

    // Pictures of both modes in both languages (saved when SONVERA_PAGE_SHOTS names a
    // directory).
    void pictures()
    {
        for (const QString &lang : {QStringLiteral("en"), QStringLiteral("ch")}) {
            PageKit::Catalogue catalogue(lang);
            for (int mode : {0, 4}) {
                PageKit::resetStore();
                Fixture f;
                AllData::EffectMode = mode;
                AllData::ReverbHpfCode = 100;
                AllData::ReverbLpfPos = 650;
                AllData::EchoHpfCode = 60;
                AllData::EchoLpfPos = 9;
                for (int i = 0; i < 10; ++i) {
                    AllData::EchoEchoParams[i] = 3 + 7 * i;
                    AllData::EchoRevParams[i] = 5 + 3 * i;
                }
                f.page->UpdateLanguage();
                f.page->InitShowData();
                QVERIFY(PageKit::showPage(f.page.get(), QSize(885, 190)));
                PageKit::saveShot(f.page.get(), QStringLiteral("effect_mode%1_%2").arg(mode).arg(lang));
            }
        }
    }
};

SONVERA_TEST_MAIN(EffectTest)
#include "tst_effect.moc"
