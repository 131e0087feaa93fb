/*
 * Tests a modal-dialog watcher. Each test queues answers on a ModalWatcher (press OK, press
 * Cancel, press a button by its text, close, or choose a file), then shows a modal dialog with
 * exec() or show(). It then checks what the watcher recorded in its ModalSeen entries: the
 * dialog's type, title and text, all button texts and the visible ones, the pressed button, and
 * whether the answer ended the dialog. Queued answers are used in the order they were queued, and
 * this includes a dialog that an earlier answer opens. With setFailUnanswered(false), a dialog
 * that goes unanswered or stays open is closed without failing the test.
 */
#include "shell/promptdialog.h"
#include "support/modaldialogs.h"
#include "support/testmain.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A dialog whose buttons do nothing: an answer leaves it open.
class DeafDialog : public QDialog
{
public:
    // Builds the title, label and OK box that the watcher reads. The box's accepted signal is
    // never connected to accept(), so pressing OK changes nothing and only a close can end exec().
    DeafDialog()
    {
        setWindowTitle(QStringLiteral("Deaf"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("ignores its buttons"), this));
        layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok, this));
        setModal(true);
    }
};

// Creates or truncates the file and writes one byte. It returns true only if both steps succeed,
// so the file dialogs below have a real file to list or replace.
bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x", 1) == 1;
}

} // namespace

