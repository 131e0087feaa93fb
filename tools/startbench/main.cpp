// Times the editor's start: from entering main() to the first paint of the main
// window, offscreen, and the same for a bare QWidget window as the yardstick. It runs
// the editor's own main() (compiled into this tool under another name) and leaves at
// the first paint, printing the milliseconds. tools/startup-bench.sh runs it many times.
//
//   sonvera-startbench            the editor
//   sonvera-startbench --bare     a bare 1100 x 666 QWidget window

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int sonvera_program_main(int argc, char *argv[]);

namespace {

QElapsedTimer g_clock;
const char *g_watched = "MainWindow";

// Leaves the process at the first paint of a top-level widget of the watched class.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow() && watched->inherits(g_watched)) {
            std::printf("%.2f\n", g_clock.nsecsElapsed() / 1e6);
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }
};

void watchFirstPaint()
{
    qApp->installEventFilter(new FirstPaint);
}

} // namespace

// Runs as soon as the application object exists, whoever builds it.
Q_COREAPP_STARTUP_FUNCTION(watchFirstPaint)

int main(int argc, char *argv[])
{
    g_clock.start();
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) {
        g_watched = "QWidget";
        QApplication app(argc, argv);
        QWidget window;
        window.resize(1100, 666);
        window.show();
        return app.exec();
    }
    return sonvera_program_main(argc, argv);
}
