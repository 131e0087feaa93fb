#pragma once

#include <QObject>

class QEvent;
class QWidget;

// Holds the user's edits back while an exchange the user started is pending: a connect,
// a close, a user-mode recall, an effect-mode switch (AllData::Busy) or a factory restore
// (AllData::Restoring, also between its steps, when Busy is clear). The answer to such an
// exchange replaces what the store and the screens hold with what the device had when it
// answered; an edit made meanwhile would reach the device after that answer and be lost
// on screen, and master volumes or system settings edited during a recall would not be
// re-shown at all. So no edit starts while the exchange is pending: the answer's re-show
// shows what the device has, and every value still agrees with the device afterwards.
//
// The gate is an application event filter: it drops mouse presses, drags, wheel turns,
// keys, shortcuts, typed text, context menus and drops aimed at the editing panels (the
// channel containers with their band tables and pages, the EQ charts, the master volumes,
// the control panel and the system-settings window) while the exchange is pending. The
// panels look as they always do; the title bar, the tabs, the connect button and every
// prompt, message box and file dialog take input as before. A press is also dropped at the
// window before Qt moves the focus for it, so a typed entry is not sent by a focus change.
class ExchangeGate : public QObject
{
public:
    // Filters the application's events for as long as the gate lives.
    explicit ExchangeGate(QObject *parent = nullptr);
    ~ExchangeGate() override;

    // An exchange is pending whose answer re-shows the store.
    static bool exchangePending();
    // The widget belongs to a panel whose input edits the store and the device.
    static bool isEditing(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
