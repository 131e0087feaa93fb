/*
 * Turns clicks and drags on the title strip into windowChange codes and titlePull deltas for the
 * window. The maximise button rests on AllData::WindowState, which is shared with the rest of the
 * program: 2 records maximised and 3 normal. showWindowState keeps that record and the icon in
 * step with the window, while a click flips both at once.
 */
#include "shell/title.h"

#include "ui_title.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

namespace {

const QSize kButtonIconSize(20, 15);
const QSize kLogoIconSize(23, 17);

void setButtonIcon(QPushButton *button, const QIcon &icon)
{
    button->setIcon(icon);
    button->setIconSize(kButtonIconSize);
    button->setFlat(true);
}

} // namespace

Title::Title(QWidget *parent) : QWidget(parent), ui(new Ui::Title), lastPos(0, 0)
{
    ui->setupUi(this);
    dragging = false;

    connect(ui->pushButton_Img, SIGNAL(execClose()), this, SLOT(on_pushButton_Close_clicked()));
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::instance(),
            SLOT(Write(QByteArray,QByteArray)));

    iconMin = QIcon(QStringLiteral(":/Image/img/white_min.png"));
    iconMax = QIcon(QStringLiteral(":/Image/img/white_max.png"));
    iconClose = QIcon(QStringLiteral(":/Image/img/white_close.png"));
    iconRestore = QIcon(QStringLiteral(":/Image/img/white_restore.png"));
    iconLogo = QIcon(QStringLiteral(":/Image/img/0329.ico"));

    setButtonIcon(ui->pushButton_Min, iconMin);
    setButtonIcon(ui->pushButton_Max, iconMax);
    setButtonIcon(ui->pushButton_Close, iconClose);
    ui->pushButton_Img->setIcon(iconLogo);
    ui->pushButton_Img->setIconSize(kLogoIconSize);
    ui->pushButton_Img->setFlat(true);
}

Title::~Title()
{
    delete ui;
}

void Title::showWindowState(Qt::WindowStates state)
{
    // A minimised window returns here, so the record keeps the state a restore goes back to:
    // maximised and then minimised stays 2.
    if (state & Qt::WindowMinimized)
        return;
    const bool maximised = state & (Qt::WindowMaximized | Qt::WindowFullScreen);
    AllData::WindowState = maximised ? 2 : 3;
    setButtonIcon(ui->pushButton_Max, maximised ? iconRestore : iconMax);
}

void Title::on_pushButton_Min_clicked()
{
    emit windowChange(1);
}

void Title::on_pushButton_Max_clicked()
{
    // The record and the icon change at once, without waiting for showWindowState. A record other
    // than 2 or 3 makes the click do nothing.
    if (AllData::WindowState == 2) {
        emit windowChange(3);
        AllData::WindowState = 3;
        setButtonIcon(ui->pushButton_Max, iconMax);
    } else if (AllData::WindowState == 3) {
        emit windowChange(2);
        AllData::WindowState = 2;
        setButtonIcon(ui->pushButton_Max, iconRestore);
    }
}

void Title::on_pushButton_Close_clicked()
{
    emit windowChange(0);
}

void Title::on_pushButton_title1_clicked()
{
    dragging = true;
    lastPos = QCursor::pos();
}

void Title::on_pushButton_title1_released()
{
    dragging = false;
}

void Title::mousePressEvent(QMouseEvent *event)
{
    dragging = true;
    lastPos = event->globalPos();
}

void Title::mouseReleaseEvent(QMouseEvent *)
{
    dragging = false;
}

// Left empty: QWidget's default passes the double click on to mousePressEvent, so here the second
// press of a double click starts no drag.
void Title::mouseDoubleClickEvent(QMouseEvent *)
{
}

void Title::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging)
        return;
    const QPoint current = event->globalPos();
    const QPoint d = current - lastPos;
    // The anchor moves only when a step is emitted, so small moves add up. With a start-drag
    // distance of 10, moves of 4 and then 7 pixels give one pull of 11.
    if (d.manhattanLength() <= QApplication::startDragDistance())
        return;
    emit titlePull(d);
    lastPos = current;
}
