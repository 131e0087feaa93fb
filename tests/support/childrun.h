#pragma once

#include <QMap>
#include <QString>

// Runs one row of a data-driven test in a child process of the test executable, for
// what only a fresh process can set: the scale factor, the font DPI, the screen.
//
//   if (ChildRun::inChild()) { checks(); return; }
//   ChildRun::run({{"QT_FONT_DPI", "144"}});
namespace ChildRun {

// Whether this process is the child that runs the current row.
bool inChild();

// Runs the current test function with the current data tag in a child process with
// these environment variables added; the test fails with the child's failure lines
// when the child fails.
void run(const QMap<QString, QString> &environment);

} // namespace ChildRun
