#pragma once

#include <QByteArray>
#include <QVector>

// What the fake amplifier (FakeProtocol::Core) answers to the program's requests, for
// tests that hand answers to the reply dispatcher or the main view themselves.
namespace DeviceAnswers {

// The answers to a connect's reads of parameter blocks 1..5, in order, from a device
// with these parameters (the parameter-file layout) and these 30 system bytes.
QVector<QByteArray> connect(const QByteArray &image, const QByteArray &system);
// The answer to the recall of user mode `mode` (1..8) from a device whose mode holds image.
QByteArray recall(const QByteArray &image, int mode);

} // namespace DeviceAnswers
