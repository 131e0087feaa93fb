// The link's receive framer over whole sessions: a model of the link, the device and the
// line, run in time, where the model keeps its own record of which bytes on the line are
// which request's answer.
//
// The link, as it drives the framer: one request in flight at a time. Its first copy is
// written 50 ms after the hand-over, the transport drained just before; until then every
// read goes in with copies = 0. Reads then go in with the copies written so far. The read
// timer polls every 80 ms (an empty read: a poll that found nothing); an unanswered
// request goes out again on every second poll from the third while no part of an answer
// arrived since the last poll (written 50 ms after that poll), and poll 101 gives up,
// which ends the session. An answer handed on ends the exchange; the next request's first
// copy follows 50 ms later. The link calls expectStale() never: the framer counts the
// answered request's other copies itself.
//
// The device answers every copy it receives, in turn, from the same state: every answer
// to one request's copies is equal; requests of one signature may each have data of their
// own (effect-mode switches, recalls, blocks read again), and data may hold the start
// bytes, with or without the first data byte behind them, at any offset. Its answers may
// be followed by padding (00, 0D 0A, FF, A5, random bytes that hold no start byte's first
// byte, or the answer's own first bytes); it may send an answer twice, at once or late
// (then still before the link writes the next request), and answer late (0.1 to 1.9 s).
// The line may lose a copy, cut an answer short (a cut answer is a byte-for-byte prefix of
// the answer that follows it: the device's next answer comes right behind; when the next
// answer differs, the rest was only late), pause longer than a poll inside an answer,
// split the stream into reads anywhere, and add noise behind an answer. Noise bytes are
// never 0x10 or 0x35, the first byte of every start: noise that spells an answer cannot
// be told from one without a checksum, and no reader is asked to. Sessions hold requests
// of every signature family (blocks 1-5, user-mode recalls, effect-mode switches,
// acknowledgements of every kind) and drags: one parameter's acknowledgement, request
// after request.
//
// Oracle, from the model's record alone:
//  - nothing is handed on for a request before its first copy is written;
//  - whatever is handed on for a request is that request's answer as the device sent it
//    (a user-mode answer handed on as such exactly for a recall), and those bytes were
//    read after its first copy went out, all of them sent by the device for it: bytes
//    that only look like it (a doubled or stale answer of an earlier request signed
//    alike) never answer it. The one case no reader can tell: a second copy of the
//    predecessor's answer came before the request went out and an answer to another of
//    the predecessor's copies after; then the first answer after it went out may be
//    either;
//  - liveness: a request that gets two whole answers in a row with nothing but padding
//    between them (read before poll 101), in a session where every copy of every earlier
//    request was answered whole before, is answered before the give-up.
// The model makes no stream that allows a second reading as good as the true one: noise
// and random padding hold no start byte, and no two cut copies (or padding of an answer's
// own first bytes) of one request make the same answer-long run with the copy behind
// them, which would be a second, equal copy of an answer the device never sent. Where
// such a run still comes twice (over a copy's end into the next), the earliest agreeing
// pair on the line is what the bytes say, and an answer equal to it is not a fault.
//
// Each run holds the behaviours of one of the fault families 1 to 4 (see maskOfFamily()),
// chosen by the input; SONVERA_FUZZ_FAMILY=<1..5> fixes the family (0: every behaviour at
// once), SONVERA_FUZZ_FEATURES=<mask> any set of behaviours (see Feature);
// SONVERA_FUZZ_DRAIN_UNASKED=1 feeds the reads before a request's first copy with no
// request in flight instead of copies = 0; SONVERA_FUZZ_EXPLAIN=1 prints the session,
// piece by piece, and every read with what the framer did with it.
//
// Input: a byte giving the number of requests; for each, a kind byte (and for a drag a
// count), and for an answer with data a byte choosing how its data is made, its data (or
// a seed) and a byte planting start bytes in it; then, read as the session runs, two
// bytes for every copy the device receives (what the device and the line do with its
// answer) and the further bytes those ask for. Past the input's end everything is clean.
#include "fuzztarget.h"

#include "connect/replyreader.h"
#include "data/alldata.h"
#include "data/protocol.h"

#include <algorithm>
#include <cstdio>

