/*
 * Checks that a TestForm built with no parent matches its layout description. It covers the
 * window's own properties, the class, text, font and grid cell of each listed widget, and the
 * nesting, spacing, margins and stretch factors of its grid layouts. It also checks which texts
 * take a translation when a catalogue is installed during construction. Each data-driven slot
 * builds a fresh form and finds children by object name with findChild. The two helpers turn
 * layout facts into comma-joined strings, so that one QTEST column can compare a whole cell or
 * stretch list at once.
 */
#include "shell/testform.h"
#include "support/testmain.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>

namespace {

// This is the font family expected on every listed button and label and on widget_3; widgets()
// compares the family for equality, so any other family counts as a mismatch.
const QString YaHei = QStringLiteral("微软雅黑");

// Where an item sits in the grid layout that holds it: "row,column,rows,columns", or "" if not there.
QString placeIn(QGridLayout *grid, QObject *child)
{
    // The scan is linear over the grid's direct items. A child matches whether it sits there as a
    // widget or as a nested layout, so layouts() can reuse this for layouts inside layouts. A
    // widget held deeper, in a nested layout, yields "".
    for (int i = 0; i < grid->count(); ++i) {
        QLayoutItem *item = grid->itemAt(i);
        if (item->widget() == child || item->layout() == child) {
            int row, column, rows, columns;
            // getItemPosition also reports the span, so "1,0,1,2" means row 1, column 0, one row
            // high and two columns wide.
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            return QStringLiteral("%1,%2,%3,%4").arg(row).arg(column).arg(rows).arg(columns);
        }
    }
    // An empty result makes QTEST fail with a visible mismatch rather than crash when the child is
    // not a direct item.
    return QString();
}

// Lists each row's stretch factor (rows true) or each column's, in index order, joined by commas.
// A single row with no stretch gives "0"; gridLayout_4's "1,4,1" means three rows, with the middle
// one taking four sixths of the spare height.
QString stretches(QGridLayout *grid, bool rows)
{
    QStringList list;
    const int n = rows ? grid->rowCount() : grid->columnCount();
    for (int i = 0; i < n; ++i)
        list << QString::number(rows ? grid->rowStretch(i) : grid->columnStretch(i));
    return list.join(QLatin1Char(','));
}

} // namespace

class TestFormTest : public QObject
{
    Q_OBJECT
private slots:
    void form()
    {
        // With no parent the form is top-level, so its size is exactly the size it sets on itself.
        TestForm form(nullptr);
        QCOMPARE(form.objectName(), QStringLiteral("TestForm"));
        QCOMPARE(form.size(), QSize(820, 190));
        QCOMPARE(form.windowTitle(), QStringLiteral("Form"));
        const QMetaObject *meta = form.metaObject();
        // methodCount equal to methodOffset means the class declares no signals, slots or
        // invokables of its own.
        QCOMPARE(meta->methodCount(), meta->methodOffset());
        QCOMPARE(meta->superClass(), &QWidget::staticMetaObject);
    }

