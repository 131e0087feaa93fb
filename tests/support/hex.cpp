/*
 * Converts bytes to spaced uppercase hex text and back, for comparing frames.
 */
#include "support/hex.h"

namespace TestSupport {

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QByteArray bytes(const char *hexText)
{
    return QByteArray::fromHex(QByteArray(hexText).replace(' ', ""));
}

} // namespace TestSupport
