#pragma once

#include <QByteArray>

namespace TestSupport {

// The 213-byte parameter blob of the store at start (start statics, then
// AllData::initDefaults()): what a fresh program saves to a parameter file.
QByteArray startBlob();

} // namespace TestSupport
