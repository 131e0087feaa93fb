// Must fail: proves that a mistyped signal string fails the test that made it,
// although Qt itself only prints a warning. ctest inverts the result.
#include "support/testmain.h"

#include <QTimer>

class ConnectWarningTest : public QObject
{
    Q_OBJECT
private slots:
    void mistypedSignalFails()
    {
        QTimer timer;
        QObject::connect(&timer, SIGNAL(timeoutt()), &timer, SLOT(stop()));
    }
};

SONVERA_TEST_MAIN(ConnectWarningTest)
#include "tst_expectfail_connectwarning.moc"
