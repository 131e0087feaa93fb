#pragma once

#include <QByteArray>

// The little protocol knowledge the device link holds, as pure functions: when a
// received read answers the request in flight, where a user-mode answer starts and
// ends, and when a newer request replaces a waiting one.
namespace LinkFraming {

// Answer lengths of parameter blocks 1..5 (the block marker, the block number and
// the data bytes); 0 for any other block number.
int blockLength(int block);

// A user-mode answer begins with 35 82 09 and is complete at this many bytes.
inline constexpr int ModeDataComplete = 217;
bool startsModeData(const QByteArray &read);
// Where a user-mode answer to collect starts in a read, -1 when none does: at 0 when
// the read begins with 35 82 09, whatever is in flight; further in when the request in
// flight is a user-mode recall (headSignature 35 82 09 n), its answer follows other
// bytes (noise, a late acknowledgement) and is not complete in this read.
int modeDataStart(const QByteArray &headSignature, const QByteArray &read);

// An effect-mode answer: 35 82 04 1B and the mode's ten parameters.
inline constexpr int EffectModeComplete = 14;

// Where the answer to the request signed with `signature` begins in a read, -1 when
// the read does not answer it:
//  - a block template (10 n + filler, as long as block n's answer) is answered by a
//    read that begins with 10 n and is at least that long: at 0;
//  - the effect-mode signature 35 82 04 1B at its first occurrence that has its ten
//    parameter bytes behind it in the same read;
//  - any other signature at its first occurrence (an empty one at 0).
int answerAt(const QByteArray &signature, const QByteArray &read);
// Whether a read answers the request signed with `signature` (answerAt() >= 0).
bool answers(const QByteArray &signature, const QByteArray &read);

// Whether `incoming` replaces the waiting request `waiting`: both frames are equally
// long and their length, module and item bytes (offsets 6..8) are equal, compared
// as a zero-terminated string (a zero byte both share ends the comparison). For EQ
// band frames (length byte 8, item 01) the band byte at offset 9 must match as well,
// so an edit of one band never drops a waiting edit of another.
bool sameParameter(const QByteArray &waiting, const QByteArray &incoming);

// The link's receive framer over the reads of one link: decides for each non-empty read
// whether it answers the request in flight, starts or continues a user-mode answer, or
// is dropped. What it hands on begins with the answer it matched, so the reply
// dispatcher reads exactly that answer: bytes in front of it in the read (line noise,
// a late acknowledgement, a stale answer of another request) are left behind.
class ReplyReader
{
public:
    enum class Step {
        Dropped,    // answers nothing: the link goes on to its re-send step
        Collecting, // a user-mode answer is being collected: the tick ends (a read that
                    // begins a new one before 217 bytes are in starts it again)
        Matched,    // answers the request in flight
        ModeData,   // completes the user-mode answer collected so far (this read is dropped)
    };
    struct Result
    {
        Step step;
        QByteArray answer; // Matched and ModeData: what to hand on
    };

    // One non-empty read; head: the signature of the request in flight, null when
    // nothing is queued.
    Result take(const QByteArray &read, const QByteArray *head);
    // Forgets a user-mode answer being collected.
    void clear() { m_collected.clear(); }
    bool collecting() const { return !m_collected.isEmpty(); }
    int held() const { return m_collected.size(); }

private:
    QByteArray m_collected; // the user-mode answer being collected, from its 35 82 09 on
};

} // namespace LinkFraming
