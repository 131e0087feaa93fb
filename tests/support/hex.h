#pragma once

#include <QByteArray>
#include <QString>

namespace TestSupport {

// "A5 6B 37" style text of bytes, for readable comparisons of frames.
QString hex(const QByteArray &bytes);
// Bytes from "A5 6B 37" style text (blanks ignored).
QByteArray bytes(const char *hexText);

} // namespace TestSupport
