#include "data/alldata.h"
#include "pages/microphone.h"
#include "pages/music.h"
#include "pages/subwooferout.h"
#include "support/pagekit.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/hslider.h"
#include "widgets/mylineedit.h"
#include "widgets/switchbutton.h"

#include <QPushButton>
#include <QSlider>

#include <functional>
#include <memory>

// The guard rules the pages share, as one table over the pages: a re-show sends
// nothing; right after it one user change sends once; a typed entry sends once and
// its own slider move sends nothing; a chart-driven slider move sends nothing and
// leaves store, edit and chart alone; a click on the selected button is inert; a
// slot that leaves early does not leave a guard set.
namespace {

struct Page
{
    QWidget *widget = nullptr;
    std::function<void()> reshow;
    std::function<HSlider *(int)> slider;
    std::function<MyLineEdit *(int)> edit;
    std::function<void(bool)> setFromChart;
};

Page makePage(const QString &name)
{
    Page p;
    if (name == "Music") {
        auto *page = new Music(nullptr);
        p.widget = page;
        p.reshow = [page] { page->InitShowData(); };
        p.slider = [page](int) { return page->findChild<HSlider *>("horizontalSlider"); };
        p.edit = [](int) { return nullptr; };
        p.setFromChart = [](bool) {};
    } else if (name == "Microphone") {
        auto *page = new Microphone(nullptr);
        p.widget = page;
        p.reshow = [page] { page->InitShowData(); };
        p.slider = [page](int i) { return page->sliderAt(i); };
        p.edit = [page](int i) { return page->lineEditAt(i); };
        p.setFromChart = [page](bool on) { page->fromChart = on; };
    } else {
        auto *page = new SubwooferOut(nullptr);
        p.widget = page;
        p.reshow = [page] { page->InitShowData(); };
        p.slider = [page](int i) { return page->sliderAt(i); };
        p.edit = [page](int i) { return page->lineEditAt(i); };
        p.setFromChart = [page](bool on) { page->fromChart = on; };
    }
    return p;
}

// Store contents for the re-show rows: one that moves every control, one outside
// every range (as a device or a file may send).
void storeMoving()
{
    AllData::MusicInput = 7;
    AllData::MusicOutLimit = 4;
    AllData::Exciter = 255;
    AllData::MusicKey = 2;
    AllData::MicHpfCode = 120;
    AllData::MicFeedback = 3;
    AllData::SubHpfCode = 60;
    AllData::SubLpfCode = 200;
    AllData::SubVolume = 70;
    AllData::SubMicOnVolume = 20;
    AllData::SubInvert = 255;
}

void storeOutOfRange()
{
    AllData::MusicInput = 255;
    AllData::MusicOutLimit = 300;
    AllData::Exciter = -1;
    AllData::MusicKey = 255;
    AllData::MicHpfCode = 300;
    AllData::MicFeedback = 7;
    AllData::SubHpfCode = 300;
    AllData::SubLpfCode = -5;
    AllData::SubVolume = 255;
    AllData::SubMicOnVolume = -1;
    AllData::SubInvert = 7;
}

QPushButton *button(QWidget *page, const char *name)
{
    return page->findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

class PageGuardsTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<PageKit::ChartScope> micChart;
    std::unique_ptr<PageKit::ChartScope> subChart;

private slots:
    void init()
    {
        PageKit::resetStore();
        micChart.reset(new PageKit::ChartScope(Channel::Microphone));
        subChart.reset(new PageKit::ChartScope(Channel::Subwoofer));
    }
    void cleanup()
    {
        micChart.reset();
        subChart.reset();
    }

    void reshowIsSilent_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("store"); // 0 start values again, 1 moving, 2 out of range
        for (const char *page : {"Music", "Microphone", "SubwooferOut"}) {
            QTest::addRow("%s, same values", page) << page << 0;
            QTest::addRow("%s, every control moves", page) << page << 1;
            QTest::addRow("%s, values out of range", page) << page << 2;
        }
    }

    // G1 and G3: nothing is sent during a re-show, and the next user change sends once.
    void reshowIsSilent()
    {
        QFETCH(QString, page);
        QFETCH(int, store);
        Page p = makePage(page);
        std::unique_ptr<QWidget> owner(p.widget);
        QVERIFY(PageKit::showPage(p.widget));
        p.reshow();
        PageKit::PageSpy spy(p.widget);
        if (store == 1)
            storeMoving();
        else if (store == 2)
            storeOutOfRange();
        p.reshow();
        QCOMPARE(spy.count(), 0);
        // One change right after: exactly one request.
        HSlider *slider = p.slider(page == "SubwooferOut" ? 2 : 1);
        slider->setValue(slider->value() == 0 ? 1 : slider->value() - 1);
        QCOMPARE(spy.count(), 1);
        QVERIFY2(!spy.payloads().constFirst().startsWith("bad"), qPrintable(spy.payloads().constFirst()));
    }

