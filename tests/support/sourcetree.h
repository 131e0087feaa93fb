#pragma once

#include <QString>

namespace TestSupport {

// The top of the source tree the tests were built from (tests scan its sources and
// forms, for example for resource paths and translatable texts).
QString sourceDir();

// The lupdate program of the Qt this project is built with.
QString lupdateProgram();

} // namespace TestSupport
