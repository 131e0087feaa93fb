#include "data/alldata.h"
#include "pages/centreout.h"
#include "pages/effect.h"
#include "pages/effecttexts.h"
#include "pages/microphone.h"
#include "pages/pagepattern.h"
#include "pages/subwooferout.h"
#include "shell/systemcontrol.h"
#include "support/pagekit.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/hslider.h"
#include "widgets/mylineedit.h"

#include <QMap>
#include <QVector>

#include <functional>
#include <memory>

// Every typed field of the channel pages and of the system settings, as one table: an
// entry just above, just below and far outside the field's range and a text that is
// no number, finished with Return or by leaving the field. Afterwards the field shows
// the value in force, the store holds that value and the last request sent for the
// field carried it (or, none sent, the store kept the value it had).
namespace {

struct Field
{
    std::function<QWidget *()> make; // the page or dialog, not yet re-shown
    std::function<void(QWidget *)> reshow;
    std::function<MyLineEdit *(QWidget *)> edit;
    std::function<QWidget *(QWidget *)> other; // a focusable widget beside the edit
    int *store;
    int start;                  // the value stored before the entry
    QString (*text)(int value); // how the field shows a stored value
    int module;
    int item;
    bool wide; // sent as two bytes
};

QString number(int value)
{
    return QString::number(value);
}

template <class Page>
Field pageField(int index, int *store, int start, QString (*text)(int), int module, int item, bool wide = false)
{
    Field f;
    f.make = [] { return new Page(nullptr); };
    f.reshow = [](QWidget *w) { static_cast<Page *>(w)->InitShowData(); };
    f.edit = [index](QWidget *w) { return static_cast<Page *>(w)->lineEditAt(index); };
    f.other = [index](QWidget *w) { return static_cast<Page *>(w)->sliderAt(index); };
    f.store = store;
    f.start = start;
    f.text = text;
    f.module = module;
    f.item = item;
    f.wide = wide;
    return f;
}

// Every typed field by name.
const QMap<QString, std::function<Field()>> &fields()
{
    using namespace EffectTexts;
    static const QMap<QString, std::function<Field()>> all = {
        {"mic high-pass", [] { return pageField<Microphone>(1, &AllData::MicHpfCode, 100, PagePattern::freqText, 3, 0x02); }},
        {"effect reverb high-pass",
         [] { return pageField<Effect>(0, &AllData::ReverbHpfCode, 221, PagePattern::freqText, 4, 0x02, true); }},
        {"effect reverb low-pass",
         [] { return pageField<Effect>(1, &AllData::ReverbLpfPos, 800, lowPassText, 4, 0x03, true); }},
        {"effect echo high-pass",
         [] { return pageField<Effect>(2, &AllData::EchoHpfCode, 221, PagePattern::freqText, 4, 0x04, true); }},
        {"effect echo low-pass",
         [] { return pageField<Effect>(3, &AllData::EchoLpfPos, 800, lowPassText, 4, 0x05, true); }},
        {"centre music volume", [] { return pageField<CentreOut>(0, &AllData::CentreMusicVolume, 40, number, 6, 0x02); }},
        {"centre mic volume", [] { return pageField<CentreOut>(1, &AllData::CentreMicVolume, 40, number, 6, 0x03); }},
        {"sub high-pass", [] { return pageField<SubwooferOut>(0, &AllData::SubHpfCode, 50, PagePattern::freqText, 7, 0x02); }},
        {"sub low-pass", [] { return pageField<SubwooferOut>(1, &AllData::SubLpfCode, 200, PagePattern::freqText, 7, 0x03); }},
        {"sub volume", [] { return pageField<SubwooferOut>(2, &AllData::SubVolume, 40, number, 7, 0x05); }},
        {"sub mic on volume", [] { return pageField<SubwooferOut>(3, &AllData::SubMicOnVolume, 40, number, 7, 0x04); }},
        {"music max", [] { return pageField<SystemControl>(0, &AllData::MusicMaxVolume, 60, number, 8, 0x02); }},
        {"mic max", [] { return pageField<SystemControl>(1, &AllData::MicMaxVolume, 60, number, 8, 0x04); }},
        {"effect max", [] { return pageField<SystemControl>(2, &AllData::EffectMaxVolume, 60, number, 8, 0x06); }},
        {"music power-on", [] { return pageField<SystemControl>(3, &AllData::MusicPowerOnVolume, 30, number, 8, 0x01); }},
        {"mic power-on", [] { return pageField<SystemControl>(4, &AllData::MicPowerOnVolume, 30, number, 8, 0x03); }},
        {"effect power-on",
         [] { return pageField<SystemControl>(5, &AllData::EffectPowerOnVolume, 30, number, 8, 0x05); }},
    };
    return all;
}

// The start values of every field, so that each row begins from the same store: the
// subwoofer's low-pass above its high-pass, every maximum above its power-on volume.
void storeStartValues()
{
    for (const std::function<Field()> &make : fields()) {
        const Field f = make();
        *f.store = f.start;
    }
}

// The value a request for the field carries, or -1 when it is no request for it.
int carried(const Field &f, const QByteArray &frame)
{
    const QByteArray p = frame.mid(7);
    if (p.size() < 4 || quint8(p.at(0)) != f.module || quint8(p.at(1)) != f.item)
        return -1;
    return f.wide ? quint8(p.at(2)) * 256 + quint8(p.at(3)) : quint8(p.at(2));
}

constexpr int Kept = -1;

// Makes the field's page, shows it and shows the store on it again: the field's edit,
// or null when the page did not show.
MyLineEdit *showField(const Field &f, std::unique_ptr<QWidget> &page)
{
    page.reset(f.make());
    if (!PageKit::showPage(page.get()))
        return nullptr;
    f.reshow(page.get());
    return f.edit(page.get());
}

} // namespace

class TypedEntriesTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { PageKit::resetStore(); }
    void cleanup() { PageKit::resetStore(); }

    void entryShowsTheValueInForce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("stored"); // Kept: the value stored before

        struct Row
        {
            const char *name;
            const char *entry;
            int stored;
        };
        QVector<Row> rows;
        // Just above, just below and far outside the range, and no number. Integer
        // fields take only what their validator accepts and refuse the rest, keeping
        // the value stored before; a minus that a field from 0 up refuses at the key
        // leaves the digit after it, a valid entry of 1.
        const char *const mic = "mic high-pass";
        rows << Row{mic, "201", Kept} << Row{mic, "19", Kept} << Row{mic, "5000", Kept} << Row{mic, "abc", Kept};
        for (const char *name : {"effect reverb high-pass", "effect echo high-pass"})
            rows << Row{name, "1002", Kept} << Row{name, "19", Kept} << Row{name, "5000", Kept} << Row{name, "abc", Kept};
        for (const char *name : {"sub high-pass", "sub low-pass"})
            rows << Row{name, "401", Kept} << Row{name, "19", Kept} << Row{name, "5000", Kept} << Row{name, "abc", Kept};
        // The low-pass fields read kHz themselves and clamp to 4..18 kHz.
        for (const char *name : {"effect reverb low-pass", "effect echo low-pass"})
            rows << Row{name, "18.01", 1400} << Row{name, "3.99", 0} << Row{name, "100", 1400} << Row{name, "abc", Kept};
        rows << Row{"effect echo low-pass", "18.01KHz", 1400} << Row{"effect echo low-pass", "-7", 0}
             << Row{"effect echo low-pass", "12khz", Kept};
        for (const char *name : {"centre music volume", "centre mic volume", "sub volume", "sub mic on volume",
                                 "music power-on", "mic power-on", "effect power-on"})
            rows << Row{name, "81", Kept} << Row{name, "-1", 1} << Row{name, "9999", Kept} << Row{name, "abc", Kept};
        // A maximum of 1 would lie below its power-on volume: refused.
        for (const char *name : {"music max", "mic max", "effect max"})
            rows << Row{name, "81", Kept} << Row{name, "-1", Kept} << Row{name, "9999", Kept} << Row{name, "abc", Kept};
        rows << Row{"sub mic on volume", "85", Kept} << Row{"mic max", "90", Kept};
        for (const Row &row : rows) {
            for (const char *how : {"Return", "Tab"})
                QTest::addRow("%s %s, %s", row.name, row.entry, how) << row.name << row.entry << row.stored;
        }
    }
    void entryShowsTheValueInForce()
    {
        QFETCH(QString, name);
        QFETCH(QString, entry);
        QFETCH(int, stored);
        const bool byReturn = QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("Return"));

        storeStartValues();
        QVERIFY(fields().contains(name));
        const Field f = fields().value(name)();
        std::unique_ptr<QWidget> page;
        MyLineEdit *edit = showField(f, page);
        QVERIFY(edit);
        QCOMPARE(edit->text(), f.text(f.start));
        WidgetKit::WriteRecorder writes(page.get());

        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, entry);
        if (byReturn)
            QTest::keyClick(edit, Qt::Key_Return);
        if (edit->hasFocus())
            f.other(page.get())->setFocus(Qt::TabFocusReason);
        QVERIFY(!edit->hasFocus());

        const int expected = stored == Kept ? f.start : stored;
        QCOMPARE(*f.store, expected);
        QCOMPARE(edit->text(), f.text(expected));
        int last = f.start;
        for (int i = 0; i < writes.count(); ++i) {
            const int value = carried(f, writes.frame(i));
            QVERIFY2(value >= 0, qPrintable(writes.frames().at(i)));
            last = value;
        }
        QCOMPARE(last, expected);
        QVERIFY(writes.count() <= 1);
    }

    // A stored value beyond the field's slider (read from the device or a file) shows
    // as the slider shows it. An edit left as it shows, with Return or by taking the
    // focus in and out, changes and sends nothing: the store keeps what was read.
    void entryLeftAsShownKeepsAValueBeyondTheSlider_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("beyond");
        const QVector<QPair<const char *, int>> rows = {
            {"mic high-pass", 200},           {"effect reverb high-pass", 0xFFFF},
            {"effect reverb low-pass", 0xFFFF}, {"effect echo high-pass", 1000},
            {"effect echo low-pass", 1401},   {"centre music volume", 255},
            {"centre mic volume", 81},        {"sub volume", 255},
            {"sub mic on volume", 200},       {"music max", 255},
            {"effect power-on", 255},
        };
        for (const auto &row : rows) {
            for (const char *how : {"Return", "focus in and out"})
                QTest::addRow("%s %d, %s", row.first, row.second, how) << row.first << row.second;
        }
    }
    void entryLeftAsShownKeepsAValueBeyondTheSlider()
    {
        QFETCH(QString, name);
        QFETCH(int, beyond);
        const bool byReturn = QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("Return"));
        storeStartValues();
        QVERIFY(fields().contains(name));
        const Field f = fields().value(name)();
        *f.store = beyond;
        std::unique_ptr<QWidget> page;
        MyLineEdit *edit = showField(f, page);
        QVERIFY(edit);
        const QString shown = edit->text();
        WidgetKit::WriteRecorder writes(page.get());

        edit->setFocus(Qt::OtherFocusReason);
        QVERIFY(edit->hasFocus());
        if (byReturn)
            QTest::keyClick(edit, Qt::Key_Return);
        f.other(page.get())->setFocus(Qt::TabFocusReason);
        QVERIFY(!edit->hasFocus());

        QCOMPARE(writes.frames(), QStringList());
        QCOMPARE(*f.store, beyond);
        QCOMPARE(edit->text(), shown);
    }
};

SONVERA_TEST_MAIN(TypedEntriesTest)
#include "tst_typedentries.moc"
