// Renders the main window into PNG files, offscreen: every channel tab, at the default
// size and maximised, in English and in Chinese (tools/window-shot.sh).
//
//   sonvera-windowshot OUTDIR [WIDTHxHEIGHT]
//
// The files are OUTDIR/<lang>-<tab>-<size>.png with lang en or ch, tab 1..5 and size
// normal (the size the window opens at, 1100x666 at 96 DPI) or max, and
// OUTDIR/<lang>-systemset.png, the system settings dialog at the size it opens at. Maximised means
// the size given (default 1920x1080): the offscreen screen is smaller than the window,
// and without a window manager nothing resizes a maximised window, so the tool gives
// the window that size itself. With SONVERA_WINDOWSHOT_GEQ=1 every channel is shown
// in graphic EQ mode. With SONVERA_WINDOWSHOT_PARAMETERS set to a 213-byte parameter
// file, the window shows that file's values, as after a load from the PC.

#include "data/alldata.h"
#include "shell/maincontrol.h"
#include "shell/mainview.h"
#include "shell/mainwindow.h"
#include "shell/platformfonts.h"
#include "shell/screenfit.h"
#include "shell/systemcontrol.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QToolButton>
#include <QTranslator>

#include <cstdio>

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [WIDTHxHEIGHT]\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral(".")))
        return 1;
    QSize maximised(1920, 1080);
    if (argc > 2) {
        const QStringList parts = QString::fromLocal8Bit(argv[2]).split('x');
        if (parts.size() == 2)
            maximised = QSize(parts[0].toInt(), parts[1].toInt());
    }

    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    PlatformFonts::install();
    MainWindow window;
    QTranslator translator;
    window.setTranslator(&translator);
    window.setWindowTitle(QStringLiteral("Sonvera"));
    if (qEnvironmentVariableIntValue("SONVERA_WINDOWSHOT_GEQ") == 1) {
        for (EqChannel &record : AllData::EqChannels)
            record.eqMode = 0;
        window.findChild<MainView *>()->InitShowData();
    }
    const QString parameters = qEnvironmentVariable("SONVERA_WINDOWSHOT_PARAMETERS");
    if (!parameters.isEmpty()) {
        QFile file(parameters);
        if (!file.open(QIODevice::ReadOnly) || !AllData::takeParameters(file.readAll())) {
            std::fprintf(stderr, "%s is no parameter file\n", qPrintable(parameters));
            return 1;
        }
        window.findChild<MainView *>()->InitShowData();
    }
    // As main() does: the English catalogue before the first show, the window then at the
    // size its forms and fonts give it, which a change of language keeps.
    translator.load(QStringLiteral(":/language/en.qm"));
    QCoreApplication::installTranslator(&translator);
    window.show();
    // main() fits the window to its screen; the labels' room is the part of that fit
    // that every screen gets. The rest is left out: the offscreen screen is smaller than
    // the window, and these pictures show it at its own size.
    ScreenFit::fitTexts(&window);
    settle();
    const QSize normal = window.size();

    const struct {
        const char *name;
        const char *catalogue;
    } languages[] = {{"en", ":/language/en.qm"}, {"ch", ":/language/ch.qm"}};
    QTextStream log(stdout);
    for (const auto &language : languages) {
        translator.load(QLatin1String(language.catalogue));
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::installTranslator(&translator);
        settle();
        for (int tab = 1; tab <= 5; ++tab) {
            window.findChild<QToolButton *>(QStringLiteral("toolButton_%1").arg(tab))->click();
            for (const bool max : {false, true}) {
                // The offscreen platform holds a maximised window to its small screen,
                // so the maximised size is set as a plain geometry.
                window.showNormal();
                window.setGeometry(QRect(QPoint(0, 0), max ? maximised : normal));
                settle();
                const QString file = out.filePath(
                    QStringLiteral("%1-%2-%3.png").arg(QLatin1String(language.name)).arg(tab).arg(max ? "max" : "normal"));
                if (!window.grab().save(file))
                    return 1;
                log << file << '\n';
            }
        }
        // The dialog is a window of its own; it is shown without its modal loop.
        SystemControl *settings = window.findChild<MainControl *>()->systemSettings();
        settings->show();
        settle();
        const QString file = out.filePath(QStringLiteral("%1-systemset.png").arg(QLatin1String(language.name)));
        if (!settings->grab().save(file))
            return 1;
        settings->hide();
        log << file << '\n';
    }
    return 0;
}
