#include "connect/communicationthread.h"
#include "data/protocol.h"
#include "support/fakedevice/fakedevice.h"
#include "support/linkkit.h"
#include "support/testmain.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>

// The editor creates its device link in a static initialiser, before main() and so
// before the application object exists (src/app/linkstart.cpp). This test process does
// the same: the link and its worker thread exist before main(), no event loop runs in
// that thread before the application object exists (Qt would warn "QEventLoop: Cannot
// be used without QApplication"), and the link works once it does.
namespace {

QMutex g_lock;
QStringList g_early; // every message printed before the application object

void collectEarly(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QMutexLocker locker(&g_lock);
    g_early << message;
}

// In this order: the collector first, then the link, as the program's initialiser makes it.
[[maybe_unused]] const QtMessageHandler g_previous = qInstallMessageHandler(collectEarly);
CommunicationThread *const g_link = CommunicationThread::instance();

struct BeforeMain
{
    QStringList messages;
    bool ownThread = false;
};
BeforeMain g_beforeMain;

} // namespace

class LinkStartTest : public QObject
{
    Q_OBJECT

private slots:
    void nothingPrintedBeforeTheApplication() { QCOMPARE(g_beforeMain.messages.join(QLatin1Char('\n')), QString()); }

    void linkLivesInItsOwnThreadFromBeforeMain()
    {
        QVERIFY(g_beforeMain.ownThread);
        QCOMPARE(CommunicationThread::instance(), g_link);
    }

    void linkWorksOnceTheApplicationExists()
    {
        QTRY_VERIFY(g_link->thread()->isRunning());
        FakeDevice device(FakeDevice::Pty);
        LinkKit::Recorder recorder;
        QVERIFY(LinkKit::open(device, recorder));
        QCOMPARE(recorder.codes, QVector<int>{int(CheckoutCode::SerialConnected)});
        LinkKit::close();
    }
};

int main(int argc, char *argv[])
{
    g_beforeMain.ownThread = g_link->thread() != QThread::currentThread();
    // Room for a worker thread that was started at once to reach its event loop.
    QThread::msleep(500);
    qInstallMessageHandler(nullptr);
    {
        QMutexLocker locker(&g_lock);
        g_beforeMain.messages = g_early;
    }
    TestSupport::prepareEnvironment();
    QApplication app(argc, argv);
    TestSupport::prepareApplication(app);
    LinkStartTest tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return TestSupport::run(&tc, argc, argv);
}

#include "tst_linkstart.moc"
