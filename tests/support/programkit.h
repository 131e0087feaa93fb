#pragma once

#include "support/fakedevice/fakedevice.h"
#include "support/modaldialogs.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTranslator>
#include <QVector>
#include <QWidget>

#include <memory>

class QLineEdit;

class ConnectWidget;
class MainWindow;
class QLabel;
class QPushButton;

namespace TestSupport {
class StoreSnapshot;
enum class EffectSets;
}

// The whole program for end-to-end tests: the main window as main() builds it, in
// English, against a fake amplifier on a pseudo-terminal that the link reaches through
// SONVERA_SERIAL_PORTS, with a device image unlike the start store.
namespace ProgramKit {

// The device's parameters: unlike the start store in every field the tests look at.
QByteArray deviceImage();
// The device's block-5 bytes: music volume 40, current mode 5, muted, graphic EQ, unlocked.
QByteArray deviceSystem();
// Frames as "02 01 7F" text, without the frame header.
QStringList framesAfterHeader(const QVector<QByteArray> &frames);

class Program
{
public:
    Program();
    // The same with a device of these parameters and block-5 bytes.
    Program(const QByteArray &image, const QByteArray &system);
    ~Program(); // closes the link, then the window, then the device
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    FakeDevice &device() { return *m_device; }
    MainWindow &window() { return *m_window; }

    ConnectWidget *connectWidget();
    QPushButton *connectButton();
    QLabel *connectLabel();
    // The channel container of a tab (0 music .. 4 subwoofer).
    QWidget *container(int channel);
    // Clicks the tab of a channel and lets the window show its container.
    void showTab(int channel);
    // A band edit of a channel's table by its field, "Freq", "QValue" or "Gain"; band from 0.
    QLineEdit *bandEdit(int channel, const char *field, int band);
    // The system settings window (a top-level window of its own).
    QWidget *settingsWindow();

    // A widget of the window by class and object name (any of the class without a name);
    // warns when there is none.
    template<class T> T *find(const char *name = nullptr)
    {
        T *found = name ? windowWidget()->findChild<T *>(QLatin1String(name)) : windowWidget()->findChild<T *>();
        if (!found)
            qWarning("no %s in the window", name ? name : T::staticMetaObject.className());
        return found;
    }

    // Empty when every field of the store holds what the fake device's live parameters
    // and system bytes hold, decoded from the device's byte layout; else the fields that
    // differ, "; " between them (TestSupport::deviceDifferences).
    QString storeAgainstDevice(TestSupport::EffectSets sets);

    // Clicks Connect and answers the first prompt with OK; returns what it showed (empty
    // when none came within the time).
    ModalSeen connectAndLoad(int timeoutMs = 8000);
    // Clicks a button and answers the prompt that ends its exchange with OK; returns it.
    ModalSeen clickAndWait(QPushButton *button, int timeoutMs = 12000);
    // A button of the effect page ("pushButton_Echo_Echo"), the page shown first.
    QPushButton *effectButton(const char *name);

private:
    QWidget *windowWidget();

    std::unique_ptr<FakeDevice> m_device;
    std::unique_ptr<MainWindow> m_window;
    QTranslator m_english;
};

// The base of an end-to-end test class: each test function gets the start store and a
// new program (m_program), closed after it.
class ProgramTest : public QObject
{
    Q_OBJECT

public:
    ProgramTest();
    ~ProgramTest() override;

protected:
    std::unique_ptr<Program> m_program;
    FakeDevice &device() { return m_program->device(); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

private:
    std::unique_ptr<TestSupport::StoreSnapshot> m_start;
};

} // namespace ProgramKit