namespace {

using LinkFraming::AnswerShape;
using LinkFraming::ReplyReader;

constexpr qint64 Ms = 1000;         // times are in microseconds
constexpr qint64 ByteUs = 87;       // one byte at 115200 baud
constexpr qint64 PollUs = 80 * Ms;
constexpr qint64 SendDelayUs = 50 * Ms;
constexpr int GiveUpPoll = 101;

// What the model may do; a family of faults uses some of it.
enum Feature : unsigned {
    Padding = 1u << 0,    // 00, 0D 0A, FF, A5, random bytes behind answers
    OwnPadding = 1u << 1, // the answer's own first bytes behind it
    Double = 1u << 2,     // an answer sent twice at once
    LateDouble = 1u << 3, // an answer sent again before the next request goes out
    Cut = 1u << 4,        // an answer cut short, the next one right behind it
    Pause = 1u << 5,      // a pause longer than a poll inside an answer
    Noise = 1u << 6,      // noise behind an answer
    Plant = 1u << 7,      // start bytes inside data
    Drop = 1u << 8,       // a copy lost
    Late = 1u << 9,       // an answer up to 1.8 s late
    Split = 1u << 10,     // reads that end anywhere
    Drag = 1u << 11,      // one parameter's acknowledgement, request after request
    DataKinds = 1u << 12, // requests of the families that answer with data
    AckKinds = 1u << 13,  // requests answered by an acknowledgement
    PlantFirst = 1u << 14, // ... with the answer's first data byte behind them
    All = (1u << 15) - 1,
};

// The fault families of the link's receive path, each as the behaviours that show it:
//  1 bytes behind an answer (its own first bytes, a second copy) taken for the next one;
//  2 a doubled acknowledgement completing the next edit of a drag before it is written;
//  3 a pause inside the answer behind a cut copy splicing the two;
//  4 data holding the start bytes, with padding behind the answer;
//  5 data holding the start bytes and the first data byte, with a cut copy or noise.
unsigned maskOfFamily(int family)
{
    switch (family) {
    case 1:
        return unsigned(DataKinds | OwnPadding | Double | LateDouble | Split);
    case 2:
        return unsigned(AckKinds | Drag | Double | LateDouble | OwnPadding | Padding | Split);
    case 3:
        return unsigned(DataKinds | Cut | Pause | Split | Drop);
    case 4:
        return unsigned(DataKinds | Plant | Padding | Split);
    case 5:
        return unsigned(DataKinds | Plant | PlantFirst | Cut | Noise | OwnPadding | Split);
    default:
        return unsigned(All);
    }
}

// The behaviours of this run: SONVERA_FUZZ_FEATURES, or the family SONVERA_FUZZ_FAMILY
// names (0: every behaviour at once), or else one of families 1 to 4 chosen by the input.
unsigned g_runMask = unsigned(All);

void chooseBehaviours(const QByteArray &input)
{
    static const bool features = qEnvironmentVariableIsSet("SONVERA_FUZZ_FEATURES");
    static const bool family = qEnvironmentVariableIsSet("SONVERA_FUZZ_FAMILY");
    if (features)
        g_runMask = unsigned(qEnvironmentVariable("SONVERA_FUZZ_FEATURES").toUInt(nullptr, 0));
    else if (family)
        g_runMask = maskOfFamily(qEnvironmentVariableIntValue("SONVERA_FUZZ_FAMILY"));
    else
        g_runMask = maskOfFamily(1 + (input.isEmpty() ? 0 : quint8(input.back()) % 4));
}

unsigned familyMask()
{
    return g_runMask;
}

bool has(unsigned feature)
{
    return (familyMask() & feature) != 0;
}

bool drainUnasked()
{
    static const bool on = qEnvironmentVariableIsSet("SONVERA_FUZZ_DRAIN_UNASKED");
    return on;
}

bool explaining()
{
    static const bool on = qEnvironmentVariableIsSet("SONVERA_FUZZ_EXPLAIN");
    return on;
}

// A small generator for bulk bytes (data, noise, random padding) from a seed in the input.
class Random
{
public:
    explicit Random(quint32 seed) : m_state(seed * 2654435761u + 0x9E3779B9u) {}
    quint8 next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return quint8(m_state >> 7);
    }
    // A byte no answer begins with.
    char quiet()
    {
        for (;;) {
            const quint8 b = next();
            if (b != 0x10 && b != 0x35)
                return char(b);
        }
    }

private:
    quint32 m_state;
};

