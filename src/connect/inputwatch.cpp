/*
 * Turns each readyRead signal of the device into a call of the stored callback.
 */
#include "connect/inputwatch.h"

#include <QIODevice>

InputWatch::InputWatch(QIODevice *device, std::function<void()> arrived)
    : QObject(device)
    , m_arrived(std::move(arrived))
{
    connect(device, SIGNAL(readyRead()), this, SLOT(inputArrived()));
}

void InputWatch::inputArrived()
{
    m_arrived();
}
