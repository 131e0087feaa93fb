/*
 * Times a top-level window's first paint and reads resident memory then. start() sets a clock
 * shared by all reports; watch() installs an application-wide filter that waits for the first
 * paint of a window inheriting the given class. It then posts a call that reports elapsed ms and
 * VmRSS, reports memory again 300 ms later, and exits. start() must come first, and watch() needs
 * qApp to exist.
 */
#include "firstpaint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

QElapsedTimer g_clock;

// Returns the VmRSS figure in kB, e.g. "VmRSS:   51234 kB" gives 51234, or -1 when the file won't
// open or has no such line.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

void report(const char *text)
{
    // Read once, at the first report.
    static const int fd = qEnvironmentVariableIsSet("SONVERA_BENCH_FD") ? qEnvironmentVariableIntValue("SONVERA_BENCH_FD") : 1;
    // Raw write, not stdio: _Exit below flushes no buffers.
    const ssize_t written = write(fd, text, std::strlen(text));
    Q_UNUSED(written);
}

class Watcher : public QObject
{
public:
    explicit Watcher(const char *className) : m_className(className) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow() && watched->inherits(m_className)) {
            // Later paints, of this window or others, trigger nothing.
            m_seen = true;
            // The window's paint event comes first; its children and the flush to the
            // screen follow in the same pass, so the end of the paint is the first
            // moment the event loop gets back to posted calls.
            QMetaObject::invokeMethod(this, [] {
                char line[64];
                std::snprintf(line, sizeof line, "painted %.2f %ld\n", g_clock.nsecsElapsed() / 1e6, residentKb());
                report(line);
                QTimer::singleShot(300, [] {
                    char settled[64];
                    std::snprintf(settled, sizeof settled, "settled %ld\n", residentKb());
                    report(settled);
                    std::_Exit(0);
                });
            }, Qt::QueuedConnection);
        }
        // Every event still reaches its target.
        return false;
    }

private:
    const char *m_className;
    bool m_seen = false;
};

} // namespace

namespace FirstPaint {

void start()
{
    g_clock.start();
}

void watch(const char *className)
{
    qApp->installEventFilter(new Watcher(className));
}

} // namespace FirstPaint
