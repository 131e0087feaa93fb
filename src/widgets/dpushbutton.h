#pragma once

#include <QPushButton>

// A push button that paints nothing: invisible, but it still takes clicks where it lies.
class DPushButton : public QPushButton
{
    Q_OBJECT

public:
    DPushButton();

protected:
    void paintEvent(QPaintEvent *event) override;
};