QByteArray ackSignature(int choice)
{
    switch (choice % 8) {
    case 0: return AllData::buildSignature(1, CommandType::SetValue, ModuleId::Music, 1);
    case 1: return AllData::buildSignature(1, CommandType::SetValue, ModuleId::Microphone, 2);
    case 2: return AllData::buildSignature(1, CommandType::SetValue, ModuleId::System, 5);
    case 3: return AllData::buildSignature(1, CommandType::EqBand, ModuleId::Music);
    case 4: return AllData::buildSignature(1, CommandType::Connection, 0x7F);
    case 5: return AllData::buildSignature(ModuleId::System, CommandType::FactoryReset);
    case 6: return AllData::buildSignature(0, CommandType::UploadParameters);
    default: return AllData::buildSignature(1, CommandType::SetValue, ModuleId::Subwoofer, 3);
    }
}

QByteArray dataSignature(int choice)
{
    const int c = choice % 8;
    if (c < 5)
        return AllData::buildSignature(c + 1, CommandType::ReadBlock);
    if (c == 5 || c == 6)
        return AllData::buildSignature(1, CommandType::RecallMode, ModuleId::UserMode, 1 + (choice / 8) % 8);
    return AllData::buildSignature(1, CommandType::EffectMode, ModuleId::Effect, 0x1B);
}

struct Request
{
    QByteArray signature;
    AnswerShape shape;
    QByteArray answer; // the device's answer to every copy of it
    int copies = 0;    // written
    int readBefore = 0; // the bytes read before its first copy was written
    bool handedOn = false;
    bool lateDouble = false; // the device sends its answer again once it is handed on
    // The answer-long runs that a cut copy (or padding of the answer's own first bytes)
    // and the copy behind it make from each start in the cut part. Two that make the same
    // run would make it a second, equal copy of an answer the device never sent, earlier
    // than the true one: no reader could tell them apart (see splice()).
    QVector<QByteArray> splices;
};

// One run of bytes the device sent (or the line made), in the order they are on the line.
struct Piece
{
    enum Kind { Answer, Twice, Late, Noise };
    Piece(Kind k, int r) : kind(k), request(r) {}
    Kind kind;
    int request;       // whose answer (-1: noise)
    int at = 0;        // where it begins on the line
    int size = 0;      // bytes of it on the line
    int length = 0;    // of those, the answer's own (the rest is padding)
    bool cut = false;  // cut short: the next answer comes right behind
    QByteArray tail;   // cut pending: the rest, sent if the next answer does not repeat it
    bool noiseBehind = false;
    bool whole() const { return kind != Noise && !cut && tail.isEmpty(); }
};

class Session
{
public:
    explicit Session(FuzzTarget::Input &in) : m_in(in) {}

    void generate();
    void run();

private:
    // The device's side.
    void receive(int request, int copy);
    void schedule(Piece piece, const QByteArray &bytes, qint64 earliest, int pauseAt = -1, qint64 pauseUs = 0);
    void resolveCut(const QByteArray &next, qint64 start);
    QByteArray padding(int request, int kind, Random &random);
    bool splice(int request, int count);
    QByteArray earliestPair(int request) const;
    void handedOn(int request);

    // The link's side.
    bool read(int request, bool poll);
    void check(int request, const ReplyReader::Result &result);
    bool readWithin(const QByteArray &answer, int from, int request) const;
    void checkLiveness(int request);
    void explainSession() const;

    FuzzTarget::Input &m_in;
    QVector<Request> m_requests;
    QVector<Piece> m_pieces;
    QByteArray m_line;             // every byte the line delivers, in order
    QVector<qint64> m_arrival;     // when each arrives
    QVector<qint64> m_splitReads;  // when a read ends within what has come
    qint64 m_deviceFree = 0;       // when the device's last byte is out
    qint64 m_now = 0;
    int m_readTo = 0;              // the bytes read so far
    ReplyReader m_reader;
    bool m_arriving = false;
    quint32 m_randomSeed = 1;
};

