/*
 * Drives and inspects widgets in tests: synthetic wheel, mouse, hover and key input sent straight
 * to a widget, colours read from grabbed images, and the ink a text or a button label leaves.
 * labelClearance grabs a button twice, with its text and without, so that the difference marks the
 * label and the bare image marks the frame. SignalLog creates one SignalRelay per watched signal,
 * parented to the log, and each relay appends its label to the log's entries when the signal
 * fires. WriteRecorder keeps each CommunicationWrite as a (flag, data) pair in arrival order.
 */
#include "support/widgetkit.h"

#include "support/hex.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

namespace WidgetKit {

bool showActive(QWidget *widget)
{
    QWidget *window = widget->window();
    window->show();
    QApplication::setActiveWindow(window);
    // The window is made active before waiting; qWaitForWindowActive gives false if it times out.
    return QTest::qWaitForWindowActive(window);
}

QStringList tabOrder(QWidget *root)
{
    QStringList order;
    QWidget *const start = root->window();
    QWidget *widget = start;
    // Walks the focus chain of the whole window from the window itself until it wraps back or
    // ends; widgets outside root are passed over but still followed, because the chain runs
    // through them.
    do {
        if ((widget == root || root->isAncestorOf(widget)) && (widget->focusPolicy() & Qt::TabFocus)) {
            QString path;
            // Each level is prepended up to root, so root's own entry is the empty string.
            for (QWidget *w = widget; w && w != root; w = w->parentWidget())
                path.prepend(QStringLiteral("/%1#%2").arg(QLatin1String(w->metaObject()->className()), w->objectName()));
            order << path;
        }
        widget = widget->nextInFocusChain();
    } while (widget && widget != start);
    return order;
}

bool wheel(QWidget *widget, int dy, QPoint pos, bool spontaneous, int dx, Qt::KeyboardModifiers modifiers)
{
    // (-1, -1) stands for the centre; the event carries only an angle delta, with an empty pixel
    // delta.
    if (pos == QPoint(-1, -1))
        pos = widget->rect().center();
    QWheelEvent event(pos, widget->mapToGlobal(pos), QPoint(), QPoint(dx, dy), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    if (spontaneous) {
        // Marked spontaneous and passed through notify, the event is handled as one from the
        // window system, including the passing on of an ignored wheel event to the parent.
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(widget, &event);
    } else {
        QApplication::sendEvent(widget, &event);
    }
    // After any passing on, this reflects the last receiver's decision.
    return event.isAccepted();
}

void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus(Qt::OtherFocusReason);
    // Select-all then Backspace empties the edit whatever it held; Return then ends the edit as a
    // user would.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void moveHeld(QWidget *widget, QPoint pos, Qt::MouseButtons held)
{
    // A move carries Qt::NoButton as its button; the held buttons go in the buttons state.
    QMouseEvent event(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void doubleClick(QWidget *widget, QPoint pos, Qt::MouseButton button)
{
    QTest::mousePress(widget, button, Qt::NoModifier, pos);
    QTest::mouseRelease(widget, button, Qt::NoModifier, pos);
    QTest::mouseDClick(widget, button, Qt::NoModifier, pos);
    QTest::mouseRelease(widget, button, Qt::NoModifier, pos);
}

void hoverEnter(QWidget *widget, QPoint pos)
{
    // Local and window positions are both pos; only the screen position is mapped.
    QEnterEvent event(pos, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);
}

void hoverLeave(QWidget *widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

QColor pixel(QWidget *widget, int x, int y)
{
    const QImage image = widget->grab().toImage();
    // grab() renders at the device pixel ratio; map logical to device pixels.
    const qreal ratio = image.devicePixelRatio();
    // With ratio 2, logical (10, 5) reads device pixel (20, 10).
    return image.pixelColor(int(x * ratio), int(y * ratio));
}

namespace {

int colourDistance(QRgb a, QRgb b)
{
    // The largest of the three channel differences, alpha ignored: (10, 20, 30) against (14, 10,
    // 31) gives 10.
    return qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
}

// How many pixels of a line of the bare button, from its edge inward, are its frame:
// the run that stands out from the fill (fill the colour in the line's middle), up to
// the first pixel that is near the fill and where the line no longer changes.
int frameRun(const QVector<QRgb> &line)
{
    const int n = line.size();
    const QRgb fill = line.at(n / 2);
    // i + 2 stays below the middle; for a 20-pixel line with a 3-pixel border before the fill, i =
    // 3 is the first settled fill pixel, so 3 is returned; with no such pixel, n / 2.
    for (int i = 0; i + 2 < n / 2; ++i) {
        if (colourDistance(line.at(i), fill) <= 32 && colourDistance(line.at(i), line.at(i + 1)) <= 6
            && colourDistance(line.at(i), line.at(i + 2)) <= 10)
            return i;
    }
    return n / 2;
}

} // namespace

LabelClearance labelClearance(QAbstractButton *button)
{
    LabelClearance clear;
    // The text is removed only for the second grab and put straight back.
    const QImage drawn = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString text = button->text();
    button->setText(QString());
    const QImage bare = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    button->setText(text);
    // Differing or empty grabs leave every side at -1.
    if (drawn.size() != bare.size() || drawn.isNull())
        return clear;
    const int w = drawn.width();
    const int h = drawn.height();
    int most = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            most = qMax(most, colourDistance(drawn.pixel(x, y), bare.pixel(x, y)));
    }
    // A text that changes no pixel leaves every side at -1.
    if (most == 0)
        return clear;
    // A pixel is ink when it changed by at least half the largest change: with a largest change of
    // 200, 100 or more.
    auto isInk = [&](int x, int y) { return 2 * colourDistance(drawn.pixel(x, y), bare.pixel(x, y)) >= most; };
    // Every side starts at the larger dimension so the first inked row or column lowers it; most >
    // 0 proves at least one pixel is ink.
    const int far = qMax(w, h);
    clear.left = clear.top = clear.right = clear.bottom = far;
    for (int y = 0; y < h; ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < w; ++x) {
            if (isInk(x, y)) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first < 0)
            continue;
        QVector<QRgb> line(w);
        for (int x = 0; x < w; ++x)
            line[x] = bare.pixel(x, y);
        // Ink start minus frame width; negative when the ink reaches into the frame.
        clear.left = qMin(clear.left, first - frameRun(line));
        // Reversed, frameRun measures from the right edge, and w - 1 - last is the gap from the
        // last ink to that edge.
        std::reverse(line.begin(), line.end());
        clear.right = qMin(clear.right, w - 1 - last - frameRun(line));
    }
    for (int x = 0; x < w; ++x) {
        int first = -1;
        int last = -1;
        for (int y = 0; y < h; ++y) {
            if (isInk(x, y)) {
                if (first < 0)
                    first = y;
                last = y;
            }
        }
        if (first < 0)
            continue;
        QVector<QRgb> line(h);
        for (int y = 0; y < h; ++y)
            line[y] = bare.pixel(x, y);
        // The same by columns, for the top and bottom sides.
        clear.top = qMin(clear.top, first - frameRun(line));
        std::reverse(line.begin(), line.end());
        clear.bottom = qMin(clear.bottom, h - 1 - last - frameRun(line));
    }
    return clear;
}

Ink ink(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    // Room for the text's full bounds and a margin, so nothing it draws is cut off.
    const QRect bounds = metrics.boundingRect(text).adjusted(-4, -4, 4, 4);
    QImage image(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Drawing at -topLeft puts the text's origin at that image point, so image (x, y) maps back by
    // adding bounds' top-left, as the box does below.
    painter.drawText(-bounds.topLeft(), text);
    painter.end();
    Ink result;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Pixels less than half covered do not count.
            if (qAlpha(image.pixel(x, y)) < 128)
                continue;
            ++result.pixels;
            // The first union with a null box gives the single pixel; a text with no ink keeps a
            // null box and 0 pixels.
            result.box |= QRect(x + bounds.left(), y + bounds.top(), 1, 1);
        }
    }
    return result;
}

bool near(const QColor &actual, const QColor &expected, int tolerance)
{
    // Alpha must be within tolerance as well.
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
        && qAbs(actual.blue() - expected.blue()) <= tolerance
        && qAbs(actual.alpha() - expected.alpha()) <= tolerance;
}

QString describe(const QColor &color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

void SignalLog::watch(QObject *sender, const char *signal, const QString &label)
{
    // The relay is parented to the log and dies with it; fire() takes no arguments, so signals
    // with arguments connect too, their arguments dropped.
    auto *relay = new SignalRelay(this, label);
    connect(sender, signal, relay, SLOT(fire()));
}

SignalRelay::SignalRelay(SignalLog *log, const QString &label)
    : QObject(log)
    , m_log(log)
    , m_label(label)
{
}

void SignalRelay::fire()
{
    // Friend access; entries grow in emission order.
    m_log->m_entries << m_label;
}

WriteRecorder::WriteRecorder(QObject *sender)
{
    connect(sender, SIGNAL(CommunicationWrite(QByteArray, QByteArray)), this, SLOT(record(QByteArray, QByteArray)));
}

QStringList WriteRecorder::frames() const
{
    QStringList list;
    // Frames are the data halves, signatures below the flag halves, both in m_writes order.
    for (const auto &w : m_writes)
        list << TestSupport::hex(w.second);
    return list;
}

QStringList WriteRecorder::signatures() const
{
    QStringList list;
    for (const auto &w : m_writes)
        list << TestSupport::hex(w.first);
    return list;
}

void WriteRecorder::record(const QByteArray &flag, const QByteArray &data)
{
    m_writes.append(qMakePair(flag, data));
}

} // namespace WidgetKit
