/*
 * Runs the whole program against a fake device for end-to-end tests. deviceImage and deviceSystem
 * start from the fake protocol's defaults and change selected fields. Program starts the device on
 * a pseudo-terminal and publishes its port through the environment. It then builds and shows the
 * main window as main() does and waits for the hidden containers. The destructor tears down the
 * link, then the window, then the device. connectAndLoad and clickAndWait pair a click with a
 * ModalWatcher that answers OK. ProgramTest takes one store snapshot per test case and gives each
 * test function the restored store and a fresh Program.
 */
#include "support/programkit.h"

#include "data/alldata.h"
#include "eq/mainform.h"
#include "pages/effect.h"
#include "shell/connectwidget.h"
#include "shell/mainview.h"
#include "shell/mainwindow.h"
#include "shell/startimages.h"
#include "support/hex.h"
#include "support/linkkit.h"
#include "support/storesnapshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace ProgramKit {

QByteArray deviceImage()
{
    QByteArray image = FakeProtocol::defaultImage();
    image[0] = char(0x55);  // Music band 0 gain: -3.5 dB
    image[10] = char(0x0F); // Music band 0 Q: 1.5
    image[20] = char(0x01); // Music band 0 frequency code 0x01D7: 998 Hz
    image[21] = char(0xD7);
    image[85] = char(0xFF); // SubInvert
    image[170] = char(4);   // EffectMode Echo + Rev
    // Ten distinct values, so an element read from the wrong index shows up as a difference.
    for (int i = 0; i < 10; ++i)
        image[152 + i] = char(i + 1); // EchoRevParams 1..10
    return image;
}

QByteArray deviceSystem()
{
    QByteArray system = FakeProtocol::defaultSystemBytes();
    system[0] = char(40);    // MusicVolume
    system[9] = char(5);     // CurrentMode
    system[16] = char(0xFF); // Mute
    system[20] = char(0);    // eqMode: graphic EQ everywhere
    system[22] = char(0);    // PanelLock
    return system;
}

QStringList framesAfterHeader(const QVector<QByteArray> &frames)
{
    // Only the first 6 bytes are stripped. A frame not starting with them is shown whole.
    const QByteArray header(AllData::FrameHeader, 6);
    QStringList out;
    for (const QByteArray &frame : frames)
        out << TestSupport::hex(frame.startsWith(header) ? frame.mid(6) : frame);
    return out;
}

Program::Program() : Program(deviceImage(), deviceSystem())
{
}

Program::Program(const QByteArray &image, const QByteArray &system) : m_device(new FakeDevice(FakeDevice::Pty, image))
{
    // The system bytes are set and the port path is put into the environment before the window
    // exists.
    m_device->setSystemBytes(system);
    qputenv("SONVERA_SERIAL_PORTS", m_device->portPath().toLocal8Bit());
    // On failure there is only a warning; the empty translator is still installed below.
    if (!m_english.load(QStringLiteral(":/language/en.qm")))
        qWarning("the English catalogue is missing");
    // As main() does it: the images shown at start decoded ahead, then the window.
    StartImages::begin();
    StartImages::finish();
    m_window.reset(new MainWindow);
    AllData::Language = 1;
    QApplication::installTranslator(&m_english);
    m_window->setWindowTitle(QStringLiteral("Sonvera"));
    m_window->setTranslator(&m_english);
    m_window->show();
    // Lets the window's show be handled before the view is looked up.
    QCoreApplication::processEvents();
    // As a user finds it: painted, with the containers hidden at start built after.
    MainView *view = m_window->findChild<MainView *>();
    // qWaitFor gives up after QTest's default 5 seconds; the test then goes on after a warning.
    if (!QTest::qWaitFor([view] { return view->containersBuilt(); }))
        qWarning("the hidden containers were not built");
}

Program::~Program()
{
    LinkKit::close();
    QCoreApplication::removeTranslator(&m_english);
    m_window.reset();
    m_device.reset();
    // Cleared so that a test ending mid-exchange does not leave these flags set for the next
    // Program.
    AllData::Busy = false;
    AllData::Restoring = false;
}

QWidget *Program::windowWidget()
{
    return m_window.get();
}

ConnectWidget *Program::connectWidget()
{
    return find<ConnectWidget>("Connect_widget");
}

QPushButton *Program::connectButton()
{
    return connectWidget()->findChild<QPushButton *>(QStringLiteral("pushButton"));
}

QLabel *Program::connectLabel()
{
    return connectWidget()->findChild<QLabel *>(QStringLiteral("label"));
}

QWidget *Program::container(int channel)
{
    // Typed: other widgets of the window carry the same object names.
    return find<MainForm>(qPrintable(QStringLiteral("widget_%1").arg(channel)));
}

void Program::showTab(int channel)
{
    // Tool buttons are numbered from 1, so channel 0 clicks toolButton_1.
    QTest::mouseClick(find<QToolButton>(qPrintable(QStringLiteral("toolButton_%1").arg(channel + 1))), Qt::LeftButton);
    QCoreApplication::processEvents();
}

QLineEdit *Program::bandEdit(int channel, const char *field, int band)
{
    // Searched inside the channel's container: channel 0, "Gain", band 2 finds lineEdit_Gain_3.
    return container(channel)->findChild<QLineEdit *>(
        QStringLiteral("lineEdit_%1_%2").arg(QLatin1String(field)).arg(band + 1));
}

QWidget *Program::settingsWindow()
{
    // Matched by class name through inherits(); the first match wins, and nullptr means the window
    // is not open.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->inherits("SystemControl"))
            return top;
    }
    return nullptr;
}

QString Program::storeAgainstDevice(TestSupport::EffectSets sets)
{
    return TestSupport::deviceDifferences(m_device->image(), m_device->systemBytes(), sets)
        .join(QLatin1String("; "));
}

ModalSeen Program::connectAndLoad(int timeoutMs)
{
    // The watcher lives only for this call. The OK is queued before the click, so a prompt whose
    // exec() blocks inside click() is still answered. The result of waitAnswered is ignored;
    // last() is empty when no dialog came.
    ModalWatcher modal;
    modal.pressOk();
    connectButton()->click();
    modal.waitAnswered(timeoutMs);
    return modal.last();
}

ModalSeen Program::clickAndWait(QPushButton *button, int timeoutMs)
{
    ModalWatcher modal;
    modal.pressOk();
    button->click();
    modal.waitAnswered(timeoutMs);
    return modal.last();
}

QPushButton *Program::effectButton(const char *name)
{
    // Clicks toolButton_3 first so the effect page is shown before its button is looked up.
    find<QToolButton>("toolButton_3")->click();
    return find<Effect>()->findChild<QPushButton *>(QLatin1String(name));
}

ProgramTest::ProgramTest() = default;
ProgramTest::~ProgramTest() = default;

// A single snapshot taken before any test changes the store; init() restores it for every test.
// The case stops early if the English catalogue is not among the resources.
void ProgramTest::initTestCase()
{
    m_start.reset(new TestSupport::StoreSnapshot);
    QVERIFY(QFile::exists(QStringLiteral(":/language/en.qm")));
}

void ProgramTest::cleanupTestCase()
{
    m_start.reset();
}

void ProgramTest::init()
{
    // The store is restored before the Program is built, so the window starts from the start
    // values.
    m_start->restore();
    m_program.reset(new Program);
}

void ProgramTest::cleanup()
{
    // Destroying the program here means the next init() always builds a fresh one.
    m_program.reset();
}

} // namespace ProgramKit