void Session::generate()
{
    const int count = 1 + m_in.byte() % 6;
    for (int i = 0; i < count; ++i) {
        const int kind = m_in.byte();
        bool data = kind % 2 == 0;
        if (!has(DataKinds))
            data = false;
        else if (!has(AckKinds))
            data = true;
        if (!data) {
            const QByteArray signature = ackSignature(kind / 2);
            const int repeats = has(Drag) && (kind & 0x40) ? 2 + m_in.byte() % 5 : 1;
            Request r;
            r.signature = signature;
            r.shape = LinkFraming::answerShape(signature);
            r.answer = signature;
            for (int k = 0; k < repeats; ++k)
                m_requests.append(r);
            continue;
        }
        Request r;
        r.signature = dataSignature(kind / 2);
        r.shape = LinkFraming::answerShape(r.signature);
        const int dataSize = r.shape.length - r.shape.start.size();
        const int how = m_in.byte();
        QByteArray bytes;
        if (how % 2 == 0) {
            Random random(quint32(m_in.int32()));
            for (int k = 0; k < dataSize; ++k)
                bytes.append(char(random.next()));
        } else {
            bytes = m_in.take(dataSize);
            bytes.append(QByteArray(dataSize - bytes.size(), '\0'));
        }
        if (!has(Plant)) {
            // Without that behaviour, no data byte begins a start.
            for (char &b : bytes) {
                if (b == r.shape.start.at(0))
                    b = char(b + 1);
            }
        }
        r.answer = r.shape.start + bytes;
        if (has(Plant) && (how & 0x02)) {
            // The start bytes, with the first data byte behind them or not, anywhere in the
            // data (at its end, only their first bytes).
            const int offset = r.shape.start.size() + m_in.byte() % dataSize;
            QByteArray plant = r.shape.start;
            if (has(PlantFirst) && (how & 0x04))
                plant.append(r.answer.at(r.shape.start.size()));
            for (int k = 0; k < plant.size() && offset + k < r.answer.size(); ++k)
                r.answer[offset + k] = plant.at(k);
        }
        if (!has(PlantFirst)) {
            // Without that behaviour, no start bytes in the data have the first data byte
            // behind them.
            const int startSize = r.shape.start.size();
            for (int k = r.answer.indexOf(r.shape.start, startSize); k >= 0 && k + startSize < r.answer.size();
                 k = r.answer.indexOf(r.shape.start, k + 1)) {
                if (r.answer.at(k + startSize) == r.answer.at(startSize))
                    r.answer[k + startSize] = char(r.answer.at(k + startSize) ^ 0x40);
            }
        }
        m_requests.append(r);
    }
    m_randomSeed = quint32(m_in.byte()) * 977u + 13u;
}

// Whether the first `count` bytes of a request's answer may come right in front of another
// copy of it (a cut copy, or padding of its own first bytes): not if a run they make with
// it was made so before.
bool Session::splice(int request, int count)
{
    Request &r = m_requests[request];
    QVector<QByteArray> runs;
    const QByteArray joined = r.answer.left(count) + r.answer;
    for (int k = 0; k < count; ++k) {
        if (r.answer.mid(k).startsWith(r.shape.start.left(count - k)))
            runs.append(joined.mid(k, r.answer.size()));
    }
    for (const QByteArray &run : qAsConst(runs)) {
        if (r.splices.contains(run))
            return false;
    }
    r.splices += runs;
    return true;
}

QByteArray Session::padding(int request, int kind, Random &random)
{
    const Request &r = m_requests.at(request);
    const int n = 1 + random.next() % 8;
    switch (kind % 8) {
    case 1: return has(Padding) ? QByteArray(1 + random.next() % 2, '\0') : QByteArray();
    case 2: return has(Padding) ? QByteArray("\x0D\x0A", 2) : QByteArray();
    case 3: return has(Padding) ? QByteArray(n, '\xFF') : QByteArray();
    case 4: return has(Padding) ? QByteArray(n, '\xA5') : QByteArray();
    case 5: {
        QByteArray bytes;
        for (int k = 0; has(Padding) && k < n; ++k)
            bytes.append(random.quiet());
        return bytes;
    }
    case 6:
    case 7: {
        // The answer's own first bytes: as many as a cut copy's, never the whole answer.
        const int count = qMin(int(r.answer.size()) - 1, 1 + random.next() % 8);
        return has(OwnPadding) && count > 0 && splice(request, count) ? r.answer.left(count) : QByteArray();
    }
    default: return QByteArray();
    }
}

