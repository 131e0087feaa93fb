#pragma once

#include <QStringList>

class QWidget;

// A style sheet that names an image makes Qt decode that image when the widget is
// polished, and showing a window polishes its whole tree, the pages that are hidden
// behind others included; the decoded image then stays for as long as the widget has
// the sheet. StyleOnShow holds such sheets back until their widgets are first shown.
namespace StyleOnShow {

// Every widget in root's tree (root included) whose own style sheet names one of the
// image paths gets an empty sheet until it is first shown; then the sheet is set again,
// before the widget is painted. A sheet the program sets meanwhile is kept, and the
// held one dropped.
void holdImages(QWidget *root, const QStringList &imagePaths);

} // namespace StyleOnShow
