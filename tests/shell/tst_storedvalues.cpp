#include "data/alldata.h"
#include "eq/chartview.h"
#include "eq/mainform.h"
#include "shell/allvol.h"
#include "shell/maincontrol.h"
#include "shell/mainview.h"
#include "shell/systemcontrol.h"
#include "support/blobfields.h"
#include "support/deviceanswers.h"
#include "support/fakedevice/fakedevicecore.h"
#include "support/hex.h"
#include "support/modaldialogs.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/gaugeprogressbar.h"

#include <QAbstractSlider>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using TestSupport::BlobField;
using TestSupport::bytes;
using TestSupport::hex;

// The whole view takes whatever a device may hold: every parameter at the ends of its
// control and at the ends of its bytes, and the system bytes all 00 or all FF, read as a
// connect and as a user-mode recall read them. Every tab, chart, band table, page, the
// master volumes and the system settings are drawn and every control is stepped from
// the value it shows (under the sanitizers a stored value used as an index or divisor
// shows), and a file saved from what the view then holds loads again and is sent as saved.
namespace {

// A parameter image with every field at fieldValue(field), the effect mode at `mode`
// (or as fieldValue gives it when mode < 0) and the bytes no field holds zero.
QByteArray imageWith(const std::function<int(const BlobField &)> &fieldValue, int mode)
{
    QByteArray image(AllData::BlobSize, '\0');
    for (const BlobField &field : TestSupport::blobFields())
        TestSupport::putField(image, field, fieldValue(field));
    if (mode >= 0)
        image[170] = char(mode);
    return image;
}

// Each control of the tab on screen stepped from the stored value it shows: a wheel
// notch up and down over every slider, knob, edit and the chart, the step keys in every
// edit, and a click on every button of the channel's container (EQ bypass and reset,
// the page's groups and switches).
void stepEveryControl(QWidget *container, Chartview *chart)
{
    QList<QWidget *> turned;
    for (QWidget *w : container->findChildren<QWidget *>()) {
        if (w->isVisibleTo(container) && w->isEnabled()
            && (qobject_cast<QAbstractSlider *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<GaugeProgressBar *>(w)))
            turned << w;
    }
    turned << chart;
    for (QWidget *w : turned) {
        WidgetKit::wheel(w, 120);
        WidgetKit::wheel(w, -120);
    }
    for (QLineEdit *edit : container->findChildren<QLineEdit *>()) {
        if (!edit->isVisibleTo(container) || !edit->isEnabled())
            continue;
        edit->setFocus(Qt::OtherFocusReason);
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown})
            QTest::keyClick(edit, key);
    }
    for (QPushButton *button : container->findChildren<QPushButton *>()) {
        if (button->isVisibleTo(container) && button->isEnabled())
            QTest::mouseClick(button, Qt::LeftButton);
    }
}

} // namespace

class StoredValuesTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestSupport::StoreSnapshot> m_start;
    std::unique_ptr<MainView> m_view;

