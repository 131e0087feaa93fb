/*
 * Drives a full MainWindow and sends one kind of input to one widget while AllData::Busy or
 * AllData::Restoring marks an exchange as pending, counting whether the event reached the widget;
 * it then clears both flags and checks the same input arrives. A StoreSnapshot taken once before
 * all tests is restored before and after each one, and each test gets a fresh, shown window, so
 * flags and stored values set by one row cannot reach the next. Target widgets are looked up by
 * the descriptive names the data rows share.
 */
#include "data/alldata.h"
#include "eq/chartview.h"
#include "shell/maincontrol.h"
#include "shell/mainwindow.h"
#include "shell/promptdialog.h"
#include "support/eventcounter.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/gaugeprogressbar.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QWindow>

#include <functional>

#include <memory>

// Which input reaches which part of the main window while an exchange is pending: none
// that can edit reaches the editing panels (channel containers, charts, master volumes,
// control panel, system settings), everything else does, and nothing is held back once the
// exchange has ended.
class ExchangeGateTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::StoreSnapshot> m_start;
    // Rebuilt by init and destroyed by cleanup before the snapshot is restored, so the window
    // never outlives the values it was built from.
    std::unique_ptr<MainWindow> m_window;

    // Maps a row's widget name to the widget under test; an unknown name gives nullptr, which the
    // test rejects.
    QWidget *target(const QString &name)
    {
        // The edit is looked up only inside widget_0.
        if (name == "band table edit")
            return m_window->findChild<QWidget *>("widget_0")->findChild<QLineEdit *>("lineEdit_Gain_1");
        if (name == "music chart")
            return AllData::Charts[Channel::Music];
        if (name == "master knob")
            return m_window->findChild<GaugeProgressBar *>("widget_mus");
        if (name == "mode button")
            return m_window->findChild<QPushButton *>("mode_2");
        // The system settings are a separate top-level widget, so they are found among the
        // application's top-level widgets by class name rather than under the main window; the
        // first QSlider inside is used.
        if (name == "settings slider") {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (top->inherits("SystemControl"))
                    return top->findChild<QSlider *>();
            }
            return nullptr;
        }
        if (name == "connect button")
            return m_window->findChild<QWidget *>("Connect_widget")->findChild<QPushButton *>("pushButton");
        if (name == "channel tab")
            return m_window->findChild<QToolButton *>("toolButton_3");
        if (name == "title bar button")
            return m_window->findChild<QPushButton *>("pushButton_Max");
        // The first push button inside the PromptDialog that the control panel owns.
        if (name == "control panel prompt")
            return m_window->findChild<MainControl *>()->findChild<PromptDialog *>()->findChild<QPushButton *>();
        return nullptr;
    }

