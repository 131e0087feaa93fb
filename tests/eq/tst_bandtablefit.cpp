// The band tables in the main window: every text a band's edit can show fits into that
// edit, in parametric and in graphic mode, at the window's smallest and default sizes,
// with the fonts the platform maps the program's families to.
#include "support/storesnapshot.h"
#include "support/testmain.h"

#include "data/alldata.h"
#include "eq/form1.h"
#include "eq/form1rowaccess.h"
#include "eq/mainform.h"
#include "shell/mainview.h"
#include "shell/mainwindow.h"
#include "widgets/mylineedit.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

#include <memory>

namespace {

// Every text a field can show: each frequency of the device's grid, each Q of one
// decimal in both of its formats, each gain in tenths.
QStringList freqTexts()
{
    QStringList texts;
    for (int code = 0; code <= 2855; ++code)
        texts << QString::number(AllData::stepToHz(code)) + QStringLiteral("Hz");
    return texts;
}

QStringList qTexts()
{
    QStringList texts;
    for (int tenths = 3; tenths <= 150; ++tenths) {
        texts << QString::number(tenths / 10.0, 'g', 6) << QString::number(tenths / 10.0, 'f', 1);
    }
    return texts;
}

QStringList gainTexts()
{
    QStringList texts;
    for (int tenths = -120; tenths <= 120; ++tenths)
        texts << QString::number(tenths / 10.0, 'f', 1) + QStringLiteral("dB");
    return texts;
}

// The width a line edit has for its text, as QLineEdit lays it out: the style's
// contents rectangle less the text margins and the edit's own 2 px on each side.
int textRoom(QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

// The width a text takes in an edit: its advance and the cursor after it. A wider text
// does not fit, and QLineEdit scrolls it so far that its first characters are cut.
int textNeed(QLineEdit *edit, const QString &text)
{
    return QFontMetrics(edit->font()).horizontalAdvance(text) + 1;
}

} // namespace

class BandTableFitTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestSupport::StoreSnapshot> m_store;

private slots:
    void initTestCase()
    {
        AllData::initDefaults();
        m_store.reset(new TestSupport::StoreSnapshot);
    }
    void cleanup() { m_store->restore(); }

    void textsFit_data()
    {
        QTest::addColumn<bool>("graphic");
        QTest::addColumn<bool>("smallest");
        for (bool graphic : {false, true}) {
            for (bool smallest : {true, false}) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 window")
                                             .arg(graphic ? "GEQ" : "PEQ", smallest ? "smallest" : "default")))
                    << graphic << smallest;
            }
        }
    }
    void textsFit()
    {
        QFETCH(bool, graphic);
        QFETCH(bool, smallest);
        MainWindow window; // gives the records their defaults
        for (EqChannel &record : AllData::EqChannels)
            record.eqMode = graphic ? 0 : 127;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.findChild<MainView *>()->InitShowData();
        if (smallest)
            window.resize(window.minimumSizeHint().expandedTo(window.minimumSize()));
        QApplication::processEvents();

        const QStringList texts[3] = {freqTexts(), qTexts(), gainTexts()};
        for (int c = 0; c < Channel::Count; ++c) {
            window.findChild<QToolButton *>(QStringLiteral("toolButton_%1").arg(c + 1))->click();
            QApplication::processEvents();
            Form1 *table = window.findChild<MainForm *>(QStringLiteral("widget_%1").arg(c))->findChild<Form1 *>();
            for (int b = 0; b < AllData::EqChannels[c].bandCount; ++b) {
                MyLineEdit *edits[3] = {AllData::RowAccess.freqEditAt(b, table->ui),
                                        AllData::RowAccess.qEditAt(b, table->ui),
                                        AllData::RowAccess.gainEditAt(b, table->ui)};
                for (int field = 0; field < 3; ++field) {
                    MyLineEdit *edit = edits[field];
                    edit->ensurePolished();
                    int need = 0;
                    QString widest;
                    for (const QString &text : texts[field]) {
                        if (textNeed(edit, text) > need) {
                            need = textNeed(edit, text);
                            widest = text;
                        }
                    }
                    QVERIFY2(need <= textRoom(edit),
                             qPrintable(QStringLiteral("%1 of channel %2 (%3 px wide in a %4 x %5 window) cuts \"%6\": "
                                                       "%7 px for %8 px of room")
                                            .arg(edit->objectName())
                                            .arg(c)
                                            .arg(edit->width())
                                            .arg(window.width())
                                            .arg(window.height())
                                            .arg(widest)
                                            .arg(need)
                                            .arg(textRoom(edit))));
                }
            }
        }
    }
};

SONVERA_TEST_MAIN(BandTableFitTest)
#include "tst_bandtablefit.moc"
