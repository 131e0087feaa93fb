/*
 * Maps the 213-byte parameter blob onto the store through a field table built once, each entry
 * tying a blob offset to a band's gain, Q or frequency in an EQ record, or to a plain int static.
 * packParameters writes every field into a zeroed blob; unpackBlobRange decodes the fields lying
 * wholly inside a byte range; takeParameters checks that every field re-encodes to its own bytes
 * before storing any. clearUnheldBytes zeroes the bytes no field covers.
 */
#include "data/alldata.h"
#include "data/diag.h"
#include "data/wirecodec.h"

#include <vector>

// The 213-byte parameter blob: the parameter file, the body of a user-mode answer and,
// in slices, parameter blocks 1..3. One field table drives both directions.

namespace {

// Band kinds find their slot in EqChannels by channel and band; Byte and Word kinds write through
// value, with channel left at 0.
struct BlobField
{
    enum Kind { Gain, Q, Freq, Byte, Word };
    int offset;
    Kind kind;
    int channel = 0; // Gain, Q, Freq
    int band = 0;    // Gain, Q, Freq
    int *value = nullptr; // Byte, Word

    // Two-byte fields are packed high byte first.
    int width() const { return kind == Freq || kind == Word ? 2 : 1; }
    int mask() const { return width() == 2 ? 0xFFFF : 0xFF; }
};

// Lays count bands out as count gain bytes, then count Q bytes, then count two-byte frequencies, 4
// × count bytes in all. Music at 0 with 10 bands: gains 0..9, Qs 10..19, frequencies 20..39, so
// the next field sits at 40.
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

// Every field of the blob with its offset. The bytes of no field (41..53, 86..87 and
// 171..212) are written as zeros and ignored when read.
const std::vector<BlobField> &blobFields()
{
    // Built on first use and never changed, so each call sees the same entries in the same order,
    // which takeParameters relies on. The last held byte is 170, the EffectMode byte.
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

// One field's value as the store keeps it: a band's float, or a plain int.
struct StoredValue
{
    float band = 0;
    int plain = 0;
};

// The value the store keeps for the field's bytes.
StoredValue fromBytes(const BlobField &field, const Wire::ByteReader &reader)
{
    StoredValue v;
    switch (field.kind) {
    // Gain byte 126 becomes 6 tenths of a dB, Q byte 15 becomes 1.5, and frequency code 980
    // becomes 4 × 980 − 1020 = 2900 Hz.
    case BlobField::Gain:
        v.band = static_cast<float>(AllData::gainFromWire(reader.u8(field.offset)));
        break;
    case BlobField::Q:
        v.band = static_cast<float>(reader.u8(field.offset) / 10.0);
        break;
    case BlobField::Freq:
        v.band = static_cast<float>(AllData::stepToHz(reader.u16(field.offset)));
        break;
    case BlobField::Byte:
        v.plain = reader.u8(field.offset);
        break;
    case BlobField::Word:
        v.plain = reader.u16(field.offset);
        break;
    }
    return v;
}

// The field's bytes (one or two, as an int) for a value of the store.
int toBytes(const BlobField &field, const StoredValue &v)
{
    switch (field.kind) {
    case BlobField::Gain:
        // The same rule as the EqBand frame, so the file holds what the device got.
        return Wire::gainByte(v.band);
    case BlobField::Q:
        return Wire::qByte(v.band);
    case BlobField::Freq:
        return AllData::hzToStep(static_cast<int>(Wire::toStep(v.band))) & 0xFFFF;
    // Plain values are cut by the mask: 300 in a one-byte field packs as 44.
    case BlobField::Byte:
    case BlobField::Word:
        return v.plain & field.mask();
    }
    return 0;
}

StoredValue storedValue(const BlobField &field)
{
    const EqChannel &ch = AllData::EqChannels[field.channel];
    StoredValue v;
    switch (field.kind) {
    case BlobField::Gain: v.band = ch.gain[field.band]; break;
    case BlobField::Q: v.band = ch.q[field.band]; break;
    case BlobField::Freq: v.band = ch.freq[field.band]; break;
    case BlobField::Byte:
    case BlobField::Word: v.plain = *field.value; break;
    }
    return v;
}

// The inverse of storedValue: writes a decoded value into the EQ record slot or the int the field
// points to.
void store(const BlobField &field, const StoredValue &v)
{
    EqChannel &ch = AllData::EqChannels[field.channel];
    switch (field.kind) {
    case BlobField::Gain: ch.gain[field.band] = v.band; break;
    case BlobField::Q: ch.q[field.band] = v.band; break;
    case BlobField::Freq: ch.freq[field.band] = v.band; break;
    case BlobField::Byte:
    case BlobField::Word: *field.value = v.plain; break;
    }
}

int fieldBytes(const BlobField &field, const Wire::ByteReader &reader)
{
    return field.width() == 2 ? reader.u16(field.offset) : reader.u8(field.offset);
}

// Whether some field holds blob byte `offset`.
bool isHeld(int offset)
{
    // Offsets below 0, or at 213 and beyond, count as unheld, so clearUnheldBytes zeroes any bytes
    // past the blob's size.
    static const std::vector<bool> held = [] {
        std::vector<bool> h(AllData::BlobSize, false);
        for (const BlobField &field : blobFields()) {
            for (int i = 0; i < field.width(); ++i)
                h[field.offset + i] = true;
        }
        return h;
    }();
    return offset >= 0 && offset < AllData::BlobSize && held[offset];
}

} // namespace

QByteArray AllData::packParameters()
{
    // Starting from zeros leaves every unheld byte zero.
    QByteArray blob(BlobSize, '\0');
    for (const BlobField &field : blobFields()) {
        const StoredValue v = storedValue(field);
        if (field.kind == BlobField::Gain)
            SONVERA_DIAG() << "EQ增益转换：" << v.band;
        const int bytes = toBytes(field, v);
        if (field.width() == 2) {
            blob[field.offset] = static_cast<char>((bytes >> 8) & 0xFF);
            blob[field.offset + 1] = static_cast<char>(bytes & 0xFF);
        } else {
            blob[field.offset] = static_cast<char>(bytes & 0xFF);
        }
    }
    return blob;
}

void AllData::unpackBlobRange(const Wire::ByteReader &reader, int first, int last)
{
    for (const BlobField &field : blobFields()) {
        // A field is decoded only when all its bytes lie in the range: with last 20, Music's band
        // 0 frequency at 20..21 is skipped, so a slice never half-reads a word.
        if (field.offset < first || field.offset + field.width() - 1 > last)
            continue;
        store(field, fromBytes(field, reader));
    }
}

void AllData::unpackParameters(QByteArray data)
{
    // 0..170 covers every field; the blob's size is not checked here, unlike in takeParameters.
    unpackBlobRange(Wire::ByteReader(data), 0, 170);
}

bool AllData::takeParameters(const QByteArray &blob)
{
    if (blob.size() != BlobSize)
        return false;
    const Wire::ByteReader reader(blob);
    std::vector<StoredValue> values;
    values.reserve(blobFields().size());
    // First pass: decode every field and re-encode it; one mismatch returns before anything is
    // stored, so a rejected blob leaves the store untouched.
    for (const BlobField &field : blobFields()) {
        const StoredValue v = fromBytes(field, reader);
        if (toBytes(field, v) != fieldBytes(field, reader))
            return false;
        values.push_back(v);
    }
    // values[i] was decoded from blobFields()[i], so the two are stored pairwise in the same
    // order.
    for (size_t i = 0; i < values.size(); ++i)
        store(blobFields()[i], values[i]);
    return true;
}

QByteArray AllData::clearUnheldBytes(QByteArray blob)
{
    for (int i = 0; i < blob.size(); ++i) {
        if (!isHeld(i))
            blob[i] = '\0';
    }
    return blob;
}

QByteArray AllData::buildSaveFrame()
{
    // Six header bytes, the two fixed bytes and the 213-byte blob: 221 bytes in all.
    QByteArray frame(FrameHeader, sizeof FrameHeader);
    frame.append('\xD5');
    frame.append('\x13');
    frame.append(packParameters());
    return frame;
}
