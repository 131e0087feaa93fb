#include "connect/linkpacing.h"
#include "support/testmain.h"

Q_DECLARE_METATYPE(LinkPacing::Step)

// The link's pacing rules as they are decided, poll by poll, without a clock: when an
// unanswered request goes out again, with which send delay, and when the link gives up.
class LinkPacingTest : public QObject
{
    Q_OBJECT

private slots:
    void afterPoll_data()
    {
        QTest::addColumn<int>("poll");
        QTest::addColumn<int>("sinceFirstCopyMs");
        QTest::addColumn<bool>("arriving");
        QTest::addColumn<LinkPacing::Step>("step");
        using LinkPacing::Step;
        // On serial the first copy goes out 50 ms after the request is handed on; the
        // polls come every 80 ms from then: poll 1 30 ms after the copy, poll 3 190 ms.
        QTest::newRow("poll 1, 30 ms after the first copy") << 1 << 30 << false << Step::Wait;
        QTest::newRow("poll 2") << 2 << 110 << false << Step::Wait;
        QTest::newRow("poll 3: the first re-send") << 3 << 190 << false << Step::Resend;
        QTest::newRow("poll 4") << 4 << 270 << false << Step::Wait;
        QTest::newRow("poll 5") << 5 << 350 << false << Step::Resend;
        QTest::newRow("poll 1, the first copy not yet out") << 1 << -1 << false << Step::Wait;
        // On TCP the copy goes out at once: poll 1 is a whole poll after it.
        QTest::newRow("poll 1, a whole poll after the first copy") << 1 << 80 << false << Step::Resend;
        QTest::newRow("poll 1, a whole poll by a timer a little early") << 1 << 78 << false << Step::Resend;
        QTest::newRow("poll 3 brings part of an answer") << 3 << 190 << true << Step::Wait;
        QTest::newRow("poll 99: the last re-send") << 99 << 7870 << false << Step::Resend;
        QTest::newRow("poll 100") << 100 << 7950 << false << Step::Wait;
        QTest::newRow("poll 101 gives up") << 101 << 8030 << false << Step::GiveUp;
        QTest::newRow("poll 101 gives up while an answer arrives") << 101 << 8030 << true << Step::GiveUp;
        QTest::newRow("a later poll gives up") << 140 << 11000 << false << Step::GiveUp;
    }

    void afterPoll()
    {
        QFETCH(int, poll);
        QFETCH(int, sinceFirstCopyMs);
        QFETCH(bool, arriving);
        QFETCH(LinkPacing::Step, step);
        QCOMPARE(LinkPacing::afterPoll(poll, sinceFirstCopyMs, arriving), step);
    }

    void resendDelay_data()
    {
        QTest::addColumn<int>("poll");
        QTest::addColumn<int>("delayMs");
        QTest::newRow("poll 1") << 1 << 50;
        QTest::newRow("poll 17") << 17 << 50;
        QTest::newRow("poll 19") << 19 << 70;
        QTest::newRow("poll 47") << 47 << 70;
        QTest::newRow("poll 49") << 49 << 100;
        QTest::newRow("poll 99") << 99 << 100;
    }

    void resendDelay()
    {
        QFETCH(int, poll);
        QFETCH(int, delayMs);
        QCOMPARE(LinkPacing::resendDelay(poll), delayMs);
    }

    // A request the device never answers, poll by poll on the link's own schedule: the
    // re-sends, their send delays and the give-up 8080 ms after the request was handed
    // on. On serial the first copy goes out after the send delay, on TCP at once.
    void unansweredRequest_data()
    {
        QTest::addColumn<int>("firstCopyAt");
        QTest::addColumn<int>("firstResendPoll");
        QTest::addColumn<int>("resends");
        QTest::newRow("serial") << LinkPacing::SendDelayMs << 3 << 49;
        QTest::newRow("tcp") << 0 << 1 << 50;
    }

    void unansweredRequest()
    {
        QFETCH(int, firstCopyAt);
        QFETCH(int, firstResendPoll);
        QFETCH(int, resends);
        QVector<int> resendPolls;
        QVector<int> delays;
        int gaveUpAt = -1;
        for (int poll = 1; poll <= 200 && gaveUpAt < 0; ++poll) {
            const int at = poll * LinkPacing::PollMs;
            switch (LinkPacing::afterPoll(poll, at - firstCopyAt, false)) {
            case LinkPacing::Step::Resend:
                resendPolls << poll;
                delays << LinkPacing::resendDelay(poll);
                break;
            case LinkPacing::Step::GiveUp:
                gaveUpAt = at;
                break;
            case LinkPacing::Step::Wait:
                break;
            }
        }
        QCOMPARE(resendPolls.size(), resends);
        QCOMPARE(resendPolls.first(), firstResendPoll);
        QCOMPARE(resendPolls.last(), 99);
        for (int j = 1; j < resendPolls.size(); ++j)
            QCOMPARE(resendPolls.at(j) - resendPolls.at(j - 1), 2);
        QCOMPARE(gaveUpAt, 8080);
        QCOMPARE(delays.count(70), 15);
        QCOMPARE(delays.count(100), 26);
        QVERIFY(!LinkPacing::pastGiveUp(100));
        QVERIFY(LinkPacing::pastGiveUp(101));
    }
};

SONVERA_TEST_MAIN(LinkPacingTest)
#include "tst_linkpacing.moc"
