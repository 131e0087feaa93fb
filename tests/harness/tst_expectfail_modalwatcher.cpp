// Must fail: proves that a modal dialog no answer was queued for fails the test (and
// does not hang it). ctest inverts the result.
#include "support/modaldialogs.h"
#include "support/testmain.h"

#include <QMessageBox>

class UnansweredDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void unexpectedDialogFails()
    {
        ModalWatcher modal;
        QMessageBox::information(nullptr, QStringLiteral("File"), QStringLiteral("not asked for"));
        QCOMPARE(modal.count(), 1);
    }
};

SONVERA_TEST_MAIN(UnansweredDialogTest)
#include "tst_expectfail_modalwatcher.moc"
