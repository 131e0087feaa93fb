#pragma once

#include <QDialogButtonBox>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QTimer;
class QWidget;

// What a modal dialog showed when a ModalWatcher answered it.
struct ModalSeen
{
    QString type;                // class name: "PromptDialog", "QMessageBox", ...
    QString title;               // window title
    QString text;                // a PromptDialog's label, a QMessageBox's text
    QStringList buttons;         // texts of the buttons of its button box, in order
    QStringList visibleButtons;  // those of them that are shown
    QString pressed;             // text of the button pressed; empty when the dialog was closed
    bool answered = false;       // false: no answer was queued, or the chosen button was missing
};

// Answers the modal dialogs (PromptDialog, QMessageBox, any QDialog with a button box)
// that the code under test runs with exec(): queue the answers before the call that
// runs the dialog, make the call, then look at what was shown:
//
//   ModalWatcher modal;
//   modal.pressOk();
//   view.CommunicationCheckout(-2);          // runs the prompt's exec()
//   QCOMPARE(modal.count(), 1);
//   QCOMPARE(modal.last().text, "...");
//   QCOMPARE(modal.last().visibleButtons, QStringList{"OK"});
//
// While it exists, it polls QApplication::activeModalWidget() every 10 ms of the event
// loop (the dialog's own loop runs it). Each visible modal dialog is recorded once per
// showing and answered with the next queued answer. A dialog that arrives with no
// answer queued, or whose chosen button is missing or hidden, is recorded with
// answered = false and closed (as its close button does), so a test never hangs in an
// exec(); it also fails the running test unless setFailUnanswered(false) was called.
class ModalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit ModalWatcher(QObject *parent = nullptr);
    ~ModalWatcher() override;

    // Queue one answer for the next dialog; answers are used in the order queued.
    void press(QDialogButtonBox::StandardButton button);
    void pressOk() { press(QDialogButtonBox::Ok); }
    void pressCancel() { press(QDialogButtonBox::Cancel); }
    // The button whose text is `text` (an '&' mnemonic marker is ignored).
    void press(const QString &text);
    // Closes the window as its title-bar close button does (the dialog rejects).
    void close();
    // A file dialog (open or save) gets this file chosen, as typed into its name field
    // in the file's folder, and its Open / Save button.
    void chooseFile(const QString &path);

    // Dialogs seen so far, oldest first; last() is empty when none was.
    const QList<ModalSeen> &seen() const { return m_seen; }
    int count() const { return m_seen.size(); }
    ModalSeen last() const { return m_seen.isEmpty() ? ModalSeen() : m_seen.last(); }
    // Queued answers not used yet.
    int pending() const { return m_answers.size(); }
    // Forgets what was seen and drops the queued answers.
    void clear();

    // Runs the event loop until every queued answer has been used or the time is up;
    // for dialogs shown without a blocking exec(). Returns whether all were used.
    bool waitAnswered(int timeoutMs = 5000);

    void setFailUnanswered(bool fail) { m_failUnanswered = fail; }

private slots:
    void poll();

private:
    struct Answer
    {
        enum Kind { Standard, Text, Close, File } kind;
        QDialogButtonBox::StandardButton button;
        QString text;
    };

    void answer(QWidget *dialog, ModalSeen &seen);
    void settle(QWidget *dialog, ModalSeen &seen);
    static void closeDialog(QWidget *dialog);

    QTimer *m_timer;
    QList<Answer> m_answers;
    QList<ModalSeen> m_seen;
    QPointer<QWidget> m_current; // a dialog that stayed open after its answer
    bool m_failUnanswered = true;
};
