#pragma once

#include <QStringList>
#include <QtGlobal>

namespace WidgetKit {

// Collects the messages Qt prints while it is alive (and passes them on as before),
// so that a test can show that some code path warns of nothing, or prints nothing.
class MessageLog
{
public:
    MessageLog();
    ~MessageLog();
    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;

    QStringList warnings() const;
    // Every message of any type that got through the logging rules, as "category: text".
    QStringList messages() const;

private:
    QtMessageHandler m_previous;
};

} // namespace WidgetKit
