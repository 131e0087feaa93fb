#include "widgets/mybutton.h"

MyButton::MyButton(QWidget *parent)
    : QPushButton(parent)
{
}

// The second press of a double click is not a press: the first click of the pair
// has already given the ordinary press, release and clicked().
void MyButton::mouseDoubleClickEvent(QMouseEvent *)
{
    emit execClose();
}

// Left accepted on purpose: the move stops here.
void MyButton::mouseMoveEvent(QMouseEvent *)
{
}
