/*
 * Drives a SubwooferOut page through its sliders, edits and phase switch, and checks what it
 * sends, what it shows and what it leaves in the AllData store. Each slot starts from a reset
 * store, a chart scope for the subwoofer channel, a shown page and a spy on the page's
 * CommunicationWrite. InitShowData runs after the spy exists, so firstShow can prove that the
 * first show sends nothing. The main rule under test keeps the high-pass code at or below the
 * low-pass code, with separate cases for slider steps, jumps, typed entries and codes that already
 * cross. Later slots cover the volume items, re-showing stored values, language, fonts and
 * screenshots.
 */
#include "data/alldata.h"
#include "pages/pagepattern.h"
#include "pages/subwooferout.h"
#include "support/metaobjects.h"
#include "support/pagekit.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/hslider.h"
#include "widgets/mylineedit.h"
#include "widgets/switchbutton.h"

#include <QLabel>

#include <memory>

namespace {
// Builds the expected spy payload for module 7. The items used below are 2 for the high-pass, 3
// for the low-pass, and 5 and 4 for the two volumes; the phase switch sends item 6.
QString sub(int item, int value)
{
    return PageKit::setValuePayload(7, item, value);
}
} // namespace

// init rebuilds chart, page and spy for every slot, and cleanup destroys them in reverse order.
class SubwooferOutTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<PageKit::ChartScope> chart;
    std::unique_ptr<SubwooferOut> page;
    std::unique_ptr<PageKit::PageSpy> spy;

    // The phase switch is found by object name, because the page has no accessor for it.
    SwitchButton *phase() const { return page->findChild<SwitchButton *>("widget_ONOFF"); }
    // Stores the two filter codes and re-shows them, then forgets what was sent.
    void showFilters(int highPass, int lowPass)
    {
        AllData::SubHpfCode = highPass;
        AllData::SubLpfCode = lowPass;
        page->InitShowData();
        // Clearing after the re-show means a test's expected list holds only what its own action
        // sends.
        spy->clear();
    }

