// The link's receive framer against streams of what a line delivers while one request
// is in flight, from a device that answers every copy it gets, in turn:
//  - first, answers to earlier requests' copies (stale answers) of any signature, the
//    request's own among them (an effect-mode answer does not say which switch it
//    answers), whole, cut to any length or with a byte inserted, with padding or noise
//    behind them; the framer is told to expect them as the link would (every copy sent:
//    as many as there are of the request's own signature, whole or cut, at least as many
//    of the others);
//  - then the answer's copies: cut to any length from one byte, with a byte inserted,
//    whole (the first whole one is the answer T), with noise, padding (00, CR LF) and
//    polls that find nothing between and behind them;
// the whole cut into reads at arbitrary places.
//
// Oracle. Whatever is handed on is handed on once, and is a whole answer's bytes that
// the stream justifies at the moment it is handed on:
//  - a whole copy of T; or
//  - bytes that look like a whole answer to the framer's rules, so that no rule can tell
//    them from one: an answer's length from its start bytes, not the start of a stale
//    answer of the request's own signature (those are counted, never taken), not inside
//    a whole stale answer of another signature (skipped as a whole, unless an earlier
//    answer's length covers its start), and with no copy of T beginning within them that
//    the framer can see to be a new copy: whole start bytes right behind the first ones,
//    or with the first data byte repeated too, or followed at once by the first byte of
//    a start (a copy cut to just its start bytes and followed by noise, or one that
//    differs from the copy behind it, is not seen); or
//  - bytes that occur twice, the second time within ConfirmGap bytes of the first one's
//    end (a device's answer, sent again).
// Streams made only of whole stale answers (of shapes whose data does not hold their own
// start bytes), padding, cut copies holding at least their start bytes each followed at
// once by the next copy, and T (whose data does not hold its start bytes) with padding
// and copies behind it, are always understood: T is handed on by the poll that follows it.
//
// Input: a byte choosing the request and T's data; a byte giving the number of stale
// answers and, for each, a signature byte, its data, a form byte and a byte for what
// follows it; then pieces of an op byte and an argument byte; then the places where the
// stream is cut into reads.
#include "fuzztarget.h"

#include "connect/replyreader.h"
#include "data/alldata.h"
#include "data/protocol.h"

#include <algorithm>
#include <cstdio>

namespace {

using LinkFraming::AnswerShape;
using LinkFraming::ReplyReader;

QVector<QByteArray> signatures()
{
    QVector<QByteArray> all;
    for (int n = 1; n <= 5; ++n)
        all << AllData::buildSignature(n, CommandType::ReadBlock);
    all << AllData::buildSignature(1, CommandType::RecallMode, ModuleId::UserMode, 3)
        << AllData::buildSignature(1, CommandType::RecallMode, ModuleId::UserMode, 5)
        << AllData::buildSignature(1, CommandType::EffectMode, ModuleId::Effect, 0x1B)
        << AllData::buildSignature(1, CommandType::SetValue, ModuleId::Microphone, 2)
        << AllData::buildSignature(1, CommandType::SetValue, ModuleId::Music, 1)
        << AllData::buildSignature(1, -1, 0x7F);
    return all;
}

enum class Role {
    Noise,        // line noise or padding
    Stale,        // a whole stale answer (maybe with a byte inserted)
    StaleCut,     // a stale answer cut short
    Cut,          // a copy of T cut short
    Damaged,      // a whole copy of T with a byte inserted
    Copy,         // a whole copy of T
};

struct Piece
{
    Role role;
    int at;
    int size;
    QByteArray signature; // stale answers: whose; copies: the request's
    int nominal;          // the length of an answer of that signature
};

// An answer of `shape` with `data` behind its start bytes (zeros where data runs out).
QByteArray answerOf(const AnswerShape &shape, const QByteArray &data)
{
    QByteArray answer = shape.start + data.left(shape.length - shape.start.size());
    answer.append(QByteArray(shape.length - answer.size(), '\0'));
    return answer;
}

bool holdsOwnStart(const QByteArray &answer, const AnswerShape &shape)
{
    return answer.indexOf(shape.start, 1) >= 0;
}

QByteArray padding(int choice)
{
    return choice % 2 == 0 ? QByteArray(1, '\0') : QByteArray("\x0D\x0A", 2);
}

struct Stream
{
    QByteArray head;
    AnswerShape shape;
    QByteArray answer;
    QByteArray bytes;
    QVector<Piece> pieces;
    QVector<int> polls;                       // positions where a poll finds nothing more
    QVector<QPair<QByteArray, int>> expected; // stale answers the framer is told of
    bool understood = true;                   // T must be handed on

