/*
 * Returns paths fixed at build time by the SONVERA_SOURCE_DIR and SONVERA_LUPDATE macros.
 */
#include "support/sourcetree.h"

namespace TestSupport {

QString sourceDir()
{
    return QStringLiteral(SONVERA_SOURCE_DIR);
}

QString lupdateProgram()
{
    return QStringLiteral(SONVERA_LUPDATE);
}

} // namespace TestSupport
