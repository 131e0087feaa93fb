/*
 * Tests the Microphone page against a fresh store and a fresh microphone chart for each test. init
 * resets the store, installs the chart, builds and shows the page, re-shows the stored values, and
 * only then attaches the spy, so the spy records only frames caused by the test's own actions. The
 * tests drive the single high-pass slider and edit pair and the four-button feedback group. They
 * then compare the sent payloads with the store, the widgets and the chart's filter frequency.
 * cleanup releases the spy, the page and the chart in reverse order of creation.
 */
#include "data/alldata.h"
#include "pages/microphone.h"
#include "support/hex.h"
#include "support/metaobjects.h"
#include "support/pagekit.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/hslider.h"
#include "widgets/mylineedit.h"

#include <QLabel>
#include <QPushButton>

#include <memory>

class MicrophoneTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<PageKit::ChartScope> chart;
    // Owned by the fixture; init replaces it with a new page before each test.
    std::unique_ptr<Microphone> page;
    // Watches the page for outgoing frames; it is created after the first re-show, so that re-show
    // is never counted.
    std::unique_ptr<PageKit::PageSpy> spy;

    // Maps a zero-based id to the one-based object name, so id 0 finds pushButton_input_1.
    QPushButton *button(int id) const
    {
        return page->findChild<QPushButton *>(QStringLiteral("pushButton_input_%1").arg(id + 1));
    }
    // A button counts as lit only when its whole style sheet equals EditOnStyle; ids come back in
    // ascending order, and the list is empty when none match.
    QList<int> lit() const
    {
        QList<int> ids;
        for (int i = 0; i < 4; ++i) {
            if (button(i)->styleSheet() == AllData::EditOnStyle)
                ids << i;
        }
        return ids;
    }
    // Filter 0 of the microphone chart is the high-pass handle that the page moves together with
    // its code.
    int chartHighPass() const { return PageKit::chartFilterFreq(Channel::Microphone, 0); }

