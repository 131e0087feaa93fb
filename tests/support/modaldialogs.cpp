#include "support/modaldialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

QList<QAbstractButton *> boxButtons(QWidget *dialog)
{
    QList<QAbstractButton *> buttons;
    for (QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>())
        buttons += box->buttons();
    return buttons;
}

QAbstractButton *standardButton(QWidget *dialog, QDialogButtonBox::StandardButton which)
{
    if (auto *box = qobject_cast<QMessageBox *>(dialog))
        return box->button(QMessageBox::StandardButton(int(which)));
    for (QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>()) {
        if (QPushButton *button = box->button(which))
            return button;
    }
    return nullptr;
}

QString dialogText(QWidget *dialog)
{
    if (auto *box = qobject_cast<QMessageBox *>(dialog))
        return box->text();
    // A file dialog shows its choice in the file-name field.
    if (qobject_cast<QFileDialog *>(dialog)) {
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        return name ? name->text() : QString();
    }
    if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("label")))
        return label->text();
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            return label->text();
    }
    return QString();
}

// Whether a file dialog's selectedFiles() is the file `wanted`, or that file with the
// dialog's default suffix, which it adds to a name without one.
bool returnsFile(const QStringList &selected, const QString &wanted, const QString &defaultSuffix)
{
    if (selected.size() != 1)
        return false;
    const QString &file = selected.first();
    return file == wanted || (!defaultSuffix.isEmpty() && file == wanted + QLatin1Char('.') + defaultSuffix);
}

} // namespace

ModalWatcher::ModalWatcher(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_clock.start();
    m_timer->setInterval(10);
    connect(m_timer, SIGNAL(timeout()), this, SLOT(poll()));
    m_timer->start();
}

ModalWatcher::~ModalWatcher() = default;

void ModalWatcher::press(QDialogButtonBox::StandardButton button)
{
    m_answers.append(Answer{Answer::Standard, button, QString()});
}

void ModalWatcher::press(const QString &text)
{
    m_answers.append(Answer{Answer::Text, QDialogButtonBox::NoButton, plain(text)});
}

void ModalWatcher::close()
{
    m_answers.append(Answer{Answer::Close, QDialogButtonBox::NoButton, QString()});
}

void ModalWatcher::chooseFile(const QString &path)
{
    m_answers.append(Answer{Answer::File, QDialogButtonBox::NoButton, path});
}

void ModalWatcher::clear()
{
    m_answers.clear();
    m_seen.clear();
    // A dialog still shown is then seen anew.
    m_actions.clear();
    m_open.clear();
}

bool ModalWatcher::allAnswered() const
{
    return m_answers.isEmpty() && m_actions.isEmpty();
}

bool ModalWatcher::waitAnswered(int timeoutMs)
{
    return QTest::qWaitFor([this] { return allAnswered(); }, timeoutMs);
}

bool ModalWatcher::isAnswered(QWidget *dialog) const
{
    for (const Action &action : m_actions) {
        if (action.dialog == dialog)
            return true;
    }
    for (const Answered &answered : m_open) {
        if (answered.dialog == dialog)
            return true;
    }
    return false;
}

void ModalWatcher::poll()
{
    // A dialog hidden since its answer is done with; its next showing is new.
    for (int i = m_open.size() - 1; i >= 0; --i) {
        if (!m_open[i].dialog || !m_open[i].dialog->isVisible())
            m_open.removeAt(i);
    }
    QWidget *dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible())
        return;
    for (int i = 0; i < m_open.size(); ++i) {
        if (m_open[i].dialog != dialog)
            continue;
        // Answered, yet its code kept it open: it gets a moment, then it is closed.
        if (m_clock.elapsed() - m_open[i].at > kAnswerBoundMs) {
            const Answered stuck = m_open.takeAt(i);
            m_actions.append(Action{stuck.dialog, stuck.seen, Answer{Answer::Close, QDialogButtonBox::NoButton, {}},
                                    QStringLiteral("still open %1 ms after its answer: ").arg(kAnswerBoundMs)});
            QMetaObject::invokeMethod(this, "act", Qt::QueuedConnection);
        }
        return;
    }
    if (!isAnswered(dialog))
        record(dialog);
}

void ModalWatcher::record(QWidget *dialog)
{
    ModalSeen seen;
    seen.type = QString::fromLatin1(dialog->metaObject()->className());
    seen.title = dialog->windowTitle();
    seen.text = dialogText(dialog);
    for (QAbstractButton *button : boxButtons(dialog)) {
        seen.buttons << plain(button->text());
        if (button->isVisibleTo(dialog))
            seen.visibleButtons << plain(button->text());
    }
    m_seen.append(seen);
    // The answer is given from the event loop: a dialog that it opens in turn runs its
    // exec() outside this poll, so the poll keeps watching.
    Action action{dialog, m_seen.size() - 1, Answer{Answer::Close, QDialogButtonBox::NoButton, {}}, {}};
    if (m_answers.isEmpty())
        action.refusal = QStringLiteral("unexpected modal dialog ");
    else
        action.answer = m_answers.takeFirst();
    m_actions.append(action);
    QMetaObject::invokeMethod(this, "act", Qt::QueuedConnection);
}