private slots:
    void initTestCase()
    {
        AllData::initDefaults();
        m_start.reset(new TestSupport::StoreSnapshot);
        m_view.reset(new MainView);
        m_view->resize(1148, 662);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        m_view->buildContainers();
    }
    void cleanupTestCase() { m_view.reset(); }
    void cleanup() { m_start->restore(); }

    void anyValueShows_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QByteArray>("system");
        QTest::addColumn<bool>("connect"); // else a user-mode recall
        const QByteArray zeros(FakeProtocol::SystemSize, '\0');
        const QByteArray ones(FakeProtocol::SystemSize, '\xFF');
        const QByteArray system = FakeProtocol::defaultSystemBytes();
        const auto top = [](const BlobField &f) { return f.top(); };
        const auto high = [](const BlobField &f) { return f.high; };
        const auto low = [](const BlobField &f) { return f.low; };
        const auto past = [](const BlobField &f) { return qMin(f.high + 1, f.top()); };
        for (bool connect : {true, false}) {
            const char *how = connect ? "connect" : "recall";
            QTest::addRow("%s: every byte 00", how) << QByteArray(AllData::BlobSize, '\0') << zeros << connect;
            QTest::addRow("%s: every byte FF", how) << QByteArray(AllData::BlobSize, '\xFF') << ones << connect;
            QTest::addRow("%s: every field at the top of its bytes, Echo + Echo", how)
                << imageWith(top, 0) << ones << connect;
            QTest::addRow("%s: every field at the top of its bytes, Echo + Rev", how)
                << imageWith(top, 4) << ones << connect;
            QTest::addRow("%s: every field at its control's highest, Echo + Echo", how)
                << imageWith(high, 0) << system << connect;
            QTest::addRow("%s: every field at its control's highest, Echo + Rev", how)
                << imageWith(high, 4) << system << connect;
            QTest::addRow("%s: every field at its control's lowest", how) << imageWith(low, -1) << zeros << connect;
            QTest::addRow("%s: every field one past its control, Echo + Rev", how)
                << imageWith(past, 4) << system << connect;
        }
    }
    void anyValueShows()
    {
        QFETCH(QByteArray, image);
        QFETCH(QByteArray, system);
        QFETCH(bool, connect);
        MainView &view = *m_view;
        ModalWatcher modal;
        modal.pressOk();
        if (connect) {
            for (const QByteArray &answer : DeviceAnswers::connect(image, system))
                QVERIFY(QMetaObject::invokeMethod(&view, "CommunicationData", Q_ARG(QByteArray, answer)));
        } else {
            QVERIFY(QMetaObject::invokeMethod(&view, "CommunicationData",
                                              Q_ARG(QByteArray, DeviceAnswers::recall(image, AllData::CurrentMode))));
        }
        QCOMPARE(modal.count(), 1); // the connect's or the recall's prompt

        // Every tab with its page, band table and chart, both effect sub-pages where the
        // mode shows them, and the system settings.
        for (int c = 0; c < Channel::Count; ++c) {
            view.onCHchange(c);
            QVERIFY(!view.grab().isNull());
            QVERIFY(!AllData::Charts[c]->framePicture().toImage().isNull());
        }
        view.onCHchange(Channel::Music);
        auto *panel = view.findChild<MainControl *>();
        QVERIFY(panel);
        QWidget *settings = panel->systemSettings();
        QVERIFY(settings);
        QVERIFY(!settings->grab().isNull());
        // Looking changed nothing: the store holds what was read, also where it lies
        // beyond the control that shows it. (A recall brings no system values.)
        const QStringList changed =
            connect ? TestSupport::deviceDifferences(image, system, TestSupport::EffectSets::ActiveOnly)
                    : TestSupport::imageDifferences(image);
        QCOMPARE(changed.join(QLatin1String("; ")), QString());
        // The master volumes and the system settings stepped from what they show.
        auto *volumes = view.findChild<Allvol *>();
        QVERIFY(volumes);
        for (QWidget *panel : {static_cast<QWidget *>(volumes), settings}) {
            for (QWidget *w : panel->findChildren<QWidget *>()) {
                if (qobject_cast<QAbstractSlider *>(w) || qobject_cast<GaugeProgressBar *>(w)) {
                    WidgetKit::wheel(w, 120, QPoint(-1, -1), false);
                    WidgetKit::wheel(w, -120, QPoint(-1, -1), false);
                }
            }
        }

        // Every control of every channel stepped from the values shown, then all shown again.
        const TestSupport::StoreSnapshot shown;
        for (int c = 0; c < Channel::Count; ++c) {
            view.onCHchange(c);
            auto *container = view.findChild<MainForm *>(QStringLiteral("widget_%1").arg(c));
            QVERIFY(container);
            stepEveryControl(container, AllData::Charts[c]);
            QVERIFY(!view.grab().isNull());
        }
        QVERIFY(!shown.differences(TestSupport::StoreSnapshot()).isEmpty()); // the steps took

        // A save of what the view holds loads again and goes out as saved.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("shown.nb"));
        WidgetKit::WriteRecorder writes(panel);
        modal.clear();
        modal.chooseFile(path);
        modal.pressOk();
        QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("pushButton_save")), Qt::LeftButton);
        QCOMPARE(modal.last().text, QStringLiteral("数据保存完成"));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray file = saved.readAll();
        modal.clear();
        modal.chooseFile(path);
        modal.pressOk();
        QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("pushButton_outDevice")), Qt::LeftButton);
        QCOMPARE(modal.last().text, QStringLiteral("参数导入完成！"));
        QCOMPARE(writes.count(), 1);
        QCOMPARE(hex(writes.frame(0)), hex(bytes("A5 6B 37 32 30 34 D5 13") + file));
        for (int c = 0; c < Channel::Count; ++c) {
            view.onCHchange(c);
            QVERIFY(!view.grab().isNull());
        }
        QVERIFY(!AllData::Busy);
    }
};

SONVERA_TEST_MAIN(StoredValuesTest)
#include "tst_storedvalues.moc"
