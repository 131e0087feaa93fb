/*
 * Maps a reply signature to the start bytes and length of its answer, testing block template,
 * recall and effect-mode signature in that order, and decides by bytes 6..9 whether a new frame
 * replaces a waiting one.
 */
#include "connect/linkframing.h"

namespace LinkFraming {

namespace {

constexpr char kBlockMarker = 0x10;
const QByteArray kModeDataStart("\x35\x82\x09", 3);
const QByteArray kEffectModeSignature("\x35\x82\x04\x1B", 4);

int byteAt(const QByteArray &bytes, int position)
{
    // Reads past the end as 0, so a short frame compares as ending there.
    return position < bytes.size() ? static_cast<quint8>(bytes.at(position)) : 0;
}

bool isRecall(const QByteArray &signature)
{
    return signature.size() == 4 && signature.startsWith(kModeDataStart);
}

bool isBlockTemplate(const QByteArray &signature)
{
    if (signature.size() < 2 || signature.at(0) != kBlockMarker)
        return false;
    const int length = blockLength(static_cast<quint8>(signature.at(1)));
    // E.g. 10 02 plus 42 filler bytes (44 in all) is block 2's template; any other length is not.
    return length > 0 && signature.size() == length;
}

} // namespace

int blockLength(int block)
{
    static constexpr int lengths[6] = {0, 90, 44, 43, 44, 32};
    return block >= 1 && block <= 5 ? lengths[block] : 0;
}

bool startsModeData(const QByteArray &read)
{
    return read.startsWith(kModeDataStart);
}

AnswerShape answerShape(const QByteArray &signature)
{
    // Only the marker and block number start the answer; the filler does not.
    if (isBlockTemplate(signature))
        return {signature.left(2), int(signature.size())};
    if (isRecall(signature))
        return {signature, ModeDataComplete};
    if (signature == kEffectModeSignature)
        return {signature, EffectModeComplete};
    return {signature, int(signature.size())};
}

bool sameParameter(const QByteArray &waiting, const QByteArray &incoming)
{
    if (waiting.size() != incoming.size())
        return false;
    for (int i = 6; i <= 8; ++i) {
        const int a = byteAt(waiting, i);
        if (a != byteAt(incoming, i))
            return false;
        // A shared zero ends the comparison early, before the EQ band check.
        if (a == 0)
            return true;
    }
    const bool eqBand = byteAt(waiting, 6) == 8 && byteAt(waiting, 8) == 0x01;
    return !eqBand || byteAt(waiting, 9) == byteAt(incoming, 9);
}

} // namespace LinkFraming
