/*
 * Tests ConnectWidget, the connect button with its status label: its declared methods, its form
 * and starting look, what a click does for each link type, link state, busy flag and current look,
 * the two look setters, retranslation of the label, font scaling with height, and a full connect
 * and close against a fake device on a pseudo-terminal. LinkState writes the link's shared type
 * and connected flag for the length of a test and clears them on exit, and init clears
 * AllData::Busy, so rows do not leak state into one another.
 */
#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "shell/connectwidget.h"
#include "support/hex.h"
#include "support/linkkit.h"
#include "support/metaobjects.h"
#include "support/testmain.h"
#include "support/widgetkit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>

using TestSupport::hex;

namespace {

// The button's stylesheets in the connected (open) and disconnected (closed) look; they are
// compared as exact strings, so spacing and order count.
const QString kOpenLook = "border-image: url(:/Image/img/connect_open.png);text-align : right;color: rgb(0, 0, 0);";
const QString kClosedLook = "border-image: url(:/Image/img/connect_close.png); text-align : left;color: rgb(255, 255, 255);";

QPushButton *button(ConnectWidget &w)
{
    return w.findChild<QPushButton *>("pushButton");
}
QLabel *label(ConnectWidget &w)
{
    return w.findChild<QLabel *>("label");
}

// Sets the link's two shared values as the worker thread would; no link is running.
struct LinkState
{
    // The values stay set until the object leaves scope; the destructor returns them to no link
    // and disconnected, which is what later tests expect to start from.
    LinkState(int type, bool connected)
    {
        CommunicationThread::instance()->linkType = type;
        CommunicationThread::instance()->connected = connected;
    }
    ~LinkState()
    {
        CommunicationThread::instance()->linkType = LinkType::None;
        CommunicationThread::instance()->connected = false;
    }
};

} // namespace

class ConnectWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Busy is a global flag that the click rows set; clearing it here keeps one row from
        // affecting the next.
        AllData::Busy = false;
    }

    // The main view connects to these by their signature strings and the form by name.
    void interface()
    {
        // An exact list: one extra, missing or renamed method fails the test.
        QCOMPARE(TestSupport::ownMethods(&ConnectWidget::staticMetaObject),
                 (QStringList{"CommunicationWrite(QByteArray,QByteArray)", "CommunicationStart(int)",
                              "on_pushButton_clicked()"}));
    }

    void form()
    {
        ConnectWidget w;
        QCOMPARE(w.objectName(), QStringLiteral("ConnectWidget"));
        QCOMPARE(w.size(), QSize(198, 69));
        auto *outer = qobject_cast<QGridLayout *>(w.layout());
        QVERIFY(outer);
        QCOMPARE(outer->objectName(), QStringLiteral("gridLayout"));
        QCOMPARE(outer->contentsMargins(), QMargins(0, 0, 0, 0));
        QCOMPARE(outer->spacing(), 0);
        QWidget *panel = w.findChild<QWidget *>("widget");
        QCOMPARE(panel->styleSheet(), QStringLiteral("#widget{\nborder-image: url(:/Image/img/Backgroud_connect.png);\n}"));
        auto *inner = qobject_cast<QGridLayout *>(panel->layout());
        QCOMPARE(inner->objectName(), QStringLiteral("gridLayout_2"));
        // Only the inner layout has margins: 15 px above and below, none at the sides.
        QCOMPARE(inner->contentsMargins(), QMargins(0, 15, 0, 15));
        QCOMPARE(inner->itemAtPosition(0, 0)->widget(), label(w));
        QCOMPARE(inner->itemAtPosition(0, 1)->widget(), button(w));
        QCOMPARE(label(w)->maximumWidth(), 150);
        QCOMPARE(label(w)->alignment(), Qt::AlignCenter);
        QCOMPARE(label(w)->styleSheet(), QStringLiteral("color: rgb(255, 255, 255);"));
        QCOMPARE(button(w)->minimumSize(), QSize(90, 35));

        // The disconnected look from the start.
        QCOMPARE(button(w)->styleSheet(), kClosedLook);
        QCOMPARE(button(w)->text(), QStringLiteral("  OFF"));
        QCOMPARE(label(w)->text(), QStringLiteral("Not \nConnect"));
    }

    void click_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("openLook"); // the look before the click
        QTest::addColumn<int>("start");     // the argument of CommunicationStart, 0: none
        QTest::addColumn<int>("writes");
        QTest::addColumn<bool>("busyAfter");
        QTest::addColumn<bool>("closedLook");
        // The type column is 0 for no link, 1 for serial and 2 for network, as the row names tell.
        // Read the first row as: idle with the open look, the click emits CommunicationStart(1),
        // writes nothing, leaves Busy set and keeps the open look.
        QTest::newRow("no link: connect") << 0 << false << false << true << 1 << 0 << true << false;
        QTest::newRow("no link, busy") << 0 << false << true << true << 0 << 0 << true << false;
        // A connected serial link with the open look: the click writes the close request, sets
        // Busy and switches to the closed look.
        QTest::newRow("serial: close") << 1 << true << false << true << 0 << 1 << true << true;
        // Whenever Busy is already set, the click emits and writes nothing and the look stays as
        // it was.
        QTest::newRow("serial, busy") << 1 << true << true << true << 0 << 0 << true << false;
        QTest::newRow("serial port lost: connect again") << 1 << false << false << true << 1 << 0 << true << false;
        QTest::newRow("no link, disconnected look: connect") << 0 << false << false << false << 1 << 0 << true
                                                              << true;
        // A load given up mid-way, or a close request never answered: the link is up but
        // the button was never shown connected. The click connects afresh, probing again.
        QTest::newRow("serial, disconnected look: connect afresh") << 1 << true << false << false << 100 << 0
                                                                    << true << true;
        QTest::newRow("serial, disconnected look, busy") << 1 << true << true << false << 0 << 0 << true << true;
        // On a network link the click does nothing at all: no start, no write, and Busy stays
        // false.
        QTest::newRow("network: nothing") << 2 << true << false << true << 0 << 0 << false << false;
        QTest::newRow("network, busy") << 2 << true << true << true << 0 << 0 << true << false;
        QTest::newRow("network, disconnected look: nothing") << 2 << true << false << false << 0 << 0 << false
                                                              << true;
    }
    void click()
    {
        QFETCH(int, type);
        QFETCH(bool, connected);
        QFETCH(bool, busy);
        QFETCH(bool, openLook);
        QFETCH(int, start);
        QFETCH(int, writes);
        QFETCH(bool, busyAfter);
        QFETCH(bool, closedLook);
        ConnectWidget w;
        // Watch the signals only; the link itself is not asked.
        QObject::disconnect(&w, nullptr, CommunicationThread::instance(), nullptr);
        QSignalSpy starts(&w, SIGNAL(CommunicationStart(int)));
        WidgetKit::WriteRecorder sent(&w);
        // Rows without openLook keep the disconnected look the form starts with.
        if (openLook)
            w.showConnectedLook();
        // The widget is shown and active before the click so the simulated mouse click reaches the
        // button.
        QVERIFY(WidgetKit::showActive(&w));

        // Set after the widget is built and shown, so only the click sees these values.
        LinkState state(type, connected);
        AllData::Busy = busy;
        QTest::mouseClick(button(w), Qt::LeftButton);
        // A start of 0 means CommunicationStart must not be emitted; otherwise its one argument
        // must equal start, 1 or 100 in the table.
        QCOMPARE(starts.count(), start ? 1 : 0);
        if (start)
            QCOMPARE(starts.at(0).at(0).toInt(), start);
        QCOMPARE(sent.count(), writes);
        if (writes) {
            // The close request: the fixed bytes A5 6B 37 32 30 34 followed by 02 01 00; its
            // signature is 35 82 followed by the last two bytes.
            QCOMPARE(hex(sent.frame(0)), QStringLiteral("A5 6B 37 32 30 34 02 01 00"));
            QCOMPARE(hex(sent.signature(0)), QStringLiteral("35 82 01 00"));
        }
        QCOMPARE(AllData::Busy, busyAfter);
        QCOMPARE(button(w)->styleSheet(), closedLook ? kClosedLook : kOpenLook);
        QCOMPARE(button(w)->text(), closedLook ? QStringLiteral("  OFF") : QStringLiteral("ON  "));
        QCOMPARE(label(w)->text(), closedLook ? QStringLiteral("Not \nConnect") : QStringLiteral("Connect"));
    }

    // Each setter changes stylesheet, button text and label text together, and the second call
    // shows the two setters undo each other.
    void lookSetters()
    {
        ConnectWidget w;
        w.showConnectedLook();
        QCOMPARE(button(w)->styleSheet(), kOpenLook);
        QCOMPARE(button(w)->text(), QStringLiteral("ON  "));
        QCOMPARE(label(w)->text(), QStringLiteral("Connect"));
        w.showDisconnectedLook();
        QCOMPARE(button(w)->styleSheet(), kClosedLook);
        QCOMPARE(button(w)->text(), QStringLiteral("  OFF"));
        QCOMPARE(label(w)->text(), QStringLiteral("Not \nConnect"));
    }

    // The label follows the link type and the catalogue; the button is left alone.
    void updateLanguage_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("en, serial") << "en" << 1 << "Connect";
        QTest::newRow("en, none") << "en" << 0 << "Not \nConnect";
        QTest::newRow("en, network") << "en" << 2 << "Not \nConnect";
        QTest::newRow("ch, serial") << "ch" << 1 << "连接";
        QTest::newRow("ch, none") << "ch" << 0 << "无连接";
        QTest::newRow("ft, serial") << "ft" << 1 << "連接";
        QTest::newRow("ft, none") << "ft" << 0 << "無連接";
    }
    void updateLanguage()
    {
        QFETCH(QString, catalogue);
        QFETCH(int, type);
        QFETCH(QString, text);
        ConnectWidget w;
        QTranslator translator;
        QVERIFY(translator.load(":/language/" + catalogue + ".qm"));
        QCoreApplication::installTranslator(&translator);
        // Any non-zero type counts as connected, yet the label reads as connected only for serial;
        // the English network row still shows "Not \nConnect".
        LinkState state(type, type != 0);
        w.UpdateLanguage();
        // Removed before the checks, so the next row installs its own catalogue into a clean
        // application.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(label(w)->text(), text);
        // UpdateLanguage leaves the button in the disconnected look it was built with.
        QCOMPARE(button(w)->text(), QStringLiteral("  OFF"));
        QCOMPARE(button(w)->styleSheet(), kClosedLook);
    }

    void fontFollowsHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("pixels");
        QTest::newRow("designed") << 69 << 11;
        QTest::newRow("30") << 30 << 5;
        QTest::newRow("200") << 200 << 33;
        // 6 px gives a 1 px font, the smallest row; tinyHeightKeepsFont covers what happens below
        // that.
        QTest::newRow("6") << 6 << 1;
    }
    void fontFollowsHeight()
    {
        QFETCH(int, height);
        QFETCH(int, pixels);
        // A child, as in the main view: its layout does not hold it to a minimum height.
        QWidget host;
        host.resize(300, 300);
        auto *widget = new ConnectWidget(&host);
        ConnectWidget &w = *widget;
        w.resize(198, height);
        host.show();
        QCoreApplication::processEvents();
        QCOMPARE(w.height(), height);
        for (QWidget *child : {static_cast<QWidget *>(button(w)), static_cast<QWidget *>(label(w))}) {
            QCOMPARE(child->font().pixelSize(), pixels);
            QCOMPARE(child->font().family(), QStringLiteral("Microsoft YaHei UI"));
            QCOMPARE(child->font().weight(), int(QFont::Bold));
        }
    }

    // Below 6 px there is no font size to take: the font stays, and Qt says nothing.
    void tinyHeightKeepsFont()
    {
        QWidget host;
        host.resize(300, 300);
        auto *widget = new ConnectWidget(&host);
        ConnectWidget &w = *widget;
        // Starting at 60 px gives 10 px text, so the later checks can tell the font was kept
        // rather than reset.
        w.resize(198, 60);
        host.show();
        QCoreApplication::processEvents();
        QCOMPARE(label(w)->font().pixelSize(), 10);
        // 5 px is below the 6 px of fontFollowsHeight's smallest row.
        w.resize(198, 5);
        QCoreApplication::processEvents();
        QCOMPARE(label(w)->font().pixelSize(), 10);
        QCOMPARE(button(w)->font().pixelSize(), 10);
    }

    // Against the fake amplifier on a pseudo-terminal: a click probes and connects, the
    // next one sends the close request the device then receives.
    void connectAndCloseOnTheDevice()
    {
        FakeDevice device(FakeDevice::Pty);
        QVERIFY(device.isOpen());
        // Set to the pseudo-terminal's path before the first click, and unset at the end so later
        // tests do not see it.
        qputenv("SONVERA_SERIAL_PORTS", device.portPath().toLocal8Bit());
        LinkKit::Recorder recorder;
        ConnectWidget w;
        QVERIFY(WidgetKit::showActive(&w));

        // With no link, the first click starts one: Busy is set at once, and within 3 s the serial
        // connection is reported after a probe has reached the device.
        QTest::mouseClick(button(w), Qt::LeftButton);
        QVERIFY(AllData::Busy);
        QVERIFY(LinkKit::waitUntil([&] { return recorder.count(CheckoutCode::SerialConnected) == 1; }, 3000));
        QVERIFY(!device.frames(FakeDevice::Probe).isEmpty());
        QCOMPARE(int(CommunicationThread::instance()->linkType), int(LinkType::Serial));
        // Connecting does not by itself switch the button to the connected look; the test sets
        // that look itself below.
        QCOMPARE(button(w)->text(), QStringLiteral("  OFF"));

        AllData::Busy = false; // the load's end clears it
        w.showConnectedLook();
        // With the link up, Busy clear and the connected look, this click sends the close request
        // and shows the disconnected look at once.
        QTest::mouseClick(button(w), Qt::LeftButton);
        QCOMPARE(button(w)->text(), QStringLiteral("  OFF"));
        QVERIFY(LinkKit::waitUntil([&] { return !device.frames(FakeDevice::Connection).isEmpty(); }, 3000));
        const QVector<QByteArray> closes = LinkKit::distinct(device.frameBytes(FakeDevice::Connection));
        // Repeated copies of the same frame count as one, so exactly one distinct close request
        // must have arrived.
        QCOMPARE(closes.size(), 1);
        QCOMPARE(hex(closes[0]), QStringLiteral("A5 6B 37 32 30 34 02 01 00"));
        LinkKit::close();
        qunsetenv("SONVERA_SERIAL_PORTS");
    }
};

SONVERA_TEST_MAIN(ConnectWidgetTest)
#include "tst_connectwidget.moc"
