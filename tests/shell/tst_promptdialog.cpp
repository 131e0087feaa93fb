/*
 * Drives PromptDialog through its constructor, setPrompt, UpdateLanguage and exec. The dialog is a
 * fixed-size prompt with an icon button, a message label and OK/Cancel buttons. Helpers find the
 * form's children by object name. whenModal polls on timers until the dialog is the active modal
 * widget, so a click or key press can run inside exec(). The tests cover the form's geometry and
 * stacking, style, switching between prompt types on one instance, translation, exec results,
 * prompts requested while the dialog is open, paint order against the owner window, and plain-text
 * messages. In several tests, the warnings gathered by WidgetKit::MessageLog must be empty.
 */
#include "shell/promptdialog.h"
#include "support/messagelog.h"
#include "support/testmain.h"
#include "support/widgetkit.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include <functional>

namespace {

// These are the icon button's style sheets, compared as exact strings, so any change to a resource
// path or its spacing fails the tests.
const QString kErrorIcon = QStringLiteral("border-image: url(:/Image/img/error1.png);");
const QString kInfoIcon = QStringLiteral("border-image: url(:/Image/img/devices1.png);");

// Each lookup uses the object name from the form, so renaming a child in the form breaks these
// helpers.
QPushButton *okButton(PromptDialog &d)
{
    return d.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok);
}
QPushButton *cancelButton(PromptDialog &d)
{
    return d.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Cancel);
}
QString iconStyle(PromptDialog &d)
{
    return d.findChild<QPushButton *>("pushButton")->styleSheet();
}
QLabel *message(PromptDialog &d)
{
    return d.findChild<QLabel *>("label");
}

// Runs the action once the dialog is the active modal window (that is, inside its
// exec()). Gives up after about five seconds and ends the dialog with 42, so a dialog
// that never shows fails the test instead of hanging it.
void whenModal(PromptDialog &dialog, std::function<void(QWidget *)> action, int tries = 500)
{
    // The timer is parented to the dialog, so a dialog destroyed first drops the pending call; at
    // 10 ms per try, 500 tries is about five seconds.
    QTimer::singleShot(10, &dialog, [&dialog, action, tries] {
        QWidget *modal = QApplication::activeModalWidget();
        // Both conditions are needed because only while exec() runs is the dialog both the active
        // modal widget and visible.
        if (modal == &dialog && dialog.isVisible())
            action(modal);
        else if (tries > 0)
            whenModal(dialog, action, tries - 1);
        else
            dialog.done(42);
    });
}

} // namespace

class PromptDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void form_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        // In stacking order, bottom to top.
        QTest::newRow("verticalWidget") << "verticalWidget" << QRect(6, 6, 389, 109);
        QTest::newRow("verticalWidget1") << "verticalWidget1" << QRect(0, 0, 401, 121);
        QTest::newRow("buttonBox") << "buttonBox" << QRect(230, 75, 131, 31);
        QTest::newRow("pushButton") << "pushButton" << QRect(40, 25, 41, 41);
        QTest::newRow("label") << "label" << QRect(100, 25, 291, 41);
    }
    void form()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        PromptDialog dialog("t", "m", PromptType::Error, nullptr);
        QWidget *child = dialog.findChild<QWidget *>(name);
        QVERIFY(child);
        // Each named child must sit directly on the dialog, not nested inside another widget.
        QCOMPARE(child->parentWidget(), &dialog);
        QCOMPARE(child->geometry(), geometry);

        QStringList stack;
        // children() is in creation order, which is the stacking order; non-widget children are
        // skipped.
        for (QObject *o : dialog.children()) {
            if (o->isWidgetType())
                stack << o->objectName();
        }
        QCOMPARE(stack, (QStringList{"verticalWidget", "verticalWidget1", "buttonBox", "pushButton", "label"}));
    }

    // The translucent blue-grey veil lies over the grey panel, and its style sheet is
    // one Qt accepts.
    void veilIsDrawn()
    {
        WidgetKit::MessageLog log;
        PromptDialog dialog("t", "m", PromptType::Info, nullptr);
        // At (20, 100) the point lies left of the label and the icon and below the icon, yet
        // inside both panels.
        const QColor seen = WidgetKit::pixel(&dialog, 20, 100); // on the panel, clear of the children
        // rgb(176,196,222) at alpha 80 over rgb(232,232,232)
        QVERIFY2(WidgetKit::near(seen, QColor(214, 221, 229), 4), qPrintable(WidgetKit::describe(seen)));
        QCOMPARE(log.warnings(), QStringList());
    }

    void construction_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("icon");
        // Only Error sets an icon at construction; Info and Confirm leave the button's style sheet
        // empty.
        QTest::newRow("error") << int(PromptType::Error) << kErrorIcon;
        QTest::newRow("info") << int(PromptType::Info) << QString();
        QTest::newRow("confirm") << int(PromptType::Confirm) << QString();
    }
    void construction()
    {
        QFETCH(int, type);
        QFETCH(QString, icon);
        QWidget owner;
        // Chinese title and text check that the strings pass through unchanged.
        PromptDialog dialog(QStringLiteral("错误提示"), QStringLiteral("错误文本"), type, &owner);
        QCOMPARE(dialog.parentWidget(), &owner);
        QCOMPARE(dialog.objectName(), QStringLiteral("PromptDialog"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("错误提示"));
        QCOMPARE(message(dialog)->text(), QStringLiteral("错误文本"));
        QCOMPARE(iconStyle(dialog), icon);
        // Both buttons stay as the form made them until the first setPrompt.
        QVERIFY(okButton(dialog) && cancelButton(dialog));
        QVERIFY(!okButton(dialog)->isHidden());
        QVERIFY(!cancelButton(dialog)->isHidden());

        // Equal minimum and maximum sizes fix the dialog at 404×123.
        QCOMPARE(dialog.minimumSize(), QSize(404, 123));
        QCOMPARE(dialog.maximumSize(), QSize(404, 123));
        // A dialog frame whose title bar offers only the close button.
        const Qt::WindowFlags flags = dialog.windowFlags();
        QCOMPARE(dialog.windowType(), Qt::Dialog);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                           | Qt::WindowContextHelpButtonHint | Qt::FramelessWindowHint)));

        QLabel *label = message(dialog);
        QVERIFY(label->wordWrap());
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->styleSheet(), QStringLiteral("color: rgb(2, 124, 255)"));
        QCOMPARE(label->font().family(), QStringLiteral("Microsoft YaHei"));
        // 50 is QFont::Normal on Qt 5's weight scale.
        QCOMPARE(label->font().weight(), 50);
        QVERIFY(!label->font().italic());
        // 11 pt is 11/72 inch at the screen's logical DPI; at 96 dpi this gives 14.67, which int()
        // truncates to 14.
        const int expectedPixels = int(QGuiApplication::primaryScreen()->logicalDotsPerInch() * 11 / 72);
        QCOMPARE(label->font().pixelSize(), expectedPixels);
    }

    // One instance serves every kind of prompt in turn.
    void typeSwitching_data()
    {
        // Types are plain ints so that out-of-range values can be passed; each row gives the
        // Cancel visibility and icon after the whole sequence.
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<bool>("cancelShown");
        QTest::addColumn<QString>("icon");
        QTest::newRow("error") << QList<int>{0} << false << kErrorIcon;
        QTest::newRow("info") << QList<int>{1} << false << kInfoIcon;
        // Confirm shows Cancel and reuses the error icon.
        QTest::newRow("confirm") << QList<int>{2} << true << kErrorIcon;
        QTest::newRow("confirm, error") << QList<int>{2, 0} << false << kErrorIcon;
        QTest::newRow("confirm, info") << QList<int>{2, 1} << false << kInfoIcon;
        QTest::newRow("info, confirm") << QList<int>{1, 2} << true << kErrorIcon;
        QTest::newRow("confirm, error, confirm") << QList<int>{2, 0, 2} << true << kErrorIcon;
        // An unknown type still changes the title and text but leaves the buttons and icon from
        // the previous prompt; as the first call, it leaves the constructor's state.
        QTest::newRow("confirm, unknown 3") << QList<int>{2, 3} << true << kErrorIcon;
        QTest::newRow("info, unknown -1") << QList<int>{1, -1} << false << kInfoIcon;
        QTest::newRow("unknown first") << QList<int>{3} << true << QString();
    }
    void typeSwitching()
    {
        QFETCH(QList<int>, types);
        QFETCH(bool, cancelShown);
        QFETCH(QString, icon);
        PromptDialog dialog("t", "m", PromptType::Info, nullptr);
        int step = 0;
        for (int type : types) {
            ++step;
            dialog.setPrompt(QString("title %1").arg(step), QString("text %1").arg(step), type);
        }
        // step ends at the number of setPrompt calls, so only the last call's title and text may
        // remain.
        QCOMPARE(dialog.windowTitle(), QString("title %1").arg(step));
        QCOMPARE(message(dialog)->text(), QString("text %1").arg(step));
        // isHidden reflects explicit hiding before the dialog is shown; after show(), isVisible
        // must agree with it.
        QCOMPARE(!cancelButton(dialog)->isHidden(), cancelShown);
        QVERIFY(!okButton(dialog)->isHidden());
        QCOMPARE(iconStyle(dialog), icon);

        dialog.show();
        QCOMPARE(cancelButton(dialog)->isVisible(), cancelShown);
        QVERIFY(okButton(dialog)->isVisible());
    }

    void buttonTextsFollowTheCatalogue()
    {
        PromptDialog dialog("t", "m", PromptType::Error, nullptr);
        // With no translator installed, the button texts are the Chinese source strings.
        dialog.setPrompt("t", "m", PromptType::Confirm);
        QCOMPARE(okButton(dialog)->text(), QStringLiteral("确定"));
        QCOMPARE(cancelButton(dialog)->text(), QStringLiteral("取消"));

        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/language/en.qm")));
        QCoreApplication::installTranslator(&english);
        // The texts are re-read on setPrompt, so the installed English catalogue takes effect
        // here.
        dialog.setPrompt("t", "m", PromptType::Confirm);
        QCOMPARE(okButton(dialog)->text(), QStringLiteral("OK"));
        QCOMPARE(cancelButton(dialog)->text(), QStringLiteral("cancel"));

        QCoreApplication::removeTranslator(&english);
        // UpdateLanguage re-reads the texts without a new prompt, so removing the translator
        // restores the Chinese texts.
        dialog.UpdateLanguage();
        QCOMPARE(okButton(dialog)->text(), QStringLiteral("确定"));
        QCOMPARE(cancelButton(dialog)->text(), QStringLiteral("取消"));

        QCoreApplication::installTranslator(&english);
        dialog.UpdateLanguage();
        QCOMPARE(okButton(dialog)->text(), QStringLiteral("OK"));
        QCOMPARE(cancelButton(dialog)->text(), QStringLiteral("cancel"));
        // The translator is removed so that later tests run untranslated.
        QCoreApplication::removeTranslator(&english);
    }

    void execResult_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("result");
        const int accepted = QDialog::Accepted;
        const int rejected = QDialog::Rejected;
        QTest::newRow("error, OK") << int(PromptType::Error) << "ok" << accepted;
        QTest::newRow("error, Esc") << int(PromptType::Error) << "escape" << rejected;
        QTest::newRow("error, close button") << int(PromptType::Error) << "close" << rejected;
        QTest::newRow("info, OK") << int(PromptType::Info) << "ok" << accepted;
        QTest::newRow("info, Esc") << int(PromptType::Info) << "escape" << rejected;
        QTest::newRow("confirm, OK") << int(PromptType::Confirm) << "ok" << accepted;
        QTest::newRow("confirm, Enter") << int(PromptType::Confirm) << "enter" << accepted;
        QTest::newRow("confirm, Cancel") << int(PromptType::Confirm) << "cancel" << rejected;
        QTest::newRow("confirm, Esc") << int(PromptType::Confirm) << "escape" << rejected;
        QTest::newRow("confirm, close button") << int(PromptType::Confirm) << "close" << rejected;
    }
    void execResult()
    {
        QFETCH(int, type);
        QFETCH(QString, answer);
        QFETCH(int, result);
        QWidget owner;
        PromptDialog dialog("t", "m", PromptType::Error, &owner);
        // The constructor's type is overridden here, so only setPrompt's type decides which
        // buttons exist.
        dialog.setPrompt("Question", "Go ahead?", type);
        dialog.setModal(true);
        whenModal(dialog, [&](QWidget *modal) {
            if (answer == "ok")
                QTest::mouseClick(okButton(dialog), Qt::LeftButton);
            else if (answer == "cancel")
                QTest::mouseClick(cancelButton(dialog), Qt::LeftButton);
            else if (answer == "escape")
                QTest::keyClick(modal, Qt::Key_Escape);
            else if (answer == "enter")
                QTest::keyClick(modal, Qt::Key_Return);
            else
                modal->close();
        });
        QCOMPARE(dialog.exec(), result);
        // exec() hides the dialog before it returns.
        QVERIFY(!dialog.isVisible());
    }

    // A prompt asked for while the dialog is open (a device answer handled in its event
    // loop) leaves the open one as it is and is shown after it, in the order asked for;
    // its own exec() returns at once. A confirmation asked for then is not shown: no one
    // could act on its answer.
    void promptAskedForWhileOpen_data()
    {
        QTest::addColumn<QStringList>("asked");   // "type:text" asked for while the first is open
        QTest::addColumn<QStringList>("showings"); // "title|text|cancel shown" of every showing
        QTest::newRow("complete after an error")
            << QStringList{"1:complete"} << QStringList{"Error|first|no", "T1|complete|no"};
        QTest::newRow("two in turn") << QStringList{"1:done", "0:failed"}
                                     << QStringList{"Error|first|no", "T1|done|no", "T0|failed|no"};
        // A confirmation asked for while open is never shown, and its nested exec() still returns
        // Rejected.
        QTest::newRow("confirmation") << QStringList{"2:go ahead?"} << QStringList{"Error|first|no"};
        QTest::newRow("confirmation, then info")
            << QStringList{"2:go ahead?", "1:done"} << QStringList{"Error|first|no", "T1|done|no"};
    }
    void promptAskedForWhileOpen()
    {
        QFETCH(QStringList, asked);
        QFETCH(QStringList, showings);
        WidgetKit::MessageLog log;
        PromptDialog dialog("t", "m", PromptType::Error, nullptr);

        // Each showing is noted and answered with OK; the first asks for the others first.
        struct Answerer : QObject {
            PromptDialog *dialog = nullptr;
            std::function<void()> whileFirstOpen;
            QStringList seen;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Show) {
                    seen << QStringLiteral("%1|%2|%3").arg(dialog->windowTitle(), message(*dialog)->text(),
                                                           cancelButton(*dialog)->isHidden() ? "no" : "yes");
                    // This is computed when the Show event arrives and captured, because seen
                    // keeps growing before the timer fires.
                    const bool first = seen.size() == 1;
                    QTimer::singleShot(20, dialog, [this, first] {
                        if (first)
                            whileFirstOpen();
                        QTest::mouseClick(okButton(*dialog), Qt::LeftButton);
                    });
                }
                // Returning false lets the Show event still reach the dialog.
                return false;
            }
        } answerer;
        answerer.dialog = &dialog;
        QVector<int> nested;
        answerer.whileFirstOpen = [&] {
            for (const QString &prompt : asked) {
                // Only the first colon splits type from text: "2:go ahead?" gives type 2 and text
                // "go ahead?", and any later colons stay in the text.
                const int type = prompt.section(':', 0, 0).toInt();
                dialog.setPrompt(QStringLiteral("T%1").arg(type), prompt.section(':', 1), type);
                dialog.setModal(true);
                // Each nested exec() is expected to return at once with Rejected, while the queued
                // prompt is shown later.
                nested << dialog.exec();
            }
        };
        dialog.installEventFilter(&answerer);

        dialog.setPrompt("Error", "first", PromptType::Error);
        dialog.setModal(true);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(answerer.seen, showings);
        // One Rejected result is expected for each request, confirmations included.
        QCOMPARE(nested, QVector<int>(asked.size(), int(QDialog::Rejected)));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(log.warnings(), QStringList());
    }

    // A prompt set while the dialog is open and not run is what the next exec() shows.
    void promptSetWhileOpenIsShownNext()
    {
        PromptDialog dialog("t", "m", PromptType::Error, nullptr);
        dialog.setPrompt("Error", "first", PromptType::Error);
        dialog.setModal(true);
        QString shownMeanwhile;
        whenModal(dialog, [&](QWidget *) {
            dialog.setPrompt("Question", "second", PromptType::Confirm);
            // Setting a prompt during exec() must not change the visible text, so "first" is
            // expected here.
            shownMeanwhile = message(dialog)->text();
            QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(shownMeanwhile, QStringLiteral("first"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Question"));
        QCOMPARE(message(dialog)->text(), QStringLiteral("second"));
        // After exec() returns, the queued Confirm prompt is in place, Cancel included.
        QVERIFY(!cancelButton(dialog)->isHidden());
    }

    // What the owner's window changed just before the prompt opens is painted after the
    // prompt's first paint, so the prompt is on screen first; and it is painted then,
    // so the window shows its new state behind the prompt and after it.
    void windowBehindPaintsAfterThePromptsFirstPaint()
    {
        QWidget window;
        window.resize(400, 300);
        auto *label = new QLabel(QStringLiteral("before"), &window);
        label->setGeometry(10, 10, 200, 30);
        PromptDialog dialog("t", "m", PromptType::Error, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Pending paints are flushed so that the filter below records only the paints caused from
        // here on.
        QCoreApplication::processEvents();

        // The order of the paints of the two windows from here on.
        struct PaintOrder : QObject {
            QWidget *window = nullptr;
            QWidget *prompt = nullptr;
            QStringList order;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() == QEvent::Paint && (watched == window || watched == prompt))
                    order << (watched == window ? QStringLiteral("window") : QStringLiteral("prompt"));
                return false;
            }
        } paints;
        paints.window = &window;
        paints.prompt = &dialog;
        // The filter is installed on the application, so it sees the paint events of both widgets.
        qApp->installEventFilter(&paints);

        // Changing the label makes the window need a repaint just before the prompt opens.
        label->setText(QStringLiteral("after"));
        dialog.setPrompt("Info", "done", PromptType::Info);
        dialog.setModal(true);
        QImage behind;
        whenModal(dialog, [&](QWidget *) {
            // The wait lets pending paints run before the screen is grabbed.
            QTest::qWait(50);
            // grabWindow reads what the screen shows for the window, not what the widget would
            // render.
            behind = window.screen()->grabWindow(window.winId()).toImage();
            QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        qApp->removeEventFilter(&paints);

        // The prompt's paint must come first, and the window must be painted at some point
        // afterwards.
        QVERIFY2(paints.order.value(0) == QLatin1String("prompt") && paints.order.contains(QStringLiteral("window")),
                 qPrintable(paints.order.join(' ')));
        // The label, above the prompt, as the screen shows it and as it is now.
        const QRect shown = label->geometry();
        // The label's area on screen must already match what the window renders now, that is,
        // "after".
        QCOMPARE(behind.convertToFormat(QImage::Format_RGB32).copy(shown),
                 window.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(shown));
    }

    void sizeStaysFixed()
    {
        PromptDialog dialog("t", "m", PromptType::Error, nullptr);
        // Six repetitions make the text far larger than the label's 291×41 area.
        const QString longText = QString("连接设备失败！请检查数据连接线是否接好，以及软件版本是否与设备配套！").repeated(6);
        dialog.setPrompt("A long one", longText, PromptType::Confirm);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.size(), QSize(404, 123));
        // Both adjustSize() and resize() try to change the size, and the fixed size must ignore
        // both.
        dialog.adjustSize();
        dialog.resize(900, 600);
        QCoreApplication::processEvents();
        QCOMPARE(dialog.size(), QSize(404, 123));
        // The label keeps its form size rather than growing to fit the long text.
        QCOMPARE(message(dialog)->size(), QSize(291, 41));
        QCOMPARE(message(dialog)->text(), longText);
    }

    // Markup in a message is shown as it is, never interpreted.
    void messageIsPlainText()
    {
        PromptDialog dialog("t", "m", PromptType::Error, nullptr);
        // Bold tags, an entity and an image tag would each look different if rendered as rich
        // text.
        const QString markup = QStringLiteral("<b>file</b> &amp; <img src=\":/Image/img/error1.png\">");
        dialog.setPrompt("t", markup, PromptType::Info);
        QLabel *label = message(dialog);
        QCOMPARE(label->text(), markup);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QLabel plain(markup);
        plain.setTextFormat(Qt::PlainText);
        plain.setFont(label->font());
        plain.setWordWrap(true);
        QLabel rich(markup);
        rich.setTextFormat(Qt::RichText);
        rich.setFont(label->font());
        rich.setWordWrap(true);
        // The size hint matches a plain-text label and differs from a rich-text one, which shows
        // the markup is laid out literally.
        QCOMPARE(label->sizeHint(), plain.sizeHint());
        QVERIFY(label->sizeHint() != rich.sizeHint());
    }
};

SONVERA_TEST_MAIN(PromptDialogTest)
#include "tst_promptdialog.moc"
