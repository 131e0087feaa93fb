#include "widgets/mylineedit.h"

#include "widgets/wheeldelta.h"

#include <QKeyEvent>
#include <QWheelEvent>

MyLineEdit::MyLineEdit(QWidget *parent)
    : QLineEdit(parent)
    , selected(false)
{
}

bool MyLineEdit::event(QEvent *event)
{
    if (WheelInput::keptWhileDisabled(this, event))
        return true;
    // Every way the user changes the text starts with one of these events: note the
    // program's text before the first change since the program last set one.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::MouseButtonPress:
        if (!isModified())
            programText = text();
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}

void MyLineEdit::dropRefusedEntry()
{
    if (isModified() && validator() && !hasAcceptableInput())
        setText(programText);
}

void MyLineEdit::wheelEvent(QWheelEvent *event)
{
    // A wheel event arrives ignored; accepting it keeps it from scrolling a parent,
    // whether or not the edit reacts to it.
    event->accept();
    if (!selected)
        return;
    if (WheelInput::delta(event) > 0)
        emit IswheelTo();
    else
        emit IswheelDown();
}

void MyLineEdit::keyPressEvent(QKeyEvent *event)
{
    // The key code alone decides: Shift+Left is reported like Left and selects nothing.
    switch (event->key()) {
    case Qt::Key_Home:
        emit keyPressHome();
        break;
    case Qt::Key_End:
        emit keyPressEnd();
        break;
    case Qt::Key_Left:
        emit keyPressLeft();
        break;
    case Qt::Key_Up:
        emit keyPressTo();
        break;
    case Qt::Key_Right:
        emit keyPressRight();
        break;
    case Qt::Key_Down:
        emit keyPressDown();
        break;
    case Qt::Key_PageUp:
        emit keyPressPgUp();
        break;
    case Qt::Key_PageDown:
        emit keyPressPgDn();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // QLineEdit finishes an acceptable entry here; a refused one gives way.
        QLineEdit::keyPressEvent(event);
        dropRefusedEntry();
        return;
    default:
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

void MyLineEdit::focusInEvent(QFocusEvent *event)
{
    selected = true;
    QLineEdit::focusInEvent(event);
    emit InSelected();
}

void MyLineEdit::focusOutEvent(QFocusEvent *event)
{
    selected = false;
    // QLineEdit emits editingFinished() here (when the text changed since its last
    // emission), so receivers see it before OutSelected().
    QLineEdit::focusOutEvent(event);
    // A context menu of the edit's own takes the focus for a moment: the entry goes on.
    if (event->reason() != Qt::PopupFocusReason)
        dropRefusedEntry();
    emit OutSelected();
}
