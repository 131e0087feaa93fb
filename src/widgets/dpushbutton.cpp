/*
 * Defines the button's parentless constructor and a paint handler that draws nothing.
 */
#include "widgets/dpushbutton.h"

DPushButton::DPushButton() : QPushButton(nullptr) {}

void DPushButton::paintEvent(QPaintEvent *)
{
}