class ModalWatcherTest : public QObject
{
    Q_OBJECT

private slots:
    // A row holds the prompt type and the queued answer: ok, cancel, close, or "text:" followed by
    // a button's text. It also holds exec()'s result, every button text, the visible ones, and the
    // pressed text, which is empty when the answer was a close.
    void promptAnswers_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QString>("pressed");
        const QStringList both{"确定", "取消"};
        const QStringList ok{"确定"};
        // Info and Error hide Cancel; the form's standard text stays on it.
        const QStringList hidden{"确定", "Cancel"};
        QTest::newRow("confirm, OK") << int(PromptType::Confirm) << "ok" << 1 << both << both << "确定";
        QTest::newRow("confirm, Cancel") << int(PromptType::Confirm) << "cancel" << 0 << both << both << "取消";
        QTest::newRow("confirm, by text") << int(PromptType::Confirm) << "text:取消" << 0 << both << both << "取消";
        QTest::newRow("confirm, close") << int(PromptType::Confirm) << "close" << 0 << both << both << "";
        QTest::newRow("info, OK") << int(PromptType::Info) << "ok" << 1 << hidden << ok << "确定";
        QTest::newRow("error, close") << int(PromptType::Error) << "close" << 0 << hidden << ok << "";
    }
    void promptAnswers()
    {
        QFETCH(int, type);
        QFETCH(QString, answer);
        QFETCH(int, result);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, visible);
        QFETCH(QString, pressed);
        QWidget owner;
        // The dialog starts as an Error with other texts, so the checks below prove the watcher
        // reads what setPrompt set last.
        PromptDialog dialog(QStringLiteral("错误提示"), QStringLiteral("错误文本"), PromptType::Error, &owner);
        dialog.setPrompt(QStringLiteral("连接设备失败！"), QStringLiteral("请检查"), type);
        dialog.setModal(true);
        ModalWatcher modal;
        if (answer == "ok")
            modal.pressOk();
        else if (answer == "cancel")
            modal.pressCancel();
        else if (answer == "close")
            modal.close();
        else
            modal.press(answer.mid(5));
        // The answer is queued before exec(), because exec() blocks until the watcher ends the
        // dialog.
        QCOMPARE(dialog.exec(), result);
        QCOMPARE(modal.count(), 1);
        const ModalSeen seen = modal.last();
        QCOMPARE(seen.type, QStringLiteral("PromptDialog"));
        QCOMPARE(seen.title, QStringLiteral("连接设备失败！"));
        QCOMPARE(seen.text, QStringLiteral("请检查"));
        QCOMPARE(seen.buttons, buttons);
        QCOMPARE(seen.visibleButtons, visible);
        QCOMPARE(seen.pressed, pressed);
        QVERIFY(seen.answered);
        // Zero pending means the one queued answer was used up by this dialog.
        QCOMPARE(modal.pending(), 0);
    }

    // The same instance shown twice in a row is answered twice; a message box too.
    void dialogsInTurn()
    {
        // The three answers are queued before any dialog and are taken in order. Cancel answers
        // the Confirm prompt (0), OK answers the Info prompt (1), and No answers the message box.
        PromptDialog dialog(QStringLiteral("t"), QStringLiteral("m"), PromptType::Error);
        dialog.setModal(true);
        ModalWatcher modal;
        modal.pressCancel();
        modal.pressOk();
        modal.press(QStringLiteral("No"));
        dialog.setPrompt(QStringLiteral("first"), QStringLiteral("one"), PromptType::Confirm);
        QCOMPARE(dialog.exec(), 0);
        dialog.setPrompt(QStringLiteral("second"), QStringLiteral("two"), PromptType::Info);
        QCOMPARE(dialog.exec(), 1);
        QCOMPARE(QMessageBox::question(nullptr, QStringLiteral("Quit"), QStringLiteral("Really?")),
                 QMessageBox::No);
        QCOMPARE(modal.count(), 3);
        QCOMPARE(modal.seen()[0].text, QStringLiteral("one"));
        QCOMPARE(modal.seen()[1].title, QStringLiteral("second"));
        QCOMPARE(modal.seen()[1].visibleButtons, QStringList{"确定"});
        const ModalSeen box = modal.seen()[2];
        QCOMPARE(box.type, QStringLiteral("QMessageBox"));
        QCOMPARE(box.title, QStringLiteral("Quit"));
        QCOMPARE(box.text, QStringLiteral("Really?"));
        QCOMPARE(box.visibleButtons, (QStringList{"Yes", "No"}));
        QCOMPARE(box.pressed, QStringLiteral("No"));
    }

    // A dialog shown without exec() is answered while the test waits.
    void waitForShownDialog()
    {
        // show() does not block, so the answer has to arrive through the event loop while
        // waitAnswered() waits.
        QMessageBox box(QMessageBox::Information, QStringLiteral("File"), QStringLiteral("Saved"));
        box.setModal(true);
        ModalWatcher modal;
        modal.pressOk();
        // No dialog is shown yet, so the wait gives up after 50 ms and the queued OK stays for the
        // box.
        QVERIFY(!modal.waitAnswered(50));
        box.show();
        QVERIFY(modal.waitAnswered());
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QMessageBox::Ok));
        QCOMPARE(modal.last().text, QStringLiteral("Saved"));
    }

    // A dialog nobody expected, or a button that is not shown, still ends the dialog, so
    // the exec() returns (tst_expectfail_modalwatcher shows that it fails the test).
    void unexpectedDialogFails_data()
    {
        QTest::addColumn<bool>("queueCancel");
        QTest::newRow("no answer queued") << false;
        QTest::newRow("hidden button") << true;
    }
    // Both rows end the same way. Either nothing is queued, or the queued Cancel is hidden by the
    // Info prompt, so the watcher closes the dialog and exec() returns 0.
    void unexpectedDialogFails()
    {
        QFETCH(bool, queueCancel);
        PromptDialog dialog(QStringLiteral("t"), QStringLiteral("m"), PromptType::Error);
        dialog.setPrompt(QStringLiteral("t"), QStringLiteral("surprise"), PromptType::Info);
        dialog.setModal(true);
        ModalWatcher modal;
        // Without this, the unanswered dialog would fail this test too.
        modal.setFailUnanswered(false);
        if (queueCancel)
            modal.pressCancel();
        const int result = dialog.exec();
        QCOMPARE(result, 0);
        QCOMPARE(modal.count(), 1);
        QVERIFY(!modal.last().answered);
        QCOMPARE(modal.last().text, QStringLiteral("surprise"));
    }

    // A file dialog returns the chosen path whatever it proposed, selected or listed
    // before, and whether or not its name field has the focus (where Qt leaves a
    // programmatic selectFile() out of the field).
    void chooseFileReturnsThePath_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("focusName");
        QTest::addColumn<QString>("returned");
        QTest::newRow("open") << false << "mode.nb" << false << "mode.nb";
        QTest::newRow("open, name field focused") << false << "mode.nb" << true << "mode.nb";
        QTest::newRow("save a new file") << true << "saved.nb" << false << "saved.nb";
        QTest::newRow("save, name field focused") << true << "saved.nb" << true << "saved.nb";
        // The name has no suffix, so the default suffix "nb" is appended and saved.nb comes back.
        QTest::newRow("save, suffix added") << true << "saved" << true << "saved.nb";
    }
    void chooseFileReturnsThePath()
    {
        QFETCH(bool, save);
        QFETCH(QString, name);
        QFETCH(bool, focusName);
        QFETCH(QString, returned);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(touch(dir.filePath("mode.nb")));
        QVERIFY(touch(dir.filePath("other.nb")));
        QFileDialog dialog(nullptr, QStringLiteral("Pick"), dir.path(), QStringLiteral("*.nb"));
        // Forces Qt's own widget dialog, which holds the fileNameEdit field that is looked up
        // below.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("nb"));
        dialog.selectFile(QStringLiteral("other.nb")); // a proposal, as the program's save dialog makes
        dialog.setModal(true);
        dialog.show();
        // Covers the case where Qt keeps the programmatic other.nb proposal out of a focused name
        // field.
        if (focusName) {
            auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(field);
            // The window must be active for setFocus() to give the field real focus.
            QApplication::setActiveWindow(&dialog);
            field->setFocus();
            QTRY_VERIFY(field->hasFocus());
        }
        ModalWatcher modal;
        modal.chooseFile(dir.filePath(name));
        QVERIFY(modal.waitAnswered());
        // The dialog may hide later than the answer is recorded, so the wait allows the watcher's
        // answer bound plus one second.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), ModalWatcher::kAnswerBoundMs + 1000);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedFiles(), QStringList{dir.filePath(returned)});
        QCOMPARE(modal.count(), 1);
        QCOMPARE(modal.last().type, QStringLiteral("QFileDialog"));
        QVERIFY(modal.last().answered);
    }

    // The dialog that an answer opens is answered too: here the save dialog's question
    // whether to replace the chosen file.
    void dialogOpenedByTheAnswer()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString existing = dir.filePath(QStringLiteral("saved.nb"));
        QVERIFY(touch(existing));
        // In save mode, choosing an existing file makes the dialog ask whether to replace it while
        // its own exec() is still running.
        QFileDialog dialog(nullptr, QStringLiteral("Save"), dir.path());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        ModalWatcher modal;
        modal.chooseFile(existing);
        modal.press(QStringLiteral("Yes"));
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedFiles(), QStringList{existing});
        // Two entries are expected: the file dialog and the replace question. The file dialog
        // counts as answered only because Yes let it accept.
        QCOMPARE(modal.count(), 2);
        QCOMPARE(modal.seen()[1].type, QStringLiteral("QMessageBox"));
        QCOMPARE(modal.seen()[1].pressed, QStringLiteral("Yes"));
        QVERIFY(modal.seen()[0].answered);
        QCOMPARE(modal.pending(), 0);
    }

    // A dialog that ignores its answer is closed a moment later, so its exec() returns
    // (tst_expectfail_modalstaysopen shows that it fails the test).
    void dialogIgnoringItsAnswerIsClosed()
    {
        DeafDialog dialog;
        ModalWatcher modal;
        modal.setFailUnanswered(false);
        modal.pressOk();
        // The OK press is recorded but ignored, so the watcher closes the dialog itself. exec()
        // returns Rejected and the entry shows answered as false.
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(modal.count(), 1);
        QCOMPARE(modal.last().title, QStringLiteral("Deaf"));
        QCOMPARE(modal.last().text, QStringLiteral("ignores its buttons"));
        QCOMPARE(modal.last().pressed, QStringLiteral("OK"));
        QVERIFY(!modal.last().answered);
    }
};

SONVERA_TEST_MAIN(ModalWatcherTest)
#include "tst_modalwatcher.moc"
