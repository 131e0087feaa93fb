// The editor side of sonvera-startbench: the editor's own main() under the first-paint
// watch of its main window.
#include "firstpaint.h"

#include <QCoreApplication>

int sonvera_program_main(int argc, char *argv[]);

namespace {
void watchEditor()
{
    FirstPaint::watch("MainWindow");
}
} // namespace

int main(int argc, char *argv[])
{
    FirstPaint::start();
    qAddPreRoutine(watchEditor); // runs as soon as the editor builds its application object
    return sonvera_program_main(argc, argv);
}
