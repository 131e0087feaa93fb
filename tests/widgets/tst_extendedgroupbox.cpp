/*
 * Exercises ExtendedGroupBox, a checkable group box. When the user toggles its title check box, it
 * hides or shows the widgets handed to addWidget, switches between flat and framed, and sets
 * state() to 0 or 1. The Window fixture lays out a box and three labels, addAll registers them,
 * and hidden() reports each label's hidden flag. toggleAsUser drives the toggle by Space or by a
 * click, and the click point comes from checkBoxCentre, which asks the style for the check box
 * rectangle the way QGroupBox does. The tests cover construction, both toggle paths, code-driven
 * setChecked, destroyed and null widgets, widgets added during a fold, and the meta-object.
 */
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/extendedgroupbox.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QVBoxLayout>

namespace {

// A shown window holding a box and three widgets placed beside it, as a caller would.
struct Window
{
    QWidget window;
    ExtendedGroupBox *box;
    // QPointer entries become null when their label is deleted, which lets hidden() and the tests
    // tell removed labels apart.
    QList<QPointer<QLabel>> labels;

    // A null title selects the untitled constructor; any other title, even an empty one, uses the
    // titled constructor. The labels sit in the window's layout but only belong to the box once
    // addAll runs.
    Window(int state, const QString &title = QStringLiteral("Options"))
    {
        auto *layout = new QVBoxLayout(&window);
        box = title.isNull() ? new ExtendedGroupBox(&window, state) : new ExtendedGroupBox(title, &window, state);
        box->setMinimumSize(160, 60);
        layout->addWidget(box);
        for (int i = 0; i < 3; ++i) {
            auto *label = new QLabel(QStringLiteral("row %1").arg(i), &window);
            layout->addWidget(label);
            labels << label;
        }
    }

    void addAll()
    {
        for (QLabel *label : qAsConst(labels))
            box->addWidget(label);
    }

    // Returns one flag per label, in construction order. A deleted label counts as hidden, so the
    // result still compares against all(true).
    QList<bool> hidden() const
    {
        QList<bool> result;
        for (const QPointer<QLabel> &label : labels)
            result << (label ? label->isHidden() : true);
        return result;
    }
};

// Builds n copies of value; for example, all(true) gives {true, true, true}, one flag for each of
// Window's three labels.
QList<bool> all(bool value, int n = 3)
{
    return QList<bool>() << QVector<bool>(n, value).toList();
}

// A label that hands the box new widgets whenever it is shown, as a lazily filled page might.
class Spawner : public QLabel
{
public:
    Spawner(ExtendedGroupBox *box, QWidget *parent) : QLabel(parent), m_box(box) {}
    QList<QPointer<QLabel>> spawned;

protected:
    // The base showEvent runs first. Then 40 labels are added to the box from inside the show that
    // the box's own fold triggers, so the box's list grows while it is being walked.
    void showEvent(QShowEvent *event) override
    {
        QLabel::showEvent(event);
        // Enough to make the box's list grow its storage.
        for (int i = 0; i < 40; ++i) {
            // The labels are parented to the spawner's parent widget, the window, which owns and
            // deletes them.
            auto *label = new QLabel(parentWidget());
            spawned << label;
            m_box->addWidget(label);
        }
    }

private:
    ExtendedGroupBox *m_box;
};

// What QGroupBox gives its style to find the title check box.
QPoint checkBoxCentre(QGroupBox *box)
{
    // These fields follow what QGroupBox passes its style. The title adds SC_GroupBoxLabel and a
    // flat box adds the Flat feature, so the returned rectangle is computed from the same inputs
    // the box uses.
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxCheckBox;
    if (!box->title().isEmpty())
        option.subControls |= QStyle::SC_GroupBoxLabel;
    option.state |= box->isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, box).center();
}

// The user toggles the title check box: Space on the focused box, or a click on it.
void toggleAsUser(ExtendedGroupBox *box, const QString &how)
{
    // Space only reaches the box if it has focus, so the QCOMPARE confirms focus first. On failure
    // it returns from this helper only.
    if (how == QLatin1String("space")) {
        box->setFocus();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    } else {
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, checkBoxCentre(box));
    }
}

} // namespace

