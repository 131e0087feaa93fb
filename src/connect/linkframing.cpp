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

// How many bytes after a start inside an earlier answer must repeat that answer's first
// bytes for the start to be taken as a new copy beginning (the earlier one cut short)
// rather than as the start bytes occurring in the earlier answer's data.
constexpr int kRestartAgreement = 8;

// Where an answer of `length` bytes that begins with `start` may begin in `bytes`: at
// each occurrence of the start bytes, and where the bytes end in the first few of them
// (the rest is still to come). An occurrence inside a possible answer that began
// earlier counts only where the bytes after it repeat that answer's first bytes, as a
// new copy of the same answer would: otherwise it lies in the earlier answer's data.
struct Starts
{
    QVector<int> whole;
    int partial = -1;

    bool at(int position) const { return position == partial || whole.contains(position); }
    int first() const { return whole.isEmpty() ? partial : whole.first(); }
    // Whether an answer may begin strictly between from and to.
    bool within(int from, int to) const
    {
        if (partial > from && partial < to)
            return true;
        return std::any_of(whole.cbegin(), whole.cend(), [&](int position) { return position > from && position < to; });
    }
};

Starts startsIn(const QByteArray &bytes, const QByteArray &start, int length)
{
    QVector<int> found;
    for (int at = bytes.indexOf(start); at >= 0; at = bytes.indexOf(start, at + 1))
        found.append(at);
    int partial = -1;
    for (int count = qMin(start.size() - 1, bytes.size()); count > 0; --count) {
        if (bytes.endsWith(start.left(count))) {
            partial = bytes.size() - count;
            break;
        }
    }
    if (partial >= 0)
        found.append(partial);

    Starts starts;
    QVector<int> counted;
    for (int at : qAsConst(found)) {
        bool counts = true;
        for (int i = counted.size() - 1; i >= 0; --i) {
            const int earlier = counted.at(i);
            if (at >= earlier + length)
                continue;
            const int agreement = qMin(kRestartAgreement, int(bytes.size()) - at);
            counts = bytes.mid(at, agreement) == bytes.mid(earlier, agreement);
            break;
        }
        if (!counts)
            continue;
        counted.append(at);
        if (at == partial)
            starts.partial = at;
        else
            starts.whole.append(at);
    }
    return starts;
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

ReplyReader::Result ReplyReader::take(const QByteArray &read, const QByteArray *head, qint64 nowMs)
{
    if (!head) {
        // Nothing is asked: whatever comes answers nothing.
        m_head.clear();
        m_held.clear();
        return {Step::Dropped, QByteArray()};
    }
    if (*head != m_head) {
        m_head = *head;
        m_shape = answerShape(m_head);
        m_held.clear();
    }
    if (m_shape.start.isEmpty()) {
        // A request without signature is answered by whatever comes.
        if (read.isEmpty())
            return {Step::Dropped, QByteArray()};
        m_lastAnswered = m_head;
        m_staleWithAnswer = 0;
        return {Step::Matched, read};
    }
    if (read.isEmpty() && m_held.isEmpty())
        return {Step::Dropped, QByteArray()};
    m_held.append(read);
    return judge(nowMs, read.isEmpty());
}

ReplyReader::Result ReplyReader::judge(qint64 nowMs, bool quiet)
{
    const int length = m_shape.length;
    for (;;) {
        Starts starts = startsIn(m_held, m_shape.start, length);
        if (quiet && starts.partial > 0)
            starts.partial = -1;
        const int first = starts.first();
        if (first < 0) {
            m_held.clear();
            return {Step::Dropped, QByteArray()};
        }
        if (first > 0) {
            m_held.remove(0, first); // noise, or stale answers of other requests
            continue;
        }

        int answerAt = -1;
        if (!m_shape.carriesData()) {
            if (starts.whole.isEmpty())
                return {Step::Collecting, QByteArray()};
            answerAt = 0;
        } else {
            QVector<int> whole; // the starts with a whole answer's length behind them
            for (int at : starts.whole) {
                if (at + length <= m_held.size())
                    whole.append(at);
            }
            auto clean = [&](int at) { return !starts.within(at, at + length); };
            auto copy = [&](int at) { return m_held.mid(at, length); };

            // A whole answer followed by bytes that begin no answer: the length does not
            // fit, so the answer may be shifted. It is dropped.
            const auto unfit = std::find_if(whole.cbegin(), whole.cend(), [&](int at) {
                return clean(at) && at + length < m_held.size() && !starts.at(at + length);
            });
            if (unfit != whole.cend()) {
                m_held.remove(0, *unfit + length);
                continue;
            }
            // Two equal whole copies back to back, followed by the start of another
            // answer or by nothing: the answer, whatever its data holds. (Copies with
            // other bytes between them are not enough: when the device sends the same
            // bytes each time, any run of them recurs.)
            auto fits = [&](int at) { return at + length == m_held.size() || starts.at(at + length); };
            for (int i = 0; i + 1 < whole.size() && answerAt < 0; ++i) {
                const int next = whole.at(i) + length;
                if (whole.contains(next) && fits(next) && copy(whole.at(i)) == copy(next))
                    answerAt = whole.at(i);
            }
            // One whole answer that ends what has come, with no other start inside.
            if (answerAt < 0 && !whole.isEmpty() && whole.last() + length == m_held.size() && clean(whole.last())) {
                const int last = whole.last();
                const bool differs = std::any_of(whole.cbegin(), whole.cend(), [&](int at) {
                    return at != last && clean(at) && copy(at) != copy(last);
                });
                if (differs) {
                    // Two whole answers that differ: which one is the device's own
                    // cannot be told.
                    m_held.clear();
                    return {Step::Dropped, QByteArray()};
                }
                answerAt = last;
            }
            if (answerAt < 0) {
                // Held bytes stay bounded: beyond three answers the oldest start goes.
                if (m_held.size() > 3 * length) {
                    m_held.remove(0, 1);
                    continue;
                }
                return {Step::Collecting, QByteArray()};
            }
        }

        if (takeStale(nowMs)) {
            m_held.remove(0, answerAt + length);
            continue;
        }
        const QByteArray answer = m_held.mid(answerAt, length);
        m_staleWithAnswer = m_held.mid(answerAt + length).count(m_shape.start);
        m_lastAnswered = m_head;
        m_held.clear();
        return {isRecall(m_head) ? Step::ModeData : Step::Matched, answer};
    }
}

bool ReplyReader::takeStale(qint64 nowMs)
{
    m_stale.erase(std::remove_if(m_stale.begin(), m_stale.end(),
                                 [nowMs](const Stale &stale) { return stale.count <= 0 || stale.untilMs < nowMs; }),
                  m_stale.end());
    for (Stale &stale : m_stale) {
        if (stale.signature == m_head) {
            --stale.count;
            return true;
        }
    }
    return false;
}

void ReplyReader::expectStale(const QByteArray &signature, int copies, qint64 untilMs)
{
    int count = copies - 1;
    if (signature == m_lastAnswered)
        count -= m_staleWithAnswer;
    m_staleWithAnswer = 0;
    if (count <= 0)
        return;
    for (Stale &stale : m_stale) {
        if (stale.signature == signature) {
            stale.count += count;
            stale.untilMs = qMax(stale.untilMs, untilMs);
            return;
        }
    }
    m_stale.append({signature, count, untilMs});
}

void ReplyReader::clear()
{
    m_held.clear();
    m_head.clear();
    m_stale.clear();
    m_staleWithAnswer = 0;
    m_lastAnswered.clear();
}

} // namespace LinkFraming
