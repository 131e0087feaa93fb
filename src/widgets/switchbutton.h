#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;
class QTimer;

// A painted two-state switch: a track with a knob that slides right when on and left
// when off, with a short text on the free side. A mouse press toggles it and reports
// the new state; setChecked() changes it silently, so a form can re-show stored values
// without sending them again.
class SwitchButton : public QWidget
{
    Q_OBJECT

public:
    enum ButtonStyle : int {
        ButtonStyle_RoundedRect = 0, // rounded track, the knob is an image half the widget wide
        ButtonStyle_Pill = 1,        // stadium track with a round knob inside it
        ButtonStyle_Inset = 2,       // track inset by the margin, a larger round knob over it
        ButtonStyle_Images = 3       // no track: the whole switch is the off or the on image
    };

    explicit SwitchButton(QWidget *parent = nullptr);

    bool isChecked() const { return checked; }
    // The knob's present offset from the left end of its travel, and where it is heading.
    int knobOffset() const { return startX; }
    int knobTarget() const { return endX; }
    // The least width at the present height and font at which the off and the on text
    // each stand whole in their half, clear of the knob at rest, with a margin of two
    // pixels on either side; the present width in the look without texts (Images).
    int widthForTexts() const;

signals:
    void checkedChanged(bool checked);

private slots:
    void updateValue();

public slots:
    void setChecked(bool checked);
    void setButtonStyle(ButtonStyle buttonStyle);
    void setBgColor(QColor bgColorOff, QColor bgColorOn);
    void setSliderColor(QColor sliderColorOff, QColor sliderColorOn);
    void setTextColor(QColor textColorOff, QColor textColorOn);
    void setText(QString textOff, QString textOn);
    void setImage(QString imageOff, QString imageOn);
    void setSpace(int space);
    void setRectRadius(int rectRadius);
    // From now on setChecked() animates the knob; there is no way back.
    void ChangeBug();
    // Sets the whole font of the label, not only its size.
    void setFontSize(QFont font);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void drawTrack(QPainter *painter);
    void drawKnob(QPainter *painter);
    void drawLabel(QPainter *painter);
    void drawStateImage(QPainter *painter);

    // Knob offset of the on state in the present look at width w; the Images look has
    // none and gives back the offset it is handed.
    int onPosition(int present, int w) const;
    int onPosition(int present) const { return onPosition(present, width()); }
    // Where the knob is drawn at offset x, and where the on or the off text is laid out,
    // at width w and the present height.
    QRect knobRect(int x, int w) const;
    QRect labelRect(bool on, int w) const;
    void recomputeStep();
    void animateToState();

    bool checked;
    ButtonStyle buttonStyle;
    QColor bgColorOff;
    QColor bgColorOn;
    QColor sliderColorOff;
    QColor sliderColorOn;
    QColor textColorOff;
    QColor textColorOn;
    QString textOff;
    QString textOn;
    QString imageOff;
    QString imageOn;
    int space;
    int rectRadius;
    int step;
    int startX;
    int endX;
    QTimer *animationTimer;
    bool animateOnSet;
};
