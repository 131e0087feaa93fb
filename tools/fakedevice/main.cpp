// sonvera-fakedevice [-q] [parameter-file]
//
// Runs the fake amplifier on a pseudo-terminal, prints the terminal's path on the
// first line of standard output and serves until it is stopped (Ctrl+C, SIGTERM).
// The editor finds it with SONVERA_SERIAL_PORTS=<path>. A 213-byte parameter file
// gives the device's parameters; every frame and answer is logged on standard error
// unless -q is given.

#include "support/fakedevice/fakedevice.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

int g_stopPipe[2] = {-1, -1};

void requestStop(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_stopPipe[1], &byte, 1);
}

int usage()
{
    std::fprintf(stderr, "usage: sonvera-fakedevice [-q] [parameter-file]\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    bool quiet = false;
    QString file;
    const QStringList arguments = app.arguments().mid(1);
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("-q"))
            quiet = true;
        else if (argument.startsWith(QLatin1Char('-')) || !file.isEmpty())
            return usage();
        else
            file = argument;
    }

    QByteArray image = FakeProtocol::defaultImage();
    if (!file.isEmpty()) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "sonvera-fakedevice: cannot read %s\n", qPrintable(file));
            return 1;
        }
        image = in.readAll();
        if (image.size() != FakeProtocol::ImageSize) {
            std::fprintf(stderr, "sonvera-fakedevice: %s holds %d bytes, not %d\n", qPrintable(file),
                         int(image.size()), FakeProtocol::ImageSize);
            return 1;
        }
    }

    FakeDevice device(FakeDevice::Pty, image);
    if (!device.isOpen()) {
        std::fprintf(stderr, "sonvera-fakedevice: cannot open a pseudo-terminal\n");
        return 1;
    }
    device.setVerbose(!quiet);
    std::printf("%s\n", qPrintable(device.portPath()));
    std::fflush(stdout);
    std::fprintf(stderr, "start the editor with SONVERA_SERIAL_PORTS=%s; stop with Ctrl+C\n",
                 qPrintable(device.portPath()));

    // Stop cleanly on SIGINT / SIGTERM: the handler only writes to a pipe.
    if (::pipe(g_stopPipe) != 0)
        return 1;
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    QSocketNotifier stop(g_stopPipe[0], QSocketNotifier::Read);
    QObject::connect(&stop, SIGNAL(activated(int)), &app, SLOT(quit()));
    return app.exec();
}
