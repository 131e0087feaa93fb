#include "support/widgetkit.h"

#include "support/hex.h"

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
    return QTest::qWaitForWindowActive(window);
}

QStringList tabOrder(QWidget *root)
{
    QStringList order;
    QWidget *const start = root->window();
    QWidget *widget = start;
    do {
        if ((widget == root || root->isAncestorOf(widget)) && (widget->focusPolicy() & Qt::TabFocus)) {
            QString path;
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
    if (pos == QPoint(-1, -1))
        pos = widget->rect().center();
    QWheelEvent event(pos, widget->mapToGlobal(pos), QPoint(), QPoint(dx, dy), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    if (spontaneous) {
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(widget, &event);
    } else {
        QApplication::sendEvent(widget, &event);
    }
    return event.isAccepted();
}

void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void moveHeld(QWidget *widget, QPoint pos, Qt::MouseButtons held)
{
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
    return image.pixelColor(int(x * ratio), int(y * ratio));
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
    painter.drawText(-bounds.topLeft(), text);
    painter.end();
    Ink result;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) < 128)
                continue;
            ++result.pixels;
            result.box |= QRect(x + bounds.left(), y + bounds.top(), 1, 1);
        }
    }
    return result;
}

bool near(const QColor &actual, const QColor &expected, int tolerance)
{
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
    m_log->m_entries << m_label;
}

WriteRecorder::WriteRecorder(QObject *sender)
{
    connect(sender, SIGNAL(CommunicationWrite(QByteArray, QByteArray)), this, SLOT(record(QByteArray, QByteArray)));
}

QStringList WriteRecorder::frames() const
{
    QStringList list;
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
