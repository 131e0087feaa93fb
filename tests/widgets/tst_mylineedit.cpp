#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/mylineedit.h"

#include <QIntValidator>
#include <QVBoxLayout>

namespace {

const char *const kOwnSignals[] = {"InSelected",  "OutSelected",  "IswheelTo",    "IswheelDown",
                                   "keyPressTo",  "keyPressDown", "keyPressPgUp", "keyPressPgDn",
                                   "keyPressHome", "keyPressEnd", "keyPressLeft", "keyPressRight"};

// Logs every own signal of the edit, and the QLineEdit signals that show that a key
// reached the base class, under their plain names.
void watchAll(WidgetKit::SignalLog &log, MyLineEdit *edit, const QString &prefix = QString())
{
    for (const char *name : kOwnSignals) {
        const QByteArray signal = QByteArray("2") + name + "()";
        log.watch(edit, signal.constData(), prefix + QLatin1String(name));
    }
    log.watch(edit, SIGNAL(returnPressed()), prefix + QStringLiteral("returnPressed"));
    log.watch(edit, SIGNAL(editingFinished()), prefix + QStringLiteral("editingFinished"));
    log.watch(edit, SIGNAL(cursorPositionChanged(int, int)), prefix + QStringLiteral("cursorPositionChanged"));
    log.watch(edit, SIGNAL(selectionChanged()), prefix + QStringLiteral("selectionChanged"));
}

// Records the keys whose presses travel on to it from a child.
class KeyParent : public QWidget
{
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        keys << event->key();
        event->ignore();
    }
};

// The texts an edit finishes with, in order.
class FinishedTexts : public QObject
{
    Q_OBJECT
public:
    explicit FinishedTexts(QLineEdit *edit) : m_edit(edit)
    {
        connect(edit, SIGNAL(editingFinished()), this, SLOT(finished()));
    }
    QStringList texts;

private slots:
    void finished() { texts << m_edit->text(); }

private:
    QLineEdit *m_edit;
};

// Two edits in an active window, so that focus and Tab work.
struct TwoEdits
{
    KeyParent window;
    MyLineEdit *a;
    MyLineEdit *b;

    TwoEdits()
    {
        auto *layout = new QVBoxLayout(&window);
        a = new MyLineEdit(&window);
        b = new MyLineEdit(&window);
        a->setObjectName(QStringLiteral("A"));
        b->setObjectName(QStringLiteral("B"));
        layout->addWidget(a);
        layout->addWidget(b);
    }
};