private slots:
    void init()
    {
        // The store is reset before the page is built, so every slot sees the same start values,
        // such as filters at 30 Hz and 400 Hz.
        PageKit::resetStore();
        chart.reset(new PageKit::ChartScope(Channel::Subwoofer));
        page.reset(new SubwooferOut(nullptr));
        QVERIFY(PageKit::showPage(page.get()));
        // The spy attaches before InitShowData, so anything the first show emitted would be
        // counted.
        spy.reset(new PageKit::PageSpy(page.get()));
        page->InitShowData();
    }
    void cleanup()
    {
        // Reverse order of creation: the spy goes before the page it watches, and the page before
        // the chart scope.
        spy.reset();
        page.reset();
        chart.reset();
    }

    void interface()
    {
        // The page's own meta-methods are exactly this signal and three slots, in this order.
        QCOMPARE(TestSupport::ownMethods(page->metaObject()),
                 QStringList({"CommunicationWrite(QByteArray,QByteArray)", "Edit_slot(int)", "Slider_slot(int)",
                              "OnOffCheckedChanged_slot(bool)"}));
        QCOMPARE(page->objectName(), QStringLiteral("SubwooferOut"));
        for (int i = 0; i < 4; ++i) {
            // Index i maps to the objects named with suffix i + 1; for example, sliderAt(0) is
            // horizontalSlider_1.
            QCOMPARE(page->sliderAt(i), page->findChild<HSlider *>(QStringLiteral("horizontalSlider_%1").arg(i + 1)));
            QCOMPARE(page->lineEditAt(i), page->findChild<MyLineEdit *>(QStringLiteral("lineEdit_%1").arg(i + 1)));
            QVERIFY(page->sliderAt(i));
            // The two filter sliders span codes 0..255, and the two volume sliders span 0..80.
            QCOMPARE(page->sliderAt(i)->maximum(), i < 2 ? 255 : 80);
        }
        // Indices outside 0..3 return nullptr.
        QCOMPARE(page->sliderAt(4), nullptr);
        QCOMPARE(page->sliderAt(-1), nullptr);
        QCOMPARE(page->lineEditAt(4), nullptr);
        QVERIFY(phase());
    }

    // The start values: nothing sent.
    void firstShow()
    {
        QCOMPARE(spy->count(), 0);
        QCOMPARE(page->lineEditAt(0)->text(), QStringLiteral("30Hz"));
        QCOMPARE(page->lineEditAt(1)->text(), QStringLiteral("400Hz"));
        QCOMPARE(page->lineEditAt(2)->text(), QStringLiteral("0"));
        QCOMPARE(page->lineEditAt(3)->text(), QStringLiteral("0"));
        // The chart's two filter frequencies match the edit texts, 30 Hz and 400 Hz.
        QCOMPARE(PageKit::chartFilterFreq(Channel::Subwoofer, 0), 30);
        QCOMPARE(PageKit::chartFilterFreq(Channel::Subwoofer, 1), 400);
    }

    void order_data()
    {
        QTest::addColumn<int>("highPass"); // stored and shown before
        QTest::addColumn<int>("lowPass");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("highAfter");
        QTest::addColumn<int>("lowAfter");
        QTest::addColumn<QStringList>("sent");
        using S = QStringList;
        // Slider moves (+1 / -1 are single arrow-key steps; =n a jump to n).
        QTest::newRow("HP below LP") << 50 << 100 << "HP =60" << 60 << 100 << S{sub(2, 60)};
        // Equal codes are allowed: stepping the high-pass from 99 onto 100 sends 100 once.
        QTest::newRow("HP step onto LP") << 99 << 100 << "HP +1" << 100 << 100 << S{sub(2, 100)};
        // Past the other filter the slider is set back, and the corrected value goes twice.
        QTest::newRow("HP step past LP") << 100 << 100 << "HP +1" << 100 << 100 << S{sub(2, 100), sub(2, 100)};
        // A jump past the other filter is corrected like a step: 200 comes back to 100.
        QTest::newRow("HP jump past LP") << 10 << 100 << "HP =200" << 100 << 100 << S{sub(2, 100), sub(2, 100)};
        QTest::newRow("LP above HP") << 50 << 100 << "LP =90" << 50 << 90 << S{sub(3, 90)};
        // Mirror case: the low-pass may step down onto the high-pass, and 100 is sent once.
        QTest::newRow("LP step onto HP") << 100 << 101 << "LP -1" << 100 << 100 << S{sub(3, 100)};
        QTest::newRow("LP step past HP") << 100 << 100 << "LP -1" << 100 << 100 << S{sub(3, 100), sub(3, 100)};
        QTest::newRow("LP jump past HP") << 100 << 200 << "LP =0" << 100 << 100 << S{sub(3, 100), sub(3, 100)};
        // Typed entries compare with the stored code of the other filter.
        QTest::newRow("typed HP below LP") << 10 << 100 << "HP 100Hz" << 80 << 100 << S{sub(2, 80)};
        // 120 Hz is the frequency of code 100, the low-pass here, so the typed high-pass is
        // accepted as 100.
        QTest::newRow("typed HP equal LP") << 10 << 100 << "HP 120" << 100 << 100 << S{sub(2, 100)};
        // An entry above the other filter is rejected outright: nothing is sent and both codes
        // stay as they were.
        QTest::newRow("typed HP above LP") << 10 << 100 << "HP 121" << 10 << 100 << S{};
        // With the low-pass at code 180 (250 Hz), a typed 300 Hz high-pass is refused, not
        // clamped.
        QTest::newRow("typed HP 300, LP 250 Hz") << 10 << 180 << "HP 300" << 10 << 180 << S{};
        QTest::newRow("typed LP equal HP") << 100 << 200 << "LP 120" << 100 << 100 << S{sub(3, 100)};
        QTest::newRow("typed LP below HP") << 100 << 200 << "LP 119" << 100 << 200 << S{};
        // 400 Hz typed for the low-pass becomes the top code, 255.
        QTest::newRow("typed LP 400") << 100 << 200 << "LP 400" << 100 << 255 << S{sub(3, 255)};
        // Codes that already cross (from the device) are shown as they are; the next
        // move applies the rule against the other slider.
        QTest::newRow("crossed, HP step") << 100 << 50 << "HP -1" << 50 << 50 << S{sub(2, 50), sub(2, 50)};
        // The low-pass step up from 50 ends at the high-pass, 100, not at 51, and is sent twice
        // like any move past the other filter.
        QTest::newRow("crossed, LP step") << 100 << 50 << "LP +1" << 100 << 100 << S{sub(3, 100), sub(3, 100)};
    }

    void order()
    {
        QFETCH(int, highPass);
        QFETCH(int, lowPass);
        QFETCH(QString, action);
        showFilters(highPass, lowPass);
        // The action reads "HP" or "LP", a space, then the move; mid(3) takes the move.
        const int filter = action.startsWith("HP") ? 0 : 1;
        const QString how = action.mid(3);
        HSlider *slider = page->sliderAt(filter);
        // +1 and -1 are arrow-key presses, so the slider takes a single step as a user would. "=n"
        // jumps with setValue, and anything else is typed into the edit with any trailing "Hz"
        // removed.
        if (how == "+1")
            QTest::keyClick(slider, Qt::Key_Right);
        else if (how == "-1")
            QTest::keyClick(slider, Qt::Key_Left);
        else if (how.startsWith('='))
            slider->setValue(how.mid(1).toInt());
        else
            WidgetKit::typeInto(page->lineEditAt(filter), how.endsWith("Hz") ? how.chopped(2) : how);

        QFETCH(int, highAfter);
        QFETCH(int, lowAfter);
        // QTEST compares the whole list, so an extra or a missing send fails as surely as a wrong
        // value.
        QTEST(spy->payloads(), "sent");
        QCOMPARE(AllData::SubHpfCode, highAfter);
        QCOMPARE(AllData::SubLpfCode, lowAfter);
        QCOMPARE(page->sliderAt(0)->value(), highAfter);
        QCOMPARE(page->sliderAt(1)->value(), lowAfter);
        // The store, both sliders, both edit texts (through freqText) and the chart (through
        // stepToHz) must all agree after the move.
        QCOMPARE(page->lineEditAt(0)->text(), PagePattern::freqText(highAfter));
        QCOMPARE(page->lineEditAt(1)->text(), PagePattern::freqText(lowAfter));
        QCOMPARE(PageKit::chartFilterFreq(Channel::Subwoofer, 0), AllData::stepToHz(highAfter));
        QCOMPARE(PageKit::chartFilterFreq(Channel::Subwoofer, 1), AllData::stepToHz(lowAfter));
    }

    // A rejected entry leaves the page working: the next slider move sends as usual.
    void rejectedEntryThenSlider()
    {
        showFilters(10, 180);
        WidgetKit::typeInto(page->lineEditAt(0), QStringLiteral("300"));
        // The rejected 300 Hz entry restores the stored high-pass text, 30 Hz for code 10.
        QCOMPARE(page->lineEditAt(0)->text(), QStringLiteral("30Hz"));
        QCOMPARE(spy->count(), 0);
        // Code 20 is below the low-pass 180, so it is sent once and shown as 40 Hz.
        page->sliderAt(0)->setValue(20);
        QCOMPARE(spy->payloads(), QStringList{sub(2, 20)});
        QCOMPARE(page->lineEditAt(0)->text(), QStringLiteral("40Hz"));
    }

    void volumes_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typedFrame");
        QTest::addColumn<int>("item");
        // SUB VOL is item 5, SUB MIC ON VOL item 4.
        QTest::newRow("SUB VOL") << 2 << "07 05 32 3E" << 5;
        // 50 is 0x32, the third byte of each typed frame.
        QTest::newRow("SUB MIC ON VOL") << 3 << "07 04 32 3D" << 4;
    }

    void volumes()
    {
        QFETCH(int, index);
        QFETCH(int, item);
        // Typing moves the slider and stores the value in SubVolume or SubMicOnVolume, as checked
        // below.
        WidgetKit::typeInto(page->lineEditAt(index), QStringLiteral("50"));
        QFETCH(QString, typedFrame);
        QCOMPARE(spy->payloads(), QStringList{typedFrame});
        QCOMPARE(page->sliderAt(index)->value(), 50);
        QCOMPARE(page->lineEditAt(index)->text(), QStringLiteral("50"));
        QCOMPARE(index == 2 ? AllData::SubVolume : AllData::SubMicOnVolume, 50);
        // A later slider move sends the slider's value and rewrites the edit text.
        page->sliderAt(index)->setValue(80);
        QCOMPARE(spy->payloads().constLast(), sub(item, 80));
        QCOMPARE(page->lineEditAt(index)->text(), QStringLiteral("80"));
        WidgetKit::typeInto(page->lineEditAt(index), QStringLiteral("81")); // the validator keeps it open
        // The count stays at two, so the 81 entry sent nothing.
        QCOMPARE(spy->count(), 2);
    }

    void phaseSwitch()
    {
        // The switch starts off, because the reset store holds 0 for invert.
        QVERIFY(!phase()->isChecked());
        QTest::mouseClick(phase(), Qt::LeftButton);
        QVERIFY(phase()->isChecked());
        // On is stored as 255 and off as 0, and each click sends one request, FF and then 00.
        QCOMPARE(AllData::SubInvert, 255);
        QTest::mouseClick(phase(), Qt::LeftButton);
        QVERIFY(!phase()->isChecked());
        QCOMPARE(AllData::SubInvert, 0);
        QCOMPARE(spy->payloads(), QStringList({"07 06 FF 0C", "07 06 00 0D"}));
    }

    // The phase switch's track stands out from the panel behind it, off and on: the
    // free side of the track (where the knob is not) differs clearly from the panel
    // just beside the switch.
    void phaseTrackVisible_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }
    void phaseTrackVisible()
    {
        QFETCH(bool, on);
        AllData::SubInvert = on ? 255 : 0;
        page->InitShowData();
        // The panel colour is sampled around host, the widget the switch sits in.
        QWidget *host = phase()->parentWidget();
        QVERIFY(host->isVisible());
        // 6 px left of the host at its vertical middle is the panel right beside the switch.
        const QPoint beside = host->mapTo(page.get(), QPoint(-6, host->height() / 2));
        // 3 px above the bottom and 4 px in from the side away from the knob: the left end when
        // on, the right end when off.
        const QPoint track = phase()->mapTo(page.get(), QPoint(on ? 4 : phase()->width() - 4, phase()->height() - 3));
        const QImage picture = page->grab().toImage();
        const QColor panel = picture.pixelColor(beside);
        const QColor free = picture.pixelColor(track);
        // The colour distance is the sum of the three channel differences; panel (40, 40, 40)
        // against track (70, 70, 70) gives 90, which passes the limit of 60.
        const int difference = qAbs(panel.red() - free.red()) + qAbs(panel.green() - free.green())
                               + qAbs(panel.blue() - free.blue());
        QVERIFY2(difference >= 60, qPrintable(QStringLiteral("panel %1, track %2")
                                                 .arg(WidgetKit::describe(panel), WidgetKit::describe(free))));
    }

    void reshow_data()
    {
        QTest::addColumn<QList<int>>("stored"); // HP, LP, SUB VOL, SUB MIC ON VOL, invert
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("storedAfter");
        using L = QList<int>;
        // Codes 0 and 170 show as 20 Hz and 230 Hz, and the two volumes as plain numbers.
        QTest::newRow("after EQ reset") << L{0, 170, 80, 30, 0} << QStringList{"20Hz", "230Hz", "80", "30"}
                                        << L{0, 170, 80, 30, 0};
        QTest::newRow("crossed codes kept") << L{100, 50, 0, 0, 255} << QStringList{"120Hz", "70Hz", "0", "0"}
                                            << L{100, 50, 0, 0, 255};
        // A stored value beyond a slider shows as the slider's end and stays in the store.
        QTest::newRow("volume above range") << L{10, 255, 90, 200, 1} << QStringList{"30Hz", "400Hz", "80", "80"}
                                            << L{10, 255, 90, 200, 1};
        // Code 300 lies beyond the filter sliders' 255, so both edits show 400 Hz while the store
        // keeps 300.
        QTest::newRow("codes above range") << L{300, 300, 0, 0, 0} << QStringList{"400Hz", "400Hz", "0", "0"}
                                           << L{300, 300, 0, 0, 0};
    }

    // A re-show sends nothing. Every edit shows what its slider shows; a stored value
    // outside a slider's range shows as the slider's end and stays in the store.
    void reshow()
    {
        QFETCH(QList<int>, stored);
        AllData::SubHpfCode = stored[0];
        AllData::SubLpfCode = stored[1];
        AllData::SubVolume = stored[2];
        AllData::SubMicOnVolume = stored[3];
        AllData::SubInvert = stored[4];
        page->InitShowData();
        // init's show and this one together sent nothing, since the spy has counted from before
        // the first.
        QCOMPARE(spy->count(), 0);
        QFETCH(QStringList, texts);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(page->lineEditAt(i)->text(), texts[i]);
        // The store is read back after the show, proving that InitShowData does not clamp stored
        // values into range.
        const QList<int> after = {AllData::SubHpfCode, AllData::SubLpfCode, AllData::SubVolume,
                                  AllData::SubMicOnVolume, AllData::SubInvert};
        QTEST(after, "storedAfter");
        // Any non-zero invert, such as 1, shows the switch on.
        QCOMPARE(phase()->isChecked(), stored[4] != 0);
    }

    void withoutChart()
    {
        // With the scope gone the page has no chart, yet moves and typed entries must still send.
        chart.reset();
        page->InitShowData();
        page->sliderAt(0)->setValue(100);
        WidgetKit::typeInto(page->lineEditAt(1), QStringLiteral("300"));
        // The high-pass 100 stays below the low-pass 255, and 300 Hz typed for the low-pass
        // becomes code 205, above the high-pass, so each goes once.
        QCOMPARE(spy->payloads(), QStringList({sub(2, 100), sub(3, 205)}));
    }

    void language_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("texts"); // label_2, label_3, label_4, label_5, label
        QTest::newRow("English") << "en"
                                 << QStringList{"SUB-HP:", "SUB-LP:", "SUB VOL:", "SUB MIC ON VOL:", "SUB Invert:"};
        QTest::newRow("Chinese") << "ch" << QStringList{"超低低切：", "超低高切：", "超低音量：", "超低演唱音量：", "超低相位："};
    }

    void language()
    {
        QFETCH(QString, lang);
        // The catalogue lives to the end of the slot, covering both the page's construction and
        // UpdateLanguage.
        PageKit::Catalogue catalogue(lang);
        QVERIFY(catalogue.isLoaded());
        SubwooferOut built(nullptr);
        // The form's "SUB VOL: " has no catalogue entry; the page's own text replaces it.
        QCOMPARE(built.findChild<QLabel *>("label_4")->text(), QStringLiteral("SUB VOL: "));
        // Only after UpdateLanguage do the labels take the catalogue's texts.
        built.UpdateLanguage();
        QStringList shown;
        for (const char *name : {"label_2", "label_3", "label_4", "label_5", "label"})
            shown << built.findChild<QLabel *>(name)->text();
        QTEST(shown, "texts");
    }

    void fonts()
    {
        QWidget host;
        // The page is put in a shown window so that resizing it applies its fonts.
        page->setParent(&host);
        host.show();
        // At 885 x 150, every label must get a 12 px bold (weight 75) font of the family checked
        // below.
        page->resize(885, 150);
        for (const char *name : {"label_2", "label_3", "label_4", "label_5", "label"}) {
            QLabel *label = page->findChild<QLabel *>(name);
            QCOMPARE(label->font().pixelSize(), 12);
            QCOMPARE(label->font().weight(), 75);
            QCOMPARE(label->font().family(), QStringLiteral("Microsoft YaHei UI"));
        }
        // The page is detached before host goes out of scope, because a Qt parent deletes its
        // children and the page belongs to the unique_ptr.
        page->setParent(nullptr);
    }

    void shots()
    {
        // One screenshot per language, each page built and re-shown while its catalogue is alive.
        for (const QString lang : {"en", "ch"}) {
            PageKit::Catalogue catalogue(lang);
            SubwooferOut shown(nullptr);
            // The stored values are set before UpdateLanguage and InitShowData, so the picture
            // shows filter codes 40 and 170, volumes 60 and 30, and phase on.
            AllData::SubHpfCode = 40;
            AllData::SubLpfCode = 170;
            AllData::SubVolume = 60;
            AllData::SubMicOnVolume = 30;
            AllData::SubInvert = 255;
            shown.UpdateLanguage();
            shown.InitShowData();
            // The page is shown at 885 x 190 before the shot is saved under a name ending in the
            // language code.
            PageKit::showPage(&shown, QSize(885, 190));
            PageKit::saveShot(&shown, "subwooferout-" + lang);
        }
    }
};

SONVERA_TEST_MAIN(SubwooferOutTest)
#include "tst_subwooferout.moc"
