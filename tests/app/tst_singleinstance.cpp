#include "support/testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// The editor started as a process, as a user starts it: one copy at a time, the second
// start hands its last argument to the first over a local socket and ends at once.
// Every test runs the program with directories of its own as its runtime directory
// (XDG_RUNTIME_DIR, where the local socket lives), as TMPDIR (the temporary directory
// that all users share) and as working directory.
namespace {

const char kServerFile[] = "NimbraSonverix";

class Sandbox
{
public:
    Sandbox()
    {
        m_dir.setAutoRemove(true);
        // A runtime directory is its user's alone; a QTemporaryDir is made so.
        m_valid = m_dir.isValid() && QDir(m_dir.path()).mkdir(QStringLiteral("tmp"));
    }

    bool isValid() const { return m_valid && m_runtime.isValid(); }
    QString serverPath() const { return QDir(m_runtime.path()).filePath(QLatin1String(kServerFile)); }
    // Where the server lived before: the temporary directory, shared by all users.
    QString sharedTempPath() const { return QDir(tempDir()).filePath(QLatin1String(kServerFile)); }
    QString tempDir() const { return m_dir.filePath(QStringLiteral("tmp")); }

    // How a start is made: with the sandbox's runtime directory or with none (Qt then
    // falls back to one below TMPDIR), and with the terminal output forwarded or kept.
    enum Start { OwnRuntime = 0, NoRuntime = 1, KeepOutput = 2 };

    // Starts the program with these arguments; does not wait.
    QProcess *start(const QStringList &arguments = {}, int how = OwnRuntime)
    {
        auto *process = new QProcess;
        m_processes.append(process);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), tempDir());
        if (how & NoRuntime)
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        else
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("sonvera.diag=false"));
        // Under the sanitizers the leak checker's list of the suppressions it used is
        // its own output, not the program's.
        if (env.contains(QStringLiteral("LSAN_OPTIONS")))
            env.insert(QStringLiteral("LSAN_OPTIONS"),
                       env.value(QStringLiteral("LSAN_OPTIONS")) + QStringLiteral(":print_suppressions=0"));
        process->setProcessEnvironment(env);
        process->setWorkingDirectory(m_dir.path());
        process->setProcessChannelMode((how & KeepOutput) ? QProcess::MergedChannels
                                                          : QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(SONVERA_PROGRAM), arguments);
        return process;
    }

    // Where Qt puts the runtime directory when the environment names none.
    QString fallbackServerPath() const
    {
        const passwd *user = ::getpwuid(::getuid());
        const QString dir = QStringLiteral("runtime-") + QString::fromLocal8Bit(user ? user->pw_name : "");
        return QDir(tempDir()).filePath(dir + QLatin1Char('/') + QLatin1String(kServerFile));
    }

    // Waits until something accepts connections on the program's local server name.
    bool waitForServer(int timeoutMs = 30000) const { return waitForServerAt(serverPath(), timeoutMs); }
    bool waitForServerAt(const QString &path, int timeoutMs = 30000) const
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            QLocalSocket probe;
            probe.connectToServer(path);
            if (probe.waitForConnected(200))
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    ~Sandbox()
    {
        for (QProcess *process : m_processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
            delete process;
        }
    }

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_runtime;
    bool m_valid = false;
    QList<QProcess *> m_processes;
};

// "" when the process ended normally with 0 in time, else what happened.
QString endState(QProcess *process, int timeoutMs = 30000)
{
    if (!process->waitForFinished(timeoutMs))
        return QStringLiteral("still running");
    if (process->exitStatus() != QProcess::NormalExit)
        return QStringLiteral("crashed");
    return process->exitCode() == 0 ? QString() : QStringLiteral("exit code %1").arg(process->exitCode());
}

} // namespace

class SingleInstanceTest : public QObject
{
    Q_OBJECT

private slots:
    // A second start ends with 0 while the first keeps running.
    void secondStartEndsAtOnce()
    {
        Sandbox box;
        QVERIFY(box.isValid());
        QProcess *first = box.start();
        QVERIFY(first->waitForStarted());
        QVERIFY2(box.waitForServer(), "the first copy never served its name");

        QProcess *second = box.start({QStringLiteral("a"), QStringLiteral("b")});
        QCOMPARE(endState(second), QString());
        QTest::qWait(200);
        QCOMPARE(first->state(), QProcess::Running);

        // The first copy still serves the name: a third start ends too.
        QProcess *third = box.start();
        QCOMPARE(endState(third), QString());
        QCOMPARE(first->state(), QProcess::Running);
    }

