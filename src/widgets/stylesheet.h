#pragma once

#include <QString>

class QWidget;

namespace StyleSheet {

// Gives widget the sheet unless it has that very sheet already. Setting a style sheet
// re-polishes the widget and its children and repaints them even when the text is the
// same, which is most of what re-showing stored values costs when few values changed.
void set(QWidget *widget, const QString &sheet);

} // namespace StyleSheet