class ExtendedGroupBoxTest : public QObject
{
    Q_OBJECT
private slots:
    // State 0 gives an unchecked, flat box. Every other value, including 2 and -1, gives a
    // checked, framed box. state() returns the value passed unchanged.
    void construction_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("flat");
        QTest::newRow("collapsed, untitled") << QString() << 0 << false << true;
        QTest::newRow("collapsed, titled") << QStringLiteral("Input") << 0 << false << true;
        QTest::newRow("expanded") << QStringLiteral("Input") << 1 << true << false;
        QTest::newRow("any other value") << QString() << 2 << true << false;
        QTest::newRow("negative") << QStringLiteral("Input") << -1 << true << false;
    }

    void construction()
    {
        QFETCH(QString, title);
        QFETCH(int, state);
        QWidget parent;
        ExtendedGroupBox *box =
            title.isNull() ? new ExtendedGroupBox(&parent, state) : new ExtendedGroupBox(title, &parent, state);
        QCOMPARE(box->parentWidget(), &parent);
        QCOMPARE(box->objectName(), QStringLiteral("ExtendedGroupBox"));
        QCOMPARE(box->title(), title);
        QVERIFY(box->isCheckable());
        QTEST(box->isChecked(), "checked");
        QTEST(box->isFlat(), "flat");
        QCOMPARE(box->state(), state);
    }

    void userTogglesFoldTheWidgets_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("titled");
        QTest::newRow("space") << QStringLiteral("space") << true;
        QTest::newRow("click") << QStringLiteral("click") << true;
        QTest::newRow("click, untitled") << QStringLiteral("click") << false;
    }

    void userTogglesFoldTheWidgets()
    {
        QFETCH(QString, how);
        QFETCH(bool, titled);
        Window w(0, titled ? QStringLiteral("Options") : QString());
        // The window is shown before addAll. With state 0, adding the labels hides them, as the
        // first comparison confirms.
        QVERIFY(WidgetKit::showActive(&w.window));
        w.addAll();
        QCOMPARE(w.hidden(), all(true));

        // Checking sets state 1, unflattens the box and shows every label; the second toggle
        // reverses all three.
        toggleAsUser(w.box, how);
        QVERIFY(w.box->isChecked());
        QVERIFY(!w.box->isFlat());
        QCOMPARE(w.box->state(), 1);
        QCOMPARE(w.hidden(), all(false));

        toggleAsUser(w.box, how);
        QVERIFY(!w.box->isChecked());
        QVERIFY(w.box->isFlat());
        QCOMPARE(w.box->state(), 0);
        QCOMPARE(w.hidden(), all(true));
    }

    // A box built open leaves its widgets as they are until the first toggle.
    void openBoxKeepsVisibilityUntilToggled()
    {
        Window w(2);
        QVERIFY(WidgetKit::showActive(&w.window));
        // Label 1 is hidden before adding; the comparison shows an open box keeps each widget's
        // own visibility when it is added.
        w.labels[1]->hide();
        w.addAll();
        QCOMPARE(w.hidden(), (QList<bool>{false, true, false}));
        QCOMPARE(w.box->state(), 2);

        // The box starts checked, so the first click unchecks it: state 0, flat, and every label
        // hidden, including those that were visible.
        toggleAsUser(w.box, QStringLiteral("click"));
        QCOMPARE(w.box->state(), 0);
        QVERIFY(w.box->isFlat());
        QCOMPARE(w.hidden(), all(true));

        toggleAsUser(w.box, QStringLiteral("click"));
        QCOMPARE(w.box->state(), 1);
        QCOMPARE(w.hidden(), all(false));
    }

    // Only the user's toggling folds: setChecked from code moves the check mark alone.
    void setCheckedFromCodeDoesNotFold()
    {
        Window w(1);
        QVERIFY(WidgetKit::showActive(&w.window));
        w.addAll();
        w.box->setChecked(false);
        QCOMPARE(w.hidden(), all(false));
        QCOMPARE(w.box->state(), 1);
        QVERIFY(!w.box->isFlat());

        // Restoring the check mark first makes the next user toggle an uncheck, which folds the
        // labels and sets state 0.
        w.box->setChecked(true);
        toggleAsUser(w.box, QStringLiteral("space"));
        QCOMPARE(w.hidden(), all(true));
        QCOMPARE(w.box->state(), 0);
    }

    // Widgets destroyed after being added, and a null one, are skipped by every later fold.
    void destroyedAndNullWidgetsAreSkipped()
    {
        Window w(0);
        QVERIFY(WidgetKit::showActive(&w.window));
        // Nulls are added before and after the labels, and two labels are deleted, which leaves
        // label 1 as the only live entry to fold.
        w.box->addWidget(nullptr);
        w.addAll();
        w.box->addWidget(nullptr);
        delete w.labels[0];
        delete w.labels[2];
        QVERIFY(w.labels[0].isNull() && w.labels[2].isNull());

        toggleAsUser(w.box, QStringLiteral("click"));
        QVERIFY(!w.labels[1]->isHidden());
        QCOMPARE(w.box->state(), 1);
        toggleAsUser(w.box, QStringLiteral("click"));
        QVERIFY(w.labels[1]->isHidden());
        QCOMPARE(w.box->state(), 0);
    }

    // A widget shown by the fold may add widgets to the box; the fold goes on over the
    // widgets it had, and the new ones fold with the next toggle.
    void widgetsAddedWhileFolding()
    {
        Window w(0);
        // The spawner is registered first and hidden by the collapsed box. The first click shows
        // it, and its showEvent adds 40 labels during that fold; the second click must hide them
        // too.
        auto *spawner = new Spawner(w.box, &w.window);
        w.box->addWidget(spawner);
        w.addAll();
        QVERIFY(WidgetKit::showActive(&w.window));
        toggleAsUser(w.box, QStringLiteral("click"));
        QVERIFY(w.box->isChecked());
        QCOMPARE(w.hidden(), all(false));
        QVERIFY(!spawner->spawned.isEmpty());
        toggleAsUser(w.box, QStringLiteral("click"));
        QCOMPARE(w.hidden(), all(true));
        for (const QPointer<QLabel> &label : qAsConst(spawner->spawned))
            QVERIFY(label && label->isHidden());
    }

    void metaObject()
    {
        const QMetaObject *meta = &ExtendedGroupBox::staticMetaObject;
        // Exactly one method is added, the private slot onChecked(bool), and no properties are
        // declared.
        QCOMPARE(meta->methodCount() - meta->methodOffset(), 1);
        const QMetaMethod slot = meta->method(meta->methodOffset());
        QCOMPARE(slot.methodSignature(), QByteArray("onChecked(bool)"));
        QCOMPARE(slot.access(), QMetaMethod::Private);
        QCOMPARE(meta->propertyCount(), meta->propertyOffset());
    }
};

SONVERA_TEST_MAIN(ExtendedGroupBoxTest)
#include "tst_extendedgroupbox.moc"
