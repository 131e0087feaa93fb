#include "connect/linkframing.h"

namespace LinkFraming {

namespace {

constexpr char kBlockMarker = 0x10;
const QByteArray kEffectModeSignature("\x35\x82\x04\x1B", 4);

int byteAt(const QByteArray &bytes, int position)
{
    return position < bytes.size() ? static_cast<quint8>(bytes.at(position)) : 0;
}

bool answersBlockRead(const QByteArray &signature, const QByteArray &read)
{
    if (signature.size() < 2 || signature.at(0) != kBlockMarker)
        return false;
    const int block = static_cast<quint8>(signature.at(1));
    const int length = blockLength(block);
    return length > 0 && signature.size() == length && read.size() >= length
        && read.at(0) == kBlockMarker && static_cast<quint8>(read.at(1)) == block;
}

int effectModeAt(const QByteArray &read)
{
    for (int at = read.indexOf(kEffectModeSignature); at >= 0; at = read.indexOf(kEffectModeSignature, at + 1)) {
        if (read.size() - at >= EffectModeComplete)
            return at;
    }
    return -1;
}

} // namespace

int blockLength(int block)
{
    static constexpr int lengths[6] = {0, 90, 44, 43, 44, 32};
    return block >= 1 && block <= 5 ? lengths[block] : 0;
}

bool startsModeData(const QByteArray &read)
{
    return read.startsWith(QByteArray("\x35\x82\x09", 3));
}

int modeDataStart(const QByteArray &headSignature, const QByteArray &read)
{
    if (startsModeData(read))
        return 0;
    if (headSignature.size() != 4 || !startsModeData(headSignature))
        return -1;
    const int at = read.indexOf(headSignature);
    return at > 0 && read.size() - at < ModeDataComplete ? at : -1;
}

int answerAt(const QByteArray &signature, const QByteArray &read)
{
    if (signature == kEffectModeSignature)
        return effectModeAt(read);
    if (answersBlockRead(signature, read))
        return 0;
    return read.indexOf(signature);
}

bool answers(const QByteArray &signature, const QByteArray &read)
{
    return answerAt(signature, read) >= 0;
}

bool sameParameter(const QByteArray &waiting, const QByteArray &incoming)
{
    if (waiting.size() != incoming.size())
        return false;
    for (int i = 6; i <= 8; ++i) {
        const int a = byteAt(waiting, i);
        if (a != byteAt(incoming, i))
            return false;
        if (a == 0)
            return true;
    }
    const bool eqBand = byteAt(waiting, 6) == 8 && byteAt(waiting, 8) == 0x01;
    return !eqBand || byteAt(waiting, 9) == byteAt(incoming, 9);
}

ReplyReader::Result ReplyReader::take(const QByteArray &read, const QByteArray *head)
{
    if (!m_collected.isEmpty()) {
        if (m_collected.size() < ModeDataComplete) {
            // A read that begins a new user-mode answer (the device answered a re-sent
            // recall) replaces the broken one: an answer is never pieced from two.
            if (startsModeData(read))
                m_collected = read;
            else
                m_collected.append(read);
            return {Step::Collecting, QByteArray()};
        }
        // The answer was complete already; this read is dropped.
        Result done{Step::ModeData, m_collected};
        m_collected.clear();
        return done;
    }
    const int modeStart = modeDataStart(head ? *head : QByteArray(), read);
    if (modeStart >= 0) {
        m_collected = read.mid(modeStart);
        return {Step::Collecting, QByteArray()};
    }
    // With nothing queued there is no head to answer: the read is dropped.
    const int at = head ? answerAt(*head, read) : -1;
    if (at >= 0)
        return {Step::Matched, read.mid(at)};
    return {Step::Dropped, QByteArray()};
}

} // namespace LinkFraming
