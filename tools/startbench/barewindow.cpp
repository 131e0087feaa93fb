// The yardstick of sonvera-startbench: a bare 1100 x 666 QWidget window, linked with
// Qt Widgets only, shown and timed like the editor's main window.
#include "firstpaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    FirstPaint::start();
    QApplication app(argc, argv);
    FirstPaint::watch("QWidget");
    QWidget window;
    window.resize(1100, 666);
    window.show();
    return app.exec();
}
