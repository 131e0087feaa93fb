#pragma once

#include <QStringList>
#include <QtGlobal>

namespace WidgetKit {

// Collects the warnings Qt prints while it is alive (and passes them on as before),
// so that a test can show that some code path warns of nothing.
class MessageLog
{
public:
    MessageLog();
    ~MessageLog();
    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;

    QStringList warnings() const;

private:
    QtMessageHandler m_previous;
};

} // namespace WidgetKit