    void add(Role role, const QByteArray &piece, const QByteArray &signature = QByteArray())
    {
        if (piece.isEmpty())
            return;
        const QByteArray sig = signature.isEmpty() ? head : signature;
        pieces.append({role, int(bytes.size()), int(piece.size()), sig, LinkFraming::answerShape(sig).length});
        bytes += piece;
    }
};

Stream generate(FuzzTarget::Input &in)
{
    static const QVector<QByteArray> known = signatures();
    Stream s;
    s.head = known.at(in.byte() % known.size());
    s.shape = LinkFraming::answerShape(s.head);
    const int length = s.shape.length;
    s.answer = answerOf(s.shape, in.take(length - s.shape.start.size()));
    if (holdsOwnStart(s.answer, s.shape))
        s.understood = false;

    // Stale answers.
    QVector<int> staleCounts(known.size(), 0);
    const int staleAnswers = in.byte() % 5;
    for (int i = 0; i < staleAnswers; ++i) {
        const int which = in.byte() % known.size();
        const QByteArray &signature = known.at(which);
        const AnswerShape shape = LinkFraming::answerShape(signature);
        QByteArray stale = answerOf(shape, in.take(shape.length - shape.start.size()));
        if (signature == s.head && !shape.carriesData())
            stale = s.answer;
        const int form = in.byte();
        Role role = Role::Stale;
        if (form % 4 == 1 && shape.length > 1) {
            stale.truncate(1 + (form / 4) % (shape.length - 1));
            role = Role::StaleCut;
        } else if (form % 4 == 2 && shape.length > 1) {
            stale.insert(1 + (form / 4) % (shape.length - 1), char(in.byte()));
        }
        if (role != Role::Stale || form % 4 == 2 || holdsOwnStart(stale, shape))
            s.understood = false;
        ++staleCounts[which];
        s.add(role, stale, signature);
        const int behind = in.byte();
        if (behind % 3 == 1) {
            s.add(Role::Noise, padding(behind / 3));
        } else if (behind % 3 == 2) {
            s.add(Role::Noise, in.take(1 + (behind / 3) % 8));
            s.understood = false;
        }
    }
    for (int i = 0; i < known.size(); ++i) {
        // As the link counts them: every copy that went out, answered whole or not; of
        // other requests, maybe copies that were never answered.
        const int extra = known.at(i) == s.head ? 0 : (i + staleAnswers) % 2;
        if (staleCounts.at(i) > 0)
            s.expected.append({known.at(i), staleCounts.at(i) + extra});
    }

    // The answer's copies. Understood only with nothing but cut copies, each followed by
    // the next copy, before the answer, and only padding (not right behind a cut copy),
    // polls and copies behind it.
    bool answered = false;
    for (int piece = 0; piece < 10 && !in.atEnd(); ++piece) {
        const int op = in.byte();
        const int arg = in.byte();
        if (op == 0xFF)
            break;
        switch (op % 6) {
        case 0:
            s.add(Role::Noise, in.take(1 + arg % 8));
            s.understood = false;
            break;
        case 1:
            // Behind a cut copy, padding may close an answer's length of bytes that
            // differs from the answer.
            s.understood = s.understood && answered && s.pieces.last().role != Role::Cut;
            s.add(Role::Noise, padding(arg));
            break;
        case 2:
            if (length > 1) {
                const int cut = 1 + arg % (length - 1);
                s.add(Role::Cut, s.answer.left(cut));
                // Shorter than the start bytes, it may close an answer's length of bytes.
                if (cut < s.shape.start.size())
                    s.understood = false;
            }
            break;
        case 3:
            if (length > 1) {
                QByteArray damaged = s.answer;
                damaged.insert(1 + arg % (length - 1), char(in.byte()));
                s.add(Role::Damaged, damaged);
                s.understood = false;
            }
            break;
        case 4:
            s.polls.append(s.bytes.size());
            break;
        case 5:
            s.add(Role::Copy, s.answer);
            answered = true;
            break;
        }
    }
    if (!answered)
        s.add(Role::Copy, s.answer);
    return s;
}

int commonPrefix(const QByteArray &bytes, int a, int b, int end)
{
    int count = 0;
    while (a + count < end && b + count < end && bytes.at(a + count) == bytes.at(b + count))
        ++count;
    return count;
}

class Oracle
{
public:
    explicit Oracle(const Stream &stream) : m_s(stream) {}

