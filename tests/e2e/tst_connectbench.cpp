#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "shell/connectwidget.h"
#include "shell/mainwindow.h"
#include "support/fakedevice/fakedevice.h"
#include "support/linkkit.h"
#include "support/modaldialogs.h"
#include "support/testmain.h"

#include <QPushButton>

// How long connecting takes with a device that answers at once: from the click on
// Connect to the connection prompt. The link's pacing sets the floor: the probe, the
// connection-open request and the five block reads, each answered at one 80 ms poll.
class ConnectBench : public QObject
{
    Q_OBJECT

private slots:
    void connectAndLoad()
    {
        FakeDevice device(FakeDevice::Pty);
        qputenv("SONVERA_SERIAL_PORTS", device.portPath().toLocal8Bit());
        MainWindow window;
        window.show();
        QPushButton *button = window.findChild<ConnectWidget *>("Connect_widget")->findChild<QPushButton *>("pushButton");
        ModalWatcher modal;
        modal.pressOk();
        QBENCHMARK_ONCE {
            button->click();
            QVERIFY(modal.waitAnswered(8000));
        }
        QCOMPARE(modal.last().title, QStringLiteral("连接完成！"));
        LinkKit::close();
        AllData::Busy = false;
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
