#pragma once

#include <QDialog>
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

// The program's own modal message box: a title, a message, an icon and OK (and Cancel).
// One instance is kept by each owner and re-used: setPrompt(), setModal(true), exec().
// exec() returns QDialog::Accepted only when OK was pressed.
class PromptDialog : public QDialog
{
    Q_OBJECT

public:
    PromptDialog(QString title, QString text, int type, QWidget *parent = nullptr);
    ~PromptDialog() override;

    // Sets title, message, icon and buttons for the next exec(); an unknown type
    // changes only title and message.
    void setPrompt(QString title, QString text, int type);
    // Re-sets the button texts after a language change.
    void UpdateLanguage();

private:
    Ui::PromptDialog *ui;
};
