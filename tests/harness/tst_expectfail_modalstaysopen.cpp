// Must fail: proves that a modal dialog still open after its answer is closed and fails
// the test (and does not hang it). ctest inverts the result.
#include "support/modaldialogs.h"
#include "support/testmain.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

class StaysOpenDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void dialogIgnoringItsAnswerFails()
    {
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Deaf"));
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(QStringLiteral("ignores its buttons"), &dialog));
        layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok, &dialog)); // OK does nothing
        dialog.setModal(true);
        ModalWatcher modal;
        modal.pressOk();
        dialog.exec();
    }
};

SONVERA_TEST_MAIN(StaysOpenDialogTest)
#include "tst_expectfail_modalstaysopen.moc"
