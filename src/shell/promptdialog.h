#pragma once

#include <QDialog>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>

namespace Ui {
class PromptDialog;
}

// The kinds of prompt: which icon shows and whether Cancel is offered.
namespace PromptType {
enum {
    Error = 0,   // error icon, OK only
    Info = 1,    // information icon, OK only
    Confirm = 2, // error icon, OK and Cancel
};
}

// How the prompt's message fits its fixed label area.
namespace PromptFit {

// The label's fixed area; the message is word-wrapped to its width.
const QSize LabelArea(291, 41);
// Long messages are drawn smaller, but never below this pixel size.
const int MinimumPixelSize = 9;

// True when `text`, word-wrapped as the label wraps it, fits `area` in `font`.
bool fits(const QFont &font, const QString &text, const QSize &area = LabelArea);

// The pixel size the message is shown at: `pixelSize` itself when the text fits there,
// else the largest smaller size at which it fits, and MinimumPixelSize when none does.
int pixelSize(QFont font, const QString &text, int pixelSize, const QSize &area = LabelArea);

} // namespace PromptFit

// The program's own modal message box: a title, a message, an icon and OK (and Cancel).
// One instance is kept by each owner and re-used: setPrompt(), setModal(true), exec().
// exec() returns QDialog::Accepted only when OK was pressed. No prompt takes the place of
// another: one asked for while the dialog is open (a device answer handled in the open
// prompt's event loop asks for one) is shown after the open one is closed.
// The message is shown at 11 points of the screen's logical resolution; a message that
// would not fit the label at that size is shown at the size PromptFit::pixelSize gives.
class PromptDialog : public QDialog
{
    Q_OBJECT

public:
    PromptDialog(QString title, QString text, int type, QWidget *parent = nullptr);
    ~PromptDialog() override;

    // Sets title, message, icon and buttons for the next exec(); an unknown type
    // changes only title and message. While the dialog is open, the open prompt stays
    // as it is and these are kept for the exec() that follows.
    void setPrompt(QString title, QString text, int type);
    // Shows the prompt and returns the user's answer. Called while the dialog is open,
    // it returns QDialog::Rejected at once and the prompt set last is shown once the
    // open one (and those waiting before it) are closed; a Confirm prompt, whose answer
    // could reach no one then, is not shown.
    int exec() override;
    // Re-sets the button texts after a language change.
    void UpdateLanguage();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Prompt
    {
        QString title;
        QString text;
        int type;
    };
    void apply(const Prompt &prompt);
    void releaseWindowBehind();
    Ui::PromptDialog *ui;
    QPointer<QWidget> heldWindow;
    bool running = false;  // inside exec(), its own or that of a prompt waiting
    bool hasNext = false;  // setPrompt() was called while running
    Prompt next;           // what it set
    QList<Prompt> waiting; // prompts to show after the open one, oldest first
};
