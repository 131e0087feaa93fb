#include "data/alldata.h"
#include "shell/mainview.h"
#include "support/messagelog.h"
#include "support/modaldialogs.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"

#include <QTranslator>

#include <memory>

// The main view's prompts as the device's answers and the link's codes ask for them:
// one that comes while another is open is shown after it, never in its place.
class PromptOrderTest : public QObject
{
    Q_OBJECT
    QTranslator m_english;
    std::unique_ptr<TestSupport::StoreSnapshot> m_store;

private slots:
    void initTestCase()
    {
        QVERIFY(m_english.load(QStringLiteral(":/language/en.qm")));
        QCoreApplication::installTranslator(&m_english);
    }
    void init()
    {
        m_store.reset(new TestSupport::StoreSnapshot);
        AllData::initDefaults();
    }
    void cleanup() { m_store->restore(); }

    // An answer handled while the link's error is shown: its prompt follows the error.
    void lateAnswerWaitsForTheOpenError()
    {
        MainView view;
        WidgetKit::MessageLog log;
        ModalWatcher modal;
        modal.pressOk();
        modal.pressOk();
        // Delivered by the error prompt's own event loop, as a queued answer is.
        QVERIFY(QMetaObject::invokeMethod(&view, "CommunicationData", Qt::QueuedConnection,
                                          Q_ARG(QByteArray, QByteArray("\x35\x82\x12\x00", 4))));
        QVERIFY(QMetaObject::invokeMethod(&view, "CommunicationCheckout", Qt::DirectConnection, Q_ARG(int, 404)));
        QVERIFY(modal.waitAnswered(5000));

        QCOMPARE(modal.count(), 2);
        QCOMPARE(modal.seen().at(0).title, QStringLiteral("Device no response!"));
        QCOMPARE(modal.seen().at(0).text, QStringLiteral("USB Connection Error!"));
        QCOMPARE(modal.seen().at(1).title, QStringLiteral("Save successfully!"));
        QCOMPARE(modal.seen().at(1).text, QStringLiteral("Succeed!"));
        QCOMPARE(log.warnings(), QStringList());
    }
};

SONVERA_TEST_MAIN(PromptOrderTest)
#include "tst_promptorder.moc"
