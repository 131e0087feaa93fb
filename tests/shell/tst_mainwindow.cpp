#include "data/alldata.h"
#include "eq/chartview.h"
#include "eq/mainform.h"
#include "shell/mainview.h"
#include "shell/mainwindow.h"
#include "shell/screenfit.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"
#include "support/widgetkit.h"

#include <QAbstractSlider>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include <functional>

// The frameless main window: window requests of the title bar, the exit question with
// the connection-close request, and the language change with its settings file.
namespace {

const char kCloseSignature[] = "35 82 01 00";
const char kCloseFrame[] = "A5 6B 37 32 30 34 02 01 00";

QStringList tabTexts(MainWindow &window)
{
    QStringList texts;
    for (int i = 1; i <= 5; ++i)
        texts << window.findChild<QToolButton *>(QStringLiteral("toolButton_%1").arg(i))->text();
    return texts;
}

// Runs action on the message box once it is the active modal window, within close().
// Gives up after about five seconds by pressing its second button, so a box that
// never shows fails the test instead of hanging it.
void whenQuestionShows(std::function<void(QMessageBox *)> action, int tries = 500)
{
    QTimer::singleShot(10, [action, tries] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->isVisible())
            action(box);
        else if (tries > 0)
            whenQuestionShows(action, tries - 1);
    });
}

QPushButton *buttonNamed(QMessageBox *box, const QString &text)
{
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == text)
            return qobject_cast<QPushButton *>(button);
    }
    return nullptr;
}

// One line per widget of the window: where it is in the tree, its class and name, and
// what a user could see of it.
QStringList describeWidgets(QWidget &window)
{
    QStringList lines;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        QString path;
        for (QObject *o = widget; o && o != &window; o = o->parent())
            path.prepend(QStringLiteral("/%1#%2").arg(QLatin1String(o->metaObject()->className()), o->objectName()));
        QString line = QStringLiteral("%1 shown %2 enabled %3 %4,%5 %6x%7 font %8 sheet %9")
                           .arg(path)
                           .arg(widget->isVisibleTo(&window))
                           .arg(widget->isEnabled())
                           .arg(widget->x()).arg(widget->y()).arg(widget->width()).arg(widget->height())
                           .arg(widget->font().toString(), widget->styleSheet());
        if (auto *label = qobject_cast<QLabel *>(widget))
            line += QStringLiteral(" text ") + label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            line += QStringLiteral(" text %1 checked %2").arg(button->text()).arg(button->isChecked());
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            line += QStringLiteral(" text ") + edit->text();
        if (auto *slider = qobject_cast<QAbstractSlider *>(widget))
            line += QStringLiteral(" value %1").arg(slider->value());
        lines << line;
    }
    lines.sort();
    return lines;
}

// What each chart draws and lets the mouse pick, and the selection they share.
QStringList describeCharts()
{
    QStringList lines;
    for (int c = 0; c < Channel::Count; ++c) {
        const Chartview *chart = AllData::Charts[c];
        lines << QStringLiteral("chart %1 types %2 %3 pickable %4 %5 shown %6 %7 filters %8 %9 geq %10 bypass %11")
                     .arg(c)
                     .arg(chart->highPassType()).arg(chart->lowPassType())
                     .arg(chart->highPassPickable()).arg(chart->lowPassPickable())
                     .arg(chart->highPassShown()).arg(chart->lowPassShown())
                     .arg(double(chart->hpfFreq())).arg(double(chart->lpfFreq()))
                     .arg(chart->geqMode).arg(chart->isBypass());
    }
    lines << QStringLiteral("selection %1").arg(Chartview::selectedIndex());
    return lines;
}

// What the window looks like once it has settled: its widgets, its charts, its minimum
// and size, and each channel's picture.
struct Look
{
    QStringList widgets;
    QStringList charts;
    QSize minimum;
    QSize size;
    QVector<QImage> tabs;
};

