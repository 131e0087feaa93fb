#include "shell/mainwindow.h"
#include "shell/qsingleapplication.h"
#include "shell/windowraiser.h"
#include "support/testmain.h"
#include "support/widgetkit.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>

#include <cstdlib>

// The running copy's side of the single-instance check, with this test process as the
// running copy: its application object is a QSingleApplication, its runtime directory
// (XDG_RUNTIME_DIR) and its TMPDIR fresh directories of its own, so the local server is
// its own.
namespace {

QString serverPath()
{
    return QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(QStringLiteral("NimbraSonverix"));
}

QLocalServer *server()
{
    return qApp->findChild<QLocalServer *>();
}

// The running copy's ends of the connections it is still reading.
int openConnections()
{
    return server()->findChildren<QLocalSocket *>().size();
}

} // namespace

class SingleApplicationTest : public QObject
{
    Q_OBJECT

private slots:
    void firstCopyServesItsName()
    {
        auto *app = qobject_cast<QSingleApplication *>(qApp);
        QVERIFY(app);
        QVERIFY(!app->isRunning());
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Nimbra"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Sonverix"));
        QCOMPARE(QSingleApplication::serverName(), QStringLiteral("NimbraSonverix"));
        QVERIFY(server());
        QVERIFY(server()->isListening());
        // In the user's runtime directory, not in the temporary directory all users share.
        QCOMPARE(server()->fullServerName(), serverPath());
        QCOMPARE(QSingleApplication::serverPath(), serverPath());
        QVERIFY(!QFileInfo::exists(QDir(QDir::tempPath()).filePath(QStringLiteral("NimbraSonverix"))));
        QCOMPARE(server()->socketOptions(), QLocalServer::UserAccessOption);
    }

    // The program started a second time by the same user hands over and ends with 0 at
    // once, and this copy's window comes forward: back from minimised as it was before,
    // raised and active.
    void secondStartBringsTheWindowForward_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("behind another window") << int(Qt::WindowNoState) << int(Qt::WindowNoState);
        QTest::newRow("minimised") << int(Qt::WindowMinimized) << int(Qt::WindowNoState);
        QTest::newRow("minimised when maximised") << int(Qt::WindowMinimized | Qt::WindowMaximized)
                                                  << int(Qt::WindowMaximized);
    }
    void secondStartBringsTheWindowForward()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        MainWindow window;
        WindowRaiser raiser(qobject_cast<QSingleApplication *>(qApp), &window); // as main() makes it
        QVERIFY(WidgetKit::showActive(&window));
        window.setWindowState(Qt::WindowStates(before));
        QWidget other;
        QVERIFY(WidgetKit::showActive(&other));
        QVERIFY(QApplication::activeWindow() != &window);

        QProcess second;
        second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        second.start(QStringLiteral(SONVERA_PROGRAM), {QStringLiteral("song.nb")});
        QVERIFY(second.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 30000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);

        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QCOMPARE(int(window.windowState() & ~Qt::WindowActive), after);
        QVERIFY(window.isVisible());
    }

    // A second copy's text is read when it arrives; the window's thread goes on
    // meanwhile, however long the peer stays silent.
    void silentPeerDoesNotHoldTheWindow()
    {
        QSignalSpy activated(qApp, SIGNAL(activateWindow()));
        QLocalSocket silent;
        silent.connectToServer(serverPath());
        QVERIFY(silent.waitForConnected(1000));
        QTRY_COMPARE(openConnections(), 1);
        QCOMPARE(activated.count(), 0);

        // A second peer that writes at once is served while the first still waits.
        QLocalSocket talker;
        talker.connectToServer(serverPath());
        QVERIFY(talker.waitForConnected(1000));
        talker.write("b");
        talker.flush();
        QTRY_COMPARE(activated.count(), 1);
        QCOMPARE(openConnections(), 1);

        silent.write("a");
        silent.flush();
        QTRY_COMPARE(activated.count(), 2);
        QTRY_COMPARE(openConnections(), 0);
    }

    // Peers that never write are let go: one that hangs up, one that stays connected.
    void peersWithoutTextAreLetGo()
    {
        QSignalSpy activated(qApp, SIGNAL(activateWindow()));
        {
            QLocalSocket quitter;
            quitter.connectToServer(serverPath());
            QVERIFY(quitter.waitForConnected(1000));
            QTRY_COMPARE(openConnections(), 1);
            quitter.disconnectFromServer();
        }
        QTRY_COMPARE(activated.count(), 1);
        QTRY_COMPARE(openConnections(), 0);

        QLocalSocket mute;
        mute.connectToServer(serverPath());
        QVERIFY(mute.waitForConnected(1000));
        QTRY_COMPARE(openConnections(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(openConnections(), 0, 5000);
        QCOMPARE(activated.count(), 2);
    }
};

int main(int argc, char *argv[])
{
    // A runtime directory of our own for the local server and a temporary directory of
    // our own, before the application exists; mkdtemp makes them open to the user only.
    QByteArray dir = QDir::tempPath().toLocal8Bit() + "/tst_singleapplication-XXXXXX";
    if (!mkdtemp(dir.data()))
        return 1;
    const QByteArray runtimeDir = dir + "/runtime";
    const QByteArray tempDir = dir + "/tmp";
    if (!QDir().mkdir(QString::fromLocal8Bit(runtimeDir)) || !QDir().mkdir(QString::fromLocal8Bit(tempDir)))
        return 1;
    QFile::setPermissions(QString::fromLocal8Bit(runtimeDir), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtimeDir);
    qputenv("TMPDIR", tempDir);
    TestSupport::prepareEnvironment();
    int result;
    {
        QSingleApplication app(argc, argv);
        TestSupport::prepareApplication(app);
        SingleApplicationTest tc;
        QTEST_SET_MAIN_SOURCE_PATH
        result = TestSupport::run(&tc, argc, argv);
    }
    QDir(QString::fromLocal8Bit(dir)).removeRecursively();
    return result;
}

#include "tst_singleapplication.moc"
