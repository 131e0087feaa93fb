#include "connect/communicationthread.h"
#include "pages/subwooferout.h"
#include "shell/connectwidget.h"
#include "shell/mainwindow.h"
#include "support/fakedevice/fakedevice.h"
#include "support/modaldialogs.h"
#include "support/programkit.h"
#include "support/testmain.h"
#include "widgets/hslider.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

// The editor's own run, from the program's entry to its return, as a user has it:
// started, connected to a fake amplifier over a pseudo-terminal, then ended through the
// window's exit question. Each run is a child process of this test, which is the whole
// program there: the link is made before main() as in the editor, and what the end of
// the run leaves (the link's thread, the port's lock file, what the device received) is
// looked at after the run returns.
int sonvera_program_main(int argc, char *argv[]); // programexit_editor.cpp

namespace {

const char kChildFlag[] = "--run-editor-and-exit";

// Qt's lock file of an open serial port: "LCK.." and the port's path below /dev with
// '/' as '_', in one of the usual lock folders; empty when there is none.
QString lockFileOf(const QString &portPath)
{
    QString name = portPath;
    if (name.startsWith(QLatin1String("/dev/")))
        name.remove(0, 5);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QStringList folders = {QStringLiteral("/var/lock"),  QStringLiteral("/etc/locks"),
                                 QStringLiteral("/var/spool/locks"), QStringLiteral("/var/spool/uucp"),
                                 QStringLiteral("/tmp"),       QStringLiteral("/var/tmp"),
                                 QStringLiteral("/run/lock"),  QDir::tempPath()};
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(QStringLiteral("LCK..") + name);
        if (QFileInfo::exists(path))
            return path;
    }
    return QString();
}

// The child's side: drives the editor from inside its event loop and notes what it saw.
struct Run
{
    bool leaveUnanswered = false; // an edit still unanswered when the program ends
    std::unique_ptr<FakeDevice> device;
    QString lockFile;
    QStringList failures;
};
Run *g_run = nullptr;

MainWindow *shownWindow()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<MainWindow *>(top); window && window->isVisible())
            return window;
    }
    return nullptr;
}

void drive()
{
    // Inside the program's event loop (the window's close ends only that loop), with the
    // window shown.
    MainWindow *window = QThread::currentThread()->loopLevel() > 0 ? shownWindow() : nullptr;
    if (!window) {
        QTimer::singleShot(20, drive);
        return;
    }
    Run &run = *g_run;
    run.device.reset(new FakeDevice(FakeDevice::Pty, ProgramKit::deviceImage()));
    qputenv("SONVERA_SERIAL_PORTS", run.device->portPath().toLocal8Bit());

    ModalWatcher modal;
    modal.setFailUnanswered(false);
    modal.pressOk();
    window->findChild<ConnectWidget *>(QStringLiteral("Connect_widget"))
        ->findChild<QPushButton *>(QStringLiteral("pushButton"))
        ->click();
    if (!modal.waitAnswered(15000) || modal.last().title != QLatin1String("Connection Complete!"))
        run.failures << QStringLiteral("no connection: \"%1\"").arg(modal.last().title);
    run.lockFile = lockFileOf(run.device->portPath());
    if (run.lockFile.isEmpty())
        run.failures << QStringLiteral("no lock file of %1 while connected").arg(run.device->portPath());

    if (run.leaveUnanswered) {
        FakeDevice::Knobs silent;
        silent.silent = true;
        run.device->setKnobs(FakeDevice::SetValue, silent);
        window->findChild<SubwooferOut *>()->sliderAt(2)->setValue(50);
        if (!QTest::qWaitFor([&] { return !run.device->frames(FakeDevice::SetValue).isEmpty(); }, 3000))
            run.failures << QStringLiteral("the edit never reached the device");
    }
    run.device->clearFrames();

    ModalWatcher question;
    question.setFailUnanswered(false);
    question.press(QStringLiteral("OK"));
    window->close(); // the event loop ends with the last window
}

int runChild(int argc, char **argv)
{
    Run run;
    run.leaveUnanswered = argc > 2 && std::strcmp(argv[2], "unanswered") == 0;
    g_run = &run;
    qAddPreRoutine([] { QTimer::singleShot(0, drive); });

    const int code = sonvera_program_main(argc, argv);

    if (code != 0)
        run.failures << QStringLiteral("the run ended with %1").arg(code);
    if (!CommunicationThread::instance()->thread()->isFinished())
        run.failures << QStringLiteral("the link's thread still runs");
    if (!run.lockFile.isEmpty() && QFileInfo::exists(run.lockFile))
        run.failures << QStringLiteral("the lock file %1 is left").arg(run.lockFile);
    if (run.device) {
        QStringList received;
        QElapsedTimer clock;
        clock.start();
        do {
            received = ProgramKit::framesAfterHeader(run.device->frameBytes(FakeDevice::Connection));
            if (!received.isEmpty())
                break;
            QThread::msleep(10);
        } while (clock.elapsed() < 3000);
        if (received != QStringList{QStringLiteral("02 01 00")})
            run.failures << QStringLiteral("the device received the close requests [%1]").arg(received.join(", "));
        run.device.reset();
    }
    for (const QString &failure : qAsConst(run.failures))
        std::printf("%s\n", qPrintable(failure));
    std::fflush(stdout);
    return run.failures.isEmpty() ? 0 : 1;
}

} // namespace

class ProgramExitTest : public QObject
{
    Q_OBJECT

private slots:
    // After the exit: the device got the close request, the port is closed (its lock file
    // gone) and the link's thread has ended, with or without an edit still unanswered.
    void exitClosesTheLinkAndEndsItsThread_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("idle") << QStringLiteral("idle");
        QTest::newRow("edit unanswered") << QStringLiteral("unanswered");
    }
    void exitClosesTheLinkAndEndsItsThread()
    {
        QFETCH(QString, link);
        QTemporaryDir runtime;
        QTemporaryDir work;
        QVERIFY(runtime.isValid() && work.isValid());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("sonvera.diag=false"));
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(work.path());
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QLatin1String(kChildFlag), link});
        QVERIFY(child.waitForFinished(90000));
        const QString report = QString::fromLocal8Bit(child.readAllStandardOutput());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, qPrintable(report));
    }
};

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], kChildFlag) == 0)
        return runChild(argc, argv);
    TestSupport::prepareEnvironment();
    QApplication app(argc, argv);
    TestSupport::prepareApplication(app);
    ProgramExitTest tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return TestSupport::run(&tc, argc, argv);
}

#include "tst_programexit.moc"
