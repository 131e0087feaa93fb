/*
 * Checks the band table's form as setupUi leaves it, and the AllData row accessor that maps a
 * 0-based band index to that band's widgets. The kinds table pairs each widget family's
 * object-name prefix and class with its accessor and its range setter, so one loop tests all six
 * families alike. Every test builds a fresh Form, so no widget state passes from one test to the
 * next. The grid checks go through cellOf, which reports a widget's cell only when the widget
 * fills one plain cell.
 */
#include "data/alldata.h"
#include "eq/form1rowaccess.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "ui_form1.h"
#include "widgets/dslider.h"
#include "widgets/mylineedit.h"

#include <QGridLayout>
#include <QLabel>
#include <QTranslator>

#include <functional>

// The band table's form as it stands right after setupUi, and the row accessor that
// reaches its band widgets by index.
namespace {

// A bare form on a widget of its own, as the band table builds it.
struct Form
{
    QWidget widget;
    Ui_Form1 ui;
    // setupUi creates every band widget as a child of widget, so deleting the Form deletes them
    // too; ui only holds pointers to them.
    Form() { ui.setupUi(&widget); }
};

using Accessor = std::function<QWidget *(int band, Ui_Form1 *ui)>;
using RangeSetter = void (Form1RowAccess::*)(int, int, Ui_Form1 *, bool) const;

// One family of band widgets: 31 of them, each named with the prefix plus its band number counted
// from 1.
struct Kind
{
    const char *name;   // object name before the band number
    const char *cls;    // class name
    // Returns the widget for a 0-based band; accessorsOutsideTheBands requires null for any band
    // outside 0..30.
    Accessor at;
    // Sets the visibility of an inclusive band range of this family; the bool is the visibility to
    // apply.
    RangeSetter setVisible;
};

const QVector<Kind> &kinds()
{
    // Built once on first call. The order matters: gridPlacesEveryObject picks entries 0, 1, 2 and
    // 4 by index, and its rows array follows this order.
    static const QVector<Kind> list = {
        {"lineEdit_Freq_", "MyLineEdit", [](int b, Ui_Form1 *ui) { return AllData::RowAccess.freqEditAt(b, ui); },
         &Form1RowAccess::setFreqEditsVisible},
        {"lineEdit_QValue_", "MyLineEdit", [](int b, Ui_Form1 *ui) { return AllData::RowAccess.qEditAt(b, ui); },
         &Form1RowAccess::setQEditsVisible},
        {"lineEdit_Gain_", "MyLineEdit", [](int b, Ui_Form1 *ui) { return AllData::RowAccess.gainEditAt(b, ui); },
         &Form1RowAccess::setGainEditsVisible},
        {"Slider__Gain_", "DSlider", [](int b, Ui_Form1 *ui) { return AllData::RowAccess.gainSliderAt(b, ui); },
         &Form1RowAccess::setGainSlidersVisible},
        {"label", "QLabel", [](int b, Ui_Form1 *ui) { return AllData::RowAccess.bandLabelAt(b, ui); },
         &Form1RowAccess::setLabelsVisible},
        {"sl", "QWidget", [](int b, Ui_Form1 *ui) { return AllData::RowAccess.sliderFrameAt(b, ui); },
         &Form1RowAccess::setSliderFramesVisible},
    };
    return list;
}

// A linear search by prefix. It returns -1 when no kind has that name, and rangeSetters fails that
// row.
int kindIndex(const QString &name)
{
    for (int i = 0; i < kinds().size(); ++i) {
        if (name == QLatin1String(kinds()[i].name))
            return i;
    }
    return -1;
}

// "row,column" of a widget in a grid layout, or "" when the layout does not hold it.
QString cellOf(QGridLayout *grid, QWidget *widget)
{
    const int i = grid->indexOf(widget);
    if (i < 0)
        return QString();
    int row, column, rows, columns;
    grid->getItemPosition(i, &row, &column, &rows, &columns);
    // A spanning or aligned item gets a text that never equals a "row,column" string, so any
    // comparison with a cell fails with a readable message.
    if (rows != 1 || columns != 1 || grid->itemAt(i)->alignment() != 0)
        return QStringLiteral("not a plain 1x1 cell");
    // For example, band 0's frequency edit gives "2,3".
    return QStringLiteral("%1,%2").arg(row).arg(column);
}

} // namespace

