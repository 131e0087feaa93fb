// sonvera-soak [minutes [interval-seconds]]
// sonvera-soak --idle [seconds]
//
// A soak of the editor, for the figures a long session must keep flat; not a test.
//
// Without --idle it builds the main window as main() does (offscreen unless
// QT_QPA_PLATFORM says otherwise), connects it to the fake amplifier on a pseudo-terminal
// and, for the given minutes (default 10), makes one edit every 40 ms: a wheel notch on a
// master-volume knob, on a slider of the music page or over a band of the music chart,
// delivered as the window system delivers it, so each is stored and sent to the device.
// Every 20 s it recalls user mode 1 or 2 and answers the prompt. Every interval (default
// 30 s) it prints the resident memory (VmRSS of /proc/self/status) and the number of open
// descriptors (entries of /proc/self/fd), and at the end the first, last and largest.
//
// With --idle it starts the built editor (sonvera, beside this program) offscreen and not
// connected, lets it settle for 40 s (its start, and the 30 s after which Qt's thread pool
// ends the threads that decoded the start images), then prints the CPU time it used (utime + stime of
// /proc/<pid>/stat) over the given seconds (default 10) as a share of one core, and ends it.
//
//     QT_QPA_PLATFORM=offscreen build/sonvera-soak 10 30
//     build/sonvera-soak --idle 10

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "eq/chartview.h"
#include "shell/mainwindow.h"
#include "shell/startimages.h"
#include "support/fakedevice/fakedevice.h"
#include "widgets/gaugeprogressbar.h"
#include "widgets/hslider.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

int openDescriptors()
{
    // The listing itself holds one descriptor open while it reads; every sample counts it.
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
}

// utime + stime of a process in clock ticks, -1 when it is gone.
long cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which ends with the last ')': state is field 3,
    // utime field 14 and stime field 15.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return fields.at(11).toLong() + fields.at(12).toLong();
}

void wheel(QWidget *widget, QPoint pos, int dy)
{
    QWheelEvent event(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

void answerPrompts()
{
    if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
        dialog->accept();
}

int idle(int seconds)
{
    const QString editor = QCoreApplication::applicationDirPath() + QStringLiteral("/sonvera");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(editor, QStringList());
    if (!process.waitForStarted(5000)) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(editor));
        return 1;
    }
    QThread::sleep(40);
    const long before = cpuTicks(process.processId());
    QElapsedTimer clock;
    clock.start();
    QThread::sleep(static_cast<unsigned long>(seconds));
    const long after = cpuTicks(process.processId());
    const double elapsed = clock.elapsed() / 1000.0;
    process.kill();
    process.waitForFinished(5000);
    if (before < 0 || after < 0) {
        std::fprintf(stderr, "the editor ended early (another instance running?)\n");
        return 1;
    }
    const double ticks = double(sysconf(_SC_CLK_TCK));
    std::printf("idle, not connected: %ld ticks (%.2f s CPU) in %.1f s = %.2f %% of one core\n", after - before,
                (after - before) / ticks, elapsed, 100.0 * (after - before) / ticks / elapsed);
    return 0;
}

struct Sample
{
    int seconds;
    long rssKb;
    int fds;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.value(0) == QLatin1String("--idle"))
        return idle(arguments.value(1, QStringLiteral("10")).toInt());
    const int minutes = arguments.value(0, QStringLiteral("10")).toInt();
    const int interval = arguments.value(1, QStringLiteral("30")).toInt();
    if (minutes <= 0 || interval <= 0) {
        std::fprintf(stderr, "usage: sonvera-soak [minutes [interval-seconds]] | --idle [seconds]\n");
        return 2;
    }
    QLoggingCategory::setFilterRules(QStringLiteral("sonvera.diag=false"));

    FakeDevice device(FakeDevice::Pty);
    qputenv("SONVERA_SERIAL_PORTS", device.portPath().toLocal8Bit());
    StartImages::begin();
    StartImages::finish();
    MainWindow window;
    AllData::Language = 1;
    window.show();

    QTimer prompts;
    QObject::connect(&prompts, &QTimer::timeout, answerPrompts);
    prompts.start(10);

    window.findChild<QWidget *>(QStringLiteral("Connect_widget"))
        ->findChild<QPushButton *>(QStringLiteral("pushButton"))
        ->click();
    QElapsedTimer waited;
    waited.start();
    while ((AllData::Busy || !CommunicationThread::instance()->connected) && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (AllData::Busy || !CommunicationThread::instance()->connected) {
        std::fprintf(stderr, "the editor did not connect to the fake device\n");
        return 1;
    }

    QList<QWidget *> targets;
    for (const char *knob : {"widget_mus", "widget_mic", "widget_eff"})
        targets << window.findChild<GaugeProgressBar *>(QLatin1String(knob));
    QWidget *music = window.findChild<QWidget *>(QStringLiteral("widget_0"));
    for (HSlider *slider : music->findChildren<HSlider *>())
        targets << slider;
    targets << AllData::Charts[Channel::Music];
    targets.removeAll(nullptr);

    int edits = 0;
    int recalls = 0;
    QTimer editTimer;
    QObject::connect(&editTimer, &QTimer::timeout, [&] {
        QWidget *target = targets.at(edits % targets.size());
        const QPoint pos = target == AllData::Charts[Channel::Music]
            ? AllData::Charts[Channel::Music]->bandBox(1).center().toPoint()
            : target->rect().center();
        // Up for eight rounds, down for eight: the values stay in their ranges.
        wheel(target, pos, (edits / (8 * targets.size())) % 2 ? -120 : 120);
        ++edits;
    });
    QTimer recallTimer;
    QObject::connect(&recallTimer, &QTimer::timeout, [&] {
        const QString mode = QStringLiteral("mode_%1").arg(1 + recalls % 2);
        if (auto *button = window.findChild<QPushButton *>(mode))
            button->click();
        ++recalls;
    });

    QVector<Sample> samples;
    QElapsedTimer clock;
    clock.start();
    const auto sample = [&] {
        device.clearFrames(); // the fake's record of frames is not the editor's memory
        const Sample s{int(clock.elapsed() / 1000), residentKb(), openDescriptors()};
        samples << s;
        std::printf("%5d s  VmRSS %7ld kB  descriptors %3d  edits %6d  recalls %3d\n", s.seconds, s.rssKb, s.fds, edits,
                    recalls);
        std::fflush(stdout);
    };
    sample();
    editTimer.start(40);
    recallTimer.start(20000);
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, sample);
    sampler.start(interval * 1000);
    QTimer::singleShot(minutes * 60 * 1000 + 500, &app, [&] {
        editTimer.stop();
        recallTimer.stop();
        sampler.stop();
        sample();
        QCoreApplication::quit();
    });
    app.exec();

    const auto rss = [](const Sample &a, const Sample &b) { return a.rssKb < b.rssKb; };
    const auto fds = [](const Sample &a, const Sample &b) { return a.fds < b.fds; };
    std::printf("VmRSS kB: first %ld, last %ld, largest %ld; descriptors: first %d, last %d, largest %d\n",
                samples.first().rssKb, samples.last().rssKb, std::max_element(samples.begin(), samples.end(), rss)->rssKb,
                samples.first().fds, samples.last().fds, std::max_element(samples.begin(), samples.end(), fds)->fds);
    std::fflush(stdout);
    // The link's thread is still running; the process ends without unwinding the statics.
    _exit(0);
}
