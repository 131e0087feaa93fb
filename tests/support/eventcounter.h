#pragma once

#include <QEvent>
#include <QObject>

namespace WidgetKit {

// Counts the events of one type that reach an object, for instance the paint events
// that show whether a setter repaints. The object is watched, not changed.
class EventCounter : public QObject
{
public:
    EventCounter(QObject *watched, QEvent::Type type);

    int count() const { return m_count; }
    void reset() { m_count = 0; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QEvent::Type m_type;
    int m_count = 0;
};

// Lets pending updates of the whole application paint, then counts what arrived since
// the last reset. Returns the count and resets it.
int settledCount(EventCounter &counter);

} // namespace WidgetKit