private slots:
    void initTestCase() { m_start.reset(new TestSupport::StoreSnapshot); }
    void init()
    {
        // Restored before the window is built, so the window starts from the snapshot and not from
        // the previous row's changes.
        m_start->restore();
        m_window.reset(new MainWindow);
        m_window->show();
        // Waits until the window is exposed, so events sent to its children are delivered.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        m_window.reset();
        m_start->restore();
    }

    void inputDuringAnExchange_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("pending");
        QTest::addColumn<bool>("delivered");
        // Each editing widget gets press, wheel and key while busy and a press while restoring,
        // all dropped, plus a press while idle that arrives: five rows each, 25 in all.
        const QString editing[] = {"band table edit", "music chart", "master knob", "mode button", "settings slider"};
        for (const QString &w : editing) {
            for (const char *input : {"press", "wheel", "key"})
                QTest::newRow(qPrintable(w + ", " + input + ", busy")) << w << input << "busy" << false;
            QTest::newRow(qPrintable(w + ", press, restoring")) << w << "press" << "restoring" << false;
            QTest::newRow(qPrintable(w + ", press, idle")) << w << "press" << "none" << true;
        }
        QTest::newRow("band table edit, context menu") << "band table edit" << "context menu" << "busy" << false;
        QTest::newRow("music chart, held move") << "music chart" << "held move" << "busy" << false;
        QTest::newRow("music chart, press through the window")
            << "music chart" << "window press" << "busy" << false;
        QTest::newRow("band table edit, press through the window")
            << "band table edit" << "window press" << "busy" << false;
        QTest::newRow("music chart, press through the window, idle")
            << "music chart" << "window press" << "none" << true;
        // A hover and a release edit nothing: the look follows the mouse as always.
        QTest::newRow("master knob, hover move") << "master knob" << "hover move" << "busy" << true;
        QTest::newRow("master knob, release") << "master knob" << "release" << "busy" << true;
        // Widgets outside the editing panels still get input during an exchange: a press while
        // busy and a key while restoring, eight rows in all.
        for (const QString w : {"connect button", "channel tab", "title bar button", "control panel prompt"}) {
            QTest::newRow(qPrintable(w + ", press")) << w << "press" << "busy" << true;
            QTest::newRow(qPrintable(w + ", key")) << w << "key" << "restoring" << true;
        }
    }
    void inputDuringAnExchange()
    {
        QFETCH(QString, widget);
        QFETCH(QString, input);
        QFETCH(QString, pending);
        QFETCH(bool, delivered);
        QWidget *w = target(widget);
        QVERIFY(w);
        // The settings and the prompt can be in hidden windows; they are shown first so the input
        // can reach them at all.
        if (!w->isVisible()) {
            w->window()->show();
            QVERIFY(QTest::qWaitForWindowExposed(w->window()));
        }
        // pending is "busy", "restoring" or "none", so at most one of the two flags is set.
        AllData::Busy = pending == "busy";
        AllData::Restoring = pending == "restoring";

        const QPoint centre = w->rect().center();
        // The event type the counter watches; "press" and "window press" keep this default.
        QEvent::Type type = QEvent::MouseButtonPress;
        std::function<void()> send;
        if (input == "press") {
            send = [&] { QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, centre); };
        } else if (input == "release") {
            type = QEvent::MouseButtonRelease;
            send = [&] { QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, centre); };
        } else if (input == "wheel") {
            type = QEvent::Wheel;
            send = [&] { WidgetKit::wheel(w, 120); };
        } else if (input == "key") {
            type = QEvent::KeyPress;
            send = [&] { QTest::keyPress(w, Qt::Key_Up); };
        } else if (input == "context menu") {
            type = QEvent::ContextMenu;
            send = [&] {
                QContextMenuEvent event(QContextMenuEvent::Mouse, centre, w->mapToGlobal(centre));
                QApplication::sendEvent(w, &event);
            };
        } else if (input == "held move") {
            type = QEvent::MouseMove;
            send = [&] { WidgetKit::moveHeld(w, centre + QPoint(3, 3)); };
        } else if (input == "hover move") {
            type = QEvent::MouseMove;
            w->setMouseTracking(true); // Qt hands a hover move only to a widget that tracks the mouse
            send = [&] { WidgetKit::moveHeld(w, centre + QPoint(3, 3), Qt::NoButton); };
        } else if (input == "window press") {
            send = [&] {
                QWidget *top = w->window();
                QTest::mousePress(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(top, centre));
                QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(top, centre));
            };
        }
        // An empty function means the row's input name matched none of the branches.
        QVERIFY(send);

        // A press that is dropped moves no focus either.
        QWidget *focused = target("channel tab");
        focused->setFocus(Qt::OtherFocusReason);
        // A press is let go outside the widget, so no button clicks.
        const auto releaseOutside = [&] {
            if (input == "press")
                QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
        };
        // Created just before sending, so only this input is counted.
        WidgetKit::EventCounter counter(w, type);
        send();
        releaseOutside();
        // delivered asks only whether at least one event of the watched type reached the widget.
        QCOMPARE(counter.count() > 0, delivered);
        if (input == "window press" && !delivered)
            QCOMPARE(QApplication::focusWidget(), focused);

        // Once the exchange has ended the same input arrives.
        AllData::Busy = false;
        AllData::Restoring = false;
        // Reset so the second count reflects only the repeated input.
        counter.reset();
        send();
        releaseOutside();
        QVERIFY(counter.count() > 0);
    }
};

SONVERA_TEST_MAIN(ExchangeGateTest)
#include "tst_exchangegate.moc"
