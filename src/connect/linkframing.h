#pragma once

#include <QByteArray>
#include <QVector>

// The little protocol knowledge the device link holds, as pure functions and one small
// class: what the answer to a request looks like, when the bytes received hold it
// whole, and when a newer request replaces a waiting one.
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

// The link's receive framer: collects what arrives for the request in flight, over as
// many reads as the answer takes, and hands on exactly that answer, once it is sure it
// has it whole. The answers carry no checksum, so it goes by their start bytes and
// their length:
//  - an acknowledgement is taken wherever it occurs;
//  - an answer with data is taken when one whole answer ends the bytes received, with
//    no other start of such an answer inside it (which would make it a cut copy run
//    into the next copy), or when two equal whole copies have come;
//  - bytes in front of an answer's start (noise, stale answers of other requests) are
//    dropped; a whole answer followed by bytes that begin no answer does not fit its
//    length (a byte may have been inserted) and is dropped too, and so are two whole
//    answers that differ: the request is sent again.
// A request that went out k times may be answered k times: after it was answered, up
// to k - 1 further answers of the same signature are taken as those of its earlier
// copies, not as the answer of the next request signed alike.
class ReplyReader
{
public:
    enum class Step {
        Dropped,    // nothing held that may become the answer
        Collecting, // part of an answer (or what may be one) is held; more is awaited
        Matched,    // the answer to the request in flight
        ModeData,   // the same, for a user-mode recall
    };
    struct Result
    {
        Step step;
        QByteArray answer; // Matched and ModeData: exactly the answer
    };

    // One read; head: the signature of the request in flight, null when nothing is
    // queued (the read is dropped then); nowMs: a monotonic clock. An empty read is a
    // poll that found nothing more: what is held has come in one go, so bytes at its
    // end that look like the first bytes of another answer are taken as the end of
    // this one. (Only a copy cut one start short of whole, whose next copy paused for a
    // whole poll right after its first bytes, could be mistaken for an answer so.)
    Result take(const QByteArray &read, const QByteArray *head, qint64 nowMs = 0);
    // The request signed with `signature` was answered after going out `copies` times:
    // answers of the same signature that come until untilMs may belong to the other
    // copies, at most copies - 1 of them (fewer those that came with the answer).
    void expectStale(const QByteArray &signature, int copies, qint64 untilMs);
    // Forgets what is held and every stale answer expected.
    void clear();
    bool collecting() const { return !m_held.isEmpty(); }
    int held() const { return m_held.size(); }

private:
    struct Stale
    {
        QByteArray signature;
        int count;
        qint64 untilMs;
    };
    Result judge(qint64 nowMs, bool quiet);
    bool takeStale(qint64 nowMs);

    QByteArray m_head;         // the signature the held bytes are collected for
    AnswerShape m_shape;       // its answer's shape
    QByteArray m_held;         // received for it, from a possible answer start on
    int m_staleWithAnswer = 0; // further copies that came in the read of the last answer
    QByteArray m_lastAnswered; // the signature of the last answer handed on
    QVector<Stale> m_stale;
};

} // namespace LinkFraming
