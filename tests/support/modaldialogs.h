#pragma once

#include <QDialogButtonBox>
#include <QElapsedTimer>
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

// Answers the modal dialogs (PromptDialog, QMessageBox, QFileDialog, any QDialog with a
// button box) that the code under test runs with exec(): queue the answers before the
// call that runs the dialog, make the call, then look at what was shown:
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
// showing and answered with the next queued answer; the answer is given from the event
// loop rather than from the poll, so a dialog that the answer opens is answered too.
// A test never hangs in an exec():
//  - a dialog that arrives with no answer queued, or whose chosen button is missing or
//    hidden, is recorded with answered = false and closed (as its close button does);
//  - a file dialog that would not return the chosen file is recorded so and closed;
//  - a dialog still open kAnswerBoundMs after its answer is closed, and its record
//    becomes answered = false.
// Each of these fails the running test with the dialog's type, title and text, unless
// setFailUnanswered(false) was called.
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
    // A file dialog (open or save) gets this file chosen: its absolute path is typed into
    // the dialog's file-name field with nothing selected in its list, and the dialog is
    // accepted as its Open / Save button does, once it is sure to return that path
    // (with the dialog's default suffix added to a name without one), whatever its
    // listing of the folder has reached.
    void chooseFile(const QString &path);

    // Dialogs seen so far, oldest first; last() is empty when none was.
    const QList<ModalSeen> &seen() const { return m_seen; }
    int count() const { return m_seen.size(); }
    ModalSeen last() const { return m_seen.isEmpty() ? ModalSeen() : m_seen.last(); }
    // Queued answers not used yet.
    int pending() const { return m_answers.size(); }
    // Forgets what was seen and drops the queued answers and those not given yet.
    void clear();

    // Runs the event loop until every queued answer has been used and given, or the time
    // is up; for dialogs shown without a blocking exec(). Returns whether all were.
    bool waitAnswered(int timeoutMs = 5000);
    // Every answer given and every dialog it was given to dealt with (what waitAnswered waits for).
    bool allAnswered() const;

    void setFailUnanswered(bool fail) { m_failUnanswered = fail; }

    // How long an answered dialog may stay open before it is closed as not answered.
    static constexpr int kAnswerBoundMs = 2000;

private slots:
    void poll();
    void act();

private:
    struct Answer
    {
        enum Kind { Standard, Text, Close, File } kind;
        QDialogButtonBox::StandardButton button;
        QString text;
    };

    // An answer waiting to be given, and a dialog that has been answered and is open.
    struct Action
    {
        QPointer<QWidget> dialog;
        int seen; // index into m_seen
        Answer answer;
        QString refusal; // not empty: close the dialog and report this
    };
    struct Answered
    {
        QPointer<QWidget> dialog;
        int seen;
        qint64 at; // m_clock time of the answer
    };

    void record(QWidget *dialog);
    void give(QWidget *dialog, int seen, const Answer &answer);
    void chooseIn(QWidget *dialog, int seen, const QString &path);
    void refuse(QWidget *dialog, int seen, const QString &why);
    bool isAnswered(QWidget *dialog) const;
    static void closeDialog(QWidget *dialog);

    QTimer *m_timer;
    QElapsedTimer m_clock;
    QList<Answer> m_answers;
    QList<ModalSeen> m_seen;
    QList<Action> m_actions;
    QList<Answered> m_open;
    bool m_failUnanswered = true;
};
