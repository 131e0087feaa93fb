#pragma once

#include <QObject>

#include <functional>

class QIODevice;

// Calls back whenever input arrives on a transport. The link uses it to take the rest
// of an answer as soon as it is in, once a poll has found its first part, instead of
// a poll later.
class InputWatch : public QObject
{
    Q_OBJECT

public:
    // Watches device (and becomes its child, so it lives in the device's thread).
    InputWatch(QIODevice *device, std::function<void()> arrived);

public slots:
    void inputArrived();

private:
    std::function<void()> m_arrived;
};
