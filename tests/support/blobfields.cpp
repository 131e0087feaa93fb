/*
 * Builds, once, the tests' own table of every field in the 213-byte parameter image, and offers
 * helpers that zero the bytes no field holds and write a value into one field. blobFields fills a
 * function-local static on its first call, so every later call returns the same vector. Each EQ
 * channel adds a gain, a Q and a frequency field per band, and the single-value page fields
 * follow. putField writes through the offset and width the table records.
 */
#include "support/blobfields.h"

namespace TestSupport {

const QVector<BlobField> &blobFields()
{
    static const QVector<BlobField> fields = [] {
        QVector<BlobField> f;
        const struct
        {
            const char *channel;
            int offset;
            int bands;
        } channels[] = {{"Music", 0, 10}, {"Centre", 57, 3}, {"Subwoofer", 71, 3}, {"Microphone", 88, 10},
                        {"Effect", 130, 3}};
        // Each channel spans 4 × bands bytes, so one ends where the next field begins. Music
        // covers 0..39 and is followed by the output limit at 40. Centre covers 57..68 and is
        // followed by the subwoofer high-pass at 69. Microphone covers 88..127 and is followed by
        // its high-pass at 128. Effect covers 130..141 and is followed by Echo + Echo at 142.
        for (const auto &c : channels) {
            // The gain bytes, then the Q bytes, then the two-byte frequency codes of the
            // channel's bands: -12.0..+12.0 dB, Q 0.3..15, 20 Hz..20 kHz.
            for (int b = 0; b < c.bands; ++b) {
                const QString band = QStringLiteral("%1 band %2 ").arg(QLatin1String(c.channel)).arg(b + 1);
                f.append({band + "gain", c.offset + b, 1, 0, 240});
                f.append({band + "Q", c.offset + c.bands + b, 1, 3, 150});
                // For Centre (offset 57, 3 bands), band 2 has its gain at 58, its Q at 61 and its
                // frequency at 65..66.
                f.append({band + "frequency", c.offset + 2 * c.bands + 2 * b, 2, 0, 2855});
            }
        }
        f.append({"music output limit", 40, 1, 0, 6});
        f.append({"centre music volume", 54, 1, 0, 80});
        f.append({"centre microphone volume", 55, 1, 0, 80});
        // The trailing true marks a switch, so only the low and the high value are valid.
        f.append({"effect into centre", 56, 1, 0, 71, true});
        f.append({"subwoofer high-pass", 69, 1, 0, 255});
        f.append({"subwoofer low-pass", 70, 1, 0, 255});
        f.append({"subwoofer volume", 83, 1, 0, 80});
        f.append({"subwoofer volume, microphone on", 84, 1, 0, 80});
        f.append({"subwoofer invert", 85, 1, 0, 255, true});
        f.append({"microphone high-pass", 128, 1, 0, 155});
        f.append({"microphone gain", 129, 1, 0, 255}); // no control
        // Parameters 9 and 10 of Echo + Echo have no control.
        const int echoEcho[10] = {15, 15, 80, 80, 100, 127, 100, 127, 255, 255};
        const int echoRev[10] = {15, 15, 80, 80, 60, 60, 60, 40, 100, 100};
        // Echo + Echo fills 142..151 and Echo + Rev fills 152..161, each parameter with its own
        // upper limit from the arrays above.
        for (int i = 0; i < 10; ++i)
            f.append({QStringLiteral("Echo + Echo parameter %1").arg(i + 1), 142 + i, 1, 0, echoEcho[i]});
        for (int i = 0; i < 10; ++i)
            f.append({QStringLiteral("Echo + Rev parameter %1").arg(i + 1), 152 + i, 1, 0, echoRev[i]});
        // The two-byte filter fields take 162..169 in pairs, which leaves 170 for the effect mode.
        f.append({"echo high-pass", 162, 2, 0, 472});
        f.append({"echo low-pass", 164, 2, 0, 1400});
        f.append({"reverb high-pass", 166, 2, 0, 472});
        f.append({"reverb low-pass", 168, 2, 0, 1400});
        f.append({"effect mode", 170, 1, 0, 4, true});
        return f;
    }();
    return fields;
}

bool isUnheldByte(int offset)
{
    // These are the gaps between fields: 41..53 between the output limit and the centre volumes,
    // 86..87 between subwoofer invert and the microphone bands, and 171..212 after the effect
    // mode.
    return (offset >= 41 && offset <= 53) || offset == 86 || offset == 87 || (offset >= 171 && offset <= 212);
}

QByteArray asWritten(QByteArray image)
{
    // The image comes in by value, so the caller's bytes stay unchanged, and only as many bytes as
    // the image has are checked.
    for (int i = 0; i < image.size(); ++i) {
        if (isUnheldByte(i))
            image[i] = '\0';
    }
    return image;
}

void putField(QByteArray &image, const BlobField &field, int value)
{
    // A two-byte value goes high byte first, so 1000 becomes 0x03, 0xE8. A one-byte value keeps
    // only its low eight bits.
    if (field.width == 2) {
        image[field.offset] = char(value >> 8);
        image[field.offset + 1] = char(value & 0xFF);
    } else {
        image[field.offset] = char(value);
    }
}

} // namespace TestSupport
