/*
 * Chooses installed font families to stand in for the Windows families the program asks for, and
 * registers them with Qt as substitutions. install() reads the installed families once and passes
 * each Windows family to standIn(). standIn() returns nothing when the family itself is installed.
 * Otherwise it picks from the Latin list for Segoe UI and from the Chinese list for the YaHei
 * spellings.
 */
#include "shell/platformfonts.h"

#include <QFont>
#include <QFontDatabase>

namespace PlatformFonts {

namespace {

// Sans-serif families with Chinese and Latin glyphs, the closest kind to YaHei first.
// A real YaHei heads the list so that the Chinese spelling of its name finds it.
const QStringList &chineseCandidates()
{
    static const QStringList families{
        QStringLiteral("Microsoft YaHei"),     QStringLiteral("Microsoft YaHei UI"),
        QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("Source Han Sans SC"),  QStringLiteral("WenQuanYi Zen Hei"),
        QStringLiteral("Droid Sans Fallback"),
    };
    return families;
}

// Plain sans-serif families for Latin user-interface text.
const QStringList &latinCandidates()
{
    static const QStringList families{
        QStringLiteral("Noto Sans"),
        QStringLiteral("Liberation Sans"),
        QStringLiteral("DejaVu Sans"),
        QStringLiteral("FreeSans"),
    };
    return families;
}

bool installed(const QStringList &families, const QString &family)
{
    // The match ignores case, so "Microsoft Yahei" finds an installed "Microsoft YaHei".
    return families.contains(family, Qt::CaseInsensitive);
}

QString firstInstalled(const QStringList &families, const QStringList &candidates)
{
    // The candidates are tried in list order, so the first one installed wins even when a later
    // one is also present.
    for (const QString &candidate : candidates) {
        if (installed(families, candidate))
            return candidate;
    }
    // An empty result means no candidate is installed; install() then inserts nothing for that
    // family.
    return QString();
}

} // namespace

QString standIn(const QStringList &families, const QString &family)
{
    if (installed(families, family))
        return QString();
    // Segoe UI is also in windowsFamilies(), so it must be tested first; otherwise it would be
    // given a Chinese family.
    if (family.compare(QLatin1String("Segoe UI"), Qt::CaseInsensitive) == 0)
        return firstInstalled(families, latinCandidates());
    if (windowsFamilies().contains(family, Qt::CaseInsensitive))
        return firstInstalled(families, chineseCandidates());
    return QString();
}

const QStringList &windowsFamilies()
{
    static const QStringList families{
        QStringLiteral("微软雅黑"),
        QStringLiteral("Microsoft YaHei"),
        QStringLiteral("Microsoft YaHei UI"),
        QStringLiteral("Microsoft Yahei"),
        QStringLiteral("Segoe UI"),
    };
    return families;
}

QString standIn(const QString &family)
{
    return standIn(QFontDatabase().families(), family);
}

void install()
{
    // The installed list is read once here and shared by all five look-ups.
    const QStringList families = QFontDatabase().families();
    for (const QString &family : windowsFamilies()) {
        const QString substitute = standIn(families, family);
        if (!substitute.isEmpty())
            QFont::insertSubstitution(family, substitute);
    }
}

} // namespace PlatformFonts