private slots:
    // The order matters: the chart exists before the page is built, and the spy comes after
    // InitShowData, so counts start at zero.
    void init()
    {
        PageKit::resetStore();
        chart.reset(new PageKit::ChartScope(Channel::Microphone));
        page.reset(new Microphone(nullptr));
        QVERIFY(PageKit::showPage(page.get()));
        page->InitShowData();
        spy.reset(new PageKit::PageSpy(page.get()));
    }
    // The spy goes first because it watches the page; the chart goes last.
    void cleanup()
    {
        spy.reset();
        page.reset();
        chart.reset();
    }

    // ownMethods lists only the methods the page class declares itself, so renaming or adding a
    // slot fails here.
    void interface()
    {
        QCOMPARE(TestSupport::ownMethods(page->metaObject()),
                 QStringList({"CommunicationWrite(QByteArray,QByteArray)", "button_input_slot(int)", "Edit_slot(int)",
                              "Slider_slot(int)"}));
        QCOMPARE(page->objectName(), QStringLiteral("Microphone"));
        auto *slider = page->findChild<HSlider *>("horizontalSlider_2");
        auto *edit = page->findChild<MyLineEdit *>("lineEdit_2");
        QVERIFY(slider && edit);
        // The one high-pass parameter answers to index 0 and to its own index 1.
        QCOMPARE(page->sliderAt(0), slider);
        QCOMPARE(page->sliderAt(1), slider);
        QCOMPARE(page->lineEditAt(0), edit);
        QCOMPARE(page->lineEditAt(1), edit);
        QCOMPARE(page->sliderAt(2), nullptr);
        QCOMPARE(page->sliderAt(-1), nullptr);
        QCOMPARE(page->lineEditAt(2), nullptr);
        // The slider's codes run from 0 to 155, and the rows below show these as 20Hz to 200Hz.
        QCOMPARE(slider->maximum(), 155);
    }

    // A typed frequency snaps to a code step: 151 lies between steps, so it stores code 130 and
    // reads back as 150Hz, and 175 becomes code 142 at 174Hz.
    void typed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("shown");
        QTest::newRow("20") << "20" << 0 << "20Hz";
        QTest::newRow("151 between steps") << "151" << 130 << "150Hz";
        QTest::newRow("175") << "175" << 142 << "174Hz";
        QTest::newRow("200") << "200" << 155 << "200Hz";
    }

    // A typed entry stores the code, puts the slider and the chart handle on it,
    // shows the code's frequency and sends once.
    void typed()
    {
        QFETCH(QString, typed);
        QFETCH(int, code);
        WidgetKit::typeInto(page->lineEditAt(1), typed);
        QCOMPARE(spy->payloads(), QStringList{PageKit::setValuePayload(3, 2, code)});
        QCOMPARE(AllData::MicHpfCode, code);
        QCOMPARE(page->sliderAt(1)->value(), code);
        QTEST(page->lineEditAt(1)->text(), "shown");
        // The chart gets the frequency of the stored code, not the typed number, so for 151 it
        // gets stepToHz(130).
        QCOMPARE(chartHighPass(), AllData::stepToHz(code));
    }

    // 15 and 250 lie outside the 20..200 span of codes 0..155, and an empty entry is also refused.
    void typedOutsideTheRange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("15") << "15";
        QTest::newRow("250") << "250";
        QTest::newRow("empty") << "";
    }

    // The validator keeps such an entry from finishing: nothing is stored or sent.
    void typedOutsideTheRange()
    {
        QFETCH(QString, typed);
        WidgetKit::typeInto(page->lineEditAt(1), typed);
        QCOMPARE(spy->count(), 0);
        // Code 10 is the start value that resetStore leaves and init re-shows; it reads 30Hz.
        QCOMPARE(AllData::MicHpfCode, 10);
        QCOMPARE(page->sliderAt(1)->value(), 10);
    }

    // The outside mic example: Return after 151 sends exactly this frame.
    void typedFrame()
    {
        WidgetKit::typeInto(page->lineEditAt(1), QStringLiteral("151"));
        QCOMPARE(spy->count(), 1);
        // The whole wire frame is compared as hex, not only the payload, so framing bytes are
        // checked too.
        QCOMPARE(TestSupport::hex(spy->frame(0)), QStringLiteral("A5 6B 37 32 30 34 04 03 02 82 87"));
    }

    // One Right key moves the start code 10 to 11, which reads 31Hz; setValue(155) jumps to the
    // top code, shown as 200Hz.
    void sliderStep()
    {
        HSlider *slider = page->sliderAt(1);
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(spy->payloads(), QStringList{PageKit::setValuePayload(3, 2, 11)});
        QCOMPARE(AllData::MicHpfCode, 11);
        QCOMPARE(page->lineEditAt(1)->text(), QStringLiteral("31Hz"));
        QCOMPARE(chartHighPass(), 31);
        slider->setValue(155);
        QCOMPARE(spy->payloads().constLast(), PageKit::setValuePayload(3, 2, 155));
        QCOMPARE(page->lineEditAt(1)->text(), QStringLiteral("200Hz"));
        QCOMPARE(chartHighPass(), 200);
    }

    // Mode 0 starts selected, so its click sends nothing and leaves the other buttons' styles as
    // they were; each other click sends once, stores its id as the mode and moves the highlight
    // there.
    void feedback()
    {
        QCOMPARE(lit(), QList<int>{0});
        const QString before = button(1)->styleSheet();
        QTest::mouseClick(button(0), Qt::LeftButton); // already selected
        QCOMPARE(spy->count(), 0);
        QCOMPARE(button(1)->styleSheet(), before);
        QTest::mouseClick(button(2), Qt::LeftButton);
        QCOMPARE(spy->payloads(), QStringList{"03 03 02 08"});
        QCOMPARE(AllData::MicFeedback, 2);
        QCOMPARE(lit(), QList<int>{2});
        QTest::mouseClick(button(3), Qt::LeftButton);
        QTest::mouseClick(button(0), Qt::LeftButton);
        QCOMPARE(spy->payloads(), QStringList({"03 03 02 08", "03 03 03 09", "03 03 00 06"}));
        QCOMPARE(lit(), QList<int>{0});
    }

    // The position column is the slider after clamping to 0..155; the shown column is computed
    // from the stored code itself, so code 200 reads 290Hz even though the slider sits at 155.
    void reshow_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("feedback");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QList<int>>("lit");
        QTest::newRow("155, 2") << 155 << 2 << 155 << "200Hz" << QList<int>{2};
        QTest::newRow("0, 3") << 0 << 3 << 0 << "20Hz" << QList<int>{3};
        // Outside input: the slider stops at its end, the edit and the chart show the
        // stored code, which stays in the store; a mode outside 0..3 selects no button.
        QTest::newRow("code 200, mode 4") << 200 << 4 << 155 << "290Hz" << QList<int>{};
        QTest::newRow("code 255, mode 255") << 255 << 255 << 155 << "400Hz" << QList<int>{};
        QTest::newRow("mode -1") << 10 << -1 << 10 << "30Hz" << QList<int>{};
    }

    // The store is written directly and then re-shown; the test also checks that the re-show only
    // reads it, sends nothing and leaves both values unchanged.
    void reshow()
    {
        QFETCH(int, code);
        QFETCH(int, feedback);
        AllData::MicHpfCode = code;
        AllData::MicFeedback = feedback;
        page->InitShowData();
        QCOMPARE(spy->count(), 0);
        QTEST(page->sliderAt(1)->value(), "position");
        QTEST(page->lineEditAt(1)->text(), "shown");
        QTEST(lit(), "lit");
        QCOMPARE(AllData::MicHpfCode, code);
        QCOMPARE(AllData::MicFeedback, feedback);
        QCOMPARE(chartHighPass(), AllData::stepToHz(code));
    }

    // Built before the chart stack (no chart yet), the page still works.
    void withoutChart()
    {
        // Releasing the scope removes the microphone chart; the next line confirms that its slot
        // in Charts is null.
        chart.reset();
        QCOMPARE(AllData::Charts[Channel::Microphone], nullptr);
        page->InitShowData();
        page->sliderAt(1)->setValue(40);
        WidgetKit::typeInto(page->lineEditAt(1), QStringLiteral("100"));
        // Typing 100 stores code 80, and both changes still send their payloads without a chart.
        QCOMPARE(spy->payloads(),
                 QStringList({PageKit::setValuePayload(3, 2, 40), PageKit::setValuePayload(3, 2, 80)}));
    }

    void language_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("highPass");
        QTest::addColumn<QString>("feedback");
        QTest::addColumn<QString>("formFeedback");
        // The form's own context and the page's "QLabel" context differ in English.
        QTest::newRow("English") << "en" << "MIC-HP:" << "MIC-FBX:" << "MIC-FBS:";
        QTest::newRow("Chinese") << "ch" << "话筒低切：" << "话筒反馈：" << "话筒反馈：";
    }

    // The catalogue is loaded before the page is built, so the form's own texts are translated;
    // label_4 is read once before and once after UpdateLanguage to see both translation contexts.
    void language()
    {
        QFETCH(QString, lang);
        PageKit::Catalogue catalogue(lang);
        QVERIFY(catalogue.isLoaded());
        Microphone built(nullptr);
        QTEST(built.findChild<QLabel *>("label_4")->text(), "formFeedback");
        built.UpdateLanguage();
        QTEST(built.findChild<QLabel *>("label_3")->text(), "highPass");
        QTEST(built.findChild<QLabel *>("label_4")->text(), "feedback");
    }

    // Fonts are checked with the page inside a shown parent and resized to 885x130, as it sits in
    // its container; weight 75 is QFont::Bold.
    void fonts()
    {
        QWidget host;
        page->setParent(&host);
        host.show();
        page->resize(885, 130);
        QList<QWidget *> targets = {page->findChild<QLabel *>("label_3"), page->findChild<QLabel *>("label_4")};
        for (int i = 0; i < 4; ++i)
            targets << button(i);
        for (QWidget *w : targets) {
            QCOMPARE(w->font().pixelSize(), 10);
            QCOMPARE(w->font().weight(), 75);
            QCOMPARE(w->font().family(), QStringLiteral("Microsoft YaHei UI"));
        }
        QVERIFY(page->lineEditAt(1)->font().family() != QStringLiteral("Microsoft YaHei UI"));
        // Detaching before host is destroyed keeps host from deleting the page that the unique_ptr
        // still owns.
        page->setParent(nullptr);
    }

    // For each language a fresh page is built under that catalogue, given code 130 (150Hz) and
    // feedback mode 2, shown at 885x163 and saved under a per-language name.
    void shots()
    {
        for (const QString lang : {"en", "ch"}) {
            PageKit::Catalogue catalogue(lang);
            Microphone shown(nullptr);
            AllData::MicHpfCode = 130;
            AllData::MicFeedback = 2;
            shown.UpdateLanguage();
            shown.InitShowData();
            PageKit::showPage(&shown, QSize(885, 163));
            PageKit::saveShot(&shown, "microphone-" + lang);
        }
    }
};

// The macro supplies main for this test class; the moc include is needed because the Q_OBJECT
// class is defined in this .cpp.
SONVERA_TEST_MAIN(MicrophoneTest)
#include "tst_microphone.moc"
