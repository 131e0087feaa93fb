#include "connect/communicationthread.h"
#include "pages/subwooferout.h"
#include "shell/mainwindow.h"
#include "support/linkkit.h"
#include "support/messagelog.h"
#include "support/programkit.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/gaugeprogressbar.h"
#include "widgets/hslider.h"

#include <QLineEdit>
#include <QPushButton>

// The program as main() builds it, used as a user uses it, under Qt's default logging
// rules: it prints nothing on the terminal. The diagnostics are there, but only for
// QT_LOGGING_RULES="sonvera.diag=true".
namespace {

// What Qt itself prints and the program leaves as it is: the forms' slots whose names
// match no signal (kept on purpose), and the offscreen test platform's own limits.
bool printedByQtAlone(const QString &line)
{
    static const QStringList kept = {
        QStringLiteral("default: QMetaObject::connectSlotsByName: No matching signal for on_pushButton_title1_clicked()"),
        QStringLiteral("default: QMetaObject::connectSlotsByName: No matching signal for on_pushButton_title1_released()"),
        QStringLiteral("default: QMetaObject::connectSlotsByName: No matching signal for on_tabWidget_currentChanged(int)"),
    };
    return kept.contains(line) || line.startsWith(QLatin1String("default: This plugin does not support "));
}

} // namespace

class QuietTerminalTest : public ProgramKit::ProgramTest
{
    Q_OBJECT

private slots:
    void connectEditDisconnectPrintsNothing()
    {
        m_program.reset();
        WidgetKit::MessageLog log;
        m_program.reset(new ProgramKit::Program); // the window built under the log
        QCOMPARE(m_program->connectAndLoad().title, QStringLiteral("Connection Complete!"));
        QVERIFY(WidgetKit::showActive(&m_program->window()));

        // A knob dragged round, a band gain typed, a page slider moved.
        auto *knob = m_program->find<GaugeProgressBar>("widget_mus");
        const int right = knob->width() - 1;
        const int middle = knob->height() / 2;
        QTest::mousePress(knob, Qt::LeftButton, Qt::NoModifier, QPoint(right, middle));
        for (int step = 1; step <= 3; ++step)
            WidgetKit::moveHeld(knob, QPoint(right, middle + 4 * step));
        QTest::mouseRelease(knob, Qt::LeftButton, Qt::NoModifier, QPoint(right, middle + 12));
        WidgetKit::typeInto(m_program->container(0)->findChild<QLineEdit *>("lineEdit_Gain_2"), "4.7");
        m_program->find<SubwooferOut>()->sliderAt(2)->setValue(50);
        QVERIFY(LinkKit::waitUntil([&] { return device().frames(FakeDevice::SetValue).size() >= 2; }, 3000));

        m_program->connectButton()->click();
        QVERIFY(LinkKit::waitUntil([] { return !LinkKit::link()->connected.load(); }, 3000));
        QTest::qWait(200); // room for late lines

        QStringList printed = log.messages();
        printed.erase(std::remove_if(printed.begin(), printed.end(), printedByQtAlone), printed.end());
        QVERIFY2(printed.isEmpty(), qPrintable(printed.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char *argv[])
{
    // Qt's default logging rules, whatever the test environment sets.
    qunsetenv("QT_LOGGING_RULES");
    TestSupport::prepareEnvironment();
    QApplication app(argc, argv);
    TestSupport::prepareApplication(app);
    QuietTerminalTest tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return TestSupport::run(&tc, argc, argv);
}

#include "tst_quietterminal.moc"