class Form1RowAccessTest : public QObject
{
    Q_OBJECT
private slots:
    void accessorsReachEveryBandsOwnWidget()
    {
        Form form;
        for (const Kind &kind : kinds()) {
            QSet<QWidget *> seen;
            // Bands run 0..30 while object names run 1..31, so band 4's frequency edit must be
            // lineEdit_Freq_5.
            for (int b = 0; b < 31; ++b) {
                QWidget *w = kind.at(b, &form.ui);
                // A null widget fails the test with the kind's name as the message.
                QVERIFY2(w, kind.name);
                QCOMPARE(w->objectName(), QString(kind.name + QString::number(b + 1)));
                QCOMPARE(w->metaObject()->className(), kind.cls);
                seen.insert(w);
            }
            // Thirty-one distinct pointers, so no two bands share a widget.
            QCOMPARE(seen.size(), 31);
        }
    }

    void accessorsOutsideTheBands_data()
    {
        QTest::addColumn<int>("band");
        // Values just outside 0..30 and both ends of int; every accessor must return null for each
        // of them.
        for (int band : {-1, -100, 31, 100, INT_MIN, INT_MAX})
            QTest::newRow(qPrintable(QString::number(band))) << band;
    }
    void accessorsOutsideTheBands()
    {
        QFETCH(int, band);
        Form form;
        for (const Kind &kind : kinds())
            QVERIFY2(!kind.at(band, &form.ui), kind.name);
    }

    void rangeSetters_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("hidden"); // band indexes hidden afterwards

