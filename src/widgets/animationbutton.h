#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

class QPropertyAnimation;

// An image with a caption below it. While the pointer is over the widget the image
// grows by 25 pixels in width and height, and shrinks back when it leaves, each change
// animated over 200 ms. Without an image it draws nothing of its own and serves as a
// plain container.
class AnimationButton : public QWidget
{
    Q_OBJECT

public:
    explicit AnimationButton(QWidget *parent = nullptr);
    ~AnimationButton() override;

    // The box the image is scaled into, as drawn now.
    QSize targetSize() const { return QSize(targetWidth, targetHeight); }

private slots:
    void enterImageChanged(QVariant index);
    void leaveImageChanged(QVariant index);

public slots:
    void setText(QString text);
    void setImage(QString image);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Repaints after the box changed, when there is an image to show in it.
    void updateImage();

    int imageWidth;
    int imageHeight;
    int naturalWidth;
    int naturalHeight;
    QPropertyAnimation *enterAnimation;
    QPropertyAnimation *leaveAnimation;
    int targetWidth;
    int targetHeight;
    QString text;
    QString image;
};
