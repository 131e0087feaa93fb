#pragma once

#include <QColor>
#include <QPoint>
#include <QVariant>
#include <QWidget>

class QPainter;
class QPropertyAnimation;

// A rotary knob: a round knob picture with a pointer whose angle shows the value.
// The wheel steps the value by one (or by one frequency code when the range is exactly
// 20..20000 Hz) and a drag around the centre steps it by one per move. Every accepted
// change is reported with valueChanged(int).
class GaugeProgressBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double value READ value WRITE setValue)
    Q_PROPERTY(int precision READ precision WRITE setPrecision)
    Q_PROPERTY(int startAngle READ startAngle WRITE setStartAngle)
    Q_PROPERTY(int endAngle READ endAngle WRITE setEndAngle)
    Q_PROPERTY(QColor bgColor READ bgColor WRITE setBgColor)
    Q_PROPERTY(QColor progressColor READ progressColor WRITE setProgressColor)
    Q_PROPERTY(QColor progressBgColor READ progressBgColor WRITE setProgressBgColor)
    Q_PROPERTY(QColor circleColorStart READ circleColorStart WRITE setCircleColorStart)
    Q_PROPERTY(QColor circleColorEnd READ circleColorEnd WRITE setCircleColorEnd)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(bool showPointer READ showPointer WRITE setShowPointer)
    Q_PROPERTY(bool showValue READ showValue WRITE setShowValue)
    Q_PROPERTY(PointerStyle pointerStyle READ pointerStyle WRITE setPointerStyle)

public:
    // A fixed underlying type: a value outside the four is valid and draws no pointer.
    enum PointerStyle : int {
        PointerStyle_Circle = 0,     // a round dot near the rim
        PointerStyle_Indicator = 1,  // a needle from the centre with a centre disc
        PointerStyle_IndicatorR = 2, // the needle outlined, with a centre line and disc
        PointerStyle_Triangle = 3    // a small triangle near the rim
    };
    Q_ENUM(PointerStyle)

    explicit GaugeProgressBar(QWidget *parent = nullptr);

    double minValue() const { return m_minValue; }
    double maxValue() const { return m_maxValue; }
    double value() const { return m_value; }
    int precision() const { return m_precision; }
    int startAngle() const { return m_startAngle; }
    int endAngle() const { return m_endAngle; }
    QColor bgColor() const { return m_bgColor; }
    QColor progressColor() const { return m_progressColor; }
    QColor progressBgColor() const { return m_progressBgColor; }
    QColor circleColorStart() const { return m_circleColorStart; }
    QColor circleColorEnd() const { return m_circleColorEnd; }
    QColor textColor() const { return m_textColor; }
    bool showPointer() const { return m_showPointer; }
    bool showValue() const { return m_showValue; }
    PointerStyle pointerStyle() const { return m_pointerStyle; }

    // The value as the knob writes it when the value text is shown.
    QString valueText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueChanged(int value);

private slots:
    void setEasingCurve();
    void updateRadius(QVariant radius);

public slots:
    void setRange(double minValue, double maxValue);
    void setRange(int minValue, int maxValue);
    void setMinValue(double minValue);
    void setMaxValue(double maxValue);
    void setValue(double value);
    void setValue(int value);
    void setPrecision(int precision);
    void setStartAngle(int startAngle);
    void setEndAngle(int endAngle);
    void setBgColor(QColor bgColor);
    void setProgressColor(QColor progressColor);
    void setProgressBgColor(QColor progressBgColor);
    void setCircleColorStart(QColor circleColorStart);
    void setCircleColorEnd(QColor circleColorEnd);
    void setTextColor(QColor textColor);
    void setShowPointer(bool showPointer);
    void setShowValue(bool showValue);
    void setPointerStyle(PointerStyle pointerStyle);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void drawFaceImage(QPainter *painter);
    void drawPointerCircle(QPainter *painter);
    void drawPointerIndicator(QPainter *painter);
    void drawPointerIndicatorR(QPainter *painter);
    void drawPointerTriangle(QPainter *painter);
    void drawValueText(QPainter *painter);
    // Saves the painter, sets the pointer's brush and turns the painter to the value.
    void beginPointer(QPainter *painter);
    void restartHoverAnimation();

    double m_minValue;
    double m_maxValue;
    double m_value;
    int m_precision;
    int m_startAngle;
    int m_endAngle;
    QColor m_bgColor;
    QColor m_progressColor;
    QColor m_progressBgColor;
    QColor m_circleColorStart;
    QColor m_circleColorEnd;
    QColor m_textColor;
    bool m_showPointer;
    bool m_showValue;
    PointerStyle m_pointerStyle;

    bool hover;
    int pointerRadius;
    QPropertyAnimation *hoverAnimation;
    bool pressed;
    QPoint anchorPoint;
    QPoint currentPoint;
};
