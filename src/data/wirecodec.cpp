/*
 * Converts values to the device's integer steps and bytes, and reads bytes back. toStep truncates
 * with a small tolerance and feeds toByte, toWord, qByte and gainByte, while nearestStep rounds
 * instead. ByteReader reads bytes unsigned at a shifted position, and any index outside the data
 * reads as 0.
 */
#include "data/wirecodec.h"

#include <cmath>

namespace Wire {

namespace {
constexpr double kStepTolerance = 1e-4;
constexpr double kStepLimit = 4.0e18; // well inside qint64
}

qint64 toStep(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Toward zero for negatives too: -6.99999 becomes -7.00009 and truncates to -7.
    const double nudged = value >= 0 ? value + kStepTolerance : value - kStepTolerance;
    const double truncated = std::trunc(nudged);
    if (truncated > kStepLimit)
        return static_cast<qint64>(kStepLimit);
    if (truncated < -kStepLimit)
        return static_cast<qint64>(-kStepLimit);
    return static_cast<qint64>(truncated);
}

qint64 nearestStep(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double rounded = std::round(value);
    if (rounded > kStepLimit)
        return static_cast<qint64>(kStepLimit);
    if (rounded < -kStepLimit)
        return static_cast<qint64>(-kStepLimit);
    return static_cast<qint64>(rounded);
}

quint8 toByte(double value)
{
    // Going through quint64 keeps the two's-complement low bits of a negative step, so -1 gives
    // 0xFF and -3 gives 0xFD.
    return static_cast<quint8>(static_cast<quint64>(toStep(value)) & 0xFFu);
}

quint16 toWord(double value)
{
    return static_cast<quint16>(static_cast<quint64>(toStep(value)) & 0xFFFFu);
}

quint8 qByte(float q)
{
    return toByte(static_cast<double>(q) * 10.0);
}

quint8 gainByte(float gainTenths)
{
    // -125 tenths gives -5, which wraps to 0xFB, and 0 gives 120.
    return toByte(static_cast<double>(gainTenths) + 120.0);
}

void appendWord(QByteArray &out, quint16 word)
{
    out.append(static_cast<char>(word >> 8));
    out.append(static_cast<char>(word & 0xFF));
}

int ByteReader::at(qint64 index) const
{
    if (index < 0 || index >= m_data.size())
        return 0;
    // Cast to quint8 first, so a byte 0xF0 reads as 240, not -16.
    return static_cast<quint8>(m_data.at(static_cast<int>(index)));
}

int ByteReader::u8(int position) const
{
    return at(static_cast<qint64>(position) + m_shift);
}

int ByteReader::u16(int position) const
{
    // In 64 bits: the second byte of the highest position lies past the int range.
    const qint64 index = static_cast<qint64>(position) + m_shift;
    // A word whose second byte lies past the end gets 0 as its low byte.
    return at(index) * 256 + at(index + 1);
}

} // namespace Wire