    // A second start prints nothing. It ends while the link's thread, started with its
    // application object, may still be starting; that shows in some runs only, so the
    // second start is made many times.
    void secondStartPrintsNothing()
    {
        Sandbox box;
        QVERIFY(box.isValid());
        QProcess *first = box.start();
        QVERIFY(first->waitForStarted());
        QVERIFY2(box.waitForServer(), "the first copy never served its name");
        for (int run = 1; run <= 30; ++run) {
            QProcess *second = box.start({}, Sandbox::KeepOutput);
            QCOMPARE(endState(second), QString());
            const QString printed = QString::fromLocal8Bit(second->readAll());
            QVERIFY2(printed.isEmpty(), qPrintable(QStringLiteral("start %1 printed:\n%2").arg(run).arg(printed)));
        }
        QCOMPARE(first->state(), QProcess::Running);
    }

    // Without a runtime directory in the environment (sudo, cron, some ssh sessions) Qt
    // warns that it uses one of its own: once in each copy. The two copies meet there.
    void missingRuntimeDirectoryIsReportedOnce()
    {
        Sandbox box;
        QVERIFY(box.isValid());
        const int how = Sandbox::NoRuntime | Sandbox::KeepOutput;
        QProcess *first = box.start({}, how);
        QVERIFY(first->waitForStarted());
        QVERIFY2(box.waitForServerAt(box.fallbackServerPath()), "the first copy never served its name");
        QProcess *second = box.start({}, how);
        QCOMPARE(endState(second), QString());
        QTest::qWait(200); // the first copy has built its window by now
        const QByteArray warning = "XDG_RUNTIME_DIR not set";
        QCOMPARE(second->readAll().count(warning), 1);
        QCOMPARE(first->readAll().count(warning), 1);
    }

    // What a second start writes to the running copy: its last argument, or nothing.
    void handsOverLastArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QStringList() << QString();
        QTest::newRow("one") << QStringList{QStringLiteral("song.nb")} << QStringLiteral("song.nb");
        QTest::newRow("a b") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QStringLiteral("b");
    }
    void handsOverLastArgument()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, text);
        Sandbox box;
        QVERIFY(box.isValid());
        // A stand-in for the running copy.
        QLocalServer standIn;
        QVERIFY(standIn.listen(box.serverPath()));

        QProcess *program = box.start(arguments);
        QVERIFY(standIn.waitForNewConnection(30000));
        QLocalSocket *peer = standIn.nextPendingConnection();
        QByteArray received;
        while (peer->state() == QLocalSocket::ConnectedState && peer->waitForReadyRead(5000))
            received += peer->readAll();
        received += peer->readAll();
        QCOMPARE(endState(program), QString());
        QCOMPARE(QString::fromUtf8(received), text);
    }

    // A server file left behind by a copy that was killed: the next start takes the
    // name over and serves it.
    void staleServerFileIsReplaced()
    {
        Sandbox box;
        QVERIFY(box.isValid());
        const QByteArray path = QFile::encodeName(box.serverPath());
        {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            QVERIFY(fd >= 0);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            qstrncpy(address.sun_path, path.constData(), sizeof(address.sun_path));
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
            ::close(fd); // no listener, the file stays
        }
        QVERIFY(QFileInfo::exists(box.serverPath()));
        {
            QLocalSocket probe;
            probe.connectToServer(box.serverPath());
            QVERIFY(!probe.waitForConnected(200));
        }

        QProcess *program = box.start();
        QVERIFY2(box.waitForServer(), "the program did not take the stale name over");
        QCOMPARE(program->state(), QProcess::Running);
    }

    // Another user's socket of the program's name in the shared temporary directory, there
    // first: the program neither talks to it nor gives up, it serves its own name.
    void squatterInTheSharedTempIsIgnored()
    {
        Sandbox box;
        QVERIFY(box.isValid());
        QLocalServer squatter;
        QVERIFY(squatter.listen(box.sharedTempPath()));

        QProcess *program = box.start({QStringLiteral("song.nb")});
        QVERIFY2(box.waitForServer(), "the program did not serve its own name");
        QCOMPARE(program->state(), QProcess::Running);
        QVERIFY(!squatter.waitForNewConnection(0));
    }

    // Only the user who runs the program may connect to it.
    void serverIsOpenToTheUserOnly()
    {
        Sandbox box;
        QVERIFY(box.isValid());
        box.start();
        QVERIFY(box.waitForServer());
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFileInfo(box.serverPath()).permissions() & others, QFile::Permissions());
    }
};

SONVERA_TEST_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
