#include "data/alldata.h"
#include "data/diag.h"
#include "data/wirecodec.h"

#include <vector>

// The 213-byte parameter blob: the parameter file, the body of a user-mode answer and,
// in slices, parameter blocks 1..3. One field table drives both directions.

namespace {

struct BlobField
{
    enum Kind { Gain, Q, Freq, Byte, Word };
    int offset;
    Kind kind;
    int channel = 0; // Gain, Q, Freq
    int band = 0;    // Gain, Q, Freq
    int *value = nullptr; // Byte, Word

    int width() const { return kind == Freq || kind == Word ? 2 : 1; }
};

void addBands(std::vector<BlobField> &fields, int channel, int offset, int count)
{
    for (int i = 0; i < count; ++i) {
        fields.push_back({offset + i, BlobField::Gain, channel, i});
        fields.push_back({offset + count + i, BlobField::Q, channel, i});
        fields.push_back({offset + 2 * count + 2 * i, BlobField::Freq, channel, i});
    }
}

void addByte(std::vector<BlobField> &fields, int offset, int *value)
{
    fields.push_back({offset, BlobField::Byte, 0, 0, value});
}

void addWord(std::vector<BlobField> &fields, int offset, int *value)
{
    fields.push_back({offset, BlobField::Word, 0, 0, value});
}

const std::vector<BlobField> &blobFields()
{
    static const std::vector<BlobField> fields = [] {
        std::vector<BlobField> f;
        addBands(f, Channel::Music, 0, 10);
        addByte(f, 40, &AllData::MusicOutLimit);
        addByte(f, 54, &AllData::CentreMusicVolume);
        addByte(f, 55, &AllData::CentreMicVolume);
        addByte(f, 56, &AllData::EffInC);
        addBands(f, Channel::Centre, 57, 3);
        addByte(f, 69, &AllData::SubHpfCode);
        addByte(f, 70, &AllData::SubLpfCode);
        addBands(f, Channel::Subwoofer, 71, 3);
        addByte(f, 83, &AllData::SubVolume);
        addByte(f, 84, &AllData::SubMicOnVolume);
        addByte(f, 85, &AllData::SubInvert);
        addBands(f, Channel::Microphone, 88, 10);
        addByte(f, 128, &AllData::MicHpfCode);
        addByte(f, 129, &AllData::MicGain);
        addBands(f, Channel::Effect, 130, 3);
        for (int i = 0; i < 10; ++i)
            addByte(f, 142 + i, &AllData::EchoEchoParams[i]);
        for (int i = 0; i < 10; ++i)
            addByte(f, 152 + i, &AllData::EchoRevParams[i]);
        addWord(f, 162, &AllData::EchoHpfCode);
        addWord(f, 164, &AllData::EchoLpfPos);
        addWord(f, 166, &AllData::ReverbHpfCode);
        addWord(f, 168, &AllData::ReverbLpfPos);
        addByte(f, 170, &AllData::EffectMode);
        return f;
    }();
    return fields;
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
            *field.value = reader.u8(field.offset);
            break;
        case BlobField::Word:
            *field.value = reader.u16(field.offset);
            break;
        }
    }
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
