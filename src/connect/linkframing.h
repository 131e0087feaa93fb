#pragma once

#include <QByteArray>

// The little protocol knowledge the device link holds, as pure functions: what the
// answer to a request looks like and when a newer request replaces a waiting one. The
// receive framer that uses it is ReplyReader (connect/replyreader.h).
namespace LinkFraming {

// Answer lengths of parameter blocks 1..5 (the block marker, the block number and
// the data bytes); 0 for any other block number.
int blockLength(int block);

// A user-mode answer: 35 82 09, the mode, then the 213-byte image.
inline constexpr int ModeDataComplete = 217;
bool startsModeData(const QByteArray &read);

// An effect-mode answer: 35 82 04 1B and the mode's ten parameters.
inline constexpr int EffectModeComplete = 14;

// What the answer to a request signed with a reply signature looks like: the bytes it
// begins with and its whole length.
//  - a block template (10 n + filler, as long as block n's answer): 10 n, block n's length;
//  - a user-mode recall (35 82 09 mode): the signature, 217 bytes;
//  - the effect-mode signature 35 82 04 1B: the signature, 14 bytes;
//  - any other signature is the whole answer (an acknowledgement).
struct AnswerShape
{
    QByteArray start;
    int length = 0;
    // An answer that carries data after its start bytes, whose place in the answer
    // counts: it is taken only whole and unshifted.
    bool carriesData() const { return length > start.size(); }
};
AnswerShape answerShape(const QByteArray &signature);

// Whether `incoming` replaces the waiting request `waiting`: both frames are equally
// long and their length, module and item bytes (offsets 6..8) are equal, compared
// as a zero-terminated string (a zero byte both share ends the comparison). For EQ
// band frames (length byte 8, item 01) the band byte at offset 9 must match as well,
// so an edit of one band never drops a waiting edit of another.
bool sameParameter(const QByteArray &waiting, const QByteArray &incoming);

} // namespace LinkFraming
