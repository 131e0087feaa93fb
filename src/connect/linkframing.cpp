#include "connect/linkframing.h"

#include <algorithm>

namespace LinkFraming {

namespace {

constexpr char kBlockMarker = 0x10;
const QByteArray kModeDataStart("\x35\x82\x09", 3);
const QByteArray kEffectModeSignature("\x35\x82\x04\x1B", 4);

int byteAt(const QByteArray &bytes, int position)
{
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
    return length > 0 && signature.size() == length;
}

// The first position at or after `from` where `start` begins in `bytes`, whole, or
// where the bytes end in its first few bytes (partial is set then); -1 when neither.
int startAt(const QByteArray &bytes, const QByteArray &start, int from, bool *partial)
{
    *partial = false;
    const int whole = bytes.indexOf(start, from);
    if (whole >= 0)
        return whole;
    for (int count = qMin(int(start.size()) - 1, int(bytes.size()) - from); count > 0; --count) {
        if (bytes.endsWith(start.left(count))) {
            *partial = true;
            return bytes.size() - count;
        }
    }
    return -1;
}

// Whole start bytes of `shape` strictly inside the possible answer at `at`.
QVector<int> startsInside(const QByteArray &bytes, const AnswerShape &shape, int at)
{
    QVector<int> inside;
    const int end = qMin(at + shape.length, int(bytes.size()));
    for (int next = bytes.indexOf(shape.start, at + 1); next >= 0 && next < end;
         next = bytes.indexOf(shape.start, next + 1))
        inside.append(next);
    return inside;
}

int commonPrefix(const QByteArray &bytes, int a, int b, int most)
{
    int count = 0;
    while (count < most && a + count < bytes.size() && b + count < bytes.size()
           && bytes.at(a + count) == bytes.at(b + count))
        ++count;
    return count;
}

// The first start inside the possible answer at `at` that begins a new copy, the one at
// `at` cut short: right behind its start bytes, or with the next byte repeating the
// answer's first data byte too (a copy cut within its data, noise between the two may
// follow it), or followed at once by the first byte of a start (that copy cut right
// behind its start bytes, more copies behind it). Other start bytes are the answer's
// data. -1 when none. plain (when given) tells whether every byte from `at` to the new
// copy, as far as it has come, repeats its first bytes: a cut copy run straight into the
// next one. Otherwise noise may lie between them, or the start bytes may be the data of
// the copy at `at` after all.
int restartInside(const QByteArray &bytes, const AnswerShape &shape, int at, bool *plain = nullptr)
{
    const int startSize = shape.start.size();
    for (int next : startsInside(bytes, shape, at)) {
        const int avail = int(bytes.size()) - next;
        const int need = qMin(qMin(next - at, startSize + 1), avail);
        const int common = commonPrefix(bytes, next, at, qMin(next - at, avail));
        if (plain)
            *plain = common >= qMin(next - at, avail);
        if (common >= need)
            return next;
        if (next + startSize < bytes.size() && bytes.at(next + startSize) == shape.start.at(0))
            return next;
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
    return read.startsWith(kModeDataStart);
}

AnswerShape answerShape(const QByteArray &signature)
{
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
        if (a == 0)
            return true;
    }
    const bool eqBand = byteAt(waiting, 6) == 8 && byteAt(waiting, 8) == 0x01;
    return !eqBand || byteAt(waiting, 9) == byteAt(incoming, 9);
}

ReplyReader::Result ReplyReader::take(const QByteArray &read, const QByteArray *head, int copies)
{
    m_asked = head != nullptr;
    if (!m_asked) {
        m_head.clear();
        m_shape = AnswerShape();
    } else if (*head != m_head) {
        m_head = *head;
        m_shape = answerShape(m_head);
    }
    m_copies = qMax(1, copies);
    if (m_asked && m_shape.start.isEmpty()) {
        // A request without signature is answered by whatever comes.
        if (read.isEmpty())
            return {Step::Dropped, QByteArray()};
        m_held.clear();
        m_stale.clear();
        return {Step::Matched, read};
    }
    m_held.append(read);
    return judge(read.isEmpty());
}

ReplyReader::Result ReplyReader::judge(bool quiet)
{
    // `from`: where the next possible answer is looked for; bytes before it are kept
    // while part of what follows is still to come (a copy judged cut may still be
    // confirmed by a second one), and dropped once something is taken. At 0 the noise in
    // front of the first possible answer is still to go.
    int from = 0;
    // A possible answer found only because start bytes inside the one before it looked
    // like a new copy's, with bytes between the two that are not its first ones: -1 when
    // none. It is taken only with an equal copy right behind it.
    int unsure = -1;
    // Waiting for the rest of the possible answer at `awaited`; a run of cut copies is
    // kept from its first only as long as that stays within the bound.
    auto collecting = [&](int awaited) -> Result {
        if (m_held.size() > HeldLimit)
            m_held.remove(0, awaited);
        if (m_held.size() > HeldLimit)
            m_held = m_held.right(HeldLimit); // far more than any answer: the oldest goes
        return {Step::Collecting, QByteArray()};
    };
    auto taken = [&](int end) {
        m_held.remove(0, end);
        from = 0;
        unsure = unsure >= end ? unsure - end : -1;
    };

    for (;;) {
        // The earliest possible answer: of the request in flight, or a stale one.
        int at = -1;
        bool partial = false;
        const Stale *stale = nullptr;
        if (m_asked)
            at = startAt(m_held, m_shape.start, from, &partial);
        for (const Stale &expected : qAsConst(m_stale)) {
            if (expected.count <= 0 || (m_asked && expected.signature == m_head))
                continue;
            bool part = false;
            const int there = startAt(m_held, expected.shape.start, from, &part);
            if (there >= 0 && (at < 0 || there < at || (there == at && partial && !part))) {
                at = there;
                partial = part;
                stale = &expected;
            }
        }
        if (at < 0) {
            m_held.clear();
            return {Step::Dropped, QByteArray()};
        }
        if (from == 0) {
            // Noise in front of the first possible answer goes.
            taken(at);
            at = 0;
        }
        if (partial)
            return collecting(at);

        const AnswerShape &shape = stale ? stale->shape : m_shape;
        const int length = shape.length;
        const bool whole = at + length <= m_held.size();
        if (stale) {
            // A stale answer of another request: skipped as a whole, its data unread.
            const int restart = restartInside(m_held, shape, at);
            if (restart >= 0) {
                from = restart;
                continue;
            }
            if (!whole)
                return collecting(at);
            staleOf(stale->signature)->count -= 1;
            taken(at + length);
            continue;
        }

        bool confirmed = false;
        if (shape.carriesData()) {
            // A second equal copy right behind confirms the answer, whatever its data.
            for (int gap = 0; whole && gap <= ConfirmGap && !confirmed; ++gap) {
                const int next = at + length + gap;
                confirmed = next + length <= m_held.size()
                    && m_held.mid(next, length) == m_held.mid(at, length);
            }
            if (!confirmed) {
                bool plain = false;
                const int restart = restartInside(m_held, shape, at, &plain);
                if (restart >= 0) {
                    from = restart; // this copy is cut short: the next one counts
                    unsure = plain ? -1 : restart;
                    continue;
                }
                if (!whole)
                    return collecting(at);
                if (at == unsure) {
                    // It may be the data of the copy before it run into noise: wait while
                    // a confirming copy may still come, then look past it.
                    if (m_held.size() < at + 2 * length + ConfirmGap)
                        return collecting(at);
                    from = at + 1;
                    unsure = -1;
                    continue;
                }
                // What has come ends in the first bytes of a start within the answer's
                // length: a new copy may be beginning there. Its next bytes tell, or a
                // poll that finds nothing more.
                bool part = false;
                const int last = startAt(m_held, shape.start, at + 1, &part);
                if (part && last < at + length && !quiet)
                    return collecting(at);
            }
        } else if (!whole) {
            return collecting(at);
        }

        if (Stale *own = staleOf(m_head); own && own->count > 0) {
            // The answer of an earlier copy of a request signed alike.
            own->count -= 1;
            taken(at + length);
            continue;
        }
        if (shape.carriesData() && !confirmed) {
            // Two whole answers that differ: which one is the device's own cannot be told.
            const int next = m_held.indexOf(shape.start, at + length);
            if (next >= 0 && next + length <= m_held.size() && restartInside(m_held, shape, next) < 0
                && m_held.mid(next, length) != m_held.mid(at, length) && !staleStartsIn(at + length, next)) {
                // Unless the second one ends in the first bytes of a start: then it may be
                // a copy cut short, another beginning behind it. More bytes tell, or a
                // poll that finds nothing more (then it was cut).
                bool part = false;
                const int tail = startAt(m_held, shape.start, next + 1, &part);
                if (!part || tail >= next + length) {
                    // Both go; what follows them is looked at anew.
                    taken(next + length);
                    if (m_held.isEmpty())
                        return {Step::Dropped, QByteArray()};
                    continue;
                }
                if (!quiet)
                    return collecting(at);
            }
        }
        return handOn(at);
    }
}

ReplyReader::Result ReplyReader::handOn(int at)
{
    const QByteArray answer = m_held.mid(at, m_shape.length);
    // What comes behind it (padding, answers to its other copies) stays for the next
    // look, as much of it as is ever held.
    m_held.remove(0, at + m_shape.length);
    if (m_held.size() > HeldLimit)
        m_held = m_held.right(HeldLimit);
    // The device answers in turn: with this answer, every earlier request's copies are
    // answered (or lost); the copies of this one may still be answered.
    m_stale.clear();
    if (m_copies > 1)
        m_stale.append({m_head, m_shape, m_copies - 1});
    return {isRecall(m_head) ? Step::ModeData : Step::Matched, answer};
}

bool ReplyReader::staleStartsIn(int from, int to) const
{
    for (const Stale &expected : m_stale) {
        if (expected.count <= 0 || (m_asked && expected.signature == m_head))
            continue;
        const int there = m_held.indexOf(expected.shape.start, from);
        if (there >= 0 && there < to)
            return true;
    }
    return false;
}

ReplyReader::Stale *ReplyReader::staleOf(const QByteArray &signature)
{
    for (Stale &stale : m_stale) {
        if (stale.signature == signature)
            return &stale;
    }
    return nullptr;
}

void ReplyReader::expectStale(const QByteArray &signature, int count)
{
    if (count <= 0 || signature.isEmpty())
        return;
    if (Stale *stale = staleOf(signature))
        stale->count += count;
    else
        m_stale.append({signature, answerShape(signature), count});
}

int ReplyReader::staleExpected(const QByteArray &signature) const
{
    for (const Stale &stale : m_stale) {
        if (stale.signature == signature)
            return qMax(0, stale.count);
    }
    return 0;
}

void ReplyReader::clear()
{
    m_held.clear();
    m_head.clear();
    m_asked = false;
    m_stale.clear();
}

} // namespace LinkFraming
