/*
 * Builds the frames sent to the device and the signatures that their answers are expected to start
 * with. Each frame is the six-byte header, one length byte and then the payload. buildCommand
 * chooses a payload layout by command type, and most layouts end with a checksum byte.
 * buildSignature maps the same type numbers to the expected answer start: the block marker and
 * block number for block reads, or the two-byte prefix plus a module byte and an item byte. Values
 * pass through Wire, so the bytes match the parameter blob.
 */
#include "data/alldata.h"
#include "data/wirecodec.h"

const char AllData::FrameHeader[6] = {'\xA5', 'k', '7', '2', '0', '4'};

namespace {

constexpr char kBlockMarker = 0x10;
constexpr char kReplyPrefix[2] = {'\x35', '\x82'};
// Data bytes of the parameter blocks 1..5 (the template is 10 n + that many filler bytes).
constexpr int kBlockFiller[6] = {0, 88, 42, 41, 42, 30};

// A payload under construction; checksum() appends the low 8 bits of the sum so far.
class Payload
{
public:
    Payload &byte(int value)
    {
        m_bytes.append(static_cast<char>(value & 0xFF));
        return *this;
    }
    Payload &floatByte(float value)
    {
        m_bytes.append(static_cast<char>(Wire::toByte(value)));
        return *this;
    }
    Payload &word(quint16 value)
    {
        Wire::appendWord(m_bytes, value);
        return *this;
    }
    Payload &frequency(int hz) { return word(static_cast<quint16>(AllData::hzToStep(hz) & 0xFFFF)); }
    // Adds up the unsigned payload bytes only, without the header or length byte, and byte() keeps
    // the low 8 bits. For example, 06 01 05 sums to 12 and appends 0x0C. It must come after the
    // last data byte, because anything appended later is outside the sum.
    Payload &checksum()
    {
        int sum = 0;
        for (char c : m_bytes)
            sum += static_cast<quint8>(c);
        return byte(sum);
    }
    // The length byte counts the whole payload, checksum included.
    QByteArray frame() const { return AllData::buildFrame(m_bytes.size(), m_bytes.constData()); }

private:
    QByteArray m_bytes;
};

QByteArray reply(int module, int item)
{
    QByteArray s(kReplyPrefix, 2);
    s.append(static_cast<char>(module & 0xFF));
    s.append(static_cast<char>(item & 0xFF));
    return s;
}

} // namespace

QByteArray AllData::buildFrame(int length, const char *payload)
{
    QByteArray frame(FrameHeader, sizeof FrameHeader);
    // Only the low 8 bits of length are written. A null payload or a length of 0 or less gives the
    // header and length byte alone.
    frame.append(static_cast<char>(length & 0xFF));
    if (payload && length > 0)
        frame.append(payload, length);
    return frame;
}

QByteArray AllData::buildBlockRead(int n)
{
    const char payload[5] = {0x00, 0x00, kBlockMarker, static_cast<char>(n & 0xFF), 0x08};
    return buildFrame(5, payload);
}

QByteArray AllData::buildReadFrame(int a, int b, int c)
{
    const char payload[5] = {static_cast<char>(a & 0xFF), static_cast<char>(b & 0xFF), kBlockMarker,
                             static_cast<char>(c & 0xFF), 0x08};
    return buildFrame(5, payload);
}