    // Each row gives a widget's name, its exact class, its expected text ("" for plain widgets and
    // for pushButton_7), the grid layout directly holding it, and its cell as
    // "row,column,rows,columns".
    void widgets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("place");
        // The source texts of the labels end in a full-width colon.
        QTest::newRow("label_4") << "label_4" << "QLabel" << "音乐输入：" << "gridLayout_4" << "1,0,1,1";
        QTest::newRow("pushButton_5") << "pushButton_5" << "QPushButton" << "AUTO" << "gridLayout_4" << "1,1,1,1";
        QTest::newRow("pushButton") << "pushButton" << "QPushButton" << "BGM" << "gridLayout_4" << "1,2,1,1";
        QTest::newRow("pushButton_6") << "pushButton_6" << "QPushButton" << "AUX" << "gridLayout_4" << "1,3,1,1";
        QTest::newRow("pushButton_7") << "pushButton_7" << "QPushButton" << "" << "gridLayout_4" << "1,4,1,1";
        QTest::newRow("widget_3") << "widget_3" << "QWidget" << "" << "gridLayout_4" << "1,5,1,1";
        // widget_2 and widget sit above and below column 1 of gridLayout_4, around the button row
        // at row 1.
        QTest::newRow("widget_2") << "widget_2" << "QWidget" << "" << "gridLayout_4" << "0,1,1,1";
        QTest::newRow("widget") << "widget" << "QWidget" << "" << "gridLayout_4" << "2,1,1,1";
        QTest::newRow("widget_4") << "widget_4" << "QWidget" << "" << "gridLayout_10" << "0,0,1,1";
        QTest::newRow("label") << "label" << "QLabel" << "音乐模式：" << "gridLayout_8" << "1,0,1,1";
        // The eight music buttons are listed in the order of their columns 1 to 8 in row 1 of
        // gridLayout_8. For example, pushButton_4 at index 3 must read "Music4" and sit in cell
        // "1,4,1,1".
        const char *music[] = {"pushButton_10", "pushButton_9", "pushButton_8", "pushButton_4",
                               "pushButton_2",  "pushButton_3", "pushButton_12", "pushButton_11"};
        for (int i = 0; i < 8; ++i) {
            QTest::newRow(music[i]) << music[i] << "QPushButton" << QStringLiteral("Music%1").arg(i + 1)
                                    << "gridLayout_8" << QStringLiteral("1,%1,1,1").arg(i + 1);
        }
        // widget_9 and widget_8 sit above and below column 4, the column of pushButton_4.
        QTest::newRow("widget_9") << "widget_9" << "QWidget" << "" << "gridLayout_8" << "0,4,1,1";
        QTest::newRow("widget_8") << "widget_8" << "QWidget" << "" << "gridLayout_8" << "2,4,1,1";
        QTest::newRow("widget_5") << "widget_5" << "QWidget" << "" << "gridLayout_9" << "0,0,1,1";
    }

    // Object names are what connectSlotsByName and style sheets find the widgets by.
    void widgets()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, text);
        QFETCH(QString, grid);
        TestForm form(nullptr);
        // findChild searches recursively, so a widget placed in a nested layout is still found;
        // the parentWidget check then requires the form itself as parent, with no container widget
        // between.
        QWidget *widget = form.findChild<QWidget *>(name);
        QVERIFY(widget);
        // The class name must match exactly, so a subclass of QLabel or QPushButton would fail
        // here.
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
        QCOMPARE(widget->parentWidget(), &form);
        // Plain QWidgets take neither branch, so their "" text column goes unchecked.
        if (auto *button = qobject_cast<QPushButton *>(widget)) {
            QCOMPARE(button->text(), text);
            QCOMPARE(button->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
            QCOMPARE(button->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
            QCOMPARE(button->minimumWidth(), 1);
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            QCOMPARE(label->text(), text);
        }
        // Buttons, labels and widget_3 must carry the family and every other plain QWidget must
        // not. Comparing two booleans catches both a missing family and an unexpected one.
        const bool yaHei = className != QLatin1String("QWidget") || name == QLatin1String("widget_3");
        QCOMPARE(widget->font().family() == YaHei, yaHei);
        QCOMPARE(widget->minimumSize(), className == QLatin1String("QPushButton") ? QSize(1, 0) : QSize(0, 0));
        auto *layout = form.findChild<QGridLayout *>(grid);
        QVERIFY(layout);
        // QTEST reads the "place" column itself, which is why it is not fetched above.
        QTEST(placeIn(layout, widget), "place");
    }

    // Each row gives a grid, the grid holding it ("" for the form's top layout), its cell there,
    // and its spacing, where -1 means the spacing is not checked. It also gives a margin used on
    // all four sides, and the row and column stretch lists as stretches() prints them.
    void layouts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<int>("margin");
        QTest::addColumn<QString>("rowStretch");
        QTest::addColumn<QString>("columnStretch");
        QTest::newRow("gridLayout_2") << "gridLayout_2" << "" << "" << 0 << 0 << "0" << "0";
        // gridLayout has two columns stretched 2 and 3, so the left one gets 2/5 of the spare
        // width.
        QTest::newRow("gridLayout") << "gridLayout" << "gridLayout_2" << "0,0,1,1" << 6 << 3 << "0" << "2,3";
        QTest::newRow("gridLayout_3") << "gridLayout_3" << "gridLayout" << "0,0,1,1" << 0 << 0 << "1,1" << "0,0";
        QTest::newRow("gridLayout_4") << "gridLayout_4" << "gridLayout_3" << "0,0,1,2" << 0 << 0 << "1,4,1"
                                      << "1,1,1,1,1,1";
        QTest::newRow("gridLayout_10") << "gridLayout_10" << "gridLayout_3" << "1,0,1,2" << 0 << 0 << "0" << "0";
        QTest::newRow("gridLayout_7") << "gridLayout_7" << "gridLayout" << "0,1,1,1" << 0 << 0 << "1,4" << "0";
        QTest::newRow("gridLayout_8") << "gridLayout_8" << "gridLayout_7" << "0,0,1,1" << 0 << 0 << "1,5,1"
                                      << "6,5,5,5,5,5,5,5,5";
        QTest::newRow("gridLayout_9") << "gridLayout_9" << "gridLayout_7" << "1,0,1,1" << -1 << 0 << "0" << "0";
    }

    void layouts()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(int, spacing);
        QFETCH(int, margin);
        TestForm form(nullptr);
        auto *grid = form.findChild<QGridLayout *>(name);
        QVERIFY(grid);
        // An empty parent means the grid must be the form's own top layout, the root of the
        // nesting the other rows describe.
        if (parent.isEmpty()) {
            QCOMPARE(form.layout(), grid);
        } else {
            auto *outer = form.findChild<QGridLayout *>(parent);
            QVERIFY(outer);
            QTEST(placeIn(outer, grid), "place");
        }
        if (spacing >= 0) {
            QCOMPARE(grid->horizontalSpacing(), spacing);
            QCOMPARE(grid->verticalSpacing(), spacing);
        }
        QCOMPARE(grid->contentsMargins(), QMargins(margin, margin, margin, margin));
        QTEST(stretches(grid, true), "rowStretch");
        QTEST(stretches(grid, false), "columnStretch");
    }

    void catalogues_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("mode");
        // The Chinese texts end in a full-width colon, the English ones in a plain one.
        QTest::newRow("English") << ":/language/en.qm" << "MUS-Input:" << "MUS-Mode:";
        QTest::newRow("Chinese") << ":/language/ch.qm" << "音乐输入：" << "音乐模式：";
    }

    // Built while a catalogue is installed, the form shows its labels in that language;
    // the window title and the button texts stay as they are.
    void catalogues()
    {
        QFETCH(QString, catalogue);
        QTranslator translator;
        // Stopping on a failed load matters because without a catalogue the labels keep their
        // source texts, which would still satisfy the Chinese row.
        QVERIFY(translator.load(catalogue));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        TestForm form(nullptr);
        // The translator is active only while the form is built and is removed before any text is
        // read.
        QCoreApplication::removeTranslator(&translator);
        QTEST(form.findChild<QLabel *>(QStringLiteral("label_4"))->text(), "input");
        QTEST(form.findChild<QLabel *>(QStringLiteral("label"))->text(), "mode");
        // The title and button texts are fixed strings in both rows, so none of them may take a
        // translation.
        QCOMPARE(form.windowTitle(), QStringLiteral("Form"));
        QCOMPARE(form.findChild<QPushButton *>(QStringLiteral("pushButton_5"))->text(), QStringLiteral("AUTO"));
        QCOMPARE(form.findChild<QPushButton *>(QStringLiteral("pushButton_11"))->text(), QStringLiteral("Music8"));
    }
};

SONVERA_TEST_MAIN(TestFormTest)
#include "tst_testform.moc"