    // Whether handing on `answer` after the reads brought the first `end` bytes is justified.
    bool justified(const QByteArray &answer, int end) const
    {
        const int length = m_s.shape.length;
        for (int at = m_s.bytes.indexOf(answer); at >= 0 && at + length <= end;
             at = m_s.bytes.indexOf(answer, at + 1)) {
            if (justifiedAt(at, end))
                return true;
        }
        return false;
    }

private:
    bool justifiedAt(int at, int end) const
    {
        const Piece *starting = pieceAt(at);
        if (starting && starting->role == Role::Copy)
            return true;
        // A stale answer of the request's own signature is counted, never taken.
        if (starting && starting->role == Role::Stale && starting->signature == m_s.head && protectedStale(*starting))
            return false;
        if (insideWholeStale(at))
            return false;
        return looksWhole(at, end) || repeated(at, end);
    }

    // The piece begins with the start bytes of its signature's answers (a byte inserted
    // among them leaves bytes that begin nothing).
    bool begins(const Piece &piece) const
    {
        return m_s.bytes.mid(piece.at).startsWith(LinkFraming::answerShape(piece.signature).start);
    }

    const Piece *pieceAt(int at) const
    {
        for (const Piece &piece : m_s.pieces) {
            if (piece.at == at && piece.role != Role::Noise)
                return &piece;
        }
        return nullptr;
    }

    // Its start lies within an answer's length of earlier start bytes of the answer or of
    // a stale answer expected, wherever they are: a look from there covers it.
    bool shadowed(const Piece &piece) const
    {
        QVector<AnswerShape> shapes{m_s.shape};
        for (const auto &expected : m_s.expected)
            shapes.append(LinkFraming::answerShape(expected.first));
        for (const AnswerShape &shape : qAsConst(shapes)) {
            for (int at = qMax(0, piece.at - shape.length + 1); at < piece.at; ++at) {
                if (m_s.bytes.mid(at).startsWith(shape.start))
                    return true;
            }
        }
        return false;
    }

    // A whole stale answer the framer is sure to know for one: it begins with its start
    // bytes, no look from earlier start bytes covers it, and no lookalike of its start
    // bytes came before it to use up one of the stale answers its signature was expected.
    bool protectedStale(const Piece &piece) const
    {
        if (!begins(piece) || shadowed(piece))
            return false;
        const QByteArray start = LinkFraming::answerShape(piece.signature).start;
        for (int at = m_s.bytes.indexOf(start); at >= 0 && at < piece.at; at = m_s.bytes.indexOf(start, at + 1)) {
            const Piece *real = pieceAt(at);
            const bool counted = real && (real->role == Role::Stale || real->role == Role::StaleCut)
                && real->signature == piece.signature;
            if (!counted && !insideWholeStale(at))
                return false;
        }
        return true;
    }

    bool insideWholeStale(int at) const
    {
        for (const Piece &piece : m_s.pieces) {
            if (piece.role == Role::Stale && piece.signature != m_s.head && piece.at < at
                && at < piece.at + piece.nominal && protectedStale(piece))
                return true;
        }
        return false;
    }

    // No copy of T begins within it that the framer can see to be a new copy.
    bool looksWhole(int at, int end) const
    {
        const int length = m_s.shape.length;
        const int startSize = m_s.shape.start.size();
        for (const Piece &piece : m_s.pieces) {
            const int next = piece.at;
            if ((piece.role != Role::Cut && piece.role != Role::Damaged && piece.role != Role::Copy) || next <= at
                || next >= at + length)
                continue;
            if (end - next < startSize || m_s.bytes.mid(next, startSize) != m_s.shape.start)
                continue;
            const int need = qMin(qMin(next - at, startSize + 1), end - next);
            if (commonPrefix(m_s.bytes, next, at, end) >= need)
                return false;
            // Cut right behind its start bytes, another copy following.
            if (next + startSize < end && m_s.bytes.at(next + startSize) == m_s.shape.start.at(0))
                return false;
        }
        return true;
    }

    bool repeated(int at, int end) const
    {
        const int length = m_s.shape.length;
        if (!m_s.shape.carriesData())
            return false;
        for (int gap = 0; gap <= ReplyReader::ConfirmGap; ++gap) {
            const int next = at + length + gap;
            if (next + length <= end && m_s.bytes.mid(next, length) == m_s.bytes.mid(at, length))
                return true;
        }
        return false;
    }

