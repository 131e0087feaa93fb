/*
 * Support shared by the fuzz targets. initialize() returns 0 for normal fuzzing, or writes each
 * seed to its own file and exits. fail() reports a broken rule and aborts. Input hands out the
 * bytes of one fuzz input in turn.
 */
#include "fuzztarget.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <cstdio>
#include <cstdlib>

namespace FuzzTarget {

int initialize(QVector<QByteArray> (*seeds)())
{
    QLoggingCategory::setFilterRules(QStringLiteral("sonvera.diag=false"));
    const QString dir = qEnvironmentVariable("SONVERA_FUZZ_SEEDS");
    if (dir.isEmpty())
        return 0;
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(dir));
        std::exit(1);
    }
    const QVector<QByteArray> all = seeds();
    for (int i = 0; i < all.size(); ++i) {
        // Seeds are named seed-000, seed-001 and so on: index 7 gives seed-007, and from 1000 on
        // the name just grows longer.
        QFile file(QDir(dir).filePath(QStringLiteral("seed-%1").arg(i, 3, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly) || file.write(all.at(i)) != all.at(i).size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            std::exit(1);
        }
    }
    std::printf("%d seeds in %s\n", int(all.size()), qPrintable(dir));
    std::exit(0);
}

void fail(const char *rule, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, rule);
    std::abort();
}

quint8 Input::byte()
{
    return m_at < m_bytes.size() ? static_cast<quint8>(m_bytes.at(m_at++)) : 0;
}

qint32 Input::int32()
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | byte();
    return static_cast<qint32>(value);
}

QByteArray Input::take(int count)
{
    // mid() clamps to what remains, so m_at never passes the end and a short input yields a
    // shorter piece.
    const QByteArray piece = m_bytes.mid(m_at, count);
    m_at += piece.size();
    return piece;
}

QByteArray Input::rest()
{
    return take(m_bytes.size() - m_at);
}

} // namespace FuzzTarget
