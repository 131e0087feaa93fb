#include "shell/windowraiser.h"

#include "shell/qsingleapplication.h"

#include <QWidget>

WindowRaiser::WindowRaiser(QSingleApplication *app, QWidget *window)
    : QObject(app)
    , window(window)
{
    connect(app, SIGNAL(activateWindow()), this, SLOT(raiseWindow()));
}

void WindowRaiser::raiseWindow()
{
    if (!window)
        return;
    // Clearing only the minimised flag keeps a maximised window maximised, as the
    // title bar's record of the window state expects.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}
