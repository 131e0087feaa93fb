#include "shell/exchangegate.h"

#include "data/alldata.h"
#include "eq/eq_show.h"
#include "eq/mainform.h"
#include "shell/allvol.h"
#include "shell/maincontrol.h"
#include "shell/systemcontrol.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {

// The input that can start an edit. A mouse release and a hover move cannot: a widget
// acts on a release only after the press, which the gate dropped.
bool mayEdit(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    case QEvent::MouseMove:
        return static_cast<const QMouseEvent *>(event)->buttons() != Qt::NoButton;
    default:
        return false;
    }
}

bool isEditingPanel(const QWidget *widget)
{
    return qobject_cast<const MainForm *>(widget) || qobject_cast<const EQ_Show *>(widget)
        || qobject_cast<const Allvol *>(widget) || qobject_cast<const MainControl *>(widget)
        || qobject_cast<const SystemControl *>(widget);
}

// The widget of one of the program's windows that a press or a wheel turn on it reaches.
QWidget *widgetAt(const QWindow *window, const QEvent *event)
{
    QPoint pos;
    if (event->type() == QEvent::Wheel)
        pos = static_cast<const QWheelEvent *>(event)->position().toPoint();
    else
        pos = static_cast<const QMouseEvent *>(event)->pos();
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == window) {
            QWidget *child = top->childAt(pos);
            return child ? child : top;
        }
    }
    return nullptr;
}

} // namespace

ExchangeGate::ExchangeGate(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

ExchangeGate::~ExchangeGate()
{
    qApp->removeEventFilter(this);
}

bool ExchangeGate::exchangePending()
{
    return AllData::Busy || AllData::Restoring;
}

// A panel counts within its own window: the prompts and file dialogs that panels own are
// windows of their own and stay usable, while the system-settings window is a panel.
bool ExchangeGate::isEditing(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (isEditingPanel(w))
            return true;
        if (w->isWindow())
            return false;
    }
    return false;
}

bool ExchangeGate::eventFilter(QObject *watched, QEvent *event)
{
    if (!mayEdit(event) || !exchangePending())
        return false;
    bool drop = false;
    const QEvent::Type type = event->type();
    if (watched->isWidgetType()) {
        drop = isEditing(static_cast<QWidget *>(watched));
    } else if (watched->isWindowType()
               && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick
                   || type == QEvent::Wheel)) {
        // Qt gives the focus for a press or a wheel turn before the widget's own filters
        // see it, so these are dropped where the window receives them.
        const QWidget *target = widgetAt(static_cast<QWindow *>(watched), event);
        drop = target && isEditing(target);
    }
    // Taken, so that Qt does not hand it on to the parents outside the panel.
    if (drop)
        event->accept();
    return drop;
}
