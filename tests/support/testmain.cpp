#include "support/testmain.h"

#include "shell/platformfonts.h"

#include <QAtomicInt>
#include <QStyleFactory>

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
