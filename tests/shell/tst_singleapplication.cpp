#include "shell/qsingleapplication.h"
#include "support/testmain.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>

#include <cstdlib>

// The running copy's side of the single-instance check, with this test process as the
// running copy: its application object is a QSingleApplication, its TMPDIR a fresh
// directory, so the local server is its own.
namespace {

QString serverPath()
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("NimbraSonverix"));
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
        QCOMPARE(server()->fullServerName(), serverPath());
        QCOMPARE(server()->socketOptions(), QLocalServer::UserAccessOption);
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
    // A directory of our own for the local server, before the application exists.
    QByteArray dir = QDir::tempPath().toLocal8Bit() + "/tst_singleapplication-XXXXXX";
    if (!mkdtemp(dir.data()))
        return 1;
    qputenv("TMPDIR", dir);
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