MainForm *container(QWidget &window, int channel)
{
    return window.findChild<MainForm *>(QStringLiteral("widget_%1").arg(channel));
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT
    QTranslator m_english;

    // The window as main() opens it: built, given the English catalogue, shown, fitted
    // to the screen; then every channel shown once, the last the first again. Built at
    // once, every container is there for a re-show of the whole view, as the view's
    // constructor makes it.
    void openAsMainDoes(bool buildAtOnce, Look &look)
    {
        MainWindow window;
        MainView *view = window.findChild<MainView *>();
        QVERIFY(!view->containersBuilt());
        if (buildAtOnce)
            view->InitShowData();
        QCoreApplication::removeTranslator(&m_english);
        QCoreApplication::installTranslator(&m_english);
        window.setTranslator(&m_english);
        window.show();
        ScreenFit::fitToScreen(&window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(QTest::qWaitFor([view] { return view->containersBuilt(); }));
        QCoreApplication::processEvents();
        look.widgets = describeWidgets(window);
        look.charts = describeCharts();
        look.minimum = window.minimumSize();
        look.size = window.size();
        for (int tab : {2, 3, 4, 5, 1}) {
            window.findChild<QToolButton *>(QStringLiteral("toolButton_%1").arg(tab))->click();
            QCoreApplication::processEvents();
            look.tabs << window.grab().toImage();
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_english.load(QStringLiteral(":/language/en.qm")));
        QCoreApplication::installTranslator(&m_english);
    }

    void construction()
    {
        AllData::Version.clear();
        MainWindow window;
        QCOMPARE(window.size(), QSize(1100, 666));
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(AllData::Version, QStringLiteral("1.0.0.3"));
        QCOMPARE(window.statusBar()->maximumHeight(), 0);

        auto *layout = qobject_cast<QStackedLayout *>(window.centralWidget()->layout());
        QVERIFY(layout);
        QCOMPARE(layout->contentsMargins(), QMargins());
        QCOMPARE(layout->count(), 1);
        QVERIFY(qobject_cast<MainView *>(layout->widget(0)));

        // Shown, the window keeps its size: the view's minimum fits into it.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), QSize(1100, 666));
        QCOMPARE(layout->widget(0)->size(), window.centralWidget()->size());
    }

    // The window shows as soon as its first channel's container is built: the other four
    // are built after its first paint. Built then, they are the same as containers built
    // with the window, in every widget, every chart, the window's minimum, each channel's
    // picture and the store.
    void containersBuiltAfterThePaintMatchOnesBuiltAtOnce()
    {
        const TestSupport::StoreSnapshot start;
        Look late;
        Look atOnce;
        openAsMainDoes(false, late);
        const TestSupport::StoreSnapshot afterLate;
        start.restore();
        openAsMainDoes(true, atOnce);
        const TestSupport::StoreSnapshot afterAtOnce;
        start.restore();

        QCOMPARE(afterLate.differences(afterAtOnce), QStringList());
        QCOMPARE(late.minimum, atOnce.minimum);
        QCOMPARE(late.size, atOnce.size);
        QCOMPARE(late.widgets.size(), atOnce.widgets.size());
        for (int i = 0; i < late.widgets.size(); ++i)
            QCOMPARE(late.widgets.at(i), atOnce.widgets.at(i));
        QCOMPARE(late.charts, atOnce.charts);
        QCOMPARE(late.tabs.size(), 5);
        for (int tab = 0; tab < late.tabs.size(); ++tab)
            QVERIFY2(late.tabs.at(tab) == atOnce.tabs.at(tab), qPrintable(QStringLiteral("tab %1").arg(tab + 1)));
    }

    // Tab runs through the containers in their places in the view, whenever each was
    // built: the view's widgets before them, each container's EQ buttons, page and band
    // table in the order of a container made on its own, then the control panel. Tab
    // from EQ-BYPASS enters the page, in the container built with the window (Music)
    // and in one built after its first paint (Effect).
    void tabOrderIsTheFormsWheneverAContainerIsBuilt()
    {
        MainWindow window;
        MainView *view = window.findChild<MainView *>();
        QVERIFY(WidgetKit::showActive(&window));
        QVERIFY(QTest::qWaitFor([view] { return view->containersBuilt(); }));

        QStringList owners;
        for (const QString &path : WidgetKit::tabOrder(&window)) {
            const int at = path.indexOf(QLatin1String("/MainForm#widget_"));
            const QString owner = at < 0 ? QStringLiteral("view") : path.mid(at + 1, 17);
            if (owners.isEmpty() || owners.last() != owner)
                owners << owner;
        }
        QCOMPARE(owners, QStringList({"view", "MainForm#widget_0", "MainForm#widget_1", "MainForm#widget_2",
                                      "MainForm#widget_3", "MainForm#widget_4", "view"}));
        for (int c = 0; c < Channel::Count; ++c) {
            MainForm::s_instanceCount = c;
            MainForm alone;
            QCOMPARE(WidgetKit::tabOrder(container(window, c)), WidgetKit::tabOrder(&alone));
        }

        for (int c : {int(Channel::Music), int(Channel::Effect)}) {
            view->onCHchange(c);
            QCoreApplication::processEvents();
            auto *bypass = container(window, c)->findChild<QWidget *>("widget_eq")->findChild<QPushButton *>("pushButton_2");
            bypass->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), bypass);
            QTest::keyClick(bypass, Qt::Key_Tab);
            QWidget *page = container(window, c)->findChild<QWidget *>("widget_change");
            QVERIFY2(page->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(QApplication::focusWidget()->objectName()));
        }
    }

    void windowChange_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("state");
        QTest::newRow("minimise") << 1 << int(Qt::WindowMinimized);
        QTest::newRow("maximise") << 2 << int(Qt::WindowMaximized);
        QTest::newRow("normal") << 3 << int(Qt::WindowNoState);
        QTest::newRow("unknown") << 5 << int(Qt::WindowNoState);
        QTest::newRow("negative") << -1 << int(Qt::WindowNoState);
    }
    void windowChange()
    {
        QFETCH(int, way);
        QFETCH(int, state);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (way == 3) {
            window.showMaximized();
            QTRY_VERIFY(window.windowState() & Qt::WindowMaximized);
        }
        window.windowChange(way);
        QTRY_COMPARE(int(window.windowState()), state);
        QVERIFY(window.isVisible());
    }

    void titlePullMovesTheWindow()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.move(100, 100);
        const QPoint before = window.pos();
        window.titlePull(QPoint(10, -5));
        QCOMPARE(window.pos(), before + QPoint(10, -5));
    }

    // The exit question: "OK" closes and queues the connection-close request; "cancel",
    // Enter (the default button) and Escape (there is no escape button) keep the window.
    void exitQuestion_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("OK") << "OK" << true;
        QTest::newRow("cancel") << "cancel" << false;
        QTest::newRow("Enter") << "Enter" << false;
        QTest::newRow("Escape") << "Escape" << false;
    }
    void exitQuestion()
    {
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        MainWindow window;
        WidgetKit::WriteRecorder writes(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QString title, text;
        QStringList buttons;
        bool stayedOpenAfterEscape = false;
        whenQuestionShows([&](QMessageBox *box) {
            title = box->windowTitle();
            text = box->text();
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            if (answer == "Enter") {
                QTest::keyClick(box, Qt::Key_Return);
            } else if (answer == "Escape") {
                QTest::keyClick(box, Qt::Key_Escape);
                stayedOpenAfterEscape = box->isVisible();
                buttonNamed(box, "cancel")->click();
            } else {
                buttonNamed(box, answer)->click();
            }
        });
        window.windowChange(0);

        QCOMPARE(title, QStringLiteral("System"));
        QCOMPARE(text, QStringLiteral("\nWhether to exit the program!\n"));
        buttons.sort();
        QCOMPARE(buttons, QStringList({"OK", "cancel"}));
        if (answer == "Escape")
            QVERIFY(stayedOpenAfterEscape);
        QCOMPARE(window.isVisible(), !closes);
        if (closes) {
            QCOMPARE(writes.signatures(), QStringList{kCloseSignature});
            QCOMPARE(writes.frames(), QStringList{kCloseFrame});
        } else {
            QCOMPARE(writes.count(), 0);
        }
    }

    // Every change is kept in the settings file; a catalogue that loads re-sets the texts.
    void languageChange()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        // The window's translator is the only one, as in the program.
        QCoreApplication::removeTranslator(&m_english);
        QTranslator translator;
        {
            MainWindow window;
            window.setTranslator(&translator);
            QCoreApplication::processEvents();
            const QStringList before = tabTexts(window);

            window.LanguageChange(3);
            QCoreApplication::processEvents();
            QCOMPARE(tabTexts(window), before);
            QCOMPARE(QSettings(dir.filePath("translations/user.ini"), QSettings::IniFormat)
                         .value("config/language").toString(),
                     QStringLiteral("3"));

            window.LanguageChange(0);
            QCoreApplication::processEvents();
            QCOMPARE(tabTexts(window), QStringList({"音乐", "麦克风", "效果", "中置输出", "超低音输出"}));
            window.LanguageChange(1);
            QCoreApplication::processEvents();
            QCOMPARE(tabTexts(window), QStringList({"Music", "MIC", "EFF", "CEN", "SUB"}));
            QCOMPARE(QSettings(dir.filePath("translations/user.ini"), QSettings::IniFormat)
                         .value("config/language").toString(),
                     QStringLiteral("1"));

            // The control panel's choice reaches the window through the view.
            QObject *panel = window.findChild<QObject *>(QStringLiteral("widget_MainControl"));
            QVERIFY(QMetaObject::invokeMethod(panel, "ChangeLanguage", Qt::DirectConnection, Q_ARG(int, 0)));
            QCOMPARE(QSettings(dir.filePath("translations/user.ini"), QSettings::IniFormat)
                         .value("config/language").toString(),
                     QStringLiteral("0"));
        }
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::installTranslator(&m_english);
        QVERIFY(QDir::setCurrent(previous));
    }
};

SONVERA_TEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
