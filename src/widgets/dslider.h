#pragma once

#include <QSlider>

class QTimer;

// The gain slider of the EQ band table. On top of QSlider it has
//  - an upper limit (the maximum, or lower if need be) that caps the wheel, the groove stepping
//    and the handle drag, but not the keys;
//  - a wheel that works without focus and moves by a settable step;
//  - a press on the groove above the value that climbs toward the press point by one
//    page step at once and then every 100 ms while the button is held;
//  - nine tick marks of its own along its left edge (with TicksBothSides);
//  - focus and the Left and Right keys reported as signals.
class DSlider : public QSlider
{
    Q_OBJECT
public:
    explicit DSlider(QWidget *parent = nullptr);

    // These hide QAbstractSlider's functions of the same name (which are not
    // virtual): they set the upper limit to max, then the range.
    void setMaximum(int max);
    void setRange(int min, int max);

    void setUpperLimit(int limit);
    // Takes step when it is above 0; other values are ignored.
    void setWheelStep(int step);

    // The value whose handle starts at pixel pos along the slider, as QSlider
    // computes it for its own handle.
    int positionToValue(int pos) const;

signals:
    void InSelected();
    void OutSelected();
    void keyPressLeft();
    void keyPressRight();

protected slots:
    // One step of a held groove press toward its target.
    void timerRead();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int wheelStep;      // value change per wheel event, always positive
    int upperLimit;     // ceiling of wheel, groove stepping and drag
    int dragOffset;     // press point minus the handle's start, along the slider
    int pressTarget;    // value a held groove press steps toward
    QTimer *stepTimer;  // steps a held groove press every 100 ms
    int pressedControl; // style sub-control of the last press, 0 after the release
};
