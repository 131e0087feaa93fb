/*
 * Tests the Music page: the nine input buttons, the flatter, normal and sharper key buttons, the
 * output-limit slider with its display, and the exciter toggle. Each test starts from a reset
 * store and a page that is shown and re-shown once. The spy is attached afterwards, so it counts
 * only the test's own actions. Tests write AllData fields, call InitShowData, click or key into
 * widgets, and compare the recorded payloads with the store and with the widgets' texts and
 * styles. The helpers in the anonymous namespace build the expected payloads with
 * PageKit::setValuePayload.
 */
#include "data/alldata.h"
#include "pages/music.h"
#include "support/metaobjects.h"
#include "support/pagekit.h"
#include "support/testmain.h"
#include "support/widgetkit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <memory>

namespace {

// A short wrapper, so the rows read as module, item and value.
QString payload(int module, int item, int value)
{
    return PageKit::setValuePayload(module, item, value);
}

// Builds one key payload per value, in order, all with module 8 and item 0x0A; an empty list gives
// an empty result, matching rows that send nothing.
QStringList keyPayloads(const QList<int> &keys)
{
    QStringList list;
    for (int k : keys)
        list << payload(8, 0x0A, k);
    return list;
}

} // namespace

class MusicTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<Music> page;
    std::unique_ptr<PageKit::PageSpy> spy;

    // A missing name stops the whole run through qFatal instead of returning null, so no test
    // dereferences a null widget.
    template <class T = QPushButton>
    T *child(const char *name) const
    {
        T *w = page->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    // The flat side is the Failing_Tone button and the sharp side is Raising_Tone.
    QPushButton *flatter() const { return child("pushButton_Failing_Tone"); }
    QPushButton *normal() const { return child("pushButton_Normal_Tone"); }
    QPushButton *sharper() const { return child("pushButton_Raising_Tone"); }

    // Which key buttons are highlighted: "F", "N", "S" in that order, "" for none.
    QString lit() const
    {
        QString s;
        // The match needs the whole style sheet to equal EditOnStyle; a sheet that only contains
        // it does not count.
        if (flatter()->styleSheet() == AllData::EditOnStyle)
            s += 'F';
        if (normal()->styleSheet() == AllData::EditOnStyle)
            s += 'N';
        if (sharper()->styleSheet() == AllData::EditOnStyle)
            s += 'S';
        return s;
    }
    // The mapper ids of the highlighted input buttons.
    QList<int> litInputs() const
    {
        QList<int> ids;
        // Mapper ids run from 0 to 8, one less than the stored input, so MusicInput 1 lights id 0.
        for (int i = 0; i < 9; ++i) {
            if (page->inputButtonAt(i)->styleSheet() == AllData::EditOnStyle)
                ids << i;
        }
        return ids;
    }
    // Any character other than F or N presses the sharper button.
    void press(QChar key)
    {
        QPushButton *b = key == 'F' ? flatter() : key == 'N' ? normal() : sharper();
        QTest::mouseClick(b, Qt::LeftButton);
    }

private slots:
    // Same order as in the microphone tests: the store is reset, the page is shown and re-shown,
    // and only then is the spy attached; this page needs no chart scope.
    void init()
    {
        PageKit::resetStore();
        page.reset(new Music(nullptr));
        QVERIFY(PageKit::showPage(page.get()));
        page->InitShowData();
        spy.reset(new PageKit::PageSpy(page.get()));
    }
    void cleanup()
    {
        spy.reset();
        page.reset();
    }

    // The container and the form reach the page by these names only.
    void interface()
    {
        QCOMPARE(TestSupport::ownMethods(page->metaObject()),
                 QStringList({"CommunicationWrite(QByteArray,QByteArray)", "button_input_slot(int)",
                              "on_horizontalSlider_valueChanged(int)", "on_pushButton_Failing_Tone_clicked()",
                              "on_pushButton_Normal_Tone_clicked()", "on_pushButton_Raising_Tone_clicked()",
                              "on_pushButton_clicked()"}));
        QCOMPARE(page->objectName(), QStringLiteral("Music"));
        const char *names[] = {"pushButton_input_1", "pushButton_input_2", "pushButton_input_3",
                               "pushButton_input_4", "pushButton_input_5", "pushButton_input_6",
                               "pushButton_input_7", "pushButton_input_8", "pushButton_input_9"};
        // Id i must be pushButton_input_{i+1}; ids outside 0..8 give null.
        for (int i = 0; i < 9; ++i)
            QCOMPARE(page->inputButtonAt(i), child(names[i]));
        QCOMPARE(page->inputButtonAt(-1), nullptr);
        QCOMPARE(page->inputButtonAt(9), nullptr);
    }

    // Until the first re-show the page shows its form; the re-show of the start values
    // highlights DVD and the normal key and shows the exciter OFF and the limit "OFF".
    void firstShow()
    {
        // A separate page, so the state before any re-show can be seen; its own spy is attached
        // before InitShowData to prove that the first re-show sends nothing.
        Music fresh(nullptr);
        PageKit::PageSpy freshSpy(&fresh);
        QVERIFY(!fresh.findChild<QLineEdit *>("lineEdit")->isEnabled());
        QCOMPARE(fresh.findChild<QLineEdit *>("lineEdit")->text(), QStringLiteral("OFF"));
        // The exciter button's form text is empty; after the re-show it reads " OFF" with a
        // leading space.
        QCOMPARE(fresh.findChild<QPushButton *>("pushButton")->text(), QString());
        QCOMPARE(fresh.inputButtonAt(0)->styleSheet().contains("EDIT_ON"), false);
        fresh.InitShowData();
        QCOMPARE(freshSpy.count(), 0);
        QCOMPARE(fresh.inputButtonAt(0)->styleSheet(), AllData::EditOnStyle);
        QCOMPARE(fresh.findChild<QPushButton *>("pushButton_Normal_Tone")->styleSheet(), AllData::EditOnStyle);
        QCOMPARE(fresh.findChild<QPushButton *>("pushButton")->text(), QStringLiteral(" OFF"));
        QCOMPARE(fresh.findChild<QLineEdit *>("lineEdit")->text(), QStringLiteral("OFF"));
    }

    // Keys run from 0 to 10 with 5 as natural; k below 5 is flat b(5-k) and k above 5 is sharp
    // #(k-5), so 2 is b3 and 8 is #3. Each side button shows the last key used on its side.
    void keys_data()
    {
        QTest::addColumn<QList<int>>("shown");   // keys re-shown one after the other first
        QTest::addColumn<QString>("presses");    // F flatter, N normal, S sharper
        QTest::addColumn<QList<int>>("sent");    // the keys sent, in order
        QTest::addColumn<QString>("flatText");
        QTest::addColumn<QString>("sharpText");
        QTest::addColumn<QString>("lit");
        using L = QList<int>;
        QTest::newRow("flatter x6 cycles b1..b5") << L{5} << "FFFFFF" << L{4, 3, 2, 1, 0, 4} << "b1" << "#1" << "F";
        QTest::newRow("sharper x6 cycles #1..#5") << L{5} << "SSSSSS" << L{6, 7, 8, 9, 10, 6} << "b1" << "#1" << "S";
        // N sends 5, three S presses send 6, 7 and 8, F starts the flat side at b1 (4), and the
        // last S returns to the remembered #3 (8).
        QTest::newRow("sides remember their key") << L{5} << "NSSSFS" << L{5, 6, 7, 8, 4, 8} << "b1" << "#3" << "S";
        QTest::newRow("flat side kept across sharp") << L{5} << "FFSF" << L{4, 3, 6, 3} << "b2" << "#1" << "F";
        // After showing #3 then natural, pressing N while already natural resets the sharp text to
        // #1, unlike the re-show in the next row.
        QTest::newRow("normal while normal resets texts") << L{8, 5} << "N" << L{5} << "b1" << "#1" << "N";
        QTest::newRow("re-show 5 keeps side texts") << L{2, 8, 5} << "" << L{} << "b3" << "#3" << "N";
        // Re-showing key 2 (b3) sets the flat side, so flatter goes on to b4, key 1.
        QTest::newRow("re-show b3, flatter: b4") << L{2} << "F" << L{1} << "b4" << "#1" << "F";
        QTest::newRow("re-show b5, flatter wraps") << L{0} << "F" << L{4} << "b1" << "#1" << "F";
        QTest::newRow("re-show #3, sharper: #4") << L{8} << "S" << L{9} << "b1" << "#4" << "S";
        QTest::newRow("re-show #5, sharper wraps") << L{10} << "S" << L{6} << "b1" << "#1" << "S";
        // The re-shown b2 (key 3) is remembered: sharper goes to #1 (6), and flatter then returns
        // to b2 (3).
        QTest::newRow("re-show b2, sharper, flatter") << L{3} << "SF" << L{6, 3} << "b2" << "#1" << "F";
        QTest::newRow("re-show #2, flatter, sharper") << L{7} << "FS" << L{4, 7} << "b1" << "#2" << "S";
        // A key from the device outside 0..10 shows no key button and reads no key name.
        QTest::newRow("re-show 11") << L{11} << "" << L{} << "b1" << "#1" << "";
        QTest::newRow("re-show 255") << L{255} << "" << L{} << "b1" << "#1" << "";
        QTest::newRow("re-show -1") << L{-1} << "" << L{} << "b1" << "#1" << "";
        // Texts kept from the #3 re-show survive the unknown key 255, but no key button is lit.
        QTest::newRow("re-show #3 then 255 keeps texts") << L{8, 255} << "" << L{} << "b1" << "#3" << "";
        // From an unknown key, sharper starts at #1 (6) and flatter at b1 (4).
        QTest::newRow("re-show 11, sharper") << L{11} << "S" << L{6} << "b1" << "#1" << "S";
        QTest::newRow("re-show 255, flatter, sharper") << L{255} << "FS" << L{4, 6} << "b1" << "#1" << "S";
        QTest::newRow("re-show -1, flatter") << L{-1} << "F" << L{4} << "b1" << "#1" << "F";
    }

    // Every press sends the resulting key once, also when it did not change.
    void keys()
    {
        QFETCH(QList<int>, shown);
        QFETCH(QString, presses);
        // Each shown key is written and re-shown in turn, so a row can set up a side's memory
        // before any press.
        for (int k : shown) {
            AllData::MusicKey = k;
            page->InitShowData();
        }
        for (QChar p : presses)
            press(p);
        QFETCH(QList<int>, sent);
        QCOMPARE(spy->payloads(), keyPayloads(sent));
        // The store is checked only when something was sent; otherwise it still holds the last
        // re-shown value.
        if (!sent.isEmpty())
            QCOMPARE(AllData::MusicKey, sent.last());
        QTEST(flatter()->text(), "flatText");
        QTEST(sharper()->text(), "sharpText");
        QTEST(lit(), "lit");
        // The normal button's text stays the same in every row.
        QCOMPARE(normal()->text(), QStringLiteral("♮"));
    }

    void inputs()
    {
        // The stored input (1, DVD) is selected: its click changes nothing.
        const QString before = page->inputButtonAt(1)->styleSheet();
        QTest::mouseClick(page->inputButtonAt(0), Qt::LeftButton);
        QCOMPARE(spy->count(), 0);
        QCOMPARE(litInputs(), QList<int>{0});
        QCOMPARE(page->inputButtonAt(1)->styleSheet(), before);

        // BT is id 2 but stores 3: the stored input is the id plus one.
        QTest::mouseClick(page->inputButtonAt(2), Qt::LeftButton); // BT
        QCOMPARE(spy->payloads(), QStringList{"08 0B 03 16"});
        QCOMPARE(AllData::MusicInput, 3);
        QCOMPARE(litInputs(), QList<int>{2});
        // BT is now selected, so a second click adds nothing and the count stays at 1.
        QTest::mouseClick(page->inputButtonAt(2), Qt::LeftButton);
        QCOMPARE(spy->count(), 1);
        // ARC, id 8, sends and stores 9.
        QTest::mouseClick(page->inputButtonAt(8), Qt::LeftButton); // ARC
        QCOMPARE(spy->payloads().constLast(), payload(8, 0x0B, 9));
        QCOMPARE(litInputs(), QList<int>{8});
    }

    // Stored values 1 to 9 light id stored-1; 0 and anything above 9 light no button.
    void reshowInputs_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QList<int>>("lit");
        QTest::newRow("1") << 1 << QList<int>{0};
        QTest::newRow("9") << 9 << QList<int>{8};
        QTest::newRow("0: none") << 0 << QList<int>{};
        QTest::newRow("10: none") << 10 << QList<int>{};
        QTest::newRow("255: none") << 255 << QList<int>{};
    }

    void reshowInputs()
    {
        QFETCH(int, stored);
        AllData::MusicInput = stored;
        page->InitShowData();
        QTEST(litInputs(), "lit");
        QCOMPARE(spy->count(), 0);
        // The re-show only reads the store, so even a value outside the range stays in it.
        QCOMPARE(AllData::MusicInput, stored);
    }

    // The slider runs from 0 (OFF) to 6 (2V); each Right step sends the new value once, so six
    // steps send 1 to 6 in order with module 2 and item 0x02.
    void outLimit()
    {
        auto *slider = child<QSlider>("horizontalSlider");
        auto *edit = child<QLineEdit>("lineEdit");
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(slider, Qt::Key_Right);
        QStringList expected;
        for (int v = 1; v <= 6; ++v)
            expected << payload(2, 0x02, v);
        QCOMPARE(spy->payloads(), expected);
        QCOMPARE(edit->text(), QStringLiteral("2V"));
        QCOMPARE(AllData::MusicOutLimit, 6);
        // A slider already at its end moves no more and sends nothing.
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(spy->count(), 6);
    }

    void reshowOutLimit_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("storedAfter");
        // In range, the slider stands at the stored value and the display shows that step: 1 is
        // 0.775V, 3 is 1.2V, 5 is 1.75V.
        QTest::newRow("0.775V") << 1 << 1 << "0.775V" << 1;
        QTest::newRow("1.2V") << 3 << 3 << "1.2V" << 3;
        QTest::newRow("1.75V") << 5 << 5 << "1.75V" << 5;
        // Outside the range the slider shows the nearer end; the store keeps its value.
        QTest::newRow("9 shows 2V") << 9 << 6 << "2V" << 9;
        QTest::newRow("255 shows 2V") << 255 << 6 << "2V" << 255;
        QTest::newRow("-1 shows OFF") << -1 << 0 << "OFF" << -1;
    }

    void reshowOutLimit()
    {
        QFETCH(int, stored);
        AllData::MusicOutLimit = stored;
        page->InitShowData();
        QCOMPARE(spy->count(), 0);
        QTEST(child<QSlider>("horizontalSlider")->value(), "position");
        QTEST(child<QLineEdit>("lineEdit")->text(), "text");
        QTEST(AllData::MusicOutLimit, "storedAfter");
    }

    // Turning the exciter off sends and stores 0; turning it back on stores 255, whatever non-zero
    // value was there before.
    void exciter()
    {
        QPushButton *button = child("pushButton");
        AllData::Exciter = 7; // any non-zero value is on
        page->InitShowData();
        // The on text carries two trailing spaces and the off text a leading one, so both keep the
        // same length.
        QCOMPARE(button->text(), QStringLiteral("ON  "));
        QVERIFY(button->styleSheet().contains("connect_open.png"));
        QCOMPARE(spy->count(), 0);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(spy->payloads(), QStringList{"02 03 00 05"});
        QCOMPARE(AllData::Exciter, 0);
        QCOMPARE(button->text(), QStringLiteral(" OFF"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(spy->payloads(), QStringList({"02 03 00 05", "02 03 FF 04"}));
        QCOMPARE(AllData::Exciter, 255);
        QCOMPARE(button->text(), QStringLiteral("ON  "));
    }

    // A re-show after a change sends nothing and leaves the page working.
    void reshowIsSilent()
    {
        AllData::MusicInput = 5;
        AllData::MusicOutLimit = 4;
        AllData::Exciter = 255;
        AllData::MusicKey = 9;
        page->InitShowData();
        // Two re-shows in a row are both silent.
        page->InitShowData();
        QCOMPARE(spy->count(), 0);
        // Input 5 is stored, so id 0 is not selected; its click sends input 1 once.
        QTest::mouseClick(page->inputButtonAt(0), Qt::LeftButton);
        QCOMPARE(spy->payloads(), QStringList{payload(8, 0x0B, 1)});
    }

    void fonts()
    {
        // Inside a parent (as in its container) the page takes any size its parent gives it.
        QWidget host;
        page->setParent(&host);
        host.show();
        page->resize(885, 120);
        const char *tenPixels[] = {"pushButton_Failing_Tone", "pushButton_Raising_Tone", "label_2", "label_3",
                                   "label_4", "label_5"};
        for (const char *name : tenPixels) {
            QWidget *w = child<QWidget>(name);
            QCOMPARE(w->font().pixelSize(), 10);
            QCOMPARE(w->font().family(), QStringLiteral("Microsoft YaHei UI"));
            QCOMPARE(w->font().weight(), 75);
        }
        for (int i = 0; i < 9; ++i)
            QCOMPARE(page->inputButtonAt(i)->font().pixelSize(), 10);
        // The natural sign is set larger than the side key names, at 15 pixels.
        QCOMPARE(normal()->font().pixelSize(), 15);
        QCOMPARE(normal()->font().weight(), 75);
        // The exciter button and the display keep the form's fonts.
        QCOMPARE(child("pushButton")->font().pointSize(), 8);
        QVERIFY(child<QLineEdit>("lineEdit")->font().family() != QStringLiteral("Microsoft YaHei UI"));
        // Detaching before host is destroyed keeps host from deleting the page that the unique_ptr
        // still owns.
        page->setParent(nullptr);
    }

    // The sign is checked at the form's own height of 190 and at a smaller and a larger height.
    void naturalSign_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("120 px") << 120;
        QTest::newRow("190 px (form)") << 190;
        QTest::newRow("260 px") << 260;
    }

    // "♮" reads at the size of the key names beside it: at least their height and not
    // much more, and as a sign against a name of two characters at least half its width
    // and half its ink. (The fallback sign of the stand-in families is a hairline about a
    // third of a name's width.)
    void naturalSign()
    {
        AllData::initDefaults(); // the icon font, loaded before the main window builds its pages
        QWidget host;
        // Parented to host, which deletes the page when the test returns.
        Music *shown = new Music(&host);
        host.show();
        QFETCH(int, height);
        shown->resize(885, height);
        const auto key = [shown](const char *name) { return shown->findChild<QPushButton *>(QLatin1String(name)); };
        QPushButton *normal = key("pushButton_Normal_Tone");
        QCOMPARE(normal->text(), QStringLiteral("♮"));
        // Each ink value holds a bounding box and a pixel count for its text drawn in the button's
        // font.
        const WidgetKit::Ink natural = WidgetKit::ink(normal->font(), normal->text());
        for (QPushButton *side : {key("pushButton_Failing_Tone"), key("pushButton_Raising_Tone")}) {
            const WidgetKit::Ink name = WidgetKit::ink(side->font(), side->text());
            // The message prints both measurements, so a failure shows the actual numbers.
            const QString where = QStringLiteral("\"%1\" %2x%3 (%4 px), \"♮\" %5x%6 (%7 px)")
                                      .arg(side->text())
                                      .arg(name.box.width())
                                      .arg(name.box.height())
                                      .arg(name.pixels)
                                      .arg(natural.box.width())
                                      .arg(natural.box.height())
                                      .arg(natural.pixels);
            QVERIFY2(natural.box.height() >= name.box.height(), qPrintable(where));
            // This caps the sign at 1.5 times the name's height: for a 12-pixel name the sign may
            // be 12 to 18 pixels high.
            QVERIFY2(natural.box.height() * 2 <= name.box.height() * 3, qPrintable(where));
            // Both the width and the pixel count must be at least half of the name's, so a
            // 20-pixel-wide name needs a sign at least 10 wide.
            QVERIFY2(natural.box.width() * 2 >= name.box.width(), qPrintable(where));
            QVERIFY2(natural.pixels * 2 >= name.pixels, qPrintable(where));
        }
    }

    void language_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("texts"); // label_2, label_5, label_3, label_4, input 3, input 8
        QTest::newRow("English") << "en"
                                 << QStringList{"Music Out Limit:", "EXCITER:", "Music-KEY:", "Music-Input:", "BT", "OPT"};
        QTest::newRow("Chinese") << "ch" << QStringList{"音乐限幅：", "激励开关：", "音乐变调：", "音乐输入：", "BT", "光纤"};
    }

    // The page already built in init is translated in place by UpdateLanguage; inputs 3 and 8 are
    // ids 2 and 7.
    void language()
    {
        QFETCH(QString, lang);
        PageKit::Catalogue catalogue(lang);
        QVERIFY(catalogue.isLoaded());
        page->UpdateLanguage();
        const QStringList shown = {child<QLabel>("label_2")->text(), child<QLabel>("label_5")->text(),
                                   child<QLabel>("label_3")->text(), child<QLabel>("label_4")->text(),
                                   page->inputButtonAt(2)->text(), page->inputButtonAt(7)->text()};
        QTEST(shown, "texts");
        // The other input buttons keep their form texts.
        QCOMPARE(page->inputButtonAt(0)->text(), QStringLiteral("DVD"));
    }

    // Under each language the store is set to input 3 (BT), limit step 2, exciter on and key 8
    // (#3); the page is then re-shown at the form's 885x190 and saved under a per-language name.
    void shots()
    {
        AllData::initDefaults(); // the icon font, as in the program
        for (const QString lang : {"en", "ch"}) {
            PageKit::Catalogue catalogue(lang);
            Music shown(nullptr);
            shown.resize(885, 190);
            AllData::MusicInput = 3;
            AllData::MusicOutLimit = 2;
            AllData::Exciter = 255;
            AllData::MusicKey = 8;
            shown.UpdateLanguage();
            shown.InitShowData();
            PageKit::showPage(&shown);
            PageKit::saveShot(&shown, "music-" + lang);
        }
    }
};

// The macro supplies main for this test class; the moc include is needed because the Q_OBJECT
// class is defined in this .cpp.
SONVERA_TEST_MAIN(MusicTest)
#include "tst_music.moc"
