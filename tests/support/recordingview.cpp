/*
 * Implements DispatcherView by appending one short text per call to events; send() also puts the
 * data's hex into sent. Tests can then compare both the order of the calls and the bytes that were
 * sent.
 */
#include "support/recordingview.h"

#include "connect/communicationthread.h"
#include "support/hex.h"

namespace TestSupport {

// Starts as a serial link; tests may change the public field.
RecordingView::RecordingView()
    : link(LinkType::Serial)
{
}

void RecordingView::send(const QByteArray &flag, const QByteArray &data)
{
    sent << hex(data);
    events << "send " + hex(flag);
}

void RecordingView::closeLink()
{
    events << "close";
}

void RecordingView::reshowAll()
{
    events << "reshowAll";
}

void RecordingView::reshowEffect()
{
    events << "reshowEffect";
}

void RecordingView::showConnectedLook()
{
    events << "connectedLook";
}

void RecordingView::showDisconnectedLook()
{
    events << "disconnectedLook";
}

void RecordingView::prompt(const QString &title, const QString &text, int type)
{
    static const char *const kinds[] = {"Error", "Info", "Confirm"};
    // Type 0, 1 and 2 map to Error, Info and Confirm; any other value shows as "?".
    const char *kind = type >= 0 && type < 3 ? kinds[type] : "?";
    // Newlines are written as \n so each event stays on one line.
    events << QStringLiteral("prompt %1 %2 | %3").arg(QLatin1String(kind), title, QString(text).replace('\n', QLatin1String("\\n")));
}

int RecordingView::linkType() const
{
    return link;
}

void RecordingView::startRestoreTimer(int ms)
{
    events << QStringLiteral("timer %1").arg(ms);
}

void RecordingView::stopRestoreTimer()
{
    events << "stopTimer";
}

} // namespace TestSupport
