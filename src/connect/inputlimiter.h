#pragma once

#include <QObject>

class QIODevice;

// Bounds the unread input a port or socket keeps. The device only answers and a real line
// carries about 11.5 KB/s, yet both transports buffer whatever arrives, also while the link
// reads nothing (no request in flight): a flooding device would fill the memory. Whenever
// input arrives, the oldest bytes beyond the cap are dropped, so the newest input (an
// answer that follows a flood) is kept.
class InputLimiter : public QObject
{
    Q_OBJECT

public:
    // At most this much unread input is kept on either transport.
    static constexpr qint64 MaxHeldInput = 64 * 1024;

    // Watches device (and becomes its child, so it lives in the device's thread).
    explicit InputLimiter(QIODevice *device, qint64 cap = MaxHeldInput);

public slots:
    void trim();

private:
    QIODevice *m_device;
    qint64 m_cap;
};
