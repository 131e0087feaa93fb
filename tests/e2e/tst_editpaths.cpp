// The edit paths of the whole program against the fake amplifier: a session that
// visits every typed field, types in each what it shows and moves on with Tab sends
// the device nothing, and every field still shows what it showed.
#include "data/alldata.h"
#include "shell/mainwindow.h"
#include "support/linkkit.h"
#include "support/programkit.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/mylineedit.h"

#include <QToolButton>

class EditPathsTest : public ProgramKit::ProgramTest
{
    Q_OBJECT


    // Every edit inside an area that takes input, in the window's tab order.
    static QList<MyLineEdit *> typedFields(QWidget *area)
    {
        QList<MyLineEdit *> fields;
        QWidget *w = area;
        do {
            w = w->nextInFocusChain();
            auto *edit = qobject_cast<MyLineEdit *>(w);
            if (edit && area->isAncestorOf(edit) && edit->isVisible() && edit->isEnabled() && !fields.contains(edit))
                fields << edit;
        } while (w != area);
        return fields;
    }

    // Focuses each field, types what it shows, presses Return, then Tab; returns the
    // fields whose text changed on the way.
    static QStringList visit(const QList<MyLineEdit *> &fields)
    {
        QStringList changed;
        for (MyLineEdit *edit : fields) {
            const QString shown = edit->text();
            WidgetKit::typeInto(edit, shown);
            if (edit->hasFocus())
                QTest::keyClick(edit, Qt::Key_Tab);
            // Focused and left once more without typing.
            edit->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(edit, Qt::Key_Tab);
            if (edit->text() != shown)
                changed << QStringLiteral("%1: %2 -> %3").arg(edit->objectName(), shown, edit->text());
        }
        return changed;
    }

private slots:
    void visitingEveryFieldSendsNothing()
    {
        // Parametric EQ, so that every band's frequency and Q edits take input too.
        QByteArray system = ProgramKit::deviceSystem();
        system[20] = char(127);
        device().setSystemBytes(system);
        m_program->connectAndLoad();
        QVERIFY(WidgetKit::showActive(&m_program->window()));
        device().clearFrames();

        QStringList changed;
        int visited = 0;
        for (int channel = 0; channel < Channel::Count; ++channel) {
            m_program->showTab(channel);
            const QList<MyLineEdit *> fields = typedFields(m_program->container(channel));
            visited += fields.size();
            changed += visit(fields);
        }
        QWidget *settings = m_program->settingsWindow();
        QVERIFY(WidgetKit::showActive(settings));
        const QList<MyLineEdit *> systemFields = typedFields(settings);
        QCOMPARE(systemFields.size(), 6);
        visited += systemFields.size();
        changed += visit(systemFields);
        settings->hide();

        // The band edits of every shown band (7 + 7 + 3 + 3 + 3 bands, three each) and
        // the page fields (microphone 1, effect 4, centre 2, subwoofer 4).
        QCOMPARE(visited, 3 * 23 + 11 + 6);
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join("; ")));
        // Long enough for the link to have sent anything it was given.
        QTest::qWait(600);
        QCOMPARE(ProgramKit::framesAfterHeader(device().frameBytes(FakeDevice::EqBand)), QStringList());
        QCOMPARE(ProgramKit::framesAfterHeader(device().frameBytes(FakeDevice::SetValue)), QStringList());
        QCOMPARE(device().frames().size(), 0);
    }
};

SONVERA_TEST_MAIN(EditPathsTest)
#include "tst_editpaths.moc"
