/*
 * Lets a test run one data row in a fresh copy of the test executable. run starts the executable
 * again with a marker variable and the extra environment, naming the current function and data
 * tag. inChild tells that copy it is the child. The parent waits, keeps only the child's failure
 * lines, and fails with them when the child crashes or exits non-zero. dropTo lowers a root
 * child's ids for good.
 */
#include "support/childrun.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

#include <grp.h>
#include <unistd.h>

namespace ChildRun {

namespace {
const char kChildVariable[] = "SONVERA_TEST_CHILD";
}

bool inChild()
{
    return qEnvironmentVariableIsSet(kChildVariable);
}

void run(const QMap<QString, QString> &environment)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kChildVariable), QStringLiteral("1"));
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        env.insert(it.key(), it.value());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The single argument "function:tag" is QtTest's command-line form for running one function
    // with one data row.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("%1:%2").arg(QLatin1String(QTest::currentTestFunction()),
                                             QString::fromUtf8(QTest::currentDataTag()))});
    // On a timeout QVERIFY2 fails and returns at once, and QProcess's destructor then kills the
    // child.
    QVERIFY2(child.waitForFinished(120000), "the child did not finish");
    // The child's failures, without the rest of its output.
    QStringList failures;
    for (const QByteArray &line : child.readAll().split('\n')) {
        // QtTest prints "FAIL!" for a failed check and a "Loc: [" line with its source location.
        if (line.startsWith("FAIL!") || line.contains("Loc: ["))
            failures << QString::fromUtf8(line);
    }
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(failures.join('\n')));
}

bool mayChangeUser()
{
    return ::geteuid() == 0;
}

bool dropTo(unsigned uid, unsigned gid)
{
    // The groups first: without root, neither they nor the group can be changed.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)
        return false;
    // Besides checking the new ids, this confirms that regaining root now fails, so the drop is
    // permanent.
    return ::geteuid() == uid && ::getegid() == gid && ::setresuid(0, 0, 0) != 0;
}

} // namespace ChildRun
