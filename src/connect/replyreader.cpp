#include "connect/replyreader.h"

#include <QHash>

#include <algorithm>

namespace LinkFraming {

namespace {

bool isRecall(const QByteArray &signature)
{
    return signature.size() == 4 && startsModeData(signature);
}

// Where `start` begins in `bytes` at or after `from`, whole, or where the bytes end in
// its first few bytes (partial is set then); -1 when neither.
int startAt(const QByteArray &bytes, const QByteArray &start, int from, bool *partial)
{
    *partial = false;
    const int whole = bytes.indexOf(start, from);
    if (whole >= 0)
        return whole;
    for (int count = qMin(int(start.size()) - 1, int(bytes.size()) - from); count > 0; --count) {
        if (bytes.endsWith(start.left(count))) {
            *partial = true;
            return int(bytes.size()) - count;
        }
    }
    return -1;
}

// Whether `length` bytes at `a` and at `b` in `bytes` are equal (both lie within it).
bool sameRun(const QByteArray &bytes, int a, int b, int length)
{
    return std::equal(bytes.constData() + a, bytes.constData() + a + length, bytes.constData() + b);
}

// The first start of `shape` within the length of the possible answer at `at`, whole,
// or where the held bytes end in its first bytes; -1 when none. There the copy at `at`
// may have been cut short, a new copy beginning (noise may lie between the two).
int startInside(const QByteArray &bytes, const AnswerShape &shape, int at)
{
    bool partial = false;
    const int next = startAt(bytes, shape.start, at + 1, &partial);
    return next >= 0 && next < at + shape.length ? next : -1;
}

} // namespace

ReplyReader::Result ReplyReader::take(const QByteArray &read, const QByteArray *head, int copies)
{
    if (!head) {
        m_head.clear();
        m_shape = AnswerShape();
    } else if (*head != m_head || m_answered) {
        // A new request: whatever is held came before its first copy.
        m_head = *head;
        m_shape = answerShape(m_head);
        m_early = m_held.size();
        m_answered = false;
        m_behindStale = false;
    }
    m_copies = copies;
    const bool asked = head && copies > 0;

    if (asked && m_shape.start.isEmpty()) {
        // A request without signature is answered by whatever comes.
        if (read.isEmpty())
            return {Step::Dropped, QByteArray()};
        m_held.clear();
        m_early = 0;
        m_unsure = false;
        m_stale.clear();
        m_answered = true;
        return {Step::Matched, read};
    }
    m_held.append(read);
    if (!asked) {
        takeStale(false);
        m_early = m_held.size();
        bound();
        return {m_held.isEmpty() ? Step::Dropped : Step::Collecting, QByteArray()};
    }
    return judge();
}

ReplyReader::Start ReplyReader::nextStart(int from, bool asked) const
{
    Start first;
    if (asked) {
        first.at = startAt(m_held, m_shape.start, qMax(from, m_early), &first.partial);
    }
    for (const Stale &expected : m_stale) {
        if (expected.count <= 0)
            continue;
        bool partial = false;
        const int at = startAt(m_held, expected.shape.start, from, &partial);
        if (at < 0)
            continue;
        // At one place a whole start goes before a partial one, a stale answer before a
        // copy (the answer of an earlier copy of a request signed alike comes first).
        const bool earlier = first.at < 0 || at < first.at
            || (at == first.at && first.partial && !partial)
            || (at == first.at && first.partial == partial && !first.stale);
        if (earlier) {
            first.at = at;
            first.partial = partial;
            first.stale = &expected;
        }
    }
    return first;
}

bool ReplyReader::takeStale(bool asked)
{
    auto drop = [this](int count) {
        m_held.remove(0, count);
        m_early = qMax(0, m_early - count);
        if (m_held.isEmpty())
            m_unsure = false;
    };
    for (;;) {
        const Start start = nextStart(0, asked);
        if (start.at < 0) {
            drop(m_held.size()); // noise
            return true;
        }
        if (start.at > 0)
            m_behindStale = false;
        drop(start.at); // noise in front of it
        if (!start.stale || start.partial)
            return !start.stale;
        Stale *stale = staleOf(start.stale->signature);
        const int length = stale->shape.length;
        if (stale->answer.isEmpty()) {
            // Its bytes are not known: taken whole from its start bytes.
            if (m_held.size() < length)
                return false;
            drop(length);
            stale->count -= 1;
            continue;
        }
        // The device answers every copy alike: a stale answer is the one handed on.
        int same = 0;
        while (same < length && same < m_held.size() && m_held.at(same) == stale->answer.at(same))
            ++same;
        if (same == length && asked && stale->shape.start == m_shape.start) {
            // Bytes like a stale answer of a request signed alike that hold the request's
            // start bytes may as well be what was left of an earlier answer before the first
            // copy (the copy right behind them), or a copy cut short (a prefix of the copy at
            // those start bytes), then a copy. The copy is read, the stale answer stays
            // expected (the safe side), and two copies must agree. A cut copy is read only
            // where the bytes behind the stale answer's length show it (it is longer than
            // half the answer): data that repeat their own first bytes show the like in
            // every copy. A copy like the stale answer itself (periodic data) reads the same
            // either way: the copies are left to be paired.
            const int copy = m_held.indexOf(m_shape.start, qMax(1, m_early));
            if (copy >= 0 && copy < length) {
                if (m_early == 0 && 2 * copy > m_held.size())
                    return false; // too little of the copy yet to tell
                const bool cut = m_early == 0 && 2 * copy > length && cutShortBy(0, copy);
                if (cut && copy + length > m_held.size())
                    return false;
                if (cut && std::equal(stale->answer.constData(), stale->answer.constData() + length,
                                      m_held.constData() + copy))
                    return true;
                if ((m_early > 0 && copy == m_early) || cut) {
                    drop(copy);
                    m_unsure = true;
                    return true;
                }
            }
        }
        if (same == length) {
            // Before the first copy it may have been a doubled answer as well: only those
            // after it count down what is expected (one expected too many is safe).
            drop(length);
            if (asked)
                stale->count -= 1;
            m_behindStale = true;
            continue;
        }
        if (same == m_held.size())
            return false; // so far the stale answer: its rest is still to come
        // Not the stale answer: a copy of the request in flight, or a stale copy cut short
        // (or padding of its first bytes), which is no answer of either.
        if (asked && m_early == 0 && m_held.startsWith(m_shape.start))
            return true;
        drop(1);
    }
}

ReplyReader::Result ReplyReader::judge()
{
    if (!takeStale(true)) {
        bound();
        return {Step::Collecting, QByteArray()};
    }
    if (m_held.isEmpty())
        return {Step::Dropped, QByteArray()};
    // The held bytes now begin with the request's start bytes, or their first few.
    if (m_held.size() >= m_shape.start.size()) {
        if (!m_shape.carriesData() || sure(0))
            return handOn(0);
        int second = -1;
        const int at = confirmed(&second);
        if (at >= 0)
            return handOn(at, second + m_shape.length);
    }
    bound();
    return {Step::Collecting, QByteArray()};
}

bool ReplyReader::sure(int at) const
{
    const int length = m_shape.length;
    if (m_held.size() < at + length || startInside(m_held, m_shape, at) >= 0)
        return false;
    // Behind bytes dropped unread, the front may lie inside a copy's data; where a stale
    // answer may have been, inside that.
    if (m_unsure)
        return false;
    // Right behind a stale answer, its own first bytes may follow as padding.
    if (at == 0 && m_behindStale && m_last.startsWith(m_shape.start))
        return false;
    // Bytes that begin like the last answer handed on, data among them, and then differ
    // may be its own first bytes sent behind it as padding, other bytes behind them.
    if (m_last.startsWith(m_shape.start)) {
        int same = 0;
        while (same < length && same < m_last.size() && m_held.at(at + same) == m_last.at(same))
            ++same;
        if (same > m_shape.start.size() && same < length)
            return false;
    }
    // Every copy of one request is answered alike: a whole copy behind it, itself no cut
    // copy, that differs shows that one of the two was not what it looks like.
    for (int next = m_held.indexOf(m_shape.start, at + length); next >= 0 && next + length <= m_held.size();
         next = m_held.indexOf(m_shape.start, next + 1)) {
        if (startInside(m_held, m_shape, next) < 0 && !sameRun(m_held, at, next, length))
            return false;
    }
    return true;
}

int ReplyReader::confirmed(int *second) const
{
    const int length = m_shape.length;
    // Every whole run from start bytes, and those alike by their hash: a copy's partner is
    // looked for among its likes only, so that many start bytes held cost no more than
    // reading them once.
    QVector<int> runs;
    QVector<uint> hashes;
    QHash<uint, QVector<int>> alike;
    for (int at = m_held.indexOf(m_shape.start); at >= 0 && at + length <= m_held.size();
         at = m_held.indexOf(m_shape.start, at + 1)) {
        const uint hash = qHash(QByteArray::fromRawData(m_held.constData() + at, length));
        runs.append(at);
        hashes.append(hash);
        alike[hash].append(at);
    }
    // The device answers in turn: the stale answers still expected come before any copy
    // of this request, so the first copies that equal one are those, and later ones may
    // be this request's own (a request asked again with the same answer).
    QVector<int> expected;
    for (const Stale &stale : m_stale)
        expected.append(qMax(0, stale.count));
    int next = 0; // copies begin here or later
    for (int i = 0; i < runs.size(); ++i) {
        const int at = runs.at(i);
        if (at < next)
            continue;
        const int stale = staleAnswerLike(QByteArray::fromRawData(m_held.constData() + at, length), expected);
        if (stale >= 0) {
            expected[stale] -= 1;
            next = at + length;
            continue;
        }
        const QVector<int> &likes = alike[hashes.at(i)];
        for (auto other = std::lower_bound(likes.cbegin(), likes.cend(), at + length); other != likes.cend(); ++other) {
            if (sameRun(m_held, at, *other, length)) {
                *second = *other;
                return at;
            }
        }
    }
    return -1;
}

bool ReplyReader::cutShortBy(int at, int copy) const
{
    const int cut = copy - at;
    return copy > at && cut < m_shape.length && copy + cut <= m_held.size() && sameRun(m_held, at, copy, cut);
}

ReplyReader::Result ReplyReader::handOn(int at, int end)
{
    const QByteArray answer = m_held.mid(at, m_shape.length);
    // The copy that confirmed it goes with it, uncounted: it may have been a doubled
    // answer rather than another copy's (one answer more expected is the safe side).
    m_held.remove(0, qMax(end, at + m_shape.length));
    m_unsure = false;
    // The device answers in turn: with this answer, every earlier request's copies are
    // answered (or lost); those of this one may still be answered. What is held behind
    // the answer came before the next request's first copy.
    m_stale.clear();
    if (m_copies > 1)
        m_stale.append({m_head, m_shape, m_copies - 1, answer});
    m_answered = true;
    m_last = answer;
    takeStale(false);
    m_early = m_held.size();
    bound();
    return {isRecall(m_head) ? Step::ModeData : Step::Matched, answer};
}

void ReplyReader::bound()
{
    int drop = m_held.size() - HeldLimit;
    if (drop <= 0)
        return;
    // With the oldest bytes goes every possible answer that begins among them, to its
    // end: what is left never begins inside a copy, whose data could pass for another.
    QVector<AnswerShape> shapes;
    if (!m_shape.start.isEmpty())
        shapes.append(m_shape);
    for (const Stale &stale : qAsConst(m_stale))
        shapes.append(stale.shape);
    for (bool grew = true; grew;) {
        grew = false;
        for (const AnswerShape &shape : qAsConst(shapes)) {
            for (int at = m_held.indexOf(shape.start, qMax(0, drop - shape.length + 1)); at >= 0 && at < drop;
                 at = m_held.indexOf(shape.start, at + 1)) {
                if (at + shape.length > drop) {
                    drop = at + shape.length;
                    grew = true;
                }
            }
        }
    }
    drop = qMin(drop, int(m_held.size()));
    m_held.remove(0, drop);
    m_early = qMax(0, m_early - drop);
    m_unsure = true;
}

int ReplyReader::staleAnswerLike(const QByteArray &bytes, const QVector<int> &expected) const
{
    for (int i = 0; i < m_stale.size(); ++i) {
        if (expected.at(i) > 0 && m_stale.at(i).answer == bytes)
            return i;
    }
    return -1;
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
        m_stale.append({signature, answerShape(signature), count, QByteArray()});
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
    m_early = 0;
    m_unsure = false;
    m_head.clear();
    m_shape = AnswerShape();
    m_answered = false;
    m_last.clear();
    m_stale.clear();
}

} // namespace LinkFraming