// A cut answer's rest is lost if the next answer repeats what came of it (the line cut it
// and the next answer came right behind); otherwise the rest was only late: it comes now.
void Session::resolveCut(const QByteArray &next, qint64 start)
{
    for (int i = m_pieces.size() - 1; i >= 0; --i) {
        Piece &p = m_pieces[i];
        if (p.kind == Piece::Noise)
            return;
        if (p.tail.isEmpty())
            return;
        if (next.startsWith(m_line.mid(p.at, p.size))) {
            p.cut = true;
            p.tail.clear();
            return;
        }
        const QByteArray tail = p.tail;
        p.tail.clear();
        qint64 t = qMax(start, m_deviceFree);
        for (char b : tail) {
            m_line.append(b);
            m_arrival.append(t);
            t += ByteUs;
        }
        m_deviceFree = t;
        p.size += tail.size();
        p.length = m_requests.at(p.request).answer.size();
        return;
    }
}

void Session::schedule(Piece piece, const QByteArray &bytes, qint64 earliest, int pauseAt, qint64 pauseUs)
{
    if (piece.kind != Piece::Noise)
        resolveCut(bytes, earliest);
    qint64 t = qMax(earliest, m_deviceFree);
    piece.at = m_line.size();
    piece.size = bytes.size();
    for (int k = 0; k < bytes.size(); ++k) {
        if (k == pauseAt)
            t += pauseUs;
        m_line.append(bytes.at(k));
        m_arrival.append(t);
        t += ByteUs;
    }
    m_deviceFree = t;
    m_pieces.append(piece);
}

// The device receives copy `copy` of a request: what it and the line do with its answer
// comes from the input.
void Session::receive(int request, int copy)
{
    const Request &r = m_requests.at(request);
    const int how = m_in.byte();
    const int more = m_in.byte();
    Random random(m_randomSeed + quint32(request * 131 + copy * 7919 + how * 31 + more));
    if (has(Drop) && (how & 0x07) == 0x07)
        return; // lost on the way
    qint64 latency = (2 + more % 16) * Ms;
    if (has(Late) && (more & 0x80))
        latency = (100 + qint64(m_in.byte()) * 7) * Ms;
    const QByteArray pad = padding(request, more / 16, random);
    Piece piece(Piece::Answer, request);
    piece.length = r.answer.size();
    QByteArray bytes = r.answer + pad;
    QByteArray tail;
    const bool twice = has(Double) && (how & 0x10);
    if (has(Cut) && (how & 0x08) && !twice && r.answer.size() > 1) {
        const int cut = 1 + m_in.byte() % (r.answer.size() - 1);
        if (splice(request, cut)) {
            tail = bytes.mid(cut);
            bytes.truncate(cut);
            piece.length = cut;
        }
    }
    int pauseAt = -1;
    qint64 pauseUs = 0;
    if (has(Pause) && (how & 0x40)) {
        pauseAt = 1 + m_in.byte() % qMax(1, int(bytes.size()) - 1);
        pauseUs = (90 + m_in.byte() % 160) * Ms;
    }
    const bool noise = has(Noise) && (how & 0x80) && tail.isEmpty();
    piece.tail = tail;
    piece.noiseBehind = noise;
    const qint64 start = qMax(m_now + latency, m_deviceFree);
    const int first = m_line.size();
    schedule(piece, bytes, start, pauseAt, pauseUs);
    if (twice) {
        Piece again(Piece::Twice, request);
        again.length = r.answer.size();
        schedule(again, r.answer + padding(request, more / 16, random), m_deviceFree);
    }
    if (noise) {
        QByteArray junk;
        const int n = 1 + m_in.byte() % 40;
        for (int k = 0; k < n; ++k)
            junk.append(random.quiet());
        schedule(Piece(Piece::Noise, -1), junk, m_deviceFree);
    }
    if (has(LateDouble) && (how & 0x20))
        m_requests[request].lateDouble = true;
    // Reads that end within what came.
    if (has(Split)) {
        const int splits = (how >> 1) & 0x03;
        for (int k = 0; k < splits; ++k) {
            const int at = first + m_in.byte() % qMax(1, int(m_line.size()) - first);
            if (at < m_arrival.size())
                m_splitReads.append(m_arrival.at(at) + 1);
        }
    }
}

