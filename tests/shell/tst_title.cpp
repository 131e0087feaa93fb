/*
 * Exercises the Title bar widget. It checks the methods Title declares, the layout and icons of
 * its strip, and what clicks on its buttons emit through windowChange and store in
 * AllData::WindowState. It checks how mouse moves turn into titlePull steps, and, inside a real
 * MainWindow, that the maximise icon tracks the window's maximised state. Mouse events are built
 * and sent directly with global positions, so the bar sees exact coordinates without a real
 * cursor. init() resets the shared WindowState before every slot, because Title reads and writes
 * that global.
 */
#include "data/alldata.h"
#include "shell/mainwindow.h"
#include "shell/title.h"
#include "support/metaobjects.h"
#include "support/testmain.h"
#include "support/widgetkit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>

namespace {

void sendMouse(QWidget *w, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held)
{
    // The global point is mapped into w's coordinates so the local and global positions agree.
    // button is the button that changed and held is the set of buttons down after the event.
    QMouseEvent event(type, w->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}
void press(QWidget *w, QPoint global, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonPress, global, button, button);
}
void move(QWidget *w, QPoint global)
{
    // Moves always report the left button as held, so they read as drag moves even after a
    // right-button press.
    sendMouse(w, QEvent::MouseMove, global, Qt::NoButton, Qt::LeftButton);
}
void release(QWidget *w, QPoint global)
{
    sendMouse(w, QEvent::MouseButtonRelease, global, Qt::LeftButton, Qt::NoButton);
}

QImage iconImage(const QIcon &icon)
{
    // QIcon has no value comparison, so icons are compared as 12x12 rendered images; two icons
    // from the same file render alike.
    return icon.pixmap(12, 12).toImage();
}

QPushButton *button(Title &t, const char *name)
{
    // Returns null when no button has that name.
    return t.findChild<QPushButton *>(name);
}

} // namespace

class TitleTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // 3 is the state the maximise toggle returns to on restore. Resetting it before each slot
        // keeps one row's clicks from leaking into the next.
        AllData::WindowState = 3;
    }

    void interface()
    {
        // This is the exact list, in order, of the methods Title declares beyond its base classes.
        // The on_<object>_<signal> names are the form that connectSlotsByName wires to the
        // buttons.
        QCOMPARE(TestSupport::ownMethods(&Title::staticMetaObject),
                 (QStringList{"windowChange(int)", "titlePull(QPoint)", "CommunicationWrite(QByteArray,QByteArray)",
                              "on_pushButton_Min_clicked()", "on_pushButton_Max_clicked()",
                              "on_pushButton_Close_clicked()", "on_pushButton_title1_clicked()",
                              "on_pushButton_title1_released()"}));
    }

    void form()
    {
        Title t;
        QCOMPARE(t.objectName(), QStringLiteral("Title"));
        QCOMPARE(t.maximumHeight(), 27);
        QCOMPARE(t.minimumHeight(), 16);
        QWidget *inner = t.findChild<QWidget *>("Widget");
        QVERIFY(inner);
        // Items without a widget are recorded as "spacer", so the expected order pins the spacer
        // between the version label and the window buttons.
        auto *row = qobject_cast<QHBoxLayout *>(inner->layout());
        QStringList order;
        for (int i = 0; i < row->count(); ++i)
            order << (row->itemAt(i)->widget() ? row->itemAt(i)->widget()->objectName() : QStringLiteral("spacer"));
        QCOMPARE(order, (QStringList{"pushButton_Img", "label", "Label_Versions", "spacer", "pushButton_Min",
                                     "pushButton_Max", "pushButton_Close"}));
        QCOMPARE(t.findChild<QLabel *>("label")->text(), QStringLiteral("Sonvera V1.0.0.3"));
        QCOMPARE(t.findChild<QLabel *>("label")->styleSheet(),
                 QStringLiteral("color: rgb(255, 255, 255);\nfont: 600 italic 11pt \"Segoe UI\";"));
        QVERIFY(t.findChild<QLabel *>("Label_Versions")->text().isEmpty());

        const struct { const char *name; const char *icon; QSize size; } buttons[] = {
            {"pushButton_Min", "white_min.png", {20, 15}},
            {"pushButton_Max", "white_max.png", {20, 15}},
            {"pushButton_Close", "white_close.png", {20, 15}},
            {"pushButton_Img", "0329.ico", {23, 17}},
        };
        for (const auto &b : buttons) {
            QPushButton *pb = button(t, b.name);
            QVERIFY2(pb, b.name);
            QVERIFY(pb->isFlat());
            QCOMPARE(pb->iconSize(), b.size);
            QVERIFY(pb->text().isEmpty());
            // Compares the rendered button icon with one loaded from the same resource path.
            QCOMPARE(iconImage(pb->icon()), iconImage(QIcon(QStringLiteral(":/Image/img/") + b.icon)));
        }
    }

    // Each row gives the clicks in order, the windowChange values expected, the WindowState left
    // afterwards, and the maximise icon left. Minimise emits 1 and close emits 0, and both leave
    // the state at 3. Maximise toggles: from 3 it emits and stores 2 and shows the restore icon,
    // and from 2 it emits and stores 3.
    void buttons_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QList<int>>("ways");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("maxIcon");
        QTest::newRow("minimise") << QStringList{"pushButton_Min"} << QList<int>{1} << 3 << "white_max.png";
        QTest::newRow("close") << QStringList{"pushButton_Close"} << QList<int>{0} << 3 << "white_max.png";
        QTest::newRow("maximise") << QStringList{"pushButton_Max"} << QList<int>{2} << 2 << "white_restore.png";
        QTest::newRow("maximise, restore") << QStringList{"pushButton_Max", "pushButton_Max"} << QList<int>{2, 3} << 3
                                           << "white_max.png";
        // Three clicks go 3 to 2 to 3 to 2, emitting 2,3,2 and ending at 2 with the restore icon.
        QTest::newRow("three times") << QStringList{"pushButton_Max", "pushButton_Max", "pushButton_Max"}
                                     << QList<int>{2, 3, 2} << 2 << "white_restore.png";
    }
    void buttons()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QList<int>, ways);
        QFETCH(int, state);
        QFETCH(QString, maxIcon);
        Title t;
        // The bar is shown and active so that mouseClick reaches its buttons.
        QVERIFY(WidgetKit::showActive(&t));
        QSignalSpy spy(&t, SIGNAL(windowChange(int)));
        for (const QString &name : clicks)
            QTest::mouseClick(button(t, qPrintable(name)), Qt::LeftButton);
        QList<int> seen;
        for (const QList<QVariant> &args : spy)
            seen << args.at(0).toInt();
        QCOMPARE(seen, ways);
        QCOMPARE(AllData::WindowState, state);
        QPushButton *max = button(t, "pushButton_Max");
        QCOMPARE(iconImage(max->icon()), iconImage(QIcon(":/Image/img/" + maxIcon)));
        // Swapping the icon must keep the icon size and the flat look.
        QCOMPARE(max->iconSize(), QSize(20, 15));
        QVERIFY(max->isFlat());
    }

    // A window state other than normal or maximised leaves the button without effect.
    void maximiseWithUnknownState()
    {
        Title t;
        // The state is set after construction, so only the click handler sees 0. The toggle acts
        // only from 2 or 3, so nothing is emitted and the state stays 0.
        AllData::WindowState = 0;
        QSignalSpy spy(&t, SIGNAL(windowChange(int)));
        QTest::mouseClick(button(t, "pushButton_Max"), Qt::LeftButton);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(AllData::WindowState, 0);
    }

    // A double click on the logo closes; one on the strip does nothing.
    void doubleClicks()
    {
        Title t;
        QVERIFY(WidgetKit::showActive(&t));
        QSignalSpy change(&t, SIGNAL(windowChange(int)));
        QSignalSpy pull(&t, SIGNAL(titlePull(QPoint)));
        QWidget *logo = button(t, "pushButton_Img");
        WidgetKit::doubleClick(logo, logo->rect().center());
        QCOMPARE(change.count(), 1);
        // A double click on the logo emits 0, the same value the close button emits.
        QCOMPARE(change.at(0).at(0).toInt(), 0);

        change.clear();
        const QPoint strip(t.width() / 2, t.height() / 2);
        // Confirms that the middle point lies on the empty strip widget and not on a button.
        QVERIFY(t.childAt(strip) == t.findChild<QWidget *>("Widget"));
        WidgetKit::doubleClick(&t, strip);
        QCOMPARE(change.count(), 0);
        QCOMPARE(pull.count(), 0);
    }

    // Moves are measured from the press or the last step; a step needs more than the
    // start-drag distance D (horizontal plus vertical).
    void drag_data()
    {
        // The rows are written in terms of the platform's drag distance, so they hold for any
        // value of it.
        const int d = QApplication::startDragDistance();
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QList<QPoint>>("moves"); // relative to the press point
        QTest::addColumn<QList<QPoint>>("pulls");
        // d/2 plus d - d/2 is exactly d; with d = 5 the move is (2,3), summing to 5, which is not
        // more than D, so there is no pull.
        QTest::newRow("exactly D, split") << true << QList<QPoint>{{d / 2, d - d / 2}} << QList<QPoint>();
        QTest::newRow("D + 1") << true << QList<QPoint>{{d + 1, 0}} << QList<QPoint>{{d + 1, 0}};
        QTest::newRow("D + 1 upward") << true << QList<QPoint>{{0, -d - 1}} << QList<QPoint>{{0, -d - 1}};
        // Moves under D do not move the reference point. (2,0) and (4,0) stay under it, so the
        // third move is measured from the press and reported as (d+3,1).
        QTest::newRow("small steps add up") << true << QList<QPoint>{{2, 0}, {4, 0}, {d + 3, 1}}
                                            << QList<QPoint>{{d + 3, 1}};
        // After the first step, (d+1,0) becomes the reference. The second move is only d further
        // and emits nothing. The third is (d+1,d+1) from the reference, summing to 2d+2 > d, and
        // that difference is reported.
        QTest::newRow("second step from the new point")
            << true << QList<QPoint>{{d + 1, 0}, {d + 1 + d, 0}, {2 * d + 2, 1 + d}}
            << QList<QPoint>{{d + 1, 0}, {d + 1, d + 1}};
        // Moves with no press before them emit nothing, even with the left button reported as
        // held.
        QTest::newRow("no press") << false << QList<QPoint>{{d + 5, d + 5}} << QList<QPoint>();
    }
    void drag()
    {
        QFETCH(bool, pressed);
        QFETCH(QList<QPoint>, moves);
        QFETCH(QList<QPoint>, pulls);
        Title t;
        QSignalSpy pull(&t, SIGNAL(titlePull(QPoint)));
        const QPoint start(400, 300);
        if (pressed)
            press(&t, start);
        for (const QPoint &m : moves)
            move(&t, start + m);
        QList<QPoint> seen;
        for (const QList<QVariant> &args : pull)
            seen << args.at(0).toPoint();
        QCOMPARE(seen, pulls);
    }

    // A release ends the drag; a press with another button starts one too.
    void releaseEndsDrag()
    {
        const int d = QApplication::startDragDistance();
        Title t;
        QSignalSpy pull(&t, SIGNAL(titlePull(QPoint)));
        // A right-button press arms the drag too, and the next move beyond D emits one pull.
        press(&t, QPoint(10, 10), Qt::RightButton);
        move(&t, QPoint(10 + d + 1, 10));
        QCOMPARE(pull.count(), 1);
        // After the release, even a large move emits nothing further.
        release(&t, QPoint(10 + d + 1, 10));
        move(&t, QPoint(100, 100));
        QCOMPARE(pull.count(), 1);
    }

    // The maximise button and its icon follow the window's state, however it came
    // about: a maximised window dragged by the title bar, then restored with one click;
    // a window maximised or restored by other means than the button.
    void followsWindowState_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<bool>("drag");
        QTest::newRow("button, drag, button") << true << true;
        QTest::newRow("button, button") << true << false;
        QTest::newRow("by the system, drag, button") << false << true;
    }
    void followsWindowState()
    {
        QFETCH(bool, byButton);
        QFETCH(bool, drag);
        // A real MainWindow is used so that maximising and restoring go through the window system
        // and the Title inside reacts to them.
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *title = window.findChild<Title *>();
        QPushButton *max = button(*title, "pushButton_Max");
        const QImage maxIcon = iconImage(QIcon(":/Image/img/white_max.png"));
        const QImage restoreIcon = iconImage(QIcon(":/Image/img/white_restore.png"));

        if (byButton)
            QTest::mouseClick(max, Qt::LeftButton);
        else
            window.showMaximized();
        // The maximised state arrives through events, so QTRY_VERIFY keeps processing events until
        // it holds.
        QTRY_VERIFY(window.isMaximized());
        QCOMPARE(iconImage(max->icon()), restoreIcon);

        if (drag) {
            // Waits until the frame fills the available area before recording it, so the later
            // comparison is not made against an in-between geometry.
            QTRY_COMPARE(window.frameGeometry().size(), window.screen()->availableGeometry().size());
            const QRect maximised = window.frameGeometry();
            // Presses at the middle of the title and moves four steps of (25,15), each far beyond
            // the drag distance, then releases at (100,60) from the start.
            const QPoint start = title->mapToGlobal(QPoint(title->width() / 2, title->height() / 2));
            press(title, start);
            for (int step = 1; step <= 4; ++step)
                move(title, start + step * QPoint(25, 15));
            release(title, start + QPoint(100, 60));
            QCoreApplication::processEvents();
            // Still maximised, or restored under the pointer: the icon says which.
            QCOMPARE(iconImage(max->icon()), window.isMaximized() ? restoreIcon : maxIcon);
            if (window.isMaximized())
                QCOMPARE(window.frameGeometry(), maximised); // not moved off the screen it fills
            // When the window was restored, it must lie under the pointer at the release point,
            // and the remaining steps are skipped.
            if (!window.isMaximized()) {
                const QPoint pointer = start + QPoint(100, 60);
                QVERIFY(window.frameGeometry().contains(pointer));
                return;
            }
        }

        // One click from maximised restores the window and stores 3, even in the row where the
        // system did the maximising.
        QTest::mouseClick(max, Qt::LeftButton);
        QTRY_VERIFY(!window.isMaximized());
        QCOMPARE(iconImage(max->icon()), maxIcon);
        QCOMPARE(AllData::WindowState, 3);

        // Maximised and restored again by the system: the icon follows.
        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
        QCOMPARE(iconImage(max->icon()), restoreIcon);
        window.showNormal();
        QTRY_VERIFY(!window.isMaximized());
        QCOMPARE(iconImage(max->icon()), maxIcon);
    }
};

SONVERA_TEST_MAIN(TitleTest)
#include "tst_title.moc"
