#include "support/fakedevice/fakedevicecore.h"

#include <QElapsedTimer>


#include <cstdio>

namespace FakeProtocol {

namespace {

const QByteArray kHeader("\xA5\x6B\x37\x32\x30\x34", 6);
constexpr int kUploadPayload = 214; // 13 + the image, although the length byte says D5

// Where the EQ bands of each module lie in the image: first gains, then Q values,
// then two-byte frequency codes.
struct BandArea
{
    int module;
    int offset;
    int count;
};
constexpr BandArea kBandAreas[] = {{0x02, 0, 10}, {0x06, 57, 3}, {0x07, 71, 3}, {0x03, 88, 10}, {0x04, 130, 3}};

// The set-value items the device stores. Image items lie in the image; system items
// in the system bytes; 16-bit items take two image bytes, high byte first.
struct Item
{
    int module;
    int item;
    bool system;
    int position;
    bool wide;
};
constexpr Item kItems[] = {
    {0x02, 0x02, false, 40, false},  // music out limit
    {0x06, 0x02, false, 54, false},  // centre music volume
    {0x06, 0x03, false, 55, false},  // centre microphone volume
    {0x06, 0x04, false, 56, false},  // effect in centre
    {0x07, 0x02, false, 69, false},  // subwoofer high-pass
    {0x07, 0x03, false, 70, false},  // subwoofer low-pass
    {0x07, 0x04, false, 84, false},  // subwoofer microphone-on volume
    {0x07, 0x05, false, 83, false},  // subwoofer volume
    {0x07, 0x06, false, 85, false},  // subwoofer phase invert
    {0x03, 0x02, false, 128, false}, // microphone high-pass
    {0x03, 0x04, false, 129, false}, // microphone gain
    {0x04, 0x02, false, 166, true},  // reverb high-pass
    {0x04, 0x03, false, 168, true},  // reverb low-pass
    {0x04, 0x04, false, 162, true},  // echo high-pass
    {0x04, 0x05, false, 164, true},  // echo low-pass
    {0x02, 0x06, true, 0, false},    // music volume
    {0x08, 0x02, true, 1, false},    // music maximum volume
    {0x08, 0x01, true, 2, false},    // music power-on volume
    {0x03, 0x07, true, 3, false},    // microphone volume
    {0x08, 0x04, true, 4, false},    // microphone maximum volume
    {0x08, 0x03, true, 5, false},    // microphone power-on volume
    {0x04, 0x1A, true, 6, false},    // effect volume
    {0x08, 0x06, true, 7, false},    // effect maximum volume
    {0x08, 0x05, true, 8, false},    // effect power-on volume
    {0x08, 0x0C, true, 16, false},   // mute
    {0x03, 0x03, true, 17, false},   // microphone feedback
    {0x08, 0x0B, true, 18, false},   // music input
    {0x02, 0x03, true, 19, false},   // exciter
    {0x08, 0x0A, true, 21, false},   // music key
    {0x08, 0x0D, true, 22, false},   // panel lock
};
constexpr int kEchoEcho = 142; // ten Echo + Echo parameters (items 06..0D set the first eight)
constexpr int kEchoRev = 152;  // ten Echo + Rev parameters (items 0E..17)
constexpr int kEffectModeByte = 170;
constexpr int kSystemCurrentMode = 9;

int u8(const QByteArray &bytes, int position)
{
    return position >= 0 && position < bytes.size() ? static_cast<quint8>(bytes.at(position)) : 0;
}

QByteArray reply(int module, int item)
{
    QByteArray r("\x35\x82", 2);
    r.append(static_cast<char>(module));
    r.append(static_cast<char>(item));
    return r;
}

QByteArray sized(QByteArray bytes, int size)
{
    bytes.resize(size); // new bytes are zero
    return bytes;
}

void putWord(QByteArray &image, int position, int value)
{
    image[position] = static_cast<char>((value >> 8) & 0xFF);
    image[position + 1] = static_cast<char>(value & 0xFF);
}

} // namespace

const char *requestName(Request kind)
{
    static const char *const names[RequestKinds] = {"probe", "connection", "read block", "set value",
                                                    "EQ band", "effect mode", "recall mode", "factory reset",
                                                    "upload", "save to mode", "other"};
    return kind >= 0 && kind < RequestKinds ? names[kind] : "?";
}

qint64 now()
{
    QElapsedTimer clock;
    clock.start();
    return clock.msecsSinceReference();
}

// A plausible image, distinct enough that a shifted or mixed-up byte shows:
//  - EQ bands: gains 100..140 (-2 .. +2 dB), Q 7..17 (0.7 .. 1.7), frequency codes
//    spread from 100 to 2700 over each channel's bands;
//  - levels and filters in their ranges; Echo + Echo parameters 2..11, Echo + Rev
//    5..14 (inside every parameter's range, so the pages show them unchanged); echo
//    filters 100 / 700, reverb filters 200 / 1000; effect mode 4;
//  - bytes that carry nothing (41..53, 86, 87, 171..212) are zero.
QByteArray defaultImage()
{
    QByteArray image(ImageSize, '\0');
    for (const BandArea &area : kBandAreas) {
        for (int i = 0; i < area.count; ++i) {
            image[area.offset + i] = static_cast<char>(120 + ((i * 7) % 5 - 2) * 10);
            image[area.offset + area.count + i] = static_cast<char>(7 + i);
            putWord(image, area.offset + 2 * area.count + 2 * i, 100 + i * 2600 / (area.count - 1));
        }
    }
    image[40] = 2;    // music out limit
    image[54] = 40;   // centre music volume
    image[55] = 35;   // centre microphone volume
    image[56] = 0;    // effect in centre
    image[69] = 20;   // subwoofer high-pass
    image[70] = 120;  // subwoofer low-pass
    image[83] = 45;   // subwoofer volume
    image[84] = 30;   // subwoofer microphone-on volume
    image[85] = 0;    // subwoofer phase
    image[128] = 10;  // microphone high-pass
    image[129] = 20;  // microphone gain
    for (int i = 0; i < 10; ++i) {
        image[kEchoEcho + i] = static_cast<char>(2 + i);
        image[kEchoRev + i] = static_cast<char>(5 + i);
    }
    putWord(image, 162, 100);
    putWord(image, 164, 700);
    putWord(image, 166, 200);
    putWord(image, 168, 1000);
    image[kEffectModeByte] = 4;
    return image;
}

// Volumes 40, maxima 80, power-on volumes 30, user mode 1, nothing muted, feedback 0,
// input 1, exciter off, parametric EQ, key 5 (normal), panel unlocked.
QByteArray defaultSystemBytes()
{
    QByteArray system(SystemSize, '\0');
    const int values[] = {40, 80, 30, 40, 80, 30, 40, 80, 30, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 5, 255};
    for (int i = 0; i < int(sizeof values / sizeof values[0]); ++i)
        system[i] = static_cast<char>(values[i]);
    return system;
}

Core::Core(char probeRequest, const QByteArray &probeAnswer, const QByteArray &image)
    : m_probeRequest(probeRequest)
    , m_probeAnswer(probeAnswer)
    , m_factoryImage(sized(image, ImageSize))
    , m_factorySystem(defaultSystemBytes())
    , m_image(m_factoryImage)
    , m_system(m_factorySystem)
    , m_block4(42, '\0')
{
    for (QByteArray &mode : m_modes)
        mode = m_factoryImage;
}

QVector<Output> Core::receive(const QByteArray &bytes)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    QVector<Output> out;
    m_input.append(bytes);
    while (!m_input.isEmpty()) {
        if (m_input.at(0) == m_probeRequest) {
            const QByteArray probe = m_input.left(1);
            m_input.remove(0, 1);
            respond({Probe, true, m_probeAnswer}, probe, out);
            continue;
        }
        const int have = qMin(m_input.size(), kHeader.size());
        if (m_input.left(have) != kHeader.left(have)) {
            m_input.remove(0, 1); // noise: resynchronise on the next header
            continue;
        }
        if (m_input.size() < kHeader.size() + 1)
            break;
        int payload = u8(m_input, 6);
        if (payload == 0xD5) {
            if (m_input.size() < 8)
                break;
            if (u8(m_input, 7) == 0x13)
                payload = kUploadPayload;
        }
        const int total = kHeader.size() + 1 + payload;
        if (m_input.size() < total)
            break;
        const QByteArray frame = m_input.left(total);
        m_input.remove(0, total);
        if (m_toLose.removeOne(frame))
            continue;
        respond(handleFrame(frame), frame, out);
    }
    return out;
}

