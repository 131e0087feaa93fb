#pragma once

#include <QColor>
#include <QWidget>

// A vertical two-channel level meter: left and right gradient bars of 50 segments, lit
// from the bottom in proportion to their levels, on a rounded panel captioned "L" and "R".
class Vumeter : public QWidget
{
    Q_OBJECT
public:
    explicit Vumeter(QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueLChanged(double);
    void valueRChanged(double);

public slots:
    void setColorBg(QColor);
    void setColorValue(QColor);
    void setColorHigh(QColor);
    void setColorLow(QColor);
    void setValueDim(int);
    // Levels are clamped to the scale when set; a later change of the scale keeps them.
    void setLeftValue(double);
    void setRightValue(double);
    // A scale end that would cross the other one swaps the two ends.
    void setMinValue(double);
    void setMaxValue(double);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawPanel();
    void drawBars();

    double leftValue = 0;
    double rightValue = 0;
    double minValue = 0;
    double maxValue = 100;
    int valueDim = 12;
    QColor colorBg = QColor(60, 60, 60);
    QColor colorValue = Qt::white;
    QColor colorHigh = Qt::red;
    QColor colorLow = QColor(80, 255, 0);
};
