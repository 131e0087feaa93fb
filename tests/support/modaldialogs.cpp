#include "support/modaldialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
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
    if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("label")))
        return label->text();
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            return label->text();
    }
    return QString();
}

} // namespace

ModalWatcher::ModalWatcher(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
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
}

bool ModalWatcher::waitAnswered(int timeoutMs)
{
    return QTest::qWaitFor([this] { return m_answers.isEmpty(); }, timeoutMs);
}

void ModalWatcher::poll()
{
    QWidget *dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible()) {
        m_current = nullptr;
        return;
    }
    if (dialog == m_current)
        return; // answered, but its code kept it open

    ModalSeen seen;
    seen.type = QString::fromLatin1(dialog->metaObject()->className());
    seen.title = dialog->windowTitle();
    seen.text = dialogText(dialog);
    for (QAbstractButton *button : boxButtons(dialog)) {
        seen.buttons << plain(button->text());
        if (button->isVisibleTo(dialog))
            seen.visibleButtons << plain(button->text());
    }
    answer(dialog, seen);
}

void ModalWatcher::answer(QWidget *dialog, ModalSeen &seen)
{
    settle(dialog, seen);
    // A dialog that stays open is not answered again; once hidden, its next showing is new.
    m_current = dialog->isVisible() ? dialog : nullptr;
}

void ModalWatcher::closeDialog(QWidget *dialog)
{
    dialog->close();
    // A message box without an escape button ignores the close; end it anyway.
    if (dialog->isVisible()) {
        if (auto *d = qobject_cast<QDialog *>(dialog))
            d->reject();
    }
}

void ModalWatcher::settle(QWidget *dialog, ModalSeen &seen)
{
    // A dialog that cannot be answered as asked is recorded, closed and, unless told
    // otherwise, fails the running test.
    const auto refuse = [&](const char *why) {
        m_seen.append(seen);
        closeDialog(dialog);
        if (m_failUnanswered) {
            const QString shown = QStringLiteral("%1 \"%2\": \"%3\"").arg(seen.type, seen.title, seen.text);
            QTest::qFail(qPrintable(why + shown), __FILE__, __LINE__);
        }
    };
    if (m_answers.isEmpty()) {
        refuse("unexpected modal dialog ");
        return;
    }

    const Answer next = m_answers.takeFirst();
    if (next.kind == Answer::Close) {
        seen.answered = true;
        m_seen.append(seen);
        closeDialog(dialog);
        return;
    }
    if (next.kind == Answer::File) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files) {
            refuse("a file to choose, but no file dialog: ");
            return;
        }
        const QFileInfo file(next.text);
        seen.pressed = file.fileName();
        seen.answered = true;
        m_seen.append(seen);
        files->setDirectory(file.absolutePath());
        files->selectFile(file.fileName());
        static_cast<QDialog *>(files)->accept(); // QFileDialog::accept, as its Open / Save button
        return;
    }

    QAbstractButton *button = nullptr;
    if (next.kind == Answer::Standard) {
        button = standardButton(dialog, next.button);
    } else {
        for (QAbstractButton *candidate : boxButtons(dialog)) {
            if (plain(candidate->text()) == next.text) {
                button = candidate;
                break;
            }
        }
    }
    if (!button || !button->isVisibleTo(dialog)) {
        refuse("the button to press is missing or hidden in ");
        return;
    }
    seen.pressed = plain(button->text());
    seen.answered = true;
    m_seen.append(seen);
    // Recorded first: the click ends the dialog's exec(), and the caller may read at once.
    QTest::mouseClick(button, Qt::LeftButton);
}
