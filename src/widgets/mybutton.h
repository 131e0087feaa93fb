#pragma once

#include <QPushButton>

// The title bar's image button: a double click reports execClose() (the title bar
// treats it like its close button), and mouse moves do nothing, so the pressed look
// does not follow the pointer and moves never reach the parent.
class MyButton : public QPushButton
{
    Q_OBJECT

public:
    explicit MyButton(QWidget *parent = nullptr);

signals:
    void execClose();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};
