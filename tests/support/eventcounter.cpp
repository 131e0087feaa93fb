#include "support/eventcounter.h"

#include <QCoreApplication>

namespace WidgetKit {

EventCounter::EventCounter(QObject *watched, QEvent::Type type)
    : m_type(type)
{
    watched->installEventFilter(this);
}

bool EventCounter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == m_type) {
        ++m_count;
        if (m_receivers.size() < 5)
            m_receivers << watched->objectName();
    }
    return false;
}

int settledCount(EventCounter &counter)
{
    // An update() posts an update request to the window; two rounds deliver it.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const int n = counter.count();
    counter.reset();
    return n;
}

} // namespace WidgetKit