    const Stream &m_s;
};

// Seeds: op codes of the generator (see generate()).
QByteArray seed(int head, const QByteArray &data, const QByteArray &stale, const QByteArray &ops)
{
    return QByteArray(1, char(head)) + data + stale + ops + QByteArray("\xFF\x00", 2);
}

QVector<QByteArray> seeds()
{
    QByteArray data;
    for (int i = 0; i < 213; ++i)
        data.append(char(i * 7 + 3));
    const QByteArray none(1, '\0');
    auto cut = [](int k) { return QByteArray("\x02", 1) + char(k - 1); };
    const QByteArray poll("\x04\x00", 2);
    const QByteArray copy("\x05\x00", 2);
    const QByteArray pad("\x01\x01", 2);
    // block 1 cut to 2, block 5 cut to 4, effect mode cut to 6, user mode cut to 5, then whole.
    QVector<QByteArray> all = {
        seed(0, data.left(88), none, cut(2) + poll + copy),
        seed(4, data.left(30), none, cut(4) + poll + copy),
        seed(7, data.left(10), none, cut(6) + poll + copy),
        seed(5, data, none, cut(5) + poll + copy + pad),
        // padding behind every answer
        seed(0, data.left(88), none, copy + pad),
    };
    // The echo switch's late answer, then the reverb switch's.
    all << seed(7, data.left(10), QByteArray("\x01\x07", 2) + data.mid(20, 10) + QByteArray("\x00\x00", 2),
                poll + copy);
    // A stale block 1 holding the start bytes of block 2, then block 2.
    QByteArray block1 = data.left(88);
    block1[30] = '\x10';
    block1[31] = '\x02';
    all << seed(1, data.left(42), QByteArray("\x01\x00", 2) + block1 + QByteArray("\x00\x01", 2), poll + copy);
    // A stale user-mode answer holding the start bytes of block 5, then block 5.
    QByteArray mode = data;
    mode[100] = '\x10';
    mode[101] = '\x05';
    all << seed(4, data.left(30), QByteArray("\x01\x05", 2) + mode + QByteArray("\x00\x00", 2), copy);
    return all;
}

// With SONVERA_FUZZ_EXPLAIN set, a run prints the stream it made, piece by piece, and
// each read with what the framer did with it: for a look at a kept input.
bool explaining()
{
    static const bool on = qEnvironmentVariableIsSet("SONVERA_FUZZ_EXPLAIN");
    return on;
}

void explain(const Stream &s)
{
    static const char *const roles[] = {"noise", "stale", "stale cut", "cut copy", "damaged copy", "copy"};
    std::fprintf(stderr, "request %s, answer %s\n", s.head.toHex(' ').constData(), s.answer.toHex(' ').constData());
    for (const auto &expected : s.expected)
        std::fprintf(stderr, "expect %d of %s\n", expected.second, expected.first.toHex().constData());
    for (const Piece &piece : s.pieces)
        std::fprintf(stderr, "%4d %-12s %s\n", piece.at, roles[int(piece.role)],
                     s.bytes.mid(piece.at, piece.size).toHex(' ').constData());
}

void fuzzOne(const QByteArray &input)
{
    FuzzTarget::Input in(input);
    const Stream s = generate(in);
    const int length = s.shape.length;

    // Where reads end: at the polls (a read that finds nothing follows), and elsewhere.
    QVector<int> ends = s.polls;
    for (int at = 0; !in.atEnd();) {
        at += in.byte() % 64 + 1;
        if (at >= s.bytes.size())
            break;
        ends << at;
    }
    ends << s.bytes.size();
    std::sort(ends.begin(), ends.end());

    if (explaining())
        explain(s);
    ReplyReader reader;
    for (const auto &expected : s.expected)
        reader.expectStale(expected.first, expected.second);
    const Oracle oracle(s);
    int from = 0;
    bool handedOn = false;
    auto look = [&](const QByteArray &read, int end) {
        const ReplyReader::Result result = reader.take(read, &s.head);
        if (explaining())
            std::fprintf(stderr, "read to %d (%d bytes): step %d %s\n", end, int(read.size()), int(result.step),
                         result.answer.toHex(' ').constData());
        FUZZ_CHECK(reader.held() <= ReplyReader::HeldLimit);
        if (result.step != ReplyReader::Step::Matched && result.step != ReplyReader::Step::ModeData) {
            FUZZ_CHECK(result.answer.isEmpty());
            return false;
        }
        FUZZ_CHECK(result.answer.size() == length);
        FUZZ_CHECK((result.step == ReplyReader::Step::ModeData) == LinkFraming::startsModeData(s.head));
        FUZZ_CHECK(oracle.justified(result.answer, end));
        return true;
    };
    for (int i = 0; i < ends.size() && !handedOn; ++i) {
        const int end = ends.at(i);
        if (end > from)
            handedOn = look(s.bytes.mid(from, end - from), end);
        from = qMax(from, end);
        if (!handedOn && (s.polls.contains(end) || i + 1 == ends.size()))
            handedOn = look(QByteArray(), end);
    }
    if (s.understood)
        FUZZ_CHECK(handedOn);
}

} // namespace

SONVERA_FUZZ_TARGET(seeds, fuzzOne)