Core::Reply Core::handleFrame(const QByteArray &frame)
{
    const QByteArray p = frame.mid(kHeader.size() + 1);
    const int length = u8(frame, 6);
    auto at = [&p](int i) { return u8(p, i); };

    if (length == 2 && at(0) == 0x01)
        return {Connection, true, reply(0x01, at(1))};
    if (length == 5 && at(0) == 0x00 && at(1) == 0x00 && at(2) == 0x10 && at(4) == 0x08)
        return {ReadBlock, true, blockAnswerLocked(at(3))};
    if (length == 5 && at(0) == 0x09 && at(2) == 0x10 && at(4) == 0x08) {
        const int mode = at(1);
        if (mode < 1 || mode > ModeCount)
            return {RecallMode, true, {}};
        m_image = m_modes[mode - 1];
        m_system[kSystemCurrentMode] = static_cast<char>(mode);
        return {RecallMode, true, reply(0x09, mode) + m_image};
    }
    if (length == 2 && at(0) == 0x12) {
        const int position = at(1);
        if (position >= 1 && position <= ModeCount)
            m_modes[position - 1] = m_image;
        return {SaveToMode, true, reply(0x12, position)};
    }
    if (length == 0xD5 && at(0) == 0x13 && p.size() == kUploadPayload) {
        m_image = p.mid(1);
        return {Upload, true, reply(0x13, 0xD5)};
    }

    Request kind = Other;
    if (length == 8 && at(1) == 0x01)
        kind = EqBand;
    else if (length == 4 && at(0) == 0x04 && at(1) == 0x1B)
        kind = EffectMode;
    else if (length == 3 && at(0) == 0x08 && at(1) == 0xFF)
        kind = FactoryReset;
    else if (length == 4 || length == 5)
        kind = SetValue;

    int sum = 0;
    for (int i = 0; i + 1 < p.size(); ++i)
        sum += at(i);
    if (length < 2 || (sum & 0xFF) != at(p.size() - 1))
        return {kind, false, {}};

    switch (kind) {
    case EqBand:
        applyEqBand(p);
        return {kind, true, reply(at(0), 0x01)};
    case EffectMode:
        m_image[kEffectModeByte] = static_cast<char>(at(2));
        return {kind, true, reply(0x04, 0x1B) + effectParameters(at(2))};
    case FactoryReset:
        m_image = m_factoryImage;
        for (QByteArray &mode : m_modes)
            mode = m_factoryImage;
        m_system = m_factorySystem;
        return {kind, true, reply(0x08, 0xFF)};
    case SetValue:
        applySetValue(at(0), at(1), p.mid(2, p.size() - 3));
        return {kind, true, reply(at(0), at(1))};
    default:
        return {kind, true, reply(at(0), at(1))};
    }
}

