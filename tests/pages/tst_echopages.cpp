/*
 * Tests the two effect sub-pages, echo+echo and echo+rev, through a SubPage record that makePage
 * fills with the page widget and lambdas over its accessors, so each data-driven case picks its
 * page by the mode column. Every case starts from a store reset by init, builds a fresh page and
 * collects the page's requests with a PageSpy made on it. The tables in the anonymous namespace
 * give each row's slider maximum, its text at zero and the sixteen delay steps. The cases check
 * sliders, value labels, store elements and payloads against these tables.
 */
#include "data/alldata.h"
#include "pages/mode_effect1.h"
#include "pages/mode_effect2.h"
#include "support/metaobjects.h"
#include "support/pagekit.h"
#include "support/testmain.h"
#include "widgets/hslider.h"

#include <QLabel>
#include <QStyle>
#include <QStyleOptionSlider>

#include <memory>

// The two effect sub-pages: every row's label text and request, the re-show from the
// store and the language change. Both pages are driven through one small interface so
// that each case runs on the page it names.
namespace {

// The lambdas capture the raw page pointer, so they are valid only while widget still owns that
// page.
struct SubPage
{
    std::unique_ptr<QWidget> widget;
    int rows;
    // Points at the AllData array the page reads and writes; rows index it from 0, and some cases
    // also write elements up to 9.
    int *store;
    std::function<HSlider *(int)> slider;
    std::function<QLabel *(int)> valueLabel;
    std::function<void()> reShow;
    std::function<void()> updateLanguage;
};

// Mode 0 builds mode_effect1 over EchoEchoParams; any other mode, 4 in the tables, builds
// mode_effect2 over EchoRevParams. The page has no parent, so only the unique_ptr deletes it.
SubPage makePage(int mode)
{
    SubPage page;
    if (mode == 0) {
        auto *p = new mode_effect1(nullptr);
        page.widget.reset(p);
        page.rows = mode_effect1::RowCount;
        page.store = AllData::EchoEchoParams;
        page.slider = [p](int i) { return p->sliderAt(i); };
        page.valueLabel = [p](int i) { return p->valueLabelAt(i); };
        page.reShow = [p] { p->InitShowData(); };
        page.updateLanguage = [p] { p->UpdateLanguage(); };
    } else {
        auto *p = new mode_effect2(nullptr);
        page.widget.reset(p);
        page.rows = mode_effect2::RowCount;
        page.store = AllData::EchoRevParams;
        page.slider = [p](int i) { return p->sliderAt(i); };
        page.valueLabel = [p](int i) { return p->valueLabelAt(i); };
        page.reShow = [p] { p->InitShowData(); };
        page.updateLanguage = [p] { p->UpdateLanguage(); };
    }
    return page;
}

QString pageName(int mode)
{
    // Row names in rows_data begin with this text, so any mode other than 0 is named echo+rev.
    return mode == 0 ? QStringLiteral("echo+echo") : QStringLiteral("echo+rev");
}

// Row ranges and the text of each row at 0, as the rows define them.
const QVector<int> kEchoEchoMax = {15, 15, 80, 80, 100, 127, 100, 127};
const QVector<int> kEchoRevMax = {15, 15, 80, 80, 60, 60, 60, 40, 100, 100};
const QStringList kEchoEchoAtZero = {"0", "12ms", "0", "0", "0", "0", "0", "0ms"};
// Only rows 1 and 7 of echo+echo carry a unit; in echo+rev rows 4 to 6 show seconds and row 7
// milliseconds.
const QStringList kEchoRevAtZero = {"0", "12ms", "0", "0", "0s", "0s", "0s", "0ms", "0", "0"};

// Indexed by the value of row 1 on either page, 0 to 15. For example, step 3 shows 49ms, and step
// 15 shows 196ms, which reShow also expects for a stored value above 15.
const int kDelayMs[16] = {12, 24, 36, 49, 61, 73, 86, 98, 110, 122, 135, 147, 159, 172, 184, 196};

} // namespace

