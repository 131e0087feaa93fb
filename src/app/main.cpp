#include "data/alldata.h"
#include "shell/mainwindow.h"
#include "shell/platformfonts.h"
#include "shell/qsingleapplication.h"
#include "shell/screenfit.h"
#include "shell/startimages.h"
#include "shell/windowraiser.h"

#include <QTranslator>

int main(int argc, char *argv[])
{
    QSingleApplication app(argc, argv);
    if (app.isRunning())
        return 0; // another copy runs and has been handed the last argument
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
    return app.exec();
}
