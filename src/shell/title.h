#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPoint>
#include <QWidget>

namespace Ui {
class Title;
}

// The program's own title bar over the frameless main window: logo button, caption,
// minimise, maximise/restore and close. It does not act on the window itself; it
// reports windowChange(way) (0 close, 1 minimise, 2 maximise, 3 restore) and
// titlePull(delta) (move the window by delta), which the main view relays.
// A drag on the strip moves in steps, each longer than the start-drag distance; a
// double click on the logo closes like the close button.
class Title : public QWidget
{
    Q_OBJECT

public:
    explicit Title(QWidget *parent = nullptr);
    ~Title() override;

    // The window's state as it is now, however it came about (the button, the system,
    // the program): the button's record and icon follow it. A minimised window keeps
    // the record of the state it is restored to.
    void showWindowState(Qt::WindowStates state);

signals:
    void windowChange(int way);
    void titlePull(QPoint pos);
    void CommunicationWrite(QByteArray, QByteArray); // never emitted

private slots:
    void on_pushButton_Min_clicked();
    void on_pushButton_Max_clicked();
    void on_pushButton_Close_clicked();
    // No object of the form has this name, so these two stay unconnected.
    void on_pushButton_title1_clicked();
    void on_pushButton_title1_released();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    Ui::Title *ui;
    bool dragging;
    QPoint lastPos;
    QIcon iconMin;
    QIcon iconMax;
    QIcon iconClose;
    QIcon iconRestore;
    QIcon iconLogo;
};
