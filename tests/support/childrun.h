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

// The unprivileged user a child may drop to (nobody) and its group.
constexpr unsigned UnprivilegedUser = 65534;
constexpr unsigned UnprivilegedGroup = 65534;

// Whether this process may give files away and start a child that drops to another
// user: it runs as root. Tests of what an unprivileged user meets skip otherwise.
bool mayChangeUser();

// In the child: drops the process to the user and group, with no supplementary groups,
// for good (the real, effective and saved ids). False when it could not.
bool dropTo(unsigned uid, unsigned gid);

} // namespace ChildRun
