#pragma once

#include <QDebug>
#include <QLoggingCategory>

// Program diagnostics: one line per event in the form "【file】【line】text", sent to
// the Qt message handler under the category "sonvera.diag". Nothing depends on them.
// They are off by default; QT_LOGGING_RULES="sonvera.diag=true" turns them on. Every
// diagnostic of the program goes through this category.
Q_DECLARE_LOGGING_CATEGORY(lcDiag)

namespace Diag {
constexpr const char *baseName(const char *path)
{
    const char *name = path;
    for (const char *p = path; *p; ++p) {
        if (*p == '/' || *p == '\\')
            name = p + 1;
    }
    return name;
}
}

#define SONVERA_DIAG() \
    qCDebug(lcDiag).noquote().nospace() << "【" << Diag::baseName(__FILE__) << "】【" << __LINE__ << "】"
