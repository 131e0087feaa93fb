/*
 * Checks the centre output page through its widgets: each slider step and each typed entry
 * finished with Return sends one request, seen by a PageSpy as hex payloads, and stores the value
 * in the AllData globals, while the button toggles EffInC between 71 and 0. InitShowData puts the
 * stored values on screen without sending anything, and UpdateLanguage takes its label texts from
 * the catalogue that is loaded. Each test gets a fresh page over a freshly reset store, so no
 * values carry over from one test to the next.
 */
#include "data/alldata.h"
#include "pages/centreout.h"
#include "pages/pagepattern.h"
#include "support/metaobjects.h"
#include "support/pagekit.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/hslider.h"
#include "widgets/mylineedit.h"

#include <QLabel>
#include <QPushButton>

#include <memory>

// The centre output page: the two volume pairs (one request per slider step and per
// Return) and the EFF IN C button.
class CentreOutTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CentreOut> page;

    // Looked up by object name on every call, so it always finds the page's current button.
    QPushButton *button() const { return page->findChild<QPushButton *>("pushButton"); }
    // The result of findChild is used unchecked, so a wrong name crashes instead of failing the
    // test.
    QString label(const char *name) const { return page->findChild<QLabel *>(name)->text(); }

private slots:
    void init()
    {
        // The store is reset before the page is built, so the page starts from default values.
        PageKit::resetStore();
        page.reset(new CentreOut(nullptr));
    }
    void cleanup() { page.reset(); }

    void metaObject()
    {
        // Pins the exact set of methods the class declares itself; a renamed or added slot fails
        // here.
        QCOMPARE(TestSupport::ownMethods(&CentreOut::staticMetaObject),
                 (QStringList{"CommunicationWrite(QByteArray,QByteArray)", "Edit_slot(int)", "Slider_slot(int)",
                              "on_pushButton_clicked()"}));
        // Only indices 0 and 1 exist; any other index gives null for both the slider and the edit.
        QVERIFY(!page->sliderAt(2) && !page->sliderAt(-1) && !page->lineEditAt(2) && !page->lineEditAt(-1));
    }

    void sliders_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("payload");
        QTest::newRow("music 80") << 0 << 80 << "06 02 50 58";
        QTest::newRow("music 1") << 0 << 1 << "06 02 01 09";
        QTest::newRow("mic 35") << 1 << 35 << "06 03 23 2C";
        QTest::newRow("mic 0") << 1 << 0 << "06 03 00 09";
    }
    void sliders()
    {
        QFETCH(int, index);
        QFETCH(int, value);
        QFETCH(QString, payload);
        // First moves the slider off the target (to 10 for a target of 0, to 0 otherwise), so the
        // next setValue is a real change and emits a step.
        page->sliderAt(index)->setValue(value == 0 ? 10 : 0);
        // Created after that move, so the spy sees only the step under test.
        PageKit::PageSpy spy(page.get());
        page->sliderAt(index)->setValue(value);
        QCOMPARE(page->lineEditAt(index)->text(), QString::number(value));
        QCOMPARE(index == 0 ? AllData::CentreMusicVolume : AllData::CentreMicVolume, value);
        QCOMPARE(spy.payloads(), QStringList{payload});
    }

    // Typing and Return: exactly one request (taking the focus away inside the slot
    // finishes the entry once more), the slider follows, the edit loses the focus.
    void typedEntries_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("payload"); // empty: the entry does not finish
        QTest::newRow("mic 35") << 1 << "35" << "06 03 23 2C";
        QTest::newRow("music 80") << 0 << "80" << "06 02 50 58";
        QTest::newRow("music 0") << 0 << "0" << "06 02 00 08";
        // 81 lies past the slider's end of 80, so nothing is sent or stored and the edit keeps the
        // focus.
        QTest::newRow("mic 81") << 1 << "81" << "";
    }
    void typedEntries()
    {
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(QString, payload);
        // The page must be shown for the edit to take the focus and lose it.
        QVERIFY(PageKit::showPage(page.get()));
        page->sliderAt(index)->setValue(20);
        PageKit::PageSpy spy(page.get());
        MyLineEdit *edit = page->lineEditAt(index);
        WidgetKit::typeInto(edit, typed);
        // Delivers the events queued by the typing before anything is checked.
        QCoreApplication::processEvents();

        const int stored = index == 0 ? AllData::CentreMusicVolume : AllData::CentreMicVolume;
        if (payload.isEmpty()) {
            QCOMPARE(spy.count(), 0);
            // Still the 20 set before the spy was made.
            QCOMPARE(stored, 20);
            QVERIFY(edit->hasFocus());
            return;
        }
        QCOMPARE(spy.payloads(), QStringList{payload});
        QCOMPARE(stored, typed.toInt());
        QCOMPARE(page->sliderAt(index)->value(), typed.toInt());
        QCOMPARE(edit->text(), typed);
        QVERIFY(!edit->hasFocus());

        // The slot's guard is clear again afterwards.
        page->sliderAt(index)->setValue(typed.toInt() == 80 ? 79 : 80);
        QCOMPARE(spy.count(), 2);
    }

    void effectInCentre()
    {
        PageKit::PageSpy spy(page.get());
        page->InitShowData();
        // With the store reset, EffInC starts at zero and the button shows the off look.
        QCOMPARE(button()->text(), QString(PagePattern::OffLookText));

        button()->click();
        QCOMPARE(AllData::EffInC, 71);
        QCOMPARE(button()->text(), QStringLiteral("ON  "));
        QCOMPARE(button()->styleSheet(), QString(PagePattern::OnLookStyle));
        button()->click();
        QCOMPARE(AllData::EffInC, 0);
        QCOMPARE(button()->text(), QStringLiteral(" OFF"));
        QCOMPARE(button()->styleSheet(), QString(PagePattern::OffLookStyle));
        QCOMPARE(spy.payloads(), (QStringList{"06 04 47 51", "06 04 00 0A"}));

        // Any other non-zero value shows as on and a click turns it off.
        AllData::EffInC = 5;
        page->InitShowData();
        QCOMPARE(button()->text(), QStringLiteral("ON  "));
        button()->click();
        QCOMPARE(AllData::EffInC, 0);
        QCOMPARE(spy.payloads().last(), QStringLiteral("06 04 00 0A"));
    }

    void reShowSendsNothing()
    {
        PageKit::PageSpy spy(page.get());
        AllData::CentreMusicVolume = 40;
        // The slider clamps the value to 80, and the edit shows the slider's value rather than the
        // stored one.
        AllData::CentreMicVolume = 200; // beyond the range: shown at its end
        AllData::EffInC = 71;
        page->InitShowData();
        QCOMPARE(spy.count(), 0);
        QCOMPARE(page->sliderAt(0)->value(), 40);
        QCOMPARE(page->lineEditAt(0)->text(), QStringLiteral("40"));
        QCOMPARE(page->sliderAt(1)->value(), 80);
        QCOMPARE(page->lineEditAt(1)->text(), QStringLiteral("80"));
        QCOMPARE(button()->text(), QStringLiteral("ON  "));
        page->sliderAt(0)->setValue(41);
        // Showing sent nothing, yet a later slider step still sends one request.
        QCOMPARE(spy.count(), 1);
    }

    void updateLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("en") << "en" << QStringList{"C Music Vol:", "C MIC Vol:", "EFF IN C:"};
        QTest::newRow("ch") << "ch" << QStringList{"音乐到中置音量：", "话筒到中置音量：", "效果到中置开关："};
        QTest::newRow("ft") << "ft" << QStringList{"音樂到中置音量：", "話筒到中置音量：", "效果到中置開關："};
    }
    void updateLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QStringList, texts);
        // The translation stays loaded while the catalogue object lives.
        PageKit::Catalogue catalogue(lang);
        QVERIFY(catalogue.isLoaded());
        page->InitShowData();
        page->UpdateLanguage();
        QCOMPARE((QStringList{label("label_2"), label("label_3"), label("label_6")}), texts);
        // The store was reset in init, so the button stays off in every language.
        QCOMPARE(button()->text(), QStringLiteral(" OFF"));
    }

    // Pictures in both languages (saved when SONVERA_PAGE_SHOTS names a directory).
    void pictures()
    {
        for (const QString &lang : {QStringLiteral("en"), QStringLiteral("ch")}) {
            PageKit::Catalogue catalogue(lang);
            AllData::CentreMusicVolume = 60;
            AllData::CentreMicVolume = 25;
            // The English picture shows the button on and the Chinese one off, so both looks are
            // captured.
            AllData::EffInC = lang == QLatin1String("en") ? 71 : 0;
            page->UpdateLanguage();
            page->InitShowData();
            QVERIFY(PageKit::showPage(page.get(), QSize(885, 190)));
            PageKit::saveShot(page.get(), QStringLiteral("centre_%1").arg(lang));
        }
    }
};

SONVERA_TEST_MAIN(CentreOutTest)
#include "tst_centreout.moc"
