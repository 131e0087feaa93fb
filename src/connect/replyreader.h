#pragma once

#include "connect/linkframing.h"

#include <QByteArray>
#include <QVector>

namespace LinkFraming {

// The link's receive framer: collects what arrives for the request in flight, over as
// many reads as the answer takes, and hands on exactly that answer once the bytes allow
// no other reading of it.
//
// The answers carry no checksum, so the framer goes by their start bytes and length and
// by what the device and the line are known to do:
//  - the device answers every copy of a request it receives, in turn, each from the same
//    state: every answer to one request's copies is the same, and the answers to an
//    earlier request's copies (stale answers) come before those of the next request;
//  - an answer's length is a minimum: padding may follow it, the answer's own first
//    bytes among them;
//  - the line may split, delay or drop what the device sends, add noise between what
//    the device sends and cut a copy short (a cut copy is a prefix of the copy that
//    follows it, the answer to the link's next copy).
//
// Every held byte is read as one of these:
//
//   reading        | what it needs
//   ---------------+---------------------------------------------------------------------
//   early byte     | received before the request's first copy was written: never part of
//                  | its answer; it may only be or begin a stale answer
//   stale answer   | a stale answer of its signature still expected: the bytes of the
//                  | answer handed on for that request (every copy is answered alike),
//                  | wherever they come; bytes that begin like it and then differ are
//                  | none (a copy of the request in flight, or a stale copy cut short);
//                  | bytes like it (signed like the request) that hold the request's
//                  | start bytes right behind the early bytes, or behind a cut copy of the
//                  | copy there (longer than half the answer, the copy unlike the stale
//                  | answer), may be either: the copy is read, the stale answer stays
//                  | expected, and the copy is confirmed, never sure
//   noise, padding | no start bytes of an answer expected in it, or behind a copy
//   copy           | the request's start bytes and the answer's length from there
//   cut copy       | the request's start bytes, and start bytes again within the
//                  | answer's length (or the held bytes ending in their first bytes)
//
// A copy is handed on when
//  - it is sure: it is whole, behind nothing but noise, early bytes and stale answers, no
//    start bytes of the request lie within its length (it cannot be a cut copy), it does
//    not begin like the answer handed on last, data among them, and then differ (that
//    answer's own first bytes as padding, other bytes behind), and no whole copy behind
//    it differs; or
//  - it is confirmed: two whole copies that do not overlap hold the same bytes (of
//    several such pairs, the earliest), whatever their data holds; as many of the first
//    copies as equal a stale answer still expected are that answer. (A cut copy in front
//    of every answer repeats as well as the answer does: then the earliest pair is read.)
// Anything else waits, also over polls that bring nothing: the link's next copy brings
// another answer. So a copy cut short, or an answer whose data holds its own start bytes,
// costs a copy more. What is held stays bounded (HeldLimit): the oldest bytes go first,
// each possible answer that begins among them whole, so that what is left never begins
// inside a copy's data; and what was before it unknown, nothing at the front is sure then.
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
    // request in flight, null while nothing is asked; copies: how many copies of it have
    // been written. While none has (copies 0) or nothing is asked, what comes can only
    // be or begin a stale answer: those are counted, the rest is dropped.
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

    // What is held at most: sixty-four user-mode answers. The link sends at most 51 copies
    // of one request (every second poll up to the give-up), so every copy of the longest
    // answer fits, with room for padding and noise: bytes are dropped unread only from a
    // line that brings more than a device sends.
    static constexpr int HeldLimit = 64 * ModeDataComplete;

private:
    struct Stale
    {
        QByteArray signature;
        AnswerShape shape;
        int count;
        QByteArray answer; // what its copies are answered with, when known
    };
    // Where the next possible answer begins at or after `from`: a stale answer expected,
    // or (at or after m_early) a copy of the request in flight.
    struct Start
    {
        int at = -1;
        bool partial = false;     // the held bytes end in its first bytes
        const Stale *stale = nullptr;
    };
    Start nextStart(int from, bool asked) const;
    // Takes whole stale answers from the front; returns false while one is still coming.
    bool takeStale(bool asked);
    Result judge();
    bool sure(int at) const;
    // Whether the bytes at `at` are a copy cut short by the one at `copy`: a prefix of it.
    bool cutShortBy(int at, int copy) const;
    // The earliest of two equal whole copies, the other in *second; -1 when none.
    int confirmed(int *second) const;
    // Hands on the copy at `at` and drops what is held up to `end` (at least the copy).
    Result handOn(int at, int end = 0);
    void bound();
    Stale *staleOf(const QByteArray &signature);
    // The stale answer (index into m_stale) that `bytes` are, of those `expected` still;
    // -1 when none.
    int staleAnswerLike(const QByteArray &bytes, const QVector<int> &expected) const;

    QByteArray m_head;   // the signature of the request in flight, empty when none
    AnswerShape m_shape; // its answer's shape
    int m_copies = 0;
    bool m_answered = false; // m_head was handed on; the next request starts afresh
    QByteArray m_held;       // received and not yet taken or dropped
    int m_early = 0;         // held bytes received before the first copy was written
    QByteArray m_last;       // the answer handed on last
    bool m_behindStale = false; // the held bytes begin right behind a stale answer
    // The held bytes begin behind bytes dropped unread by bound(), or where a stale answer
    // may as well have been read: nothing at the front is sure, two copies must agree.
    bool m_unsure = false;
    QVector<Stale> m_stale;
};

} // namespace LinkFraming
