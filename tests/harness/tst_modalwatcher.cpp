#include "shell/promptdialog.h"
#include "support/modaldialogs.h"
#include "support/testmain.h"

#include <QMessageBox>
#include <QTimer>

class ModalWatcherTest : public QObject
{
    Q_OBJECT

private slots:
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
        QCOMPARE(modal.pending(), 0);
    }

    // The same instance shown twice in a row is answered twice; a message box too.
    void dialogsInTurn()
    {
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
        QMessageBox box(QMessageBox::Information, QStringLiteral("File"), QStringLiteral("Saved"));
        box.setModal(true);
        ModalWatcher modal;
        modal.pressOk();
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
    void unexpectedDialogFails()
    {
        QFETCH(bool, queueCancel);
        PromptDialog dialog(QStringLiteral("t"), QStringLiteral("m"), PromptType::Error);
        dialog.setPrompt(QStringLiteral("t"), QStringLiteral("surprise"), PromptType::Info);
        dialog.setModal(true);
        ModalWatcher modal;
        modal.setFailUnanswered(false);
        if (queueCancel)
            modal.pressCancel();
        const int result = dialog.exec();
        QCOMPARE(result, 0);
        QCOMPARE(modal.count(), 1);
        QVERIFY(!modal.last().answered);
        QCOMPARE(modal.last().text, QStringLiteral("surprise"));
    }
};

SONVERA_TEST_MAIN(ModalWatcherTest)
#include "tst_modalwatcher.moc"