QByteArray AllData::buildCommand(int type, int a, int b, float c, float d, int e, int f, int g, int h)
{
    Payload p;
    switch (type) {
    case -3:
        // Starts with 0x11, then b, and puts a where buildReadFrame takes its block number.
        return buildReadFrame(0x11, b, a);
    case CommandType::ReadBlock:
        return buildBlockRead(a);
    case CommandType::Connection:
        // Connection takes two bytes and no checksum.
        return p.byte(a).byte(b).frame();
    case 1:
    case 2:
    case 18:
        // Type 18 shares type 2's layout, with 0x02 as its second byte.
        return p.byte(a).byte(type == 1 ? 0x01 : 0x02).byte(b).checksum().frame();
    case CommandType::EqBand:
        // Q is sent as Q x 10 and gain as tenths + 120, so c = 0.7 gives 7 and d = -30 gives 90.
        // The frequency follows as a word, high byte first.
        return p.byte(a).byte(0x01).byte(b).byte(Wire::qByte(c)).byte(Wire::gainByte(d)).frequency(e).checksum().frame();
    case 4:
    case 7:
        // For these types the item byte is the type number itself.
        return p.byte(a).byte(type).frequency(b).checksum().frame();
    case 5:
    case 6:
    case 8:
    case 9:
    case 10:
    case 11:
    case 13:
    case 14:
        return p.byte(a).byte(type).byte(b).checksum().frame();
    case 12:
        // b is not used here, and a zero sits between f and g.
        return p.byte(a).byte(0x0C).byte(f).byte(0x00).byte(g).byte(h).checksum().frame();
    case CommandType::SaveToMode:
        return p.byte(0x12).byte(a).frame();
    case CommandType::UploadParameters: {
        // Built by hand: 0xD5 and 0x13 follow the header, then the blob, with no checksum.
        QByteArray frame(FrameHeader, sizeof FrameHeader);
        frame.append('\xD5');
        frame.append('\x13');
        // The loaded file's bytes, but zeros where no field is: what the editor itself
        // writes there, and nothing the screens do not show reaches the device.
        frame.append(clearUnheldBytes(ParameterFileData));
        return frame;
    }
    case 17:
        return p.byte(a).byte(0x0F).byte(0x7F).checksum().frame();
    case CommandType::SetValue:
        return p.byte(a).byte(b).floatByte(c).checksum().frame();
    case CommandType::SetValue16:
        // High byte first, so c = 1000 sends 03 E8.
        return p.byte(a).byte(b).word(Wire::toWord(c)).checksum().frame();
    case CommandType::FactoryReset:
        return p.byte(a).byte(b).checksum().frame();
    case 22:
        return p.byte(a).byte(b).floatByte(c).floatByte(d).byte(e).byte(f).checksum().frame();
    case CommandType::EffectMode:
        return p.byte(0x04).byte(a).byte(b).checksum().frame();
    case CommandType::RecallMode:
        // Shaped like a read frame with no checksum, and c goes in the block-number place.
        return p.byte(a).byte(b).byte(kBlockMarker).floatByte(c).byte(0x08).frame();
    default:
        // An unknown type gives an empty array.
        return QByteArray();
    }
}

QByteArray AllData::buildSignature(int n, int kind, int a, int b)
{
    // The cast brings negative types into 0..255, so -3 becomes 253, -2 becomes 254 and Connection
    // (-1) becomes 255.
    switch (static_cast<quint8>(kind)) {
    case 253:
    case 254: {
        QByteArray s;
        s.append(kBlockMarker);
        s.append(static_cast<char>(n & 0xFF));
        // Blocks 1..5 add their filler bytes, so n = 2 gives 2 + 42 = 44 bytes. Any other n gives
        // the marker and n only.
        if (n >= 1 && n <= 5)
            s.append(QByteArray(kBlockFiller[n], '\x01'));
        return s;
    }
    case 255:
        return reply(n, a);
    case 1:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
        return reply(n, static_cast<quint8>(kind));
    case 2:
    case 18:
        return reply(n, 0x02);
    case 3:
        // For EqBand, a carries the module and the item byte is 0x01, matching the frame's second
        // byte.
        return reply(a, 0x01);
    case 15:
        return reply(0x12, a);
    case 16:
        return reply(0x13, 0xD5);
    case 17:
        return reply(n, 0x0F);
    case 19:
    case 22:
    case 23:
    case 24:
        return reply(a, b);
    case 21:
        return reply(0x08, 0xFF);
    default:
        // Types with no known answer give an empty signature.
        return QByteArray();
    }
}
