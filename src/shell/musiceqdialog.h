#pragma once

#include <QDialog>

namespace Ui {
class MusicEQDialog;
}

// A placeholder dialog with one push button, titled "Music EQ"; Ctrl+M closes it. The main
// window builds one and never shows it.
class MusicEQDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MusicEQDialog(QWidget *parent = nullptr);
    ~MusicEQDialog() override;

protected:
    // Ctrl+M closes; every other key goes to QWidget's handling, not QDialog's (so Esc
    // does not close either).
    void keyPressEvent(QKeyEvent *event) override;

private:
    Ui::MusicEQDialog *ui;
};
