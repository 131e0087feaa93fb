#pragma once

#include <QDialog>

namespace Ui {
class MicrophoneEQDialog;
}

// A placeholder dialog with one push button, titled "Microphone EQ"; Ctrl+H closes it. The main
// window builds one and never shows it.
class MicrophoneEQDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MicrophoneEQDialog(QWidget *parent = nullptr);
    ~MicrophoneEQDialog() override;

protected:
    // Ctrl+H closes; every other key goes to QWidget's handling, not QDialog's (so Esc
    // does not close either).
    void keyPressEvent(QKeyEvent *event) override;

private:
    Ui::MicrophoneEQDialog *ui;
};
