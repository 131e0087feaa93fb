#include "shell/connectwidget.h"
#include "shell/maincontrol.h"
#include "shell/mainview.h"
#include "shell/mainwindow.h"
#include "shell/screenfit.h"
#include "support/testmain.h"

#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>

// The main window opens fitted into the screen's available area where that area is
// smaller than the window, with every control on the screen.
namespace {

const char kChildVariable[] = "SONVERA_SCREENFIT_CHILD";

// The controls a user needs to reach: the title-bar buttons, the connect switch, the
// eight mode buttons and the three action buttons.
QList<QWidget *> controls(MainWindow &window)
{
    QList<QWidget *> found;
    for (const char *name : {"pushButton_Min", "pushButton_Max", "pushButton_Close"})
        found << window.findChild<QPushButton *>(QLatin1String(name));
    found << window.findChild<ConnectWidget *>()->findChild<QPushButton *>(QStringLiteral("pushButton"));
    auto *panel = window.findChild<MainControl *>();
    for (int mode = 1; mode <= 8; ++mode)
        found << panel->modeButtonAt(mode);
    for (const char *name : {"pushButton_save", "pushButton_outDevice", "pushButton_systemSet"})
        found << panel->findChild<QPushButton *>(QLatin1String(name));
    return found;
}

} // namespace

class ScreenFitTest : public QObject
{
    Q_OBJECT

private slots:
    // Logical sizes of the screens users have: a 1366 x 768 screen at 125 % offers
    // 1093 x 614 (less a task bar), at 150 % 911 x 512; 1920 x 1080 at 200 % 960 x 540.
    void fitted_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        const QRect window(0, 0, 1100, 666);
        QTest::newRow("1920x1080 100 %: as it is") << QRect(0, 0, 1920, 1040) << window;
        QTest::newRow("1366x768 100 %: as it is") << QRect(0, 0, 1366, 728) << window;
        QTest::newRow("1366x768 125 %") << QRect(0, 0, 1093, 614) << QRect(0, 0, 1093, 614);
        QTest::newRow("1366x768 125 %, task bar") << QRect(0, 0, 1093, 582) << QRect(0, 0, 1093, 582);
        QTest::newRow("1366x768 150 %") << QRect(0, 0, 911, 512) << QRect(0, 0, 911, 512);
        QTest::newRow("1920x1080 200 %") << QRect(0, 0, 960, 540) << QRect(0, 0, 960, 540);
        QTest::newRow("only too high: centred across") << QRect(0, 0, 1400, 600) << QRect(150, 0, 1100, 600);
        QTest::newRow("second screen, task bar on top")
            << QRect(1920, 40, 911, 472) << QRect(1920, 40, 911, 472);
    }
    void fitted()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(ScreenFit::fitted(QRect(0, 0, 1100, 666), available), expected);
    }

    // The window as main() builds it, at scale factors that make the offscreen screen
    // (800 x 600 pixels) narrower or lower than the window, in a child process each.
    void windowOnScreen_data()
    {
        QTest::addColumn<QByteArray>("scale");
        QTest::newRow("914 x 686") << QByteArray("0.875");
        QTest::newRow("1000 x 750") << QByteArray("0.8");
        QTest::newRow("1067 x 800") << QByteArray("0.75");
    }
    void windowOnScreen()
    {
        QFETCH(QByteArray, scale);
        if (qEnvironmentVariableIsSet(kChildVariable)) {
            childWindowOnScreen();
            return;
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kChildVariable), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("windowOnScreen:%1").arg(QString::fromLatin1(QTest::currentDataTag()))});
        QVERIFY(child.waitForFinished(60000));
        // The child's failures, without the rest of its output.
        QStringList failures;
        for (const QByteArray &line : child.readAll().split('\n')) {
            if (line.startsWith("FAIL!") || line.contains("Loc: ["))
                failures << QString::fromUtf8(line);
        }
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(failures.join('\n')));
    }

private:
    void childWindowOnScreen()
    {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/language/en.qm")));
        QCoreApplication::installTranslator(&english);
        MainWindow window;
        window.setTranslator(&english);
        window.show();
        ScreenFit::fitToScreen(&window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        checkOnScreen(window);
        if (QTest::currentTestFailed())
            return;
        // Also once the containers hidden at start are built, after the first paint.
        MainView *view = window.findChild<MainView *>();
        QVERIFY(QTest::qWaitFor([view] { return view->containersBuilt(); }));
        QCoreApplication::processEvents();
        checkOnScreen(window);
    }

    void checkOnScreen(MainWindow &window)
    {
        const QRect available = window.screen()->availableGeometry();
        QVERIFY2(QSize(1100, 666) != available.size().boundedTo(QSize(1100, 666)), "the screen holds the window");
        QVERIFY2(available.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4 outside %5x%6")
                                .arg(window.frameGeometry().x()).arg(window.frameGeometry().y())
                                .arg(window.frameGeometry().width()).arg(window.frameGeometry().height())
                                .arg(available.width()).arg(available.height())));
        for (QWidget *control : controls(window)) {
            QVERIFY(control);
            const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
            QVERIFY2(control->isVisible() && !control->size().isEmpty() && available.contains(onScreen),
                     qPrintable(control->objectName()));
            // Not cut by the panels around it either.
            QCOMPARE(control->visibleRegion().boundingRect(), control->rect());
        }
    }
};

SONVERA_TEST_MAIN(ScreenFitTest)
#include "tst_screenfit.moc"
