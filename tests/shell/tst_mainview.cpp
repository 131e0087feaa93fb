#include "data/alldata.h"
#include "eq/chartview.h"
#include "eq/eq_show.h"
#include "eq/mainform.h"
#include "pages/centreout.h"
#include "pages/subwooferout.h"
#include "widgets/hslider.h"
#include "shell/mainview.h"
#include "shell/mainwindow.h"
#include "shell/qsingleapplication.h"
#include "support/animationclock.h"
#include "support/eventcounter.h"
#include "support/linkkit.h"
#include "support/metaobjects.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/animationbutton.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>
#include <QTranslator>

#include <memory>

// The main view with every panel in it: channel tabs, the full re-show, the language
// change through every panel, the tab font, and a bypass click reaching a device.
namespace {

const char kSelected[] = "color: rgb(255, 255, 255);border-image: url(:/Image/img/Putton_ON.png);";

QToolButton *tab(MainView &view, int index)
{
    return view.findChild<QToolButton *>(QStringLiteral("toolButton_%1").arg(index + 1));
}

QStringList tabTexts(MainView &view)
{
    QStringList texts;
    for (int i = 0; i < Channel::Count; ++i)
        texts << tab(view, i)->text();
    return texts;
}

// Indices of the tabs that show the selected look.
QList<int> selectedTabs(MainView &view)
{
    QList<int> selected;
    for (int i = 0; i < Channel::Count; ++i) {
        if (tab(view, i)->styleSheet() == QLatin1String(kSelected))
            selected << i;
    }
    return selected;
}

QStackedWidget *pages(MainView &view)
{
    return view.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
}

// The chart the chart stack shows now.
int shownChart(MainView &view)
{
    auto *charts = view.findChild<EQ_Show *>(QStringLiteral("widget_chart"));
    auto *stack = charts->findChild<QStackedWidget *>();
    for (int c = 0; c < Channel::Count; ++c) {
        if (stack->currentWidget()->isAncestorOf(charts->chartAt(c)))
            return c;
    }
    return -1;
}

// Shows every channel's tab once, the last one Music, so that every chart is laid out.
void visitEveryTab(MainView &view)
{
    for (int c = Channel::Count - 1; c >= 0; --c) {
        view.onCHchange(c);
        QCoreApplication::processEvents();
    }
}

} // namespace

class MainViewTest : public QObject
{
    Q_OBJECT
    QTranslator m_english;
    std::unique_ptr<TestSupport::StoreSnapshot> m_store;

private slots:
    void initTestCase() { QVERIFY(m_english.load(QStringLiteral(":/language/en.qm"))); }
    void init()
    {
        m_store.reset(new TestSupport::StoreSnapshot);
        AllData::initDefaults();
    }
    void cleanup() { m_store->restore(); }

