#include "data/alldata.h"
#include "data/diag.h"
#include "data/wirecodec.h"

#include <vector>

// The 213-byte parameter blob: the parameter file, the body of a user-mode answer and,
// in slices, parameter blocks 1..3. One field table drives both directions.

namespace {

// The values a field takes: low..high, or with `either` only low and high (a switch).
// They are the values its control and the store hold, so the editor itself never
// writes others; a file with any other value is not the editor's.
struct Range
{
    int low;
    int high;
    bool either = false;

    bool holds(int value) const
    {
        return either ? value == low || value == high : value >= low && value <= high;
    }
};

struct BlobField
{
    enum Kind { Gain, Q, Freq, Byte, Word };
    int offset;
    Kind kind;
    Range range;
    int channel = 0; // Gain, Q, Freq
    int band = 0;    // Gain, Q, Freq
    int *value = nullptr; // Byte, Word

    int width() const { return kind == Freq || kind == Word ? 2 : 1; }
};

// EQ bands: gain -12.0..+12.0 dB, Q 0.3..15, frequency 20 Hz..20 kHz, as the EQ table
// and the charts limit them.
constexpr Range kGainBytes{0, 240};
constexpr Range kQBytes{3, 150};
constexpr Range kFrequencyCodes{0, 2855};
// A value that no control limits: any byte.
constexpr Range kAnyByte{0, 255};

void addBands(std::vector<BlobField> &fields, int channel, int offset, int count)
{
    for (int i = 0; i < count; ++i) {
        fields.push_back({offset + i, BlobField::Gain, kGainBytes, channel, i});
        fields.push_back({offset + count + i, BlobField::Q, kQBytes, channel, i});
        fields.push_back({offset + 2 * count + 2 * i, BlobField::Freq, kFrequencyCodes, channel, i});
    }
}

void addByte(std::vector<BlobField> &fields, int offset, int *value, Range range)
{
    fields.push_back({offset, BlobField::Byte, range, 0, 0, value});
}

void addWord(std::vector<BlobField> &fields, int offset, int *value, Range range)
{
    fields.push_back({offset, BlobField::Word, range, 0, 0, value});
}

// Every field of the blob with its offset and its range.
const std::vector<BlobField> &blobFields()
{
    static const std::vector<BlobField> fields = [] {
        // Echo + Echo: repeats, delay step, two volumes, B's high cut, L/R, repeats,
        // delay; the last two have no control. Echo + Rev: repeats, delay step, echo and
        // reverb volume, three reverb times (tenths of a second), delay (ms), two high cuts.
        const int echoEchoMax[10] = {15, 15, 80, 80, 100, 127, 100, 127, 255, 255};
        const int echoRevMax[10] = {15, 15, 80, 80, 60, 60, 60, 40, 100, 100};
        std::vector<BlobField> f;
        addBands(f, Channel::Music, 0, 10);
        addByte(f, 40, &AllData::MusicOutLimit, {0, 6});
        addByte(f, 54, &AllData::CentreMusicVolume, {0, 80});
        addByte(f, 55, &AllData::CentreMicVolume, {0, 80});
        addByte(f, 56, &AllData::EffInC, {0, 71, true});
        addBands(f, Channel::Centre, 57, 3);
        addByte(f, 69, &AllData::SubHpfCode, kAnyByte); // 20..400 Hz
        addByte(f, 70, &AllData::SubLpfCode, kAnyByte);
        addBands(f, Channel::Subwoofer, 71, 3);
        addByte(f, 83, &AllData::SubVolume, {0, 80});
        addByte(f, 84, &AllData::SubMicOnVolume, {0, 80});
        addByte(f, 85, &AllData::SubInvert, {0, 255, true});
        addBands(f, Channel::Microphone, 88, 10);
        addByte(f, 128, &AllData::MicHpfCode, {0, 155}); // 20..200 Hz
        addByte(f, 129, &AllData::MicGain, kAnyByte);
        addBands(f, Channel::Effect, 130, 3);
        for (int i = 0; i < 10; ++i)
            addByte(f, 142 + i, &AllData::EchoEchoParams[i], {0, echoEchoMax[i]});
        for (int i = 0; i < 10; ++i)
            addByte(f, 152 + i, &AllData::EchoRevParams[i], {0, echoRevMax[i]});
        addWord(f, 162, &AllData::EchoHpfCode, {0, 472}); // 20..1001 Hz
        addWord(f, 164, &AllData::EchoLpfPos, {0, 1400}); // 4..18 kHz
        addWord(f, 166, &AllData::ReverbHpfCode, {0, 472});
        addWord(f, 168, &AllData::ReverbLpfPos, {0, 1400});
        addByte(f, 170, &AllData::EffectMode, {0, 4, true}); // Echo + Echo, Echo + Rev
        return f;
    }();
    return fields;
}

int fieldValue(const BlobField &field, const Wire::ByteReader &reader)
{
    return field.width() == 2 ? reader.u16(field.offset) : reader.u8(field.offset);
}

} // namespace

QByteArray AllData::packParameters()
{
    QByteArray blob(BlobSize, '\0');
    for (const BlobField &field : blobFields()) {
        const EqChannel &ch = EqChannels[field.channel];
        int value = 0;
        switch (field.kind) {
        case BlobField::Gain:
            // The same rule as the EqBand frame, so the file holds what the device got.
            value = Wire::gainByte(ch.gain[field.band]);
            SONVERA_DIAG() << "EQ增益转换：" << ch.gain[field.band];
            break;
        case BlobField::Q:
            value = Wire::qByte(ch.q[field.band]);
            break;
        case BlobField::Freq:
            value = hzToStep(static_cast<int>(Wire::toStep(ch.freq[field.band])));
            break;
        case BlobField::Byte:
        case BlobField::Word:
            value = *field.value;
            break;
        }
        if (field.width() == 2) {
            blob[field.offset] = static_cast<char>((value >> 8) & 0xFF);
            blob[field.offset + 1] = static_cast<char>(value & 0xFF);
        } else {
            blob[field.offset] = static_cast<char>(value & 0xFF);
        }
    }
    return blob;
}

void AllData::unpackBlobRange(const Wire::ByteReader &reader, int first, int last)
{
    for (const BlobField &field : blobFields()) {
        if (field.offset < first || field.offset + field.width() - 1 > last)
            continue;
        EqChannel &ch = EqChannels[field.channel];
        switch (field.kind) {
        case BlobField::Gain:
            ch.gain[field.band] = static_cast<float>(gainFromWire(reader.u8(field.offset)));
            break;
        case BlobField::Q:
            ch.q[field.band] = static_cast<float>(reader.u8(field.offset) / 10.0);
            break;
        case BlobField::Freq:
            ch.freq[field.band] = static_cast<float>(stepToHz(reader.u16(field.offset)));
            break;
        case BlobField::Byte:
        case BlobField::Word:
            *field.value = fieldValue(field, reader);
            break;
        }
    }
}

bool AllData::parametersInRange(const QByteArray &blob)
{
    if (blob.size() != BlobSize)
        return false;
    const Wire::ByteReader reader(blob);
    for (const BlobField &field : blobFields()) {
        if (!field.range.holds(fieldValue(field, reader)))
            return false;
    }
    return true;
}

void AllData::unpackParameters(QByteArray data)
{
    unpackBlobRange(Wire::ByteReader(data), 0, 170);
}

QByteArray AllData::buildSaveFrame()
{
    QByteArray frame(FrameHeader, sizeof FrameHeader);
    frame.append('\xD5');
    frame.append('\x13');
    frame.append(packParameters());
    return frame;
}