class EchoPagesTest : public QObject
{
    Q_OBJECT

private slots:
    // Resetting first means values left by an earlier case cannot decide what a re-show moves or
    // what a slider move changes.
    void init() { PageKit::resetStore(); }

    void metaObjects()
    {
        // The list comparison requires exactly these two own methods on each page, in the order
        // ownMethods returns them.
        const QStringList expected = {"CommunicationWrite(QByteArray,QByteArray)", "Slider_slot(int)"};
        QCOMPARE(TestSupport::ownMethods(&mode_effect1::staticMetaObject), expected);
        QCOMPARE(TestSupport::ownMethods(&mode_effect2::staticMetaObject), expected);
    }

    // What the form and the constructor leave: the ranges, and every value label
    // already in its row's unit (not the form's "0").
    void startState_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("echo+echo") << 0;
        // Echo+rev rows pass 4, the effect mode of that page; makePage only tests for 0.
        QTest::newRow("echo+rev") << 4;
    }
    void startState()
    {
        QFETCH(int, mode);
        SubPage page = makePage(mode);
        const QVector<int> &max = mode == 0 ? kEchoEchoMax : kEchoRevMax;
        const QStringList &atZero = mode == 0 ? kEchoEchoAtZero : kEchoRevAtZero;
        QCOMPARE(page.rows, max.size());
        for (int i = 0; i < page.rows; ++i) {
            QCOMPARE(page.slider(i)->minimum(), 0);
            QCOMPARE(page.slider(i)->maximum(), max[i]);
            // A page step of 1 is what makes each PageUp in dragSendsEachPosition move exactly one
            // position.
            QCOMPARE(page.slider(i)->pageStep(), 1);
            QCOMPARE(page.slider(i)->value(), 0);
            QCOMPARE(page.valueLabel(i)->text(), atZero[i]);
        }
        // Indices outside 0 to rows-1 must give null from both accessors.
        QVERIFY(!page.slider(-1) && !page.slider(page.rows));
        QVERIFY(!page.valueLabel(-1) && !page.valueLabel(page.rows));
    }

    // A slider moved to v: the label's text, the stored value and the one request.
    void rows_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("payload");

        auto add = [](int mode, int row, int value, const QString &text, const QString &payload = QString()) {
            // Items for echo+echo start at 0x06 and for echo+rev at 0x0E, so row 4 of echo+rev is
            // item 0x12 and row 7 of echo+echo is 0x0D.
            const int item = (mode == 0 ? 0x06 : 0x0E) + row;
            const QString name = QStringLiteral("%1 row %2 at %3").arg(pageName(mode)).arg(row).arg(value);
            // A row without a literal payload expects whatever setValuePayload builds for this
            // item and value.
            QTest::newRow(name.toUtf8().constData())
                << mode << row << value << text
                << (payload.isEmpty() ? PageKit::setValuePayload(4, item, value) : payload);
        };
        // Every delay step of both delay rows.
        for (int step = 0; step < 16; ++step) {
            add(0, 1, step, QStringLiteral("%1ms").arg(kDelayMs[step]));
            add(4, 1, step, QStringLiteral("%1ms").arg(kDelayMs[step]));
        }
        // The literal payloads fix the format setValuePayload must match: 04, the item, the value,
        // then the low byte of their sum. For example, 04+07+03 gives 0E, and 04+0D+7F gives 90.
        add(0, 1, 0, "12ms", "04 07 00 0B");
        add(0, 1, 3, "49ms", "04 07 03 0E");
        add(0, 1, 15, "196ms", "04 07 0F 1A");
        add(0, 0, 15, "15");
        add(0, 2, 80, "80");
        add(0, 3, 1, "1");
        add(0, 4, 100, "100");
        add(0, 5, 127, "127");
        add(0, 6, 55, "55");
        add(0, 7, 0, "0ms");
        // Row 7 of echo+echo shows three milliseconds per step, so 127 reads 381ms.
        add(0, 7, 1, "3ms");
        add(0, 7, 127, "381ms", "04 0D 7F 90");
        add(4, 0, 15, "15", "04 0E 0F 21");
        add(4, 2, 80, "80");
        add(4, 3, 79, "79");
        // Rows 4 to 6 of echo+rev show tenths of a second, and a whole number drops the decimal,
        // so 60 reads 6s.
        for (int row = 4; row <= 6; ++row) {
            add(4, row, 0, "0s");
            add(4, row, 1, "0.1s");
            add(4, row, 15, "1.5s");
            add(4, row, 25, "2.5s");
            add(4, row, 60, "6s");
        }
        add(4, 4, 25, "2.5s", "04 12 19 2F");
        // Row 7 of echo+rev counts one millisecond per step, so 40 reads 40ms.
        add(4, 7, 40, "40ms");
        add(4, 7, 0, "0ms");
        add(4, 8, 100, "100");
        add(4, 9, 100, "100", "04 17 64 7F");
    }
    void rows()
    {
        QFETCH(int, mode);
        QFETCH(int, row);
        QFETCH(int, value);
        QFETCH(QString, text);
        QFETCH(QString, payload);

        SubPage page = makePage(mode);
        HSlider *slider = page.slider(row);
        // Start elsewhere so that the move to value is a change.
        slider->setValue(value == 0 ? 1 : 0);
        // The spy is made after the priming move, so only the move to value is counted.
        PageKit::PageSpy spy(page.widget.get());
        slider->setValue(value);

        QCOMPARE(page.valueLabel(row)->text(), text);
        QCOMPARE(page.store[row], value);
        // A single move must produce exactly one request, no more.
        QCOMPARE(spy.payloads(), QStringList{payload});
    }

    // A drag sends one request per position passed; the store follows every step.
    void dragSendsEachPosition()
    {
        SubPage page = makePage(4);
        PageKit::PageSpy spy(page.widget.get());
        HSlider *slider = page.slider(4);
        // The page is shown so the slider can take focus and receive the key clicks.
        PageKit::showPage(page.widget.get());
        slider->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(slider, Qt::Key_PageUp);
        // With a page step of 1, three clicks give 3 and requests for 1, 2 and 3 on item 0x12. The
        // label then reads 0.3s.
        QCOMPARE(slider->value(), 3);
        QCOMPARE(spy.payloads(), (QStringList{PageKit::setValuePayload(4, 0x12, 1), PageKit::setValuePayload(4, 0x12, 2),
                                              PageKit::setValuePayload(4, 0x12, 3)}));
        QCOMPARE(AllData::EchoRevParams[4], 3);
        QCOMPARE(page.valueLabel(4)->text(), QStringLiteral("0.3s"));
    }

    // The re-show moves sliders and labels to the store and sends nothing. A value
    // beyond a row's range shows at its end and stays in the store as it was.
    void reShow_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("echo+echo") << 0;
        QTest::newRow("echo+rev") << 4;
    }
    void reShow()
    {
        QFETCH(int, mode);
        SubPage page = makePage(mode);
        PageKit::PageSpy spy(page.widget.get());
        const QVector<int> &max = mode == 0 ? kEchoEchoMax : kEchoRevMax;
        for (int i = 0; i < page.rows; ++i)
            page.store[i] = max[i] / 2 + 1;
        page.store[1] = 200; // above the delay table
        // This value is below the range, so the slider shows 0 while the store keeps -1.
        page.store[2] = -1;
        page.reShow();

        QCOMPARE(spy.count(), 0);
        for (int i = 0; i < page.rows; ++i) {
            // Row 1 clamps to 15 and row 2 to 0; the other rows show what was stored.
            const int shown = i == 1 ? 15 : i == 2 ? 0 : max[i] / 2 + 1;
            QCOMPARE(page.slider(i)->value(), shown);
            QCOMPARE(page.store[i], i == 1 ? 200 : i == 2 ? -1 : shown);
        }
        QCOMPARE(page.valueLabel(1)->text(), QStringLiteral("196ms"));
        QCOMPARE(page.valueLabel(2)->text(), QStringLiteral("0"));
        if (mode == 0) {
            // The stored value is 127/2+1 = 64 steps at 3ms each, which reads 192ms.
            QCOMPARE(page.valueLabel(7)->text(), QString::number(3 * (127 / 2 + 1)) + "ms");
        } else {
            // Row 4 holds 31, shown as 3.1s; row 7 holds 21 at one millisecond per step.
            QCOMPARE(page.valueLabel(4)->text(), QStringLiteral("3.1s"));
            QCOMPARE(page.valueLabel(7)->text(), QStringLiteral("21ms"));
        }

        // Again with the same values: nothing moves, nothing is sent.
        page.reShow();
        // The sliders are already where the store puts them, clamped rows included, so a second
        // re-show still sends nothing.
        QCOMPARE(spy.count(), 0);
    }

    // A slider already at the stored value runs no slot; its label is still the row's.
    void reShowWritesUnmovedLabels()
    {
        // On a fresh page the store and sliders are all 0, so the re-show moves no slider. The
        // hand-set labels then show whether the re-show writes labels itself rather than only
        // through the slot.
        SubPage page = makePage(4);
        page.valueLabel(1)->setText("0");
        page.valueLabel(5)->setText("0");
        page.reShow();
        QCOMPARE(page.valueLabel(1)->text(), QStringLiteral("12ms"));
        QCOMPARE(page.valueLabel(5)->text(), QStringLiteral("0s"));
    }

    // Elements 8 and 9 of the Echo + Echo store belong to no row.
    void spareElementsUntouched()
    {
        SubPage page = makePage(0);
        // Elements 8 and 9 get values that no re-show or slider move may change; 250 is also above
        // every echo+echo maximum.
        AllData::EchoEchoParams[8] = 77;
        AllData::EchoEchoParams[9] = 250;
        for (int i = 0; i < page.rows; ++i)
            AllData::EchoEchoParams[i] = 5;
        page.reShow();
        for (int i = 0; i < page.rows; ++i)
            page.slider(i)->setValue(page.slider(i)->maximum());
        QCOMPARE(AllData::EchoEchoParams[8], 77);
        QCOMPARE(AllData::EchoEchoParams[9], 250);
    }

    // Ids the mapper never carries do nothing.
    void slotOutsideRows_data() { reShow_data(); }
    void slotOutsideRows()
    {
        QFETCH(int, mode);
        SubPage page = makePage(mode);
        PageKit::PageSpy spy(page.widget.get());
        for (int i = 0; i < 10; ++i)
            page.store[i] = 9;
        // The ids -1, the row count and 100 lie outside every row; invokeMethod returns true
        // because the slot exists and ran.
        for (int num : {-1, page.rows, 100})
            QVERIFY(QMetaObject::invokeMethod(page.widget.get(), "Slider_slot", Q_ARG(int, num)));
        QCOMPARE(spy.count(), 0);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(page.store[i], 9);
    }

    void updateLanguage_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("echo+echo ch") << 0 << "ch"
                                      << QStringList{"回声A次数", "回声A延时", "回声A音量", "回声B音量",
                                                     "回声B高切", "回声B L/R", "回声B次数", "回声B延时"};
        QTest::newRow("echo+echo en") << 0 << "en"
                                      << QStringList{"Echo-A Rep", "Echo-A Dly", "Echo-A Vol", "Echo-B Vol",
                                                     "Echo-B H_Cut", "Echo-B L/R", "Echo-B Rep", "Echo-B Dly"};
        QTest::newRow("echo+rev ch") << 4 << "ch"
                                     << QStringList{"回声次数", "回声延时", "回声音量", "混响音量", "混响时间1",
                                                    "混响时间2", "混响时间3", "混响延时", "混响高切1", "混响高切2"};
        QTest::newRow("echo+rev ft") << 4 << "ft"
                                     << QStringList{"回聲次數", "回聲延時", "回聲音量", "混響音量", "混響時間1",
                                                    "混響時間2", "混響時間3", "混響延時", "混響高切1", "混響高切2"};
        QTest::newRow("echo+rev en") << 4 << "en"
                                     << QStringList{"Echo Rep", "Echo Dly", "Echo Vol", "REV Vol", "REV 1 Time",
                                                    "REV 2 Time", "REV 3 Time", "REV Dly", "REV H_Cut1", "REV H_Cut2"};
    }
    void updateLanguage()
    {
        QFETCH(int, mode);
        QFETCH(QString, lang);
        QFETCH(QStringList, names);
        SubPage page = makePage(mode);
        // Setting the delay to step 3 first checks that its label keeps 49ms across the language
        // change.
        page.slider(1)->setValue(3);
        PageKit::Catalogue catalogue(lang);
        // If the catalogue for lang did not load, the names would compare against untranslated
        // text.
        QVERIFY(catalogue.isLoaded());
        page.updateLanguage();
        QStringList shown;
        for (int i = 0; i < page.rows; ++i)
            shown << page.widget->findChild<QLabel *>(QStringLiteral("label_%1").arg(111 + i))->text();
        QCOMPARE(shown, names);
        QCOMPARE(page.valueLabel(1)->text(), QStringLiteral("49ms"));
    }

    // Each row reads as one line: the name, the slider's handle and the value stand at
    // the same height, in the effect page's size and in a taller one.
    void rowsOnOneLine_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("size");
        QTest::newRow("echo+echo") << 0 << QSize(525, 150);
        QTest::newRow("echo+echo, tall") << 0 << QSize(700, 260);
        QTest::newRow("echo+rev") << 4 << QSize(525, 150);
        QTest::newRow("echo+rev, tall") << 4 << QSize(700, 260);
    }
    void rowsOnOneLine()
    {
        QFETCH(int, mode);
        QFETCH(QSize, size);
        SubPage page = makePage(mode);
        // showPage has to lay the page out at this size before the geometry below means anything.
        QVERIFY(PageKit::showPage(page.widget.get(), size));
        QWidget *root = page.widget.get();
        // The middle of a label's text as drawn, in the page's coordinates.
        auto textMiddle = [root](QLabel *label) {
            // itemTextRect gives where the text is drawn inside the label under its alignment, not
            // the label's whole rectangle.
            const QRect text = label->style()->itemTextRect(label->fontMetrics(), label->contentsRect(),
                                                            int(label->alignment()), true, label->text());
            return label->mapTo(root, text.center()).y();
        };
        for (int i = 0; i < page.rows; ++i) {
            HSlider *slider = page.slider(i);
            // The option is filled by hand with orientation, range and position, so subControlRect
            // places the handle as the slider would draw it.
            QStyleOptionSlider option;
            option.initFrom(slider);
            option.orientation = Qt::Horizontal;
            option.minimum = slider->minimum();
            option.maximum = slider->maximum();
            option.sliderPosition = slider->value();
            const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                                                 slider);
            const int line = slider->mapTo(root, handle.center()).y();
            auto *name = root->findChild<QLabel *>(QStringLiteral("label_%1").arg(111 + i));
            const int nameMiddle = textMiddle(name);
            const int valueMiddle = textMiddle(page.valueLabel(i));
            // Both text middles must lie within 2 pixels of the handle's centre line; on failure
            // the message gives all three heights.
            QVERIFY2(qAbs(nameMiddle - line) <= 2 && qAbs(valueMiddle - line) <= 2,
                     qPrintable(QStringLiteral("row %1: name %2, slider %3, value %4")
                                    .arg(i).arg(nameMiddle).arg(line).arg(valueMiddle)));
        }
    }

    // The page font follows the page's height on every resize, on all name and value
    // labels.
    void fontFollowsHeight()
    {
        SubPage page = makePage(4);
        // The page is resized before it is shown; at a height of 240, every name and value label
        // is expected to have a 20-pixel font.
        page.widget->resize(807, 240);
        PageKit::showPage(page.widget.get());
        for (int i = 0; i < page.rows; ++i) {
            QCOMPARE(page.valueLabel(i)->font().pixelSize(), 20);
            QCOMPARE(page.widget->findChild<QLabel *>(QStringLiteral("label_%1").arg(111 + i))->font().pixelSize(), 20);
        }
    }
};

SONVERA_TEST_MAIN(EchoPagesTest)
#include "tst_echopages.moc"
