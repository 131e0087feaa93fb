#include "support/testmain.h"

#include "shell/platformfonts.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <cstdio>

namespace TestSupport {

namespace {

QtMessageHandler g_chained = nullptr;
QAtomicInt g_connectWarnings;

void checkingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("QObject::connect:"))) {
        g_connectWarnings.ref();
        if (QTest::currentTestFunction()) {
            const QByteArray text = "connection failed: " + message.toLocal8Bit();
            QTest::qFail(text.constData(), context.file ? context.file : __FILE__, context.line);
        }
    }
    if (g_chained)
        g_chained(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

void installCheckingHandler()
{
    QtMessageHandler previous = qInstallMessageHandler(checkingHandler);
    if (previous != checkingHandler)
        g_chained = previous;
}

} // namespace

void prepareEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own file dialog on every platform, with the file-name field ModalWatcher types into.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // File dialogs keep their last folder and history in the user's QtProject.conf; a
    // configuration directory of each test process's own keeps tests run side by side
    // from sharing that file and from starting in one another's folders.
    static QTemporaryDir config(QDir::tempPath() + QStringLiteral("/sonvera-test-config-XXXXXX"));
    if (config.isValid())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    installCheckingHandler();
}

void prepareApplication(QApplication &app)
{
    // The program's families resolve to installed ones, as in the program itself.
    PlatformFonts::install();
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    app.setFont(font);
}

int run(QObject *testObject, int argc, char **argv)
{
    // QTest installs its own message handler while it logs; put the checking
    // handler in front of it so that connection warnings still fail the test.
    QTest::qInit(testObject, argc, argv);
    installCheckingHandler();
    int failures = QTest::qRun();
    QTest::qCleanup();
    g_chained = nullptr; // QTest's logger is gone; print what comes later ourselves
    if (g_connectWarnings.loadRelaxed() > 0) {
        std::fprintf(stderr, "FAIL: %d \"QObject::connect:\" warning(s)\n", g_connectWarnings.loadRelaxed());
        if (failures == 0)
            failures = 1;
    }
    return failures;
}

int connectWarningCount()
{
    return g_connectWarnings.loadRelaxed();
}

} // namespace TestSupport