// Once a request is answered, the link writes the next one 50 ms later: the device's
// second copies of answers that have not begun by then were never sent (every doubled
// answer is out before the next request), and a late second copy comes now if it can.
void Session::handedOn(int request)
{
    const qint64 nextWrite = m_now + SendDelayUs;
    for (int i = m_pieces.size() - 1; i >= 0; --i) {
        const Piece &p = m_pieces.at(i);
        if (p.kind != Piece::Twice || p.at >= m_arrival.size() || m_arrival.at(p.at) <= m_now)
            continue;
        // Nothing of it has come, nor of anything behind it; drop it from the line.
        const int at = p.at;
        const int size = p.size;
        m_line.remove(at, size);
        m_arrival.remove(at, size);
        m_pieces.remove(i);
        for (int k = i; k < m_pieces.size(); ++k)
            m_pieces[k].at -= size;
    }
    m_deviceFree = m_arrival.isEmpty() ? 0 : m_arrival.last() + ByteUs;
    const Request &r = m_requests.at(request);
    if (r.lateDouble) {
        const qint64 start = qMax(m_deviceFree, m_now + 2 * Ms);
        if (start + qint64(r.answer.size()) * ByteUs < nextWrite - Ms) {
            Piece again(Piece::Late, request);
            again.length = r.answer.size();
            schedule(again, r.answer, start);
        }
    }
}

// One read: what has come since the last one (a poll reads even nothing).
bool Session::read(int request, bool poll)
{
    int to = m_readTo;
    while (to < m_arrival.size() && m_arrival.at(to) <= m_now)
        ++to;
    if (to == m_readTo && !poll)
        return false;
    const QByteArray bytes = m_line.mid(m_readTo, to - m_readTo);
    m_readTo = to;
    Request &r = m_requests[request];
    const QByteArray *head = r.copies == 0 && drainUnasked() ? nullptr : &r.signature;
    const ReplyReader::Result result = m_reader.take(bytes, head, r.copies);
    if (explaining())
        std::fprintf(stderr, "%8.1f ms read %3d bytes to %4d, request %d copies %d: step %d %s\n", m_now / 1000.0,
                     int(bytes.size()), m_readTo, request, r.copies, int(result.step),
                     result.answer.toHex(' ').constData());
    FUZZ_CHECK(m_reader.held() <= ReplyReader::HeldLimit);
    if (result.step == ReplyReader::Step::Collecting && !bytes.isEmpty())
        m_arriving = true;
    if (result.step != ReplyReader::Step::Matched && result.step != ReplyReader::Step::ModeData) {
        FUZZ_CHECK(result.answer.isEmpty());
        return false;
    }
    check(request, result);
    return true;
}

// Whether `answer` occurs in the bytes read so far, at or after `from`, all of them sent by
// the device for request `request` (any request when it is -1).
bool Session::readWithin(const QByteArray &answer, int from, int request) const
{
    QVector<bool> its(m_readTo, request < 0);
    for (const Piece &p : qAsConst(m_pieces)) {
        if (p.request == request && p.kind != Piece::Noise) {
            for (int k = p.at; k < qMin(p.at + p.size, m_readTo); ++k)
                its[k] = true;
        }
    }
    for (int at = m_line.indexOf(answer, from); at >= 0 && at + answer.size() <= m_readTo;
         at = m_line.indexOf(answer, at + 1)) {
        if (std::all_of(its.cbegin() + at, its.cbegin() + at + answer.size(), [](bool b) { return b; }))
            return true;
    }
    return false;
}

// The earliest two equal, whole, non-overlapping answer-long runs at start bytes of the
// request's answer on the line since its first copy went out, leaving out runs equal to an
// earlier request's answer: what two agreeing copies read as the answer. Empty when none.
QByteArray Session::earliestPair(int request) const
{
    const Request &r = m_requests.at(request);
    const int length = r.answer.size();
    for (int at = m_line.indexOf(r.shape.start, r.readBefore); at >= 0 && at + length <= m_readTo;
         at = m_line.indexOf(r.shape.start, at + 1)) {
        const QByteArray run = m_line.mid(at, length);
        bool earlier = false;
        for (int i = 0; i < request; ++i)
            earlier = earlier || m_requests.at(i).answer == run;
        if (earlier)
            continue;
        for (int other = m_line.indexOf(run, at + length); other >= 0 && other + length <= m_readTo;
             other = m_line.indexOf(run, other + 1))
            return run;
    }
    return QByteArray();
}

