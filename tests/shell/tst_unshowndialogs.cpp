/*
 * Checks three dialogs outside the application: SaveToDevicesDialog and the music and microphone
 * EQ dialogs. For SaveToDevicesDialog it checks its fixed layout, window flags and rendered veil
 * colour, how a finished entry writes a number through the int pointer it is given, and how
 * UpdateLanguage retranslates its label. For the EQ dialogs it checks their forms and which key
 * combinations close them. Each slot builds its dialogs locally. The int handed to the save dialog
 * is preset to a sentinel (-5, 77 or 99), so any unexpected write through the pointer shows up.
 */
#include "shell/microphoneeqdialog.h"
#include "shell/musiceqdialog.h"
#include "shell/savetodevicesdialog.h"
#include "support/messagelog.h"
#include "support/metaobjects.h"
#include "support/testmain.h"
#include "support/widgetkit.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>

class UnshownDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void saveDialogForm()
    {
        // The save dialog's only slot of its own is the auto-connected editingFinished handler of
        // lineEdit; the EQ dialogs declare none.
        QCOMPARE(TestSupport::ownMethods(&SaveToDevicesDialog::staticMetaObject),
                 QStringList{"on_lineEdit_editingFinished()"});
        QVERIFY(TestSupport::ownMethods(&MusicEQDialog::staticMetaObject).isEmpty());
        QVERIFY(TestSupport::ownMethods(&MicrophoneEQDialog::staticMetaObject).isEmpty());
        int position = -5;
        QWidget owner;
        SaveToDevicesDialog dialog(&position, &owner);
        QCOMPARE(dialog.objectName(), QStringLiteral("SaveToDevicesDialog"));
        QCOMPARE(dialog.parentWidget(), &owner);
        QCOMPARE(dialog.size(), QSize(451, 151));
        QCOMPARE(dialog.windowType(), Qt::Dialog);
        QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                                          | Qt::WindowContextHelpButtonHint)));
        // children() keeps siblings in stacking order, bottom first, so label is painted above
        // everything else.
        QStringList stack;
        for (QObject *o : dialog.children()) {
            if (o->isWidgetType())
                stack << o->objectName();
        }
        QCOMPARE(stack, (QStringList{"verticalWidget", "verticalWidget1", "buttonBox", "lineEdit", "label"}));
        // These are fixed geometries in dialog coordinates, not placed by a layout.
        const struct { const char *name; QRect geometry; } parts[] = {
            {"verticalWidget", {6, 6, 439, 139}}, {"verticalWidget1", {0, 0, 451, 151}},
            {"buttonBox", {350, 40, 81, 221}},    {"lineEdit", {20, 100, 411, 26}},
            {"label", {30, 30, 311, 21}},
        };
        for (const auto &part : parts)
            QCOMPARE(dialog.findChild<QWidget *>(part.name)->geometry(), part.geometry);
        auto *box = dialog.findChild<QDialogButtonBox *>("buttonBox");
        QCOMPARE(box->orientation(), Qt::Vertical);
        QCOMPARE(box->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(dialog.findChild<QLabel *>("label")->text(), QStringLiteral("请输入你要保存的位置 1--8"));
        // With no validator any text reaches the handler, which the rows of savePosition rely on.
        QVERIFY(!dialog.findChild<QLineEdit *>("lineEdit")->validator());
        QCOMPARE(position, -5); // building it writes nothing
    }

    // The translucent blue-grey veil lies over the grey panel, and its style sheet is
    // one Qt accepts.
    void saveDialogVeilIsDrawn()
    {
        // Collects Qt warnings raised while the dialog is built and drawn; a style sheet Qt
        // rejects would show up there.
        WidgetKit::MessageLog log;
        int position = 0;
        SaveToDevicesDialog dialog(&position, nullptr);
        const QColor seen = WidgetKit::pixel(&dialog, 15, 80); // on the panel, clear of the children
        // rgb(176,196,222) at alpha 80 over rgb(232,232,232)
        QVERIFY2(WidgetKit::near(seen, QColor(214, 221, 229), 4), qPrintable(WidgetKit::describe(seen)));
        QCOMPARE(log.warnings(), QStringList());
    }

    // Every finished entry writes the number; OK and Cancel only close.
    void savePosition_data()
    {
        // Each row gives the typed text and the number written. The rows show plain base-10
        // conversion: non-numbers and empty text give 0, leading zeros stay decimal, a minus sign
        // is kept, and there is no 1 to 8 range check.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position");
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("12, no range check") << "12" << 12;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("leading zero is decimal") << "010" << 10;
        QTest::newRow("negative") << "-2" << -2;
    }
    void savePosition()
    {
        QFETCH(QString, typed);
        QFETCH(int, position);
        // A sentinel other than 0 proves that the 0 rows come from a real write.
        int stored = 77;
        SaveToDevicesDialog dialog(&stored);
        QVERIFY(WidgetKit::showActive(&dialog));
        auto *edit = dialog.findChild<QLineEdit *>("lineEdit");
        edit->setFocus();
        edit->setText(typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(stored, position);

        // Resetting to 99 detects any write made by the OK or Cancel buttons.
        stored = 99;
        QTest::mouseClick(dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Cancel),
                          Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(stored, 99);
        // Cancel hid the dialog, so it is shown again before OK is clicked.
        QVERIFY(WidgetKit::showActive(&dialog));
        QTest::mouseClick(dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(stored, 99);
    }

    void saveDialogLanguage_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("text");
        QTest::newRow("en") << "en" << "Please enter the location you want to save 1-8";
        QTest::newRow("ch") << "ch" << "请输入你要保存的位置 1-8";
        QTest::newRow("ft") << "ft" << "請輸入你要保存的位置 1-8";
    }
    void saveDialogLanguage()
    {
        QFETCH(QString, catalogue);
        QFETCH(QString, text);
        int stored = 0;
        SaveToDevicesDialog dialog(&stored);
        QTranslator translator;
        QVERIFY(translator.load(":/language/" + catalogue + ".qm"));
        // The dialog already exists when the translator is installed; the label changes only
        // through the explicit UpdateLanguage call.
        QCoreApplication::installTranslator(&translator);
        dialog.UpdateLanguage();
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(dialog.findChild<QLabel *>("label")->text(), text);
    }

    void eqDialogsForm()
    {
        MusicEQDialog music;
        QCOMPARE(music.objectName(), QStringLiteral("MusicEQDialog"));
        QCOMPARE(music.size(), QSize(320, 240));
        QCOMPARE(music.windowTitle(), QStringLiteral("Music EQ"));
        QCOMPARE(music.findChild<QPushButton *>("pushButton")->text(), QStringLiteral("PushButton"));
        auto *v = qobject_cast<QVBoxLayout *>(music.layout());
        QCOMPARE(v->objectName(), QStringLiteral("verticalLayout"));
        // The vertical layout has zero spacing and zero margins, and its first item is the nested
        // horizontal layout.
        QCOMPARE(v->spacing(), 0);
        QCOMPARE(v->contentsMargins(), QMargins());
        QCOMPARE(v->itemAt(0)->layout()->objectName(), QStringLiteral("horizontalLayout"));

        MicrophoneEQDialog mic;
        QCOMPARE(mic.objectName(), QStringLiteral("MicrophoneEQDialog"));
        QCOMPARE(mic.size(), QSize(320, 240));
        QCOMPARE(mic.windowTitle(), QStringLiteral("Microphone EQ"));
        QCOMPARE(mic.findChild<QPushButton *>("pushButton")->text(), QStringLiteral("Microphone"));
        auto *g = qobject_cast<QGridLayout *>(mic.layout());
        QCOMPARE(g->objectName(), QStringLiteral("gridLayout"));
        // Cell (1,0) of the top grid holds the nested gridLayout_2.
        QCOMPARE(g->itemAtPosition(1, 0)->layout()->objectName(), QStringLiteral("gridLayout_2"));
        for (QDialog *d : {static_cast<QDialog *>(&music), static_cast<QDialog *>(&mic)}) {
            QCOMPARE(d->windowType(), Qt::Dialog);
            QVERIFY(d->windowFlags() & Qt::WindowCloseButtonHint);
        }
    }

    void eqDialogKeys_data()
    {
        // Each row gives the dialog, the key, the modifiers as an int, and whether the dialog
        // closes. Music closes on Ctrl+M, still with Shift added, and microphone closes on Ctrl+H.
        // A plain letter, the other dialog's shortcut and Esc all leave the dialog open.
        QTest::addColumn<bool>("music");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("music: Ctrl+M") << true << int(Qt::Key_M) << ctrl << true;
        QTest::newRow("music: Ctrl+Shift+M") << true << int(Qt::Key_M) << int(ctrl | Qt::ShiftModifier) << true;
        QTest::newRow("music: M") << true << int(Qt::Key_M) << 0 << false;
        QTest::newRow("music: Ctrl+H") << true << int(Qt::Key_H) << ctrl << false;
        QTest::newRow("music: Esc") << true << int(Qt::Key_Escape) << 0 << false;
        QTest::newRow("microphone: Ctrl+H") << false << int(Qt::Key_H) << ctrl << true;
        QTest::newRow("microphone: H") << false << int(Qt::Key_H) << 0 << false;
        QTest::newRow("microphone: Ctrl+M") << false << int(Qt::Key_M) << ctrl << false;
        QTest::newRow("microphone: Esc") << false << int(Qt::Key_Escape) << 0 << false;
    }
    void eqDialogKeys()
    {
        QFETCH(bool, music);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        // QScopedPointer owns the heap dialog and deletes it when the slot ends; both kinds are
        // driven through QDialog.
        QScopedPointer<QDialog> dialog(music ? static_cast<QDialog *>(new MusicEQDialog)
                                             : static_cast<QDialog *>(new MicrophoneEQDialog));
        QVERIFY(WidgetKit::showActive(dialog.data()));
        QTest::keyClick(dialog.data(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // A dialog that closes must no longer be visible, and one that stays open must remain
        // visible.
        QCOMPARE(dialog->isVisible(), !closes);
    }
};

SONVERA_TEST_MAIN(UnshownDialogsTest)
#include "tst_unshowndialogs.moc"
