#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "shell/mainwindow.h"
#include "shell/platformfonts.h"
#include "shell/qsingleapplication.h"
#include "shell/screenfit.h"
#include "shell/startimages.h"
#include "shell/windowraiser.h"

#include <QTranslator>

namespace {
// How long the end of the program waits at most for the link's thread to close the
// port and end. It ends at once unless a probe is blocking it.
constexpr int kLinkStopMs = 1500;
}

int main(int argc, char *argv[])
{
    QSingleApplication app(argc, argv);
    // The link's thread started with the application object; it ends before the
    // application object does, whichever way the run ends.
    CommunicationThread *const link = CommunicationThread::instance();
    if (app.isRunning()) {
        link->shutdown(kLinkStopMs);
        return 0; // another copy runs and has been handed the last argument
    }
    // The large images decode on worker threads while the fonts are set up.
    StartImages::begin();

    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    // Before any window: the forms' Windows font families must resolve to installed ones.
    PlatformFonts::install();
    StartImages::finish();
    MainWindow window;

    // The program always starts in English; the language in the settings file is
    // written on every change but not applied at start.
    AllData::Language = 1;
    auto *translator = new QTranslator(&app);
    translator->load(QStringLiteral(":/language/en.qm"));
    QApplication::installTranslator(translator);

    window.setWindowTitle(QStringLiteral("Sonvera"));
    window.setTranslator(translator);
    window.show();
    // On a screen smaller than the window (a small screen or a large scaling factor)
    // the window opens fitted into it, its title bar and every control on the screen.
    ScreenFit::fitToScreen(&window);
    // A second start of the program brings this window forward.
    new WindowRaiser(&app, &window);
    const int code = app.exec();
    // The window's exit has had the link write the close request; the port is closed
    // and the thread ended now, while everything the thread uses still exists.
    link->shutdown(kLinkStopMs);
    return code;
}
