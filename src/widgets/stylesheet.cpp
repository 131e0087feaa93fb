/*
 * Sets a widget's style sheet only when the new text differs from the present one.
 */
#include "widgets/stylesheet.h"

#include <QWidget>

namespace StyleSheet {

void set(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

} // namespace StyleSheet
