/*
 * Installs collect as Qt's message handler for the lifetime of a MessageLog, and collect passes
 * every message on to the handler it replaced. The collected lists are globals guarded by g_lock,
 * because Qt may call the handler from any thread.
 */
#include "support/messagelog.h"

#include <QMutex>
#include <QMutexLocker>

#include <cstdio>

namespace WidgetKit {

namespace {

QMutex g_lock;
QStringList g_warnings;
QStringList g_messages;
QtMessageHandler g_forward = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker locker(&g_lock);
        // Only warnings and criticals go into g_warnings; every message goes into g_messages.
        if (type == QtWarningMsg || type == QtCriticalMsg)
            g_warnings << message;
        g_messages << QString::fromLatin1(context.category ? context.category : "") + QLatin1String(": ") + message;
    }
    // Forwarding happens after the lock is released.
    if (g_forward)
        g_forward(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

MessageLog::MessageLog()
{
    QMutexLocker locker(&g_lock);
    // Each new log starts empty and drops what an earlier one collected.
    g_warnings.clear();
    g_messages.clear();
    m_previous = qInstallMessageHandler(collect);
    g_forward = m_previous;
}

MessageLog::~MessageLog()
{
    qInstallMessageHandler(m_previous);
    QMutexLocker locker(&g_lock);
    g_forward = nullptr;
}

QStringList MessageLog::warnings() const
{
    QMutexLocker locker(&g_lock);
    return g_warnings;
}

QStringList MessageLog::messages() const
{
    QMutexLocker locker(&g_lock);
    return g_messages;
}

} // namespace WidgetKit
