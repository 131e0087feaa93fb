#pragma once

#include <QString>
#include <QStringList>

// The forms and the code ask for the Windows families "Microsoft YaHei" (also
// "Microsoft YaHei UI", "微软雅黑", "Microsoft Yahei") and "Segoe UI". Where a family is
// not installed, these functions tell Qt which installed family stands in for it, so
// forms, code and style sheets keep asking for the names they use.
namespace PlatformFonts {

// The Windows families that are given a stand-in, in the spelling the program uses.
const QStringList &windowsFamilies();

// The installed family that stands in for `family` (one of windowsFamilies()), or an
// empty string when the family is installed itself or nothing suitable is installed.
QString standIn(const QString &family);
// The same choice among the given installed families (names match without regard to case).
QString standIn(const QStringList &installedFamilies, const QString &family);

// Inserts the stand-ins as font substitutions. Call once after the application object
// exists and before any window is built; a second call changes nothing. Families that
// are installed are never substituted; when no stand-in is installed nothing is
// inserted and Qt's own fallback applies, without a message.
void install();

} // namespace PlatformFonts