void Session::check(int request, const ReplyReader::Result &result)
{
    const Request &r = m_requests.at(request);
    // A cut copy or the answer's own first bytes in front of copies whose data repeat them
    // can spell another answer twice, as well as the device spelled its own: the earliest
    // agreeing pair is then not the device's answer, and no reader can tell.
    if (r.copies > 0 && result.answer != r.answer && result.answer == earliestPair(request))
        return;
    // The answer handed on is made of the device's answers to this request. One exception:
    // with a second copy of the predecessor's answer read before this request went out and
    // an answer to another of its copies coming after, the first answer after the request
    // went out may be either (equal bytes, for an acknowledgement), and none can tell.
    bool heard = readWithin(result.answer, r.readBefore, request);
    if (!heard && request > 0) {
        bool doubledBefore = false;
        bool answeredAfter = false;
        for (const Piece &p : qAsConst(m_pieces)) {
            if (p.request != request - 1)
                continue;
            if ((p.kind == Piece::Twice || p.kind == Piece::Late) && p.at < r.readBefore)
                doubledBefore = true;
            if (p.kind == Piece::Answer && p.at + p.size > r.readBefore)
                answeredAfter = true;
        }
        heard = doubledBefore && answeredAfter && readWithin(result.answer, r.readBefore, -1);
    }
    // Acknowledgements of one signature are the same bytes: a doubled one of an earlier
    // request shifts which copy's acknowledgement completes each later request, and none
    // can tell which (each request's frame was written before it completed all the same).
    if (!heard && r.answer == r.signature) {
        for (const Piece &p : qAsConst(m_pieces)) {
            if (p.request >= 0 && p.request < request && (p.kind == Piece::Twice || p.kind == Piece::Late)
                && m_requests.at(p.request).signature == r.signature)
                heard = readWithin(result.answer, r.readBefore, -1);
        }
    }
    if (explaining() && !(r.copies > 0 && heard && result.answer == r.answer))
        explainSession();
    FUZZ_CHECK(r.copies > 0);
    FUZZ_CHECK(result.answer == r.answer);
    FUZZ_CHECK(heard);
    FUZZ_CHECK((result.step == ReplyReader::Step::ModeData) == LinkFraming::startsModeData(r.signature));
}

// Poll 101 gave up: it must not have, if the request's answer came whole twice in a row
// with only padding between them and every copy of every earlier request was answered
// whole before (a lost or cut one leaves an answer expected that never comes, and the
// request's own answers may be counted for it, as far back as the requests go).
void Session::checkLiveness(int request)
{
    for (int before = 0; before < request; ++before) {
        int answered = 0;
        for (const Piece &p : qAsConst(m_pieces)) {
            if (p.request == before && p.kind == Piece::Answer) {
                if (!p.whole() || p.at + p.size > m_readTo)
                    return;
                ++answered;
            }
        }
        if (answered < m_requests.at(before).copies)
            return;
    }
    for (int i = 0; i + 1 < m_pieces.size(); ++i) {
        const Piece &a = m_pieces.at(i);
        const Piece &b = m_pieces.at(i + 1);
        if (a.request == request && b.request == request && a.whole() && b.whole() && !a.noiseBehind
            && b.at + b.length <= m_readTo) {
            FuzzTarget::fail("a request answered whole twice in a row is handed on before the give-up", __FILE__,
                             __LINE__);
        }
    }
}

void Session::explainSession() const
{
    static const char *const kinds[] = {"answer", "twice", "late", "noise"};
    for (int i = 0; i < m_requests.size(); ++i)
        std::fprintf(stderr, "request %d %s: copies %d, answer %s\n", i, m_requests.at(i).signature.toHex(' ').constData(),
                     m_requests.at(i).copies, m_requests.at(i).answer.toHex(' ').constData());
    for (const Piece &p : m_pieces)
        std::fprintf(stderr, "%5d %8.1f ms %-6s req %d %s%s: %s\n", p.at,
                     p.at < m_arrival.size() ? m_arrival.at(p.at) / 1000.0 : -1.0, kinds[p.kind], p.request,
                     p.cut ? "cut " : "", !p.tail.isEmpty() ? "(rest pending) " : "",
                     m_line.mid(p.at, p.size).toHex(' ').constData());
}

