/*
 * Whenever the device signals input, skips its oldest unread bytes beyond the cap.
 */
#include "connect/inputlimiter.h"

#include <QIODevice>

InputLimiter::InputLimiter(QIODevice *device, qint64 cap)
    : QObject(device)
    , m_device(device)
    , m_cap(cap)
{
    connect(device, SIGNAL(readyRead()), this, SLOT(trim()));
}

void InputLimiter::trim()
{
    const qint64 excess = m_device->bytesAvailable() - m_cap;
    // A cap of 65536 with 70000 bytes available skips 4464.
    if (excess > 0)
        m_device->skip(excess);
}