// What the edit's selection is when InSelected() arrives.
class SelectionAtSignal : public QObject
{
    Q_OBJECT
public:
    explicit SelectionAtSignal(MyLineEdit *edit)
        : m_edit(edit)
    {
        connect(edit, SIGNAL(InSelected()), this, SLOT(look()));
    }
    QString seen;

private slots:
    void look() { seen = m_edit->selectedText(); }

private:
    MyLineEdit *m_edit;
};

} // namespace

Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class MyLineEditTest : public QObject
{
    Q_OBJECT
private slots:
    // The eight navigation keys emit their signal whatever the modifiers, and neither
    // the edit (cursor, selection, text) nor its parent sees them.
    void navigationKeysAreReportedAndSwallowed_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("expected");
        const QList<QPair<Qt::Key, QString>> keys = {
            {Qt::Key_Up, "keyPressTo"},     {Qt::Key_Down, "keyPressDown"}, {Qt::Key_PageUp, "keyPressPgUp"},
            {Qt::Key_PageDown, "keyPressPgDn"}, {Qt::Key_Home, "keyPressHome"}, {Qt::Key_End, "keyPressEnd"},
            {Qt::Key_Left, "keyPressLeft"}, {Qt::Key_Right, "keyPressRight"},
        };
        const QList<QPair<Qt::KeyboardModifiers, const char *>> modifiers = {
            {Qt::NoModifier, ""}, {Qt::ShiftModifier, "Shift+"}, {Qt::ControlModifier, "Ctrl+"}};
        for (const auto &m : modifiers) {
            for (const auto &k : keys) {
                const QString name = QLatin1String(m.second) + QKeySequence(k.first).toString();
                QTest::newRow(qPrintable(name)) << k.first << m.first << k.second;
            }
        }
    }
    void navigationKeysAreReportedAndSwallowed()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, expected);
        KeyParent parent;
        auto *edit = new MyLineEdit(&parent);
        edit->setText(QStringLiteral("12345"));
        edit->setCursorPosition(2);
        WidgetKit::SignalLog log;
        watchAll(log, edit);

        QTest::keyClick(edit, key, modifiers);

        QCOMPARE(log.entries(), QStringList{expected});
        QCOMPARE(edit->text(), QStringLiteral("12345"));
        QCOMPARE(edit->cursorPosition(), 2);
        QVERIFY(!edit->hasSelectedText());
        QVERIFY(!parent.keys.contains(key)); // the modifier's own press does travel on
    }

    // Every other key is QLineEdit's: it edits the text, and Return finishes the edit.
    void otherKeysReachTheLineEdit_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("emitted");
        QTest::newRow("digit") << Qt::Key_7 << "127345" << QStringList{"cursorPositionChanged"};
        QTest::newRow("Backspace") << Qt::Key_Backspace << "1345" << QStringList{"cursorPositionChanged"};
        QTest::newRow("Delete") << Qt::Key_Delete << "1245" << QStringList{};
        QTest::newRow("Return") << Qt::Key_Return << "12345" << QStringList{"returnPressed", "editingFinished"};
        QTest::newRow("Enter") << Qt::Key_Enter << "12345" << QStringList{"returnPressed", "editingFinished"};
    }
    void otherKeysReachTheLineEdit()
    {
        QFETCH(Qt::Key, key);
        QFETCH(QString, text);
        QFETCH(QStringList, emitted);
        MyLineEdit edit;
        edit.setText(QStringLiteral("12345"));
        edit.setCursorPosition(2);
        WidgetKit::SignalLog log;
        watchAll(log, &edit);

        QTest::keyClick(&edit, key);

        QCOMPARE(edit.text(), text);
        QCOMPARE(log.entries(), emitted);
    }

    // The wheel is reported only while the edit has focus, one signal per event by the
    // sign of the dominant axis (a tie counts as vertical), and is always accepted.
    void wheelIsReportedOnlyWhileFocused_data()
    {
        QTest::addColumn<int>("focus"); // 0 never focused, 1 focused, 2 focused and left again
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("dx");
        QTest::addColumn<QStringList>("emitted");
        const QStringList none;
        const QStringList to{"IswheelTo"};
        const QStringList down{"IswheelDown"};
        QTest::newRow("unfocused up") << 0 << 120 << 0 << none;
        QTest::newRow("unfocused down") << 0 << -120 << 0 << none;
        QTest::newRow("after focus left") << 2 << 120 << 0 << none;
        QTest::newRow("up") << 1 << 120 << 0 << to;
        QTest::newRow("up two notches") << 1 << 240 << 0 << to;
        QTest::newRow("up a fine step") << 1 << 1 << 0 << to;
        QTest::newRow("down") << 1 << -120 << 0 << down;
        QTest::newRow("down a fine step") << 1 << -1 << 0 << down;
        QTest::newRow("zero") << 1 << 0 << 0 << down;
        QTest::newRow("horizontal right") << 1 << 0 << 120 << to;
        QTest::newRow("horizontal left over a smaller up") << 1 << 30 << -120 << down;
        QTest::newRow("tie, vertical up") << 1 << 120 << -120 << to;
        QTest::newRow("tie, vertical down") << 1 << -120 << 120 << down;
    }
    void wheelIsReportedOnlyWhileFocused()
    {
        QFETCH(int, focus);
        QFETCH(int, dy);
        QFETCH(int, dx);
        QFETCH(QStringList, emitted);
        TwoEdits f;
        f.a->setText(QStringLiteral("500"));
        QVERIFY(WidgetKit::showActive(&f.window));
        f.b->setFocus();
        if (focus >= 1)
            f.a->setFocus();
        if (focus == 2)
            f.b->setFocus();
        QCOMPARE(f.a->hasFocus(), focus == 1);
        WidgetKit::SignalLog log;
        watchAll(log, f.a);

        QVERIFY(WidgetKit::wheel(f.a, dy, QPoint(-1, -1), true, dx));

        QCOMPARE(log.entries(), emitted);
        QCOMPARE(f.a->text(), QStringLiteral("500"));
    }

    // Tab from A to B: A's editingFinished() (only when its text changed, as in
    // QLineEdit), then A's OutSelected(), then B's InSelected(), which comes after
    // QLineEdit's own focus handling has selected B's text.
    void tabGivesFocusSignalsInOrder_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("after typing") << true << QStringList{"A.editingFinished", "A.OutSelected", "B.InSelected"};
        QTest::newRow("untouched") << false << QStringList{"A.OutSelected", "B.InSelected"};
    }
    void tabGivesFocusSignalsInOrder()
    {
        QFETCH(bool, typed);
        QFETCH(QStringList, order);
        TwoEdits f;
        f.b->setText(QStringLiteral("99"));
        QVERIFY(WidgetKit::showActive(&f.window));
        f.a->setFocus();
        QVERIFY(f.a->hasFocus());
        if (typed)
            QTest::keyClicks(f.a, QStringLiteral("5"));
        WidgetKit::SignalLog log;
        log.watch(f.a, SIGNAL(editingFinished()), QStringLiteral("A.editingFinished"));
        log.watch(f.a, SIGNAL(OutSelected()), QStringLiteral("A.OutSelected"));
        log.watch(f.a, SIGNAL(InSelected()), QStringLiteral("A.InSelected"));
        log.watch(f.b, SIGNAL(editingFinished()), QStringLiteral("B.editingFinished"));
        log.watch(f.b, SIGNAL(OutSelected()), QStringLiteral("B.OutSelected"));
        log.watch(f.b, SIGNAL(InSelected()), QStringLiteral("B.InSelected"));
        SelectionAtSignal selection(f.b);

        QTest::keyClick(f.a, Qt::Key_Tab);

        QVERIFY(f.b->hasFocus());
        QCOMPARE(log.entries(), order);
        QCOMPARE(selection.seen, QStringLiteral("99"));
    }

    // An entry that the validator refuses gives way, on Return or when the edit is left,
    // to the text the program set last; an accepted entry, or any entry of an edit
    // without a validator, stays and finishes the edit.
    void refusedEntryGivesWay_data()
    {
        QTest::addColumn<bool>("validated"); // QIntValidator(0, 80)
        QTest::addColumn<QString>("typed");  // typed over the selected text; "-" erases it
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("finished"); // the texts editingFinished() came with
        const int tab = Qt::Key_Tab, enter = Qt::Key_Return;
        // Left after Return, the edit finishes with the text it gave way to, as QLineEdit
        // does after any setText.
        QTest::newRow("above range, Return") << true << "90" << enter << "40" << QStringList{"40"};
        QTest::newRow("above range, Tab") << true << "90" << tab << "40" << QStringList{};
        QTest::newRow("erased, Tab") << true << "-" << tab << "40" << QStringList{};
        QTest::newRow("in range, Return") << true << "50" << enter << "50" << QStringList{"50", "50"};
        QTest::newRow("in range, Tab") << true << "50" << tab << "50" << QStringList{"50"};
        QTest::newRow("untouched, Tab") << true << "" << tab << "40" << QStringList{"40"};
        QTest::newRow("no validator, Tab") << false << "abc" << tab << "abc" << QStringList{"abc"};
    }
    void refusedEntryGivesWay()
    {
        QFETCH(bool, validated);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, shown);
        QFETCH(QStringList, finished);
        TwoEdits f;
        if (validated)
            f.a->setValidator(new QIntValidator(0, 80, f.a));
        f.a->setText(QStringLiteral("12"));
        QVERIFY(WidgetKit::showActive(&f.window));
        f.a->setFocus();
        // The program's latest text counts, also one set while the edit has the focus.
        f.a->setText(QStringLiteral("40"));
        FinishedTexts log(f.a);
        f.a->selectAll();
        if (typed == QLatin1String("-"))
            QTest::keyClick(f.a, Qt::Key_Backspace);
        else if (!typed.isEmpty())
            QTest::keyClicks(f.a, typed);
        QTest::keyClick(f.a, Qt::Key(key));
        if (f.a->hasFocus())
            f.b->setFocus();

        QCOMPARE(f.a->text(), shown);
        QCOMPARE(log.texts, finished);
        QVERIFY(!f.a->isModified() || f.a->hasAcceptableInput());
    }

    // A context menu of the edit's own takes the focus for a while; the entry goes on.
    void popupKeepsTheEntry()
    {
        TwoEdits f;
        f.a->setValidator(new QIntValidator(0, 80, f.a));
        f.a->setText(QStringLiteral("40"));
        QVERIFY(WidgetKit::showActive(&f.window));
        f.a->setFocus();
        f.a->selectAll();
        QTest::keyClicks(f.a, QStringLiteral("9"));
        QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(f.a, &out);
        QCOMPARE(f.a->text(), QStringLiteral("9"));
    }
};

SONVERA_TEST_MAIN(MyLineEditTest)
#include "tst_mylineedit.moc"
