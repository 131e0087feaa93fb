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
// their length, and by what the device is known to send besides: it answers every copy
// of a request it receives, in turn, so answers to earlier copies (stale answers) come
// before the answer to the next request.
//  - Stale answers: a request answered after going out k times leaves up to k - 1
//    answers of its signature to come. Until the next request's answer is handed on,
//    each whole one that comes is taken as such, however late: one of another signature
//    is skipped as a whole (start bytes of the answer in flight inside it are its data),
//    one of the same signature is not taken for the next request signed alike.
//  - An acknowledgement is taken wherever it occurs.
//  - An answer with data is taken whole from its start bytes. Start bytes further on
//    that begin a new copy, the first one cut short, make that copy the answer instead:
//    start bytes right behind the first ones, or whose next byte repeats the answer's
//    first data byte as well (a copy cut within its data, noise between the two may
//    follow it). Other start bytes are data, as a device's answer may hold them. Where
//    data is taken for a new copy (the first data byte recurring behind start bytes in
//    the data), a second, equal copy right behind it (within a few bytes) confirms it;
//    a new copy with bytes between it and the cut one that are not its own first ones
//    (noise, or the cut one's data after all) is taken only so confirmed. Start bytes
//    in the data behind bytes that repeat them as a cut copy's would cannot be told from
//    one: with noise behind such an answer, the noise may be taken for its end.
//    When what has come ends in the first bytes of a start within the answer's length,
//    the answer waits for the next bytes, or for a poll that finds nothing more.
//  - Bytes behind a whole answer that begin no answer are padding: the answer is taken.
//    An inserted byte inside a lone copy cannot be told from padding behind it, so it
//    is not found. Two whole answers that differ still are, and both are dropped:
//    unless an equal copy confirms the first, a stale answer expected begins between
//    them (the second is its data), or the second ends in a new copy's first bytes
//    (it may be a copy cut short: more bytes tell, or a poll that finds nothing more).
//  - Noise in front of an answer is dropped; what is held stays bounded.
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

    // One read (empty: a poll that found nothing more). head: the signature of the
    // request in flight, null while nothing is asked (then only stale answers are taken
    // in and counted, and the rest is dropped); copies: how many times it has gone out.
    Result take(const QByteArray &read, const QByteArray *head, int copies = 1);
    // Up to count further answers of `signature` may still come (copies of a request
    // answered before). Handing on an answer replaces every such expectation by those
    // of its own copies.
    void expectStale(const QByteArray &signature, int count);
    int staleExpected(const QByteArray &signature) const;
    // Forgets what is held and every stale answer expected.
    void clear();
    bool collecting() const { return !m_held.isEmpty(); }
    int held() const { return m_held.size(); }

    // What is held at most: three user-mode answers.
    static constexpr int HeldLimit = 3 * ModeDataComplete;
    // How far behind one copy a second equal copy may begin to confirm it.
    static constexpr int ConfirmGap = 8;

private:
    struct Stale
    {
        QByteArray signature;
        AnswerShape shape;
        int count;
    };
    Result judge(bool quiet);
    Result handOn(int at);
    // Whether the start bytes of a stale answer expected (of another request) begin in
    // the held bytes from `from` up to `to`.
    bool staleStartsIn(int from, int to) const;
    Stale *staleOf(const QByteArray &signature);

    QByteArray m_head;   // the signature of the request in flight, empty when none
    bool m_asked = false;
    AnswerShape m_shape; // its answer's shape
    int m_copies = 1;
    QByteArray m_held;   // received and not yet taken or dropped
    QVector<Stale> m_stale;
};

} // namespace LinkFraming
