#pragma once

#include <QSlider>

// A slider whose wheel works only while it has keyboard focus and moves it by exactly
// one per event, and which reports focus and the Up and Down keys as signals (Up and
// Down then leave the value alone). All other keys act as in QSlider.
class HSlider : public QSlider
{
    Q_OBJECT
public:
    explicit HSlider(QWidget *parent = nullptr);

signals:
    void InSelected();
    void OutSelected();
    void keyPressLeft();  // the Up key
    void keyPressRight(); // the Down key

protected:
    bool event(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool selected; // true while the slider has keyboard focus
};
