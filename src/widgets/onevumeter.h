#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A vertical one-bar level meter with a settable caption; otherwise drawn and driven
// like Vumeter's left bar.
class OneVumeter : public QWidget
{
    Q_OBJECT
public:
    explicit OneVumeter(QWidget *parent);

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
    void setLeftValue(double);
    // Stored only: the meter draws no right bar.
    void setRightValue(double);
    void setMinValue(double);
    void setMaxValue(double);
    // The caption shows at the next repaint; setting it does not repaint.
    void setText(QString);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawPanel();
    void drawBars();

    double leftValue = 0;
    double rightValue = 0;
    double minValue = 0;
    double maxValue = 100;
    int valueDim = 15;
    QColor colorBg = QColor(60, 60, 60);
    QColor colorValue = Qt::white;
    QColor colorHigh = Qt::red;
    QColor colorLow = QColor(80, 255, 0);
    QString labelText = QStringLiteral("Text");
};
