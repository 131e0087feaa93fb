#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "shell/mainwindow.h"
#include "shell/startimages.h"
#include "support/fakedevice/fakedevice.h"
#include "support/linkkit.h"
#include "support/programkit.h"
#include "support/storesnapshot.h"
#include "support/modaldialogs.h"
#include "support/testmain.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QToolButton>
#include <QTimer>

namespace {

// Notes the end of the first paint of a shown prompt dialog: the moment the user sees it.
// Like the start-up benchmark's watch, the end of the paint pass is the first posted call
// the event loop gets to after the dialog's paint event.
class PromptPaintWatch : public QObject
{
public:
    explicit PromptPaintWatch(const QElapsedTimer &clock) : m_clock(clock) { qApp->installEventFilter(this); }
    ~PromptPaintWatch() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_paintedMs < 0 && !m_pending && event->type() == QEvent::Paint && watched->inherits("PromptDialog")) {
            m_pending = true;
            QMetaObject::invokeMethod(this, [this] { m_paintedMs = m_clock.nsecsElapsed() / 1e6; },
                                      Qt::QueuedConnection);
        }
        return false;
    }

    // Milliseconds on the clock at the end of the paint, or -1.
    double paintedMs() const { return m_paintedMs; }

private:
    const QElapsedTimer &m_clock;
    bool m_pending = false;
    double m_paintedMs = -1;
};

// Runs the event loop until pred holds, as the program's own loop runs: woken by each
// event, never sleeping between them (QTest::qWaitFor sleeps 10 ms between rounds, which
// would delay every answer the link hands to the GUI thread).
template <typename Pred>
bool spinUntil(Pred pred, int timeoutMs)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (pred())
            loop.quit();
    });
    check.start(5);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return pred();
}

} // namespace

// How long connecting takes with a device that answers at once: from the click on
// Connect, in a window that is shown and painted, to the end of the first paint of the
// connection prompt. The link's pacing sets the floor: the connection-open request and
// the five block reads, each answered at one 80 ms poll (the probe is answered at once).
class ConnectBench : public QObject
{
    Q_OBJECT

    // The store as the program starts with it; each run connects from there.
    const TestSupport::StoreSnapshot m_start;