        // upFrom7 holds 7..30 and all holds 0..30, matching the inclusive ranges given to the
        // setters.
        QList<int> upFrom7;
        for (int b = 7; b <= 30; ++b)
            upFrom7 << b;
        QList<int> all;
        for (int b = 0; b <= 30; ++b)
            all << b;
        QTest::newRow("gain edits 7..30") << "lineEdit_Gain_" << 7 << 30 << upFrom7;
        QTest::newRow("gain edit 5 only") << "lineEdit_Gain_" << 5 << 5 << QList<int>{5};
        // 31 is past the last band and from > to, so nothing is hidden; the 30..0 row shows that a
        // reversed range is not walked backwards either.
        QTest::newRow("labels reversed range") << "label" << 31 << 30 << QList<int>{};
        QTest::newRow("labels 30..0 reversed") << "label" << 30 << 0 << QList<int>{};
        QTest::newRow("freq edits all") << "lineEdit_Freq_" << 0 << 30 << all;
        QTest::newRow("q edits 0..2") << "lineEdit_QValue_" << 0 << 2 << QList<int>{0, 1, 2};
        QTest::newRow("sliders 3..30") << "Slider__Gain_" << 3 << 30 << all.mid(3);
        QTest::newRow("frames 30") << "sl" << 30 << 30 << QList<int>{30};
    }
    // A range setter hides exactly its range of its own kind of widget, and shows it again.
    void rangeSetters()
    {
        QFETCH(QString, kind);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, hidden);
        Form form;
        const int k = kindIndex(kind);
        QVERIFY(k >= 0);

        (AllData::RowAccess.*kinds()[k].setVisible)(from, to, &form.ui, false);
        for (int i = 0; i < kinds().size(); ++i) {
            for (int b = 0; b < 31; ++b) {
                QWidget *w = kinds()[i].at(b, &form.ui);
                QCOMPARE(w->isHidden(), i == k && hidden.contains(b));
            }
        }
        (AllData::RowAccess.*kinds()[k].setVisible)(from, to, &form.ui, true);
        for (int b = 0; b < 31; ++b)
            QVERIFY(!kinds()[k].at(b, &form.ui)->isHidden());
    }

    // Tab runs through the frequency edits, then the Q edits, the gain edits and the
    // sliders, each in band order; the stepping's Left and Right rely on it.
    void tabChainRunsFieldByField()
    {
        Form form;
        form.widget.resize(2580, 251);
        // Keyboard focus moves only between widgets of a shown, active window, so the Tab walk
        // needs this first.
        QVERIFY(WidgetKit::showActive(&form.widget));
        QStringList expected;
        for (const char *prefix : {"lineEdit_Freq_", "lineEdit_QValue_", "lineEdit_Gain_", "Slider__Gain_"}) {
            for (int n = 1; n <= 31; ++n)
                expected << prefix + QString::number(n);
        }
        AllData::RowAccess.freqEditAt(0, &form.ui)->setFocus(Qt::OtherFocusReason);
        QStringList visited;
        // 124 presses for 4 fields times 31 bands. Each step records the current focus before
        // pressing Tab, so a stray widget in the chain shows up by name, and the last press wraps
        // round.
        for (int i = 0; i < expected.size(); ++i) {
            QWidget *focus = QApplication::focusWidget();
            visited << (focus ? focus->objectName() : QStringLiteral("(none)"));
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QCOMPARE(visited, expected);
        // From the last slider the chain comes round to the first frequency edit.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("lineEdit_Freq_1"));
        // Nothing else takes the focus.
        for (QWidget *w : form.widget.findChildren<QWidget *>()) {
            if (!expected.contains(w->objectName()))
                QCOMPARE(w->focusPolicy(), Qt::NoFocus);
        }
    }

    void bandWidgetsStartAsBuilt()
    {
        Form form;
        QCOMPARE(form.widget.objectName(), QStringLiteral("Form1"));
        // 2580 by 251 is the size as built; tabChainRunsFieldByField uses the same size.
        QCOMPARE(form.widget.size(), QSize(2580, 251));
        const QFont appFont = QApplication::font();
        for (int b = 0; b < 31; ++b) {
            DSlider *slider = AllData::RowAccess.gainSliderAt(b, &form.ui);
            QCOMPARE(slider->minimum(), 0);
            QCOMPARE(slider->maximum(), 120);
            QCOMPARE(slider->value(), 60);
            QCOMPARE(slider->sliderPosition(), 60);
            QCOMPARE(slider->singleStep(), 1);
            QCOMPARE(slider->pageStep(), 1);
            QCOMPARE(slider->orientation(), Qt::Vertical);
            QCOMPARE(slider->tickPosition(), QSlider::TicksBothSides);
            QCOMPARE(slider->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
            // Only band 1's slider carries a minimum width of 30.
            QCOMPARE(slider->minimumWidth(), b == 0 ? 30 : 0);
            for (QLineEdit *edit : {static_cast<QLineEdit *>(AllData::RowAccess.freqEditAt(b, &form.ui)),
                                    static_cast<QLineEdit *>(AllData::RowAccess.qEditAt(b, &form.ui)),
                                    static_cast<QLineEdit *>(AllData::RowAccess.gainEditAt(b, &form.ui))}) {
                QVERIFY(edit->text().isEmpty());
                QVERIFY(!edit->validator());
                QCOMPARE(edit->alignment(), Qt::AlignCenter);
                QCOMPARE(edit->font().pointSize(), 8);
                QCOMPARE(edit->font().family(), appFont.family());
                // 32767 is QLineEdit's default, so no edit sets a length limit of its own.
                QCOMPARE(edit->maxLength(), 32767);
                QVERIFY(edit->isEnabled());
            }
            QLabel *label = AllData::RowAccess.bandLabelAt(b, &form.ui);
            // Band labels show band numbers from 1, so band 0's label reads "1".
            QCOMPARE(label->text(), QString::number(b + 1));
            QCOMPARE(label->minimumHeight(), 17);
            QCOMPARE(label->alignment(), Qt::AlignCenter);
            QWidget *frame = AllData::RowAccess.sliderFrameAt(b, &form.ui);
            // The first 7 bands carry their own label style and a slider frame image keyed by the
            // frame's object name; bands 7..30 keep a plain grey label and a frame with no style.
            if (b < 7) {
                QCOMPARE(label->font().pointSize(), 9);
                QVERIFY(!label->font().bold());
                QCOMPARE(label->styleSheet(), QStringLiteral("color:#ffffff;font-size:9pt;font-family:\"Microsoft YaHei UI\";"));
                QCOMPARE(frame->styleSheet(), QStringLiteral("#sl%1{border-image: url(:/Image/img/SliderBackGroud.png);}").arg(b + 1));
            } else {
                QCOMPARE(label->font().pointSize(), 10);
                QCOMPARE(label->styleSheet(), QStringLiteral("color:#D0D0D0;"));
                QVERIFY(frame->styleSheet().isEmpty());
            }
            // A plain QWidget, not a subclass; the slider sits inside it, in the single cell of
            // the frame's own grid.
            QCOMPARE(frame->metaObject(), &QWidget::staticMetaObject);
            QCOMPARE(slider->parentWidget(), frame);
            auto *inner = qobject_cast<QGridLayout *>(frame->layout());
            QVERIFY(inner);
            // Inner layouts are numbered from 2, so band b's layout is gridLayout_(b+2): band 0
            // has gridLayout_2 and band 30 has gridLayout_32.
            QCOMPARE(inner->objectName(), QStringLiteral("gridLayout_%1").arg(b + 2));
            QCOMPARE(inner->contentsMargins(), QMargins(13, 6, 1, 6));
            QCOMPARE(cellOf(inner, slider), QStringLiteral("0,0"));
        }
    }

    // The upper limit comes through DSlider's own setMaximum: the wheel stops at 120.
    void sliderWheelStopsAtTheTop()
    {
        Form form;
        DSlider *slider = AllData::RowAccess.gainSliderAt(4, &form.ui);
        slider->setValue(119);
        // A delta of 120 is one wheel notch, which here is one singleStep.
        WidgetKit::wheel(slider, 120);
        QCOMPARE(slider->value(), 120);
        WidgetKit::wheel(slider, 120);
        QCOMPARE(slider->value(), 120);
        WidgetKit::wheel(slider, -120);
        QCOMPARE(slider->value(), 119);
    }

    void gridPlacesEveryObject()
    {
        Form form;
        QGridLayout *grid = form.ui.gridLayout;
        QCOMPARE(form.widget.layout(), grid);
        QCOMPARE(grid->horizontalSpacing(), 20);
        QCOMPARE(grid->verticalSpacing(), 6);
        QCOMPARE(grid->contentsMargins(), QMargins(20, 8, 5, 0));
        // Row 0 holds the slider frames and rows 2 to 4 and 6 hold the edits and labels. With
        // stretch 5 on row 0 and none on rows 1 and 5, most spare height goes to the sliders.
        const QList<int> stretch = {5, 0, 1, 1, 1, 0, 1};
        for (int row = 0; row < stretch.size(); ++row)
            QCOMPARE(grid->rowStretch(row), stretch[row]);
        QCOMPARE(cellOf(grid, form.ui.label_5), QStringLiteral("0,1"));
        QCOMPARE(cellOf(grid, form.ui.label_2), QStringLiteral("2,1"));
        QCOMPARE(cellOf(grid, form.ui.label_3), QStringLiteral("3,1"));
        QCOMPARE(cellOf(grid, form.ui.label_4), QStringLiteral("4,1"));
        QCOMPARE(cellOf(grid, form.ui.label), QStringLiteral("6,1"));
        // Indexed by kind. Kind 3, the slider, is not in this grid, so its 0 is never used; its
        // frame takes row 0 instead. Band b sits in column b+3, so band 0 is in column 3 and band
        // 30 in column 33.
        const int rows[] = {2, 3, 4, 0, 6}; // freq, Q, gain, (slider in its frame), label
        for (int b = 0; b < 31; ++b) {
            for (int k : {0, 1, 2, 4})
                QCOMPARE(cellOf(grid, kinds()[k].at(b, &form.ui)), QStringLiteral("%1,%2").arg(rows[k]).arg(b + 3));
            QCOMPARE(cellOf(grid, AllData::RowAccess.sliderFrameAt(b, &form.ui)), QStringLiteral("0,%1").arg(b + 3));
        }
        QSpacerItem *spacer = form.ui.horizontalSpacer;
        int index = -1;
        // Scans the layout's items for the spacer, since a spacer has no widget for indexOf.
        for (int i = 0; i < grid->count(); ++i) {
            if (grid->itemAt(i)->spacerItem() == spacer)
                index = i;
        }
        QVERIFY(index >= 0);
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        // The expanding spacer in column 0, left of the header column, is what
        // spareWidthGoesLeftOfTheHeader depends on.
        QCOMPARE(QPoint(row, column), QPoint(2, 0));
        QCOMPARE(spacer->sizeHint(), QSize(40, 20));
        QCOMPARE(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
        // 5 header labels, 5 items per band (three edits, the label and the frame) and the spacer
        // make 161, so nothing else is in the grid.
        QCOMPARE(grid->count(), 5 + 31 * 5 + 1);
    }

    // Spare width goes to the left of the header column; the columns keep their widths.
    void spareWidthGoesLeftOfTheHeader()
    {
        Form form;
        // Starting at the size hint's width makes the later 400 pixels purely spare width.
        form.widget.resize(form.widget.sizeHint().width(), 251);
        form.widget.show();
        QApplication::processEvents();
        const QRect narrowHeader = form.ui.label_2->geometry();
        const QRect narrowBand = AllData::RowAccess.freqEditAt(30, &form.ui)->geometry();
        form.widget.resize(form.widget.width() + 400, 251);
        QApplication::processEvents();
        QCOMPARE(form.ui.label_2->geometry().width(), narrowHeader.width());
        // The header and band 30 both shift by the full 400, so the column-0 spacer takes all of
        // it.
        QCOMPARE(form.ui.label_2->x(), narrowHeader.x() + 400);
        QCOMPARE(AllData::RowAccess.freqEditAt(30, &form.ui)->geometry(), narrowBand.translated(400, 0));
    }

    void headerTexts_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QStringList>("texts"); // label, label_2, label_3, label_4
        // With no catalogue loaded, the source texts come through, which are the Chinese ones.
        QTest::newRow("none") << QString() << QStringList{"标号", "频率：", "Q值：", "增益："};
        QTest::newRow("Chinese") << ":/language/ch.qm" << QStringList{"标号", "频率：", "Q值：", "增益："};
        QTest::newRow("English") << ":/language/en.qm" << QStringList{"Num", "Fre:", "Q:", "Gain:"};
        QTest::newRow("traditional") << ":/language/ft.qm" << QStringList{"標號", "頻率：", "Q值：", "增益："};
    }
    void headerTexts()
    {
        QFETCH(QString, catalogue);
        QFETCH(QStringList, texts);
        QTranslator translator;
        if (!catalogue.isEmpty()) {
            QVERIFY(translator.load(catalogue));
            // Installed only while the Form is built, because setupUi sets the texts once through
            // retranslateUi. Removing it right after keeps the next data row untranslated.
            QApplication::installTranslator(&translator);
        }
        Form form;
        QApplication::removeTranslator(&translator);
        QCOMPARE(QStringList({form.ui.label->text(), form.ui.label_2->text(), form.ui.label_3->text(),
                              form.ui.label_4->text()}),
                 texts);
        for (QLabel *header : {form.ui.label, form.ui.label_2, form.ui.label_3, form.ui.label_4}) {
            QCOMPARE(header->font().pointSize(), 9);
            QVERIFY(header->font().bold());
            QCOMPARE(header->alignment(), Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
            // Only the grey colour is pinned; the rest of each header's style sheet may vary.
            QVERIFY(header->styleSheet().contains(QLatin1String("#D0D0D0")));
        }
        // The slider row's header cell holds a text nobody can see, in every language.
        QCOMPARE(form.ui.label_5->text(), QStringLiteral("不变："));
        QCOMPARE(form.ui.label_5->styleSheet(), QStringLiteral("color: rgba(70,70,70,0);"));
        for (int b = 0; b < 31; ++b)
            QCOMPARE(AllData::RowAccess.bandLabelAt(b, &form.ui)->text(), QString::number(b + 1));
    }
};

SONVERA_TEST_MAIN(Form1RowAccessTest)
#include "tst_form1rowaccess.moc"
