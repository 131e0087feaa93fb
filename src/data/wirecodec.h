#pragma once

#include <QByteArray>
#include <QtGlobal>

// Number-to-byte rules shared by the frame builder, the parameter blob and the
// reply reader, so that the file holds what the device got and answers decode the
// same way everywhere.
namespace Wire {

// A float that carries an exact device step (whole Hz, tenths of a dB, Q x 10, a
// 16-bit value) converted to that integer step: computed in double and truncated
// toward zero after allowing 1e-4 for float representation error in the value's
// direction, so 0.7f * 10 gives 7 and a real fraction such as 7.5 still gives 7.
// Non-finite values give 0; huge values saturate instead of overflowing.
qint64 toStep(double value);

// A value to its nearest whole step, halves away from zero, as a text with no more
// decimals than the step rounds it (9.87 dB shows as 9.9 and is 99 tenths). Non-finite
// values give 0; huge values saturate.
qint64 nearestStep(double value);

// Low 8 bits of a step (a value "through a 16-bit integer, low 8 bits").
quint8 toByte(double value);
// Low 16 bits of a step, for values sent as two bytes.
quint16 toWord(double value);

// EQ band bytes toward the device.
quint8 qByte(float q);             // Q x 10
quint8 gainByte(float gainTenths); // gain in tenths of a dB + 120

// Appends a 16-bit value high byte first.
void appendWord(QByteArray &out, quint16 word);

// Reads device or file bytes unsigned; a position outside the array reads as 0.
// A reader can be shifted so that "logical" position p reads data[p + shift], which
// maps blob offsets onto the bytes of an answer that carries a slice of the blob.
class ByteReader
{
public:
    explicit ByteReader(const QByteArray &data, int shift = 0) : m_data(data), m_shift(shift) {}

    int u8(int position) const;
    int u16(int position) const; // high byte first

private:
    int at(qint64 index) const;

    QByteArray m_data;
    int m_shift;
};

} // namespace Wire