void Session::run()
{
    for (int i = 0; i < m_requests.size(); ++i) {
        Request &r = m_requests[i];
        const qint64 handOver = m_now;
        qint64 write = handOver + SendDelayUs;
        qint64 poll = handOver + PollUs;
        int polls = 0;
        m_arriving = false;
        bool answered = false;
        while (!answered) {
            qint64 split = -1;
            for (qint64 t : qAsConst(m_splitReads)) {
                if (t > m_now && (split < 0 || t < split))
                    split = t;
            }
            qint64 next = poll;
            if (write >= 0)
                next = qMin(next, write);
            if (split >= 0)
                next = qMin(next, split);
            m_now = next;
            if (next == write) {
                // Drained just before the copy is written.
                answered = read(i, false);
                if (answered)
                    break;
                write = -1;
                if (r.copies == 0)
                    r.readBefore = m_readTo;
                r.copies += 1;
                receive(i, r.copies);
            } else if (next == poll) {
                ++polls;
                poll += PollUs;
                answered = read(i, true);
                if (answered)
                    break;
                if (polls >= GiveUpPoll) {
                    if (explaining()) {
                        std::fprintf(stderr, "gave up on request %d\n", i);
                        explainSession();
                    }
                    checkLiveness(i);
                    return;
                }
                if (polls % 2 == 1 && polls >= 3 && !m_arriving && write < 0)
                    write = m_now + SendDelayUs;
                m_arriving = false;
            } else {
                answered = read(i, false);
            }
        }
        r.handedOn = true;
        handedOn(i);
    }
    if (explaining())
        explainSession();
}

// Seeds: real sessions, encoded as generate() and receive() read them.
QByteArray seedOf(const QVector<QByteArray> &requests, const QVector<QByteArray> &copies)
{
    QByteArray s(1, char(requests.size() - 1));
    for (const QByteArray &r : requests)
        s += r;
    s += char(1); // random seed
    for (const QByteArray &c : copies)
        s += c;
    return s;
}

QVector<QByteArray> seeds()
{
    // A block read: the kind byte, data from a seed, and maybe start bytes planted at
    // 2 + plantOffset (how 0x02: the start bytes alone; 0x06: with the first data byte).
    auto block = [](int n, int how = 0, int plantOffset = 0) {
        QByteArray r(1, char((n - 1) * 2));
        r += char(how);
        r += QByteArray("\x12\x34\x56\x78", 4);
        if (how & 0x02)
            r += char(plantOffset);
        return r;
    };
    const QByteArray recall = QByteArray(1, char(5 * 2 + 16 * 2)) + QByteArray("\x00\x01\x02\x03\x04", 5);
    const QByteArray effect = QByteArray(1, char(7 * 2)) + QByteArray("\x00\x0A\x0B\x0C\x0D", 5);
    const QByteArray effect2 = QByteArray(1, char(7 * 2)) + QByteArray("\x00\x1A\x1B\x1C\x1D", 5);
    const QByteArray drag = QByteArray(1, char(0x41)) + char(3); // music master ack, five edits
    const QByteArray clean("\x00\x00", 2);
    const QByteArray ownPad("\x00\x60", 2);       // padding: its own first bytes
    const QByteArray crlf("\x00\x20", 2);         // padding: 0D 0A
    const QByteArray twice("\x10\x00", 2);        // sent twice at once
    const QByteArray cut12 = QByteArray("\x08\x00", 2) + char(11);
    const QByteArray pausedCopy = QByteArray("\x40\x00", 2) + char(1) + char(70);
    const QByteArray noisy = QByteArray("\x80\x00", 2) + char(34);
    QVector<QByteArray> all;
    // The six blocks of a connection, clean.
    all << seedOf({block(1), block(2), block(3), block(4), block(5), recall}, {});
    // Echo then reverb, each answer followed by its own first bytes, or sent twice.
    all << seedOf({effect, effect2}, {ownPad, ownPad, ownPad, ownPad});
    all << seedOf({effect, effect2}, {twice, clean, twice, clean});
    // A drag whose every acknowledgement comes twice.
    all << seedOf({drag}, {twice, twice, twice, twice, twice, twice});
    // The first effect-mode copy cut to 12 bytes, the re-send's answer paused after 2.
    all << seedOf({effect}, {cut12, pausedCopy});
    // Block 1 holding its own start bytes, 0D 0A behind every answer.
    all << seedOf({block(1, 0x02, 0)}, {crlf, crlf, crlf});
    // Block 5 the same, with noise behind the answer.
    all << seedOf({block(5, 0x06, 2)}, {noisy, clean, clean});
    return all;
}

void fuzzOne(const QByteArray &input)
{
    chooseBehaviours(input);
    FuzzTarget::Input in(input);
    Session session(in);
    session.generate();
    session.run();
}

} // namespace

SONVERA_FUZZ_TARGET(seeds, fuzzOne)
