#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

class QPainter;

// A drum picker: the current item large in the middle third, its two neighbours smaller
// above and below (or left and right). The drum turns by dragging, by the wheel and by
// clicks in the outer thirds.
class Tumbler : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ getCurrentIndex WRITE setCurrentIndex)
    Q_PROPERTY(QString currentValue READ getCurrentValue WRITE setCurrentValue)
    Q_PROPERTY(bool horizontal READ getHorizontal WRITE setHorizontal)
    Q_PROPERTY(bool clickEnable READ getClickEnable WRITE setClickEnable)
    Q_PROPERTY(QColor foreground READ getForeground WRITE setForeground)
    Q_PROPERTY(QColor background READ getBackground WRITE setBackground)
    Q_PROPERTY(QColor lineColor READ getLineColor WRITE setLineColor)
    Q_PROPERTY(QColor textColor READ getTextColor WRITE setTextColor)

public:
    explicit Tumbler(QWidget *parent);

    QStringList getListValue() const { return listValue; }
    int getCurrentIndex() const { return currentIndex; }
    QString getCurrentValue() const { return currentValue; }
    bool getHorizontal() const { return horizontal; }
    bool getClickEnable() const { return clickEnable; }
    QColor getForeground() const { return foreground; }
    QColor getBackground() const { return background; }
    QColor getLineColor() const { return lineColor; }
    QColor getTextColor() const { return textColor; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked();
    void currentIndexChanged(int currentIndex);
    void currentValueChanged(QString currentValue);

public slots:
    // An empty list is ignored; otherwise the first item becomes current.
    void setListValue(QStringList listValue);
    // Ignored for an index outside the list or equal to the current one.
    void setCurrentIndex(int currentIndex);
    // Ignored for a text not in the list (case-sensitive) or equal to the current one.
    void setCurrentValue(QString currentValue);
    void setHorizontal(bool horizontal);
    void setClickEnable(bool clickEnable);
    void setForeground(QColor foreground);
    void setBackground(QColor background);
    void setLineColor(QColor lineColor);
    void setTextColor(QColor textColor);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int extent() const; // the widget's length along the drum
    int itemStep() const;
    int positionAlongDrum(const QMouseEvent *event) const;
    int indexOfCurrentValue() const;
    void reportDragIndex(int index);
    void drawBackground(QPainter &painter);
    void drawLines(QPainter &painter);
    void drawItem(QPainter &painter, const QString &text, int shift, bool current);

    QStringList listValue;
    int currentIndex = 0;
    QString currentValue;
    bool horizontal = false;
    bool clickEnable = true;
    QColor foreground = QColor(140, 140, 140);
    QColor background = QColor(40, 40, 40);
    QColor lineColor = QColor(46, 142, 180, 200);
    QColor textColor = QColor(255, 255, 255);
    int percent = 3;
    int offset = 0;
    bool pressed = false;
    int pressedPos = 0;
    int releasedPos = 0;
    int currentPos = 0;
    // Whether the press in progress has moved the drum; a release after that is no click.
    bool dragged = false;

    // The item index last reported during a drag, shared by every tumbler of the process.
    static int lastIndex;
};