    // Connections by name and by signature string rely on these declarations.
    void methodOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("methods");
        QTest::newRow("MainView") << "MainView"
                                  << QStringList{"CommunicationWrite(QByteArray,QByteArray)", "CommunicationClose()",
                                                 "windowChange(int)", "titlePull(QPoint)", "ChangeLanguage(int)",
                                                 "InitShowData()", "onCHchange(int)", "ChartPASS()", "SendFirstData()",
                                                 "on_tabWidget_currentChanged(int)", "CommunicationData(QByteArray)",
                                                 "CommunicationCheckout(int)", "refreshData()"};
        QTest::newRow("MainWindow") << "MainWindow"
                                    << QStringList{"CommunicationWrite(QByteArray,QByteArray)", "windowChange(int)",
                                                   "titlePull(QPoint)", "LanguageChange(int)"};
        QTest::newRow("MainForm") << "MainForm"
                                  << QStringList{"ResetChartShow()", "updataChartPASS()",
                                                 "CommunicationWrite(QByteArray,QByteArray)", "selectChang(int)",
                                                 "EQ_ValueChange(GEQ_Param)", "on_pushButton_clicked()",
                                                 "on_pushButton_2_clicked()"};
        QTest::newRow("QSingleApplication") << "QSingleApplication"
                                            << QStringList{"activateWindow()", "newLocalConnection()"};
    }
    void methodOrder()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, methods);
        const QMap<QString, const QMetaObject *> metas = {{"MainView", &MainView::staticMetaObject},
                                                          {"MainWindow", &MainWindow::staticMetaObject},
                                                          {"MainForm", &MainForm::staticMetaObject},
                                                          {"QSingleApplication", &QSingleApplication::staticMetaObject}};
        QCOMPARE(TestSupport::ownMethods(metas.value(name)), methods);
    }

    void startsOnMusic()
    {
        AllData::CurrentChannel = 3;
        MainView view;
        QCOMPARE(AllData::CurrentChannel, 0);
        QCOMPARE(selectedTabs(view), QList<int>{0});
        QCOMPARE(pages(view)->currentIndex(), 0);
        QCOMPARE(shownChart(view), 0);
        QCOMPARE(tab(view, 0)->styleSheet(), QString::fromLatin1(kSelected));
        QCOMPARE(tab(view, 1)->styleSheet(),
                 QStringLiteral("border-image: url(:/Image/img/Putton_Middle.png);color: rgb(255, 255, 255);"));
        QVERIFY(tab(view, 4)->styleSheet().contains("Putton_right.png"));
    }

    // The pointer entering and leaving the view's full-size container (an image button
    // without an image) changes nothing on screen, so nothing in the view repaints.
    void pointerOverTheViewRepaintsNothing()
    {
        WidgetKit::AnimationClock clock;
        MainView view;
        view.resize(1100, 666);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *container = view.findChild<AnimationButton *>(QStringLiteral("widget"));
        WidgetKit::EventCounter paints(container, QEvent::Paint);
        WidgetKit::settledCount(paints);

        WidgetKit::hoverEnter(container);
        clock.advance(250);
        QCOMPARE(WidgetKit::settledCount(paints), 0);
        WidgetKit::hoverLeave(container);
        clock.advance(250);
        QCOMPARE(WidgetKit::settledCount(paints), 0);
    }

    void tabClickShowsItsChannel_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < Channel::Count; ++i)
            QTest::addRow("tab %d", i + 1) << i;
    }
    void tabClickShowsItsChannel()
    {
        QFETCH(int, index);
        MainView view;
        for (int click = 0; click < 2; ++click) {
            QTest::mouseClick(tab(view, index), Qt::LeftButton);
            QCOMPARE(selectedTabs(view), QList<int>{index});
            QCOMPARE(AllData::CurrentChannel, index);
            QCOMPARE(pages(view)->currentIndex(), index);
            QCOMPARE(pages(view)->currentWidget()->findChild<MainForm *>(), view.findChild<MainForm *>(QStringLiteral("widget_%1").arg(index)));
            QCOMPARE(shownChart(view), index);
        }
    }

    void channelOutOfRange()
    {
        MainView view;
        view.onCHchange(Channel::Effect);
        view.onCHchange(7);
        QCOMPARE(selectedTabs(view), QList<int>());
        QCOMPARE(AllData::CurrentChannel, 7);
        QCOMPARE(pages(view)->currentIndex(), int(Channel::Effect));
        QCOMPARE(shownChart(view), int(Channel::Effect));
    }

    // A reset of one container re-shows every panel, and a re-show sends nothing.
    void resetShowsEverythingAndSendsNothing()
    {
        FakeDevice device(FakeDevice::Tcp);
        LinkKit::Recorder recorder;
        QVERIFY(LinkKit::open(device, recorder));
        MainView view;
        device.clearFrames();

        AllData::EqChannels[Channel::Music].gain[0] = 50;
        AllData::EqChannels[Channel::Subwoofer].bypass = 255;
        auto *centre = view.findChild<MainForm *>(QStringLiteral("widget_3"));
        QVERIFY(QMetaObject::invokeMethod(centre, "ResetChartShow", Qt::DirectConnection));
        // Every container and chart followed the store.
        QCOMPARE(AllData::Charts[Channel::Subwoofer]->isBypass(), true);
        QTest::qWait(400);
        QCOMPARE(device.frames().size(), 0);
        LinkKit::close();
    }

    // A full re-show asks each chart for several redraws (data, banner, filter types,
    // selection). The chart on screen draws its picture once; the charts behind it draw
    // nothing until they are shown (or their picture is read), then once. Each picture
    // is the one the same chart draws at once for the selection the re-show gave it,
    // also when a hidden chart was asked for more after the re-show.
    void reshowDrawsEachChartOnce_data()
    {
        QTest::addColumn<bool>("selectAfter");
        QTest::newRow("re-show alone") << false;
        QTest::newRow("another band selected after it") << true;
    }
    void reshowDrawsEachChartOnce()
    {
        QFETCH(bool, selectAfter);
        MainView view;
        view.resize(1100, 666);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Every chart laid out, as after a visit of every tab; Music is shown.
        visitEveryTab(view);
        // Every chart has something new to show.
        for (int c = 0; c < Channel::Count; ++c)
            AllData::EqChannels[c].gain[1] += 6;
        AllData::EqChannels[Channel::Effect].bypass = 1;
        int draws[Channel::Count];
        for (int c = 0; c < Channel::Count; ++c)
            draws[c] = AllData::Charts[c]->pictureDraws();

        view.InitShowData();
        for (int c = 0; c < Channel::Count; ++c)
            QCOMPARE(AllData::Charts[c]->pictureDraws() - draws[c], c == Channel::Music ? 1 : 0);
        int selection = Chartview::selectedIndex();
        if (selectAfter) {
            // The selection is shared: every chart is told, the one on screen draws.
            selection = 2;
            for (int c = 0; c < Channel::Count; ++c)
                AllData::Charts[c]->select(selection);
            ++draws[Channel::Music];
        }
        for (int c = 1; c < Channel::Count; ++c) {
            view.onCHchange(c);
            QCOMPARE(AllData::Charts[c]->pictureDraws() - draws[c], 1);
        }
        for (int c = 0; c < Channel::Count; ++c) {
            Chartview *chart = AllData::Charts[c];
            const QImage reshown = chart->framePicture().toImage();
            // The same picture drawn at once, outside the re-show.
            chart->select(selection);
            QVERIFY2(reshown == chart->framePicture().toImage(), qPrintable(QStringLiteral("chart %1").arg(c)));
        }
    }

    // Re-showing values that have not changed gives no widget a new style sheet (setting
    // one re-polishes and repaints the widget even when the sheet is the same) and draws
    // no chart again, on screen or behind it.
    void reshowOfTheSameValuesChangesNothing()
    {
        MainView view;
        view.resize(1100, 666);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        visitEveryTab(view);
        view.InitShowData();
        visitEveryTab(view);
        int draws[Channel::Count];
        QImage pictures[Channel::Count];
        for (int c = 0; c < Channel::Count; ++c) {
            draws[c] = AllData::Charts[c]->pictureDraws();
            pictures[c] = AllData::Charts[c]->framePicture().toImage();
        }

        WidgetKit::EventCounter styleChanges(qApp, QEvent::StyleChange);
        view.InitShowData();
        QVERIFY2(styleChanges.count() == 0, qPrintable(QStringLiteral("%1 style changes, first: %2")
                                                            .arg(styleChanges.count())
                                                            .arg(styleChanges.firstReceivers().join(", "))));
        visitEveryTab(view);
        for (int c = 0; c < Channel::Count; ++c) {
            QCOMPARE(AllData::Charts[c]->pictureDraws() - draws[c], 0);
            QVERIFY(AllData::Charts[c]->framePicture().toImage() == pictures[c]);
        }
    }

    // The containers hidden at start are built after the view's first paint and show the
    // store as it was at the start-up re-show they missed.
    void containersBuiltLateShowTheStore()
    {
        AllData::CentreMusicVolume = 9;
        AllData::SubVolume = 17;
        MainView view;
        QVERIFY(!view.containersBuilt());
        view.resize(1100, 666);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(QTest::qWaitFor([&view] { return view.containersBuilt(); }));
        QCOMPARE(view.findChild<CentreOut *>()->sliderAt(0)->value(), 9);
        QCOMPARE(view.findChild<SubwooferOut *>()->sliderAt(2)->value(), 17);
    }

    void languageReachesEveryPanel()
    {
        QTranslator chinese;
        QVERIFY(chinese.load(QStringLiteral(":/language/ch.qm")));
        MainView view;
        QCOMPARE(tabTexts(view), QStringList({"MUSIC", "MIC", "EFF", "CEN", "SUB"}));
        QCoreApplication::installTranslator(&m_english);
        view.UpdateLanguage();
        QCOMPARE(tabTexts(view), QStringList({"Music", "MIC", "EFF", "CEN", "SUB"}));
        for (int c = 0; c < Channel::Count; ++c) {
            auto *form = view.findChild<MainForm *>(QStringLiteral("widget_%1").arg(c));
            QCOMPARE(form->findChild<QWidget *>("widget_eq")->findChild<QPushButton *>("pushButton")->text(), QStringLiteral("EQ-Reset"));
        }
        QCoreApplication::removeTranslator(&m_english);
        QCoreApplication::installTranslator(&chinese);
        view.UpdateLanguage();
        QCOMPARE(tabTexts(view), QStringList({"音乐", "麦克风", "效果", "中置输出", "超低音输出"}));
        QCOMPARE(view.findChild<MainForm *>("widget_0")->findChild<QWidget *>("widget_eq")->findChild<QPushButton *>("pushButton")->text(),
                 QStringLiteral("EQ-复位"));
        QCoreApplication::removeTranslator(&chinese);
    }

    // The title bar's requests leave the view as its own signals.
    void titleBarIsRelayed()
    {
        MainView view;
        QSignalSpy ways(&view, SIGNAL(windowChange(int)));
        auto *title = view.findChild<QWidget *>(QStringLiteral("widget_5"));
        QTest::mouseClick(title->findChild<QPushButton *>(QStringLiteral("pushButton_Min")), Qt::LeftButton);
        QTest::mouseClick(title->findChild<QPushButton *>(QStringLiteral("pushButton_Close")), Qt::LeftButton);
        QCOMPARE(ways.count(), 2);
        QCOMPARE(ways.at(0).at(0).toInt(), 1);
        QCOMPARE(ways.at(1).at(0).toInt(), 0);
    }

    void tabFontFollowsHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("designed") << 662 << 11;
        QTest::newRow("600") << 600 << 10;
        QTest::newRow("1080") << 1080 << 18;
    }
    void tabFontFollowsHeight()
    {
        QFETCH(int, height);
        QFETCH(int, pixelSize);
        MainView view;
        view.resize(1148, height);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        for (int i = 0; i < Channel::Count; ++i) {
            QCOMPARE(tab(view, i)->font().pixelSize(), pixelSize);
            QCOMPARE(tab(view, i)->font().family(), QStringLiteral("Microsoft YaHei UI"));
            QCOMPARE(tab(view, i)->font().weight(), 75);
        }
    }

    // The bypass button of the Music tab, clicked as a user does, with a device listening.
    void bypassClickReachesTheDevice()
    {
        FakeDevice device(FakeDevice::Tcp);
        LinkKit::Recorder recorder;
        QVERIFY(LinkKit::open(device, recorder));
        MainView view;
        view.resize(1148, 662);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        device.clearFrames();
        QPushButton *bypass = view.findChild<MainForm *>("widget_0")->findChild<QWidget *>("widget_eq")->findChild<QPushButton *>(
            "pushButton_2");
        QTest::mouseClick(bypass, Qt::LeftButton);
        QVERIFY(LinkKit::waitUntil([&] { return !device.frames(FakeDevice::SetValue).isEmpty(); }, 5000));
        QCOMPARE(device.frameBytes(FakeDevice::SetValue).first().toHex(' ').toUpper(),
                 QByteArray("A5 6B 37 32 30 34 04 02 05 FF 06"));
        QVERIFY(AllData::Charts[Channel::Music]->isBypass());
        QTest::mouseClick(bypass, Qt::LeftButton);
        const QByteArray off = QByteArray::fromHex("A56B3732303404020500 07");
        QVERIFY(LinkKit::waitUntil([&] { return device.frameBytes(FakeDevice::SetValue).contains(off); }, 5000));
        QCOMPARE(LinkKit::distinct(device.frameBytes(FakeDevice::SetValue)).size(), 2);
        QVERIFY(!AllData::Charts[Channel::Music]->isBypass());
        LinkKit::close();
    }
};

SONVERA_TEST_MAIN(MainViewTest)
#include "tst_mainview.moc"