    // Clicks Connect and notes the time to the end of the connection prompt's first paint.
    void benchConnect(ProgramKit::Program &program)
    {
        // A user clicks a window that has settled: the repaints that follow its show
        // (and the tab visits) are over, so none of them holds up the GUI thread while the
        // link reports that the port is open.
        QTest::qWait(300);
        ModalWatcher modal;
        modal.pressOk();
        QElapsedTimer clock;
        PromptPaintWatch prompt(clock);
        clock.start();
        program.connectButton()->click();
        QVERIFY(spinUntil([&] { return modal.allAnswered(); }, 8000));
        QVERIFY(prompt.paintedMs() > 0);
        // The time at the paint, not at the loop's end: the watcher's answer to the prompt
        // comes after it and is no part of connecting.
        QTest::setBenchmarkResult(prompt.paintedMs(), QTest::WalltimeMilliseconds);
        QCOMPARE(modal.last().text.trimmed(), QStringLiteral("Device connection complete!"));
    }

private slots:
    // The device as it comes (answers like the editor's start store in most fields), and
    // a device unlike the start store in every field the screens show, connected at once
    // or after a look at every channel's tab (each chart then has a picture to redraw).
    void connectAndLoad_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QByteArray>("system");
        QTest::addColumn<bool>("tabsVisited");
        QTest::newRow("default device") << FakeProtocol::defaultImage() << FakeProtocol::defaultSystemBytes() << false;
        QTest::newRow("every value new") << ProgramKit::deviceImage() << ProgramKit::deviceSystem() << false;
        QTest::newRow("every value new, tabs visited") << ProgramKit::deviceImage() << ProgramKit::deviceSystem() << true;
    }
    void connectAndLoad()
    {
        QFETCH(QByteArray, image);
        QFETCH(QByteArray, system);
        QFETCH(bool, tabsVisited);
        // QtTest runs a benchmark twice and keeps the second run. Each run starts from the
        // program's state after start, as a first connect does: the start store, and only
        // the images the window shows at start decoded, not those the first run's connect
        // decoded.
        m_start.restore();
        QPixmapCache::clear();
        for (const QString &path : StartImages::paths())
            QPixmap(path).isNull(); // QPixmap(path) puts the decoded file into the cache
        ProgramKit::Program program(image, system);
        QVERIFY(QTest::qWaitForWindowExposed(&program.window()));
        QCoreApplication::processEvents();
        if (tabsVisited) {
            for (int tab = Channel::Count; tab >= 1; --tab) {
                program.find<QToolButton>(QStringLiteral("toolButton_%1").arg(tab).toLatin1())->click();
                QCoreApplication::processEvents();
                program.window().grab();
            }
        }
        benchConnect(program);
    }

    // The same with the default device on a real line, answering late, in pieces or
    // with bytes behind each answer: the answers are collected as they come, without
    // waiting for a re-send.
    void connectAndLoadOnALine_data()
    {
        QTest::addColumn<int>("kind"); // FakeDevice::Other: the open request and the block reads
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("splitGapMs");
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("after"); // bytes the device sends behind every answer
        const int all = FakeDevice::Other;
        const int blocks = FakeDevice::ReadBlock;
        const int baud = int(FakeDevice::Line::Baud115200);
        QTest::newRow("115200 baud") << all << 0 << 0 << baud << QByteArray();
        QTest::newRow("answers after 26 ms") << all << 26 << 0 << baud << QByteArray();
        QTest::newRow("blocks in two pieces 70 ms apart") << blocks << 0 << 70 << baud << QByteArray();
        QTest::newRow("USB packets") << all << 0 << 0 << int(FakeDevice::Line::UsbPackets) << QByteArray();
        QTest::newRow("00 after every answer") << all << 0 << 0 << baud << QByteArray(1, '\0');
        QTest::newRow("0D 0A after every answer") << all << 0 << 0 << baud << QByteArray("\r\n");
    }
    void connectAndLoadOnALine()
    {
        QFETCH(int, kind);
        QFETCH(int, delayMs);
        QFETCH(int, splitGapMs);
        QFETCH(int, line);
        QFETCH(QByteArray, after);
        m_start.restore();
        ProgramKit::Program program(FakeProtocol::defaultImage(), FakeProtocol::defaultSystemBytes());
        QVERIFY(QTest::qWaitForWindowExposed(&program.window()));
        FakeDevice::Knobs knobs;
        knobs.delayMs = delayMs;
        knobs.splitAt = splitGapMs > 0 ? 20 : 0;
        knobs.splitGapMs = splitGapMs;
        knobs.after = after;
        program.device().setLine(FakeDevice::Line(line));
        for (FakeDevice::Request request : {FakeDevice::Connection, FakeDevice::ReadBlock}) {
            if (kind == FakeDevice::Other || kind == request)
                program.device().setKnobs(request, knobs);
        }
        benchConnect(program);
    }

    // What the exit waits for the link after queueing the close request: nothing
    // without a link, the write of the request (not its send delay) on a serial link.
    void exitWait_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::newRow("no link") << false;
        QTest::newRow("serial link") << true;
    }
    void exitWait()
    {
        QFETCH(bool, linked);
        FakeDevice device(FakeDevice::Pty);
        LinkKit::Recorder recorder;
        if (linked)
            QVERIFY(LinkKit::open(device, recorder));
        const LinkKit::Request close = {AllData::buildSignature(1, CommandType::Connection, 0),
                                        AllData::buildCommand(CommandType::Connection, 1, 0)};
        QBENCHMARK_ONCE {
            LinkKit::write(close);
            LinkKit::link()->flushBeforeExit(300);
        }
        LinkKit::close();
        if (linked)
            QVERIFY(LinkKit::waitUntil([&] { return !device.frames(FakeDevice::Connection).isEmpty(); }, 3000));
        qunsetenv("SONVERA_SERIAL_PORTS");
    }
};

SONVERA_TEST_MAIN(ConnectBench)
#include "tst_connectbench.moc"