void Core::applySetValue(int module, int item, const QByteArray &value)
{
    const int number = value.size() == 2 ? u8(value, 0) * 256 + u8(value, 1) : u8(value, 0);
    if (module == 0x04 && item >= 0x06 && item <= 0x0D) {
        m_image[kEchoEcho + item - 0x06] = static_cast<char>(number);
        return;
    }
    if (module == 0x04 && item >= 0x0E && item <= 0x17) {
        m_image[kEchoRev + item - 0x0E] = static_cast<char>(number);
        return;
    }
    for (const Item &known : kItems) {
        if (known.module != module || known.item != item)
            continue;
        if (known.system)
            m_system[known.position] = static_cast<char>(number);
        else if (known.wide)
            putWord(m_image, known.position, number);
        else
            m_image[known.position] = static_cast<char>(number);
        return;
    }
}

void Core::applyEqBand(const QByteArray &p)
{
    const int module = u8(p, 0);
    const int band = u8(p, 2);
    for (const BandArea &area : kBandAreas) {
        if (area.module != module || band >= area.count)
            continue;
        m_image[area.offset + band] = p.at(4);             // gain
        m_image[area.offset + area.count + band] = p.at(3); // Q
        m_image[area.offset + 2 * area.count + 2 * band] = p.at(5);
        m_image[area.offset + 2 * area.count + 2 * band + 1] = p.at(6);
    }
}

QByteArray Core::effectParameters(int mode) const
{
    if (mode == 4)
        return m_image.mid(kEchoRev, 10);
    if (mode == 0)
        return m_image.mid(kEchoEcho, 10);
    return QByteArray(10, '\0');
}

