#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QStringList>

class QAbstractButton;
class QFont;
class QLineEdit;
class QWidget;

// Helpers for widget tests on the offscreen platform.
namespace WidgetKit {

// Shows the widget's window, makes it active and waits until it is, so that focus,
// Tab and focus-in/out behave as on a desktop. Returns false when it never got active.
bool showActive(QWidget *widget);

// Sends one wheel event of angle delta (dx, dy) at pos (default: the centre).
// A spontaneous event is delivered the way the window system delivers it: when the
// widget leaves it ignored, Qt passes it on to the parent (a plain sendEvent never
// does, so it could not show that fault). Returns whether the widget accepted it.
bool wheel(QWidget *widget, int dy, QPoint pos = QPoint(-1, -1), bool spontaneous = true, int dx = 0,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types text into an edit as a user does: gives it the focus, selects what it shows,
// types the keys over it and presses Return. The edit's window must be active.
void typeInto(QLineEdit *edit, const QString &text);

// A mouse move with buttons held (QTest::mouseMove holds none in Qt 5).
void moveHeld(QWidget *widget, QPoint pos, Qt::MouseButtons held = Qt::LeftButton);

// A real double click: press, release, double-click, release.
void doubleClick(QWidget *widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton);

// The enter / leave events of the mouse pointer.
void hoverEnter(QWidget *widget, QPoint pos = QPoint(1, 1));
void hoverLeave(QWidget *widget);

// The widgets within root (root included) that the Tab key can stop at, in the order
// of the focus chain of root's window, each as the path of class and object names below
// root ("/Form1#Form1/MyLineEdit#lineEdit_Freq_1"; root itself is ""). Visibility is not looked at:
// it is the order the chain holds.
QStringList tabOrder(QWidget *root);

// A pixel of the widget as drawn now (grab() paints it), and a tolerant colour compare.
QColor pixel(QWidget *widget, int x, int y);
bool near(const QColor &actual, const QColor &expected, int tolerance = 8);
// "rgb(r, g, b)" text for failure messages.
QString describe(const QColor &color);

// What a text leaves on screen in a font: the box around the pixels it covers at least
// half (relative to the baseline at the text's start) and how many there are.
struct Ink
{
    QRect box;
    int pixels = 0;
};
Ink ink(const QFont &font, const QString &text);

// How many pixels of a button's inside stand clear between its label's ink and the
// frame its picture or border draws, on each side, as the button is drawn now: the
// button is grabbed with its text and without; the ink is where the text changes a
// pixel by at least half the most it changes one, the frame the run of pixels from the
// edge inward (along each row and column that holds ink) that stand out from the
// button's fill. Each side is the least over those rows or columns; -1 where the text
// leaves no ink.
struct LabelClearance
{
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;
    int least() const { return qMin(qMin(left, right), qMin(top, bottom)); }
};
LabelClearance labelClearance(QAbstractButton *button);

class SignalRelay;

// Records, in the order they happen, the emissions of chosen signals of any senders,
// each as its label: watch(a, SIGNAL(OutSelected()), "A.OutSelected"), ... Signals
// with arguments are recorded too (the arguments are not).
class SignalLog : public QObject
{
    Q_OBJECT
public:
    void watch(QObject *sender, const char *signal, const QString &label);
    QStringList entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

private:
    friend class SignalRelay;
    QStringList m_entries;
};

// One watched signal of a SignalLog.
class SignalRelay : public QObject
{
    Q_OBJECT
public:
    SignalRelay(SignalLog *log, const QString &label);

private slots:
    void fire();

private:
    SignalLog *m_log;
    QString m_label;
};

// Records every CommunicationWrite(QByteArray flag, QByteArray data) of a sender.
class WriteRecorder : public QObject
{
    Q_OBJECT
public:
    explicit WriteRecorder(QObject *sender);

    int count() const { return m_writes.size(); }
    void clear() { m_writes.clear(); }
    QByteArray signature(int i) const { return m_writes.at(i).first; }
    QByteArray frame(int i) const { return m_writes.at(i).second; }
    // The recorded frames and signatures as "A5 6B ..." text, oldest first.
    QStringList frames() const;
    QStringList signatures() const;

private slots:
    void record(const QByteArray &flag, const QByteArray &data);

private:
    QList<QPair<QByteArray, QByteArray>> m_writes;
};

} // namespace WidgetKit
