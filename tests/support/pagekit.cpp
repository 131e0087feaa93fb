/*
 * Support for channel-page tests: restoring the store to its first-seen values, showing a page
 * active, and turning each recorded CommunicationWrite frame into checked payload text. check()
 * validates a recorded frame and gives its payload as hex, while payloadOf() builds the same hex
 * form for an expected request, so the two compare directly as strings. Catalogue and ChartScope
 * undo in their destructors what their constructors did.
 */
#include "support/pagekit.h"

#include "data/alldata.h"
#include "eq/chartview.h"
#include "support/hex.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>
#include <QtTest>

namespace PageKit {

void resetStore()
{
    // Taken on the first call only, so every later call restores those same values.
    static const TestSupport::StoreSnapshot startValues;
    startValues.restore();
}

bool showPage(QWidget *page, QSize size)
{
    // A default (invalid) QSize leaves the page at its current size.
    if (size.isValid())
        page->resize(size);
    return WidgetKit::showActive(page);
}

namespace {

// The checks run in order: at least 8 bytes starting with the header, then the length byte, then
// the checksum, then the flag. Every failure returns the same message carrying both byte strings.
QString check(const QByteArray &flag, const QByteArray &frame)
{
    const QString bad = QStringLiteral("bad frame %1 flag %2").arg(TestSupport::hex(frame), TestSupport::hex(flag));
    const QByteArray header(AllData::FrameHeader, sizeof AllData::FrameHeader);
    if (frame.size() < 8 || !frame.startsWith(header))
        return bad;
    // The payload is everything after byte 6, which is its length.
    const QByteArray payload = frame.mid(7);
    if (quint8(frame.at(6)) != payload.size())
        return bad;
    quint8 sum = 0;
    // The sum wraps modulo 256 and leaves out the last byte, which must equal it; for payload 03
    // 02 82 87, 03+02+82 = 87.
    for (int i = 0; i + 1 < payload.size(); ++i)
        sum += quint8(payload.at(i));
    if (sum != quint8(payload.back()))
        return bad;
    // For that payload the flag must be 35 82 03 02.
    const QByteArray signature = QByteArray("\x35\x82", 2) + payload.left(2);
    if (flag != signature)
        return bad;
    return TestSupport::hex(payload);
}

// Appends the 8-bit wrapping sum of the bytes: 03 02 82 gives "03 02 82 87".
QString payloadOf(const QByteArray &bytes)
{
    QByteArray payload = bytes;
    quint8 sum = 0;
    for (char c : bytes)
        sum += quint8(c);
    payload.append(char(sum));
    return TestSupport::hex(payload);
}

} // namespace

QStringList PageSpy::payloads() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << check(signature(i), frame(i));
    return list;
}

QString setValuePayload(int module, int item, int value)
{
    // char() keeps only the low 8 bits of each argument.
    return payloadOf(QByteArray() + char(module) + char(item) + char(value));
}

QString setValue16Payload(int module, int item, int value)
{
    // High byte first: value 0x1234 gives "... 12 34 cs". Bits above 16 are dropped.
    return payloadOf(QByteArray() + char(module) + char(item) + char((value >> 8) & 0xFF) + char(value & 0xFF));
}

Catalogue::Catalogue(const QString &lang)
{
    // The destructor removes the translator only when this load succeeded and it was installed.
    m_loaded = m_translator.load(QStringLiteral(":/language/%1.qm").arg(lang));
    if (m_loaded)
        QCoreApplication::installTranslator(&m_translator);
}

Catalogue::~Catalogue()
{
    if (m_loaded)
        QCoreApplication::removeTranslator(&m_translator);
}

// m_previous is read before the body overwrites the slot. The channel is not range-checked.
ChartScope::ChartScope(int channel)
    : m_channel(channel)
    , m_chart(new Chartview(nullptr))
    , m_previous(AllData::Charts[channel])
{
    AllData::Charts[channel] = m_chart;
}

ChartScope::~ChartScope()
{
    // The slot is restored before the chart is deleted, so it never points at a deleted chart.
    AllData::Charts[m_channel] = m_previous;
    delete m_chart;
}

int chartFilterFreq(int channel, int filter)
{
    const Chartview *chart = AllData::Charts[channel];
    if (!chart)
        return -1;
    // Filter 0 gives the high-pass handle; any other value gives the low-pass handle.
    return int(filter == 0 ? chart->hpfFreq() : chart->lpfFreq());
}

QString saveShot(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("SONVERA_PAGE_SHOTS");
    if (dir.isEmpty())
        return QString();
    // mkpath creates the whole directory chain. A failed save returns "".
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    return widget->grab().save(path) ? path : QString();
}

} // namespace PageKit