void ModalWatcher::act()
{
    if (m_actions.isEmpty())
        return;
    const Action action = m_actions.takeFirst();
    QWidget *dialog = action.dialog;
    if (!dialog || !dialog->isVisible()) {
        // It went away on its own before the answer: the answer waits for the next one.
        if (action.refusal.isEmpty())
            m_answers.prepend(action.answer);
        return;
    }
    if (!action.refusal.isEmpty()) {
        refuse(dialog, action.seen, action.refusal);
        return;
    }
    // Counted as answered while its answer is given: an answer that opens a dialog in
    // turn (a save dialog's replace question) runs that dialog's loop inside give(), and
    // a poll there that finds this one still shown must not take it for a new dialog.
    m_open.append(Answered{action.dialog, action.seen, m_clock.elapsed()});
    give(dialog, action.seen, action.answer);
    for (int i = m_open.size() - 1; i >= 0; --i) {
        if (m_open[i].dialog != action.dialog)
            continue;
        if (action.dialog && action.dialog->isVisible())
            m_open[i].at = m_clock.elapsed();
        else
            m_open.removeAt(i);
    }
}

void ModalWatcher::closeDialog(QWidget *dialog)
{
    QPointer<QWidget> guard(dialog);
    dialog->close();
    // A message box without an escape button ignores the close; a dialog of the code
    // under test may ignore its reject() too; end it anyway.
    auto *d = qobject_cast<QDialog *>(dialog);
    if (guard && d && d->isVisible())
        d->reject();
    if (guard && d && d->isVisible())
        d->QDialog::done(QDialog::Rejected);
    if (guard && dialog->isVisible())
        dialog->hide();
}

void ModalWatcher::refuse(QWidget *dialog, int seen, const QString &why)
{
    // A dialog that cannot be answered as asked is recorded, closed and, unless told
    // otherwise, fails the running test.
    QString shown;
    if (seen >= 0 && seen < m_seen.size()) {
        m_seen[seen].answered = false;
        const ModalSeen &s = m_seen[seen];
        shown = QStringLiteral("%1 \"%2\": \"%3\"").arg(s.type, s.title, s.text);
    }
    closeDialog(dialog);
    if (m_failUnanswered)
        QTest::qFail(qPrintable(why + shown), __FILE__, __LINE__);
}

void ModalWatcher::give(QWidget *dialog, int seen, const Answer &answer)
{
    if (answer.kind == Answer::Close) {
        m_seen[seen].answered = true;
        closeDialog(dialog);
        return;
    }
    if (answer.kind == Answer::File) {
        chooseIn(dialog, seen, answer.text);
        return;
    }

    QAbstractButton *button = nullptr;
    if (answer.kind == Answer::Standard) {
        button = standardButton(dialog, answer.button);
    } else {
        for (QAbstractButton *candidate : boxButtons(dialog)) {
            if (plain(candidate->text()) == answer.text) {
                button = candidate;
                break;
            }
        }
    }
    if (!button || !button->isVisibleTo(dialog)) {
        refuse(dialog, seen, QStringLiteral("the button to press is missing or hidden in "));
        return;
    }
    m_seen[seen].pressed = plain(button->text());
    m_seen[seen].answered = true;
    // Recorded first: the click ends the dialog's exec(), and the caller may read at once.
    QTest::mouseClick(button, Qt::LeftButton);
}

void ModalWatcher::chooseIn(QWidget *dialog, int seen, const QString &path)
{
    auto *files = qobject_cast<QFileDialog *>(dialog);
    if (!files) {
        refuse(dialog, seen, QStringLiteral("a file to choose, but no file dialog: "));
        return;
    }
    auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!name || !name->isVisibleTo(files)) {
        refuse(dialog, seen, QStringLiteral("a file dialog without its file-name field: "));
        return;
    }
    // The absolute path in the name field, and no row selected: what the dialog returns
    // is then the typed path, not a row of the folder it happens to have listed so far.
    const QString wanted = QFileInfo(path).absoluteFilePath();
    name->setText(wanted);
    for (const char *view : {"listView", "treeView"}) {
        auto *items = files->findChild<QAbstractItemView *>(QLatin1String(view));
        if (items && items->selectionModel())
            items->selectionModel()->clearSelection();
    }
    const QStringList chosen = files->selectedFiles();
    if (!returnsFile(chosen, wanted, files->defaultSuffix())) {
        refuse(dialog, seen,
               QStringLiteral("the file dialog would return \"%1\", not \"%2\": ").arg(chosen.join("\", \""), wanted));
        return;
    }
    m_seen[seen].pressed = QFileInfo(wanted).fileName();
    m_seen[seen].answered = true;
    static_cast<QDialog *>(files)->accept(); // QFileDialog::accept, as its Open / Save button
    // Still open (it asked something more, or refused the file): the bound ends it.
    if (files->isVisible())
        return;
    if (files->result() != QDialog::Accepted || files->selectedFiles() != chosen) {
        m_seen[seen].answered = false;
        if (m_failUnanswered) {
            const QString what = QStringLiteral("the file dialog returned \"%1\" (result %2), not \"%3\"")
                                     .arg(files->selectedFiles().join("\", \""))
                                     .arg(files->result())
                                     .arg(wanted);
            QTest::qFail(qPrintable(what), __FILE__, __LINE__);
        }
    }
}