// Block 1: image 0..87. Block 2: image 88..129. Block 3: image 130..141, the current
// effect mode's ten parameters, the other mode's ten, image 162..170. Block 4: 42 bytes
// of its own. Block 5: the 30 system bytes.
QByteArray Core::blockAnswerLocked(int block) const
{
    QByteArray answer;
    answer.append('\x10');
    answer.append(static_cast<char>(block));
    switch (block) {
    case 1:
        return answer + m_image.mid(0, 88);
    case 2:
        return answer + m_image.mid(88, 42);
    case 3: {
        const int mode = u8(m_image, kEffectModeByte);
        return answer + m_image.mid(130, 12) + effectParameters(mode) + effectParameters(mode == 4 ? 0 : 4)
            + m_image.mid(162, 9);
    }
    case 4:
        return answer + m_block4;
    case 5:
        return answer + m_system;
    default:
        return QByteArray();
    }
}

void Core::respond(const Reply &reply, const QByteArray &frame, QVector<Output> &out)
{
    m_frames.append({now(), reply.kind, frame, reply.checksumOk});
    if (frame == m_lastFrame) {
        ++m_copies;
    } else {
        m_lastFrame = frame;
        m_copies = 1;
    }
    if (m_verbose)
        std::fprintf(stderr, "<- %s %s\n", requestName(reply.kind), frame.toHex(' ').toUpper().constData());

    static const Knobs plain;
    const Knobs &own = m_knobs[reply.kind];
    const Knobs &k = own.onlyFor.isEmpty() || frame.contains(own.onlyFor) ? own : plain;
    // Re-sends of a request share its fate: the device does not tire within one.
    if (m_copies == 1)
        m_overLimit = k.answerLimit >= 0 && m_requests[reply.kind]++ >= k.answerLimit;
    if (reply.answer.isEmpty() || k.silent || m_copies < k.answerFrom || m_overLimit
        || (k.answerCopies > 0 && m_copies > k.answerCopies))
        return;
    if (k.drop) {
        out.append({k.delayMs, QByteArray(), true, k.inTurn});
        return;
    }
    QByteArray answer = reply.answer;
    if (k.truncateTo >= 0 && (k.truncateCopies <= 0 || m_copies <= k.truncateCopies))
        answer.truncate(k.truncateTo);
    const bool after = k.afterCopies <= 0 || m_copies <= k.afterCopies;
    const QByteArray cutCopy = k.cutCopyBefore > 0 ? reply.answer.left(k.cutCopyBefore) : QByteArray();
    const QByteArray padding = after ? k.after + reply.answer.left(qMax(0, k.afterOwn)) : QByteArray();
    const QByteArray bytes = k.before + cutCopy + answer.repeated(qMax(1, k.times)) + padding;
    if (m_verbose)
        std::fprintf(stderr, "-> %s\n", bytes.toHex(' ').toUpper().constData());
    const bool split = k.splitAt > 0 && k.splitAt < bytes.size() && m_copies >= k.splitFromCopy;
    if (split) {
        out.append({k.delayMs, bytes.left(k.splitAt), false, k.inTurn});
        out.append({k.delayMs + k.splitGapMs, bytes.mid(k.splitAt), false, k.inTurn});
    } else {
        out.append({k.delayMs, bytes, false, k.inTurn});
    }
}

void Core::resetInput()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_input.clear();
    m_lastFrame.clear();
    m_copies = 0;
}

void Core::setKnobs(Request kind, const Knobs &knobs)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (kind >= 0 && kind < RequestKinds) {
        m_knobs[kind] = knobs;
        m_requests[kind] = 0;
        m_overLimit = false;
    }
}

void Core::resetKnobs()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (Knobs &k : m_knobs)
        k = Knobs();
    for (int &requests : m_requests)
        requests = 0;
    m_overLimit = false;
    m_toLose.clear();
}

void Core::loseOnce(const QByteArray &frame)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_toLose.append(frame);
}

void Core::setVerbose(bool verbose)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_verbose = verbose;
}

QVector<Frame> Core::frames() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_frames;
}

void Core::clearFrames()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_frames.clear();
}

QByteArray Core::image() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_image;
}

void Core::setImage(const QByteArray &image)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_image = sized(image, ImageSize);
}

QByteArray Core::modeImage(int mode) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return mode >= 1 && mode <= ModeCount ? m_modes[mode - 1] : QByteArray();
}

void Core::setModeImage(int mode, const QByteArray &image)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (mode >= 1 && mode <= ModeCount)
        m_modes[mode - 1] = sized(image, ImageSize);
}

QByteArray Core::systemBytes() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_system;
}

void Core::setSystemBytes(const QByteArray &bytes)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_system = sized(bytes, SystemSize);
}

QByteArray Core::blockAnswer(int block) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return blockAnswerLocked(block);
}

} // namespace FakeProtocol