    void typedEntrySendsOnce_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("sent");
        QTest::newRow("Microphone high-pass") << "Microphone" << 1 << "151" << 130 << "03 02 82 87";
        QTest::newRow("SubwooferOut high-pass") << "SubwooferOut" << 0 << "120" << 100 << "07 02 64 6D";
        QTest::newRow("SubwooferOut low-pass") << "SubwooferOut" << 1 << "230" << 170 << "07 03 AA B4";
        QTest::newRow("SubwooferOut SUB VOL") << "SubwooferOut" << 2 << "50" << 50 << "07 05 32 3E";
        QTest::newRow("SubwooferOut SUB MIC ON VOL") << "SubwooferOut" << 3 << "50" << 50 << "07 04 32 3D";
    }

    // G4 and G6: Return in an edit sends once; the slider that the entry moves does
    // not send again.
    void typedEntrySendsOnce()
    {
        QFETCH(QString, page);
        QFETCH(int, index);
        QFETCH(QString, typed);
        Page p = makePage(page);
        std::unique_ptr<QWidget> owner(p.widget);
        QVERIFY(PageKit::showPage(p.widget));
        p.reshow();
        PageKit::PageSpy spy(p.widget);
        WidgetKit::typeInto(p.edit(index), typed);
        QFETCH(QString, sent);
        QCOMPARE(spy.payloads(), QStringList{sent});
        QTEST(p.slider(index)->value(), "position");
    }

    void chartMoveSendsNothing_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("filter");
        QTest::newRow("Microphone high-pass") << "Microphone" << 1 << int(Channel::Microphone) << 0;
        QTest::newRow("SubwooferOut high-pass") << "SubwooferOut" << 0 << int(Channel::Subwoofer) << 0;
        QTest::newRow("SubwooferOut low-pass") << "SubwooferOut" << 1 << int(Channel::Subwoofer) << 1;
    }

    // G7: while the container moves a slider for a chart handle, the page neither
    // stores, nor rewrites its edit, nor moves the chart, nor sends; afterwards the
    // same slider sends again.
    void chartMoveSendsNothing()
    {
        QFETCH(QString, page);
        QFETCH(int, index);
        QFETCH(int, channel);
        QFETCH(int, filter);
        Page p = makePage(page);
        std::unique_ptr<QWidget> owner(p.widget);
        p.reshow();
        PageKit::PageSpy spy(p.widget);
        int *stored = page == "Microphone" ? &AllData::MicHpfCode : index == 0 ? &AllData::SubHpfCode
                                                                                : &AllData::SubLpfCode;
        const int before = *stored;
        const QString text = p.edit(index)->text();
        const int chartHz = PageKit::chartFilterFreq(channel, filter);
        p.setFromChart(true);
        p.slider(index)->setValue(index == 1 && page == "SubwooferOut" ? 150 : 50);
        p.setFromChart(false);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(*stored, before);
        QCOMPARE(p.edit(index)->text(), text);
        QCOMPARE(PageKit::chartFilterFreq(channel, filter), chartHz);
        p.slider(index)->setValue(p.slider(index)->value() + 1);
        QCOMPARE(spy.count(), 1);
    }

    void earlyExitsClearGuards_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("editIndex");
        QTest::addColumn<int>("sliderIndex");
        QTest::newRow("Microphone, edit index 0") << "Microphone" << 0 << 1;
        QTest::newRow("Microphone, edit index 5") << "Microphone" << 5 << 1;
        QTest::newRow("SubwooferOut, edit index 4") << "SubwooferOut" << 4 << 2;
        QTest::newRow("SubwooferOut, edit index -1") << "SubwooferOut" << -1 << 0;
    }

    // G5: an entry the page does not handle leaves editBusy clear.
    void earlyExitsClearGuards()
    {
        QFETCH(QString, page);
        QFETCH(int, editIndex);
        QFETCH(int, sliderIndex);
        Page p = makePage(page);
        std::unique_ptr<QWidget> owner(p.widget);
        p.reshow();
        PageKit::PageSpy spy(p.widget);
        QVERIFY(QMetaObject::invokeMethod(p.widget, "Edit_slot", Q_ARG(int, editIndex)));
        QCOMPARE(spy.count(), 0);
        HSlider *slider = p.slider(sliderIndex);
        slider->setValue(slider->value() == 0 ? 1 : slider->value() - 1);
        QCOMPARE(spy.count(), 1);
    }

    void selectedButtonIsInert_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("sent");
        QTest::newRow("Music input") << "Music" << "pushButton_input_1" << "pushButton_input_6" << "08 0B 06 19";
        QTest::newRow("Microphone feedback") << "Microphone" << "pushButton_input_1" << "pushButton_input_2"
                                             << "03 03 01 07";
    }

    // G8: a click on the selected button sends nothing and restyles nothing; another
    // button sends once and is then the only highlighted one.
    void selectedButtonIsInert()
    {
        QFETCH(QString, page);
        QFETCH(QString, selected);
        QFETCH(QString, other);
        Page p = makePage(page);
        std::unique_ptr<QWidget> owner(p.widget);
        QVERIFY(PageKit::showPage(p.widget));
        p.reshow();
        PageKit::PageSpy spy(p.widget);
        QList<QPushButton *> group;
        for (QPushButton *b : p.widget->findChildren<QPushButton *>()) {
            if (b->objectName().startsWith("pushButton_input_"))
                group << b;
        }
        QStringList styles;
        for (QPushButton *b : group)
            styles << b->styleSheet();
        QTest::mouseClick(button(p.widget, qPrintable(selected)), Qt::LeftButton);
        QCOMPARE(spy.count(), 0);
        QStringList after;
        for (QPushButton *b : group)
            after << b->styleSheet();
        QCOMPARE(after, styles);
        QTest::mouseClick(button(p.widget, qPrintable(other)), Qt::LeftButton);
        QFETCH(QString, sent);
        QCOMPARE(spy.payloads(), QStringList{sent});
        int lit = 0;
        for (QPushButton *b : group)
            lit += b->styleSheet() == AllData::EditOnStyle;
        QCOMPARE(lit, 1);
        QCOMPARE(button(p.widget, qPrintable(other))->styleSheet(), AllData::EditOnStyle);
    }
};

SONVERA_TEST_MAIN(PageGuardsTest)
#include "tst_pageguards.moc"
