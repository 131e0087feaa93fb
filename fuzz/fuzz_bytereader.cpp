// Wire::ByteReader: unsigned reads of device bytes at any position and shift; whatever
// lies outside the data reads as 0.
//
// Input: a 32-bit shift, a 32-bit position, then the data.
#include "fuzztarget.h"

#include "data/wirecodec.h"

#include <limits>

namespace {

// Returns the unsigned byte at index, or 0 for any index outside the data. The 64-bit index keeps
// position plus shift from wrapping.
int expectedByte(const QByteArray &data, qint64 index)
{
    return index >= 0 && index < data.size() ? quint8(data.at(int(index))) : 0;
}

// Lays out a fuzz input: shift, then position, each as four big-endian bytes, then the data. For
// example, shift -86 becomes FF FF FF AA.
QByteArray input(qint32 shift, qint32 position, const QByteArray &data)
{
    QByteArray bytes;
    for (qint32 v : {shift, position}) {
        for (int i = 3; i >= 0; --i)
            bytes.append(char((quint32(v) >> (8 * i)) & 0xFF));
    }
    return bytes + data;
}

QVector<QByteArray> seeds()
{
    // With shift -86 and position 128, reads land at index 42 of these 44 bytes, so u16 takes the
    // last two bytes.
    const QByteArray block2 = QByteArray("\x10\x02\x6E", 3) + QByteArray(41, '\xFE');
    const int max = std::numeric_limits<qint32>::max();
    const int min = std::numeric_limits<qint32>::min();
    return {input(0, 0, "\xFF\x01\x80"), input(-86, 128, block2), input(2, -2, "\x01\x02\x03"),
            input(max, max, "\x01"), input(min, -1, "\x01"), input(0, max, "\x01\x02")};
}

void fuzzOne(const QByteArray &bytes)
{
    FuzzTarget::Input in(bytes);
    const qint32 shift = in.int32();
    const qint32 position = in.int32();
    const QByteArray data = in.rest();
    const Wire::ByteReader reader(data, shift);

    // The second entry is position minus one, unless position is the minimum, where subtracting
    // would overflow.
    const int positions[] = {position, position - (position > std::numeric_limits<qint32>::min() ? 1 : 0),
                             std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min(), 0};
    for (const int p : positions) {
        const qint64 index = qint64(p) + shift;
        FUZZ_CHECK(reader.u8(p) == expectedByte(data, index));
        // u16 is checked as big-endian: the byte at index is the high byte and the next one is the
        // low byte.
        FUZZ_CHECK(reader.u16(p) == expectedByte(data, index) * 256 + expectedByte(data, index + 1));
    }
    // Every byte of short data, through the shift.
    if (data.size() <= 64) {
        for (int i = 0; i < data.size(); ++i) {
            // This maps each data byte back to the position that reads it. A position outside the
            // 32-bit range has no such read and is skipped.
            const qint64 p = qint64(i) - shift;
            if (p >= std::numeric_limits<qint32>::min() && p <= std::numeric_limits<qint32>::max())
                FUZZ_CHECK(reader.u8(int(p)) == quint8(data.at(i)));
        }
    }
}

} // namespace

SONVERA_FUZZ_TARGET(seeds, fuzzOne)
