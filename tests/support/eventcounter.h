#pragma once

#include <QEvent>
#include <QObject>
#include <QStringList>

namespace WidgetKit {

// Counts the events of one type that reach an object, for instance the paint events
// that show whether a setter repaints. The object is watched, not changed. Watching
// the application object counts the events of every object.
class EventCounter : public QObject
{
public:
    EventCounter(QObject *watched, QEvent::Type type);

    int count() const { return m_count; }
    // The object names of the first receivers counted, for a failure message.
    const QStringList &firstReceivers() const { return m_receivers; }
    void reset() { m_count = 0; m_receivers.clear(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QEvent::Type m_type;
    int m_count = 0;
    QStringList m_receivers;
};

// Lets pending updates of the whole application paint, then counts what arrived since
// the last reset. Returns the count and resets it.
int settledCount(EventCounter &counter);

} // namespace WidgetKit
