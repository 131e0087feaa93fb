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
        QTest::addColumn<int>("resends");
        QTest::addColumn<LinkPacing::Step>("step");
        using LinkPacing::Step;
        // On serial the first copy goes out 50 ms after the request is handed on; the
        // polls come every 80 ms from then: poll 1 30 ms after the copy, poll 3 190 ms.
        QTest::newRow("poll 1, 30 ms after the first copy") << 1 << 30 << false << 0 << Step::Wait;
        QTest::newRow("poll 2") << 2 << 110 << false << 0 << Step::Wait;
        QTest::newRow("poll 3: the first re-send") << 3 << 190 << false << 0 << Step::Resend;
        QTest::newRow("poll 4") << 4 << 270 << false << 1 << Step::Wait;
        QTest::newRow("poll 5") << 5 << 350 << false << 1 << Step::Resend;
        QTest::newRow("poll 1, the first copy not yet out") << 1 << -1 << false << 0 << Step::Wait;
        // On TCP the copy goes out at once: poll 1 is a whole poll after it.
        QTest::newRow("poll 1, a whole poll after the first copy") << 1 << 80 << false << 0 << Step::Resend;
        QTest::newRow("poll 1, a whole poll by a timer a little early") << 1 << 78 << false << 0 << Step::Resend;
        QTest::newRow("poll 3 brings part of an answer") << 3 << 190 << true << 0 << Step::Wait;
        QTest::newRow("poll 99: the last re-send") << 99 << 7870 << false << 48 << Step::Resend;
        QTest::newRow("poll 100") << 100 << 7950 << false << 49 << Step::Wait;
        QTest::newRow("poll 101 gives up") << 101 << 8030 << false << 49 << Step::GiveUp;
        QTest::newRow("poll 101 gives up while an answer arrives") << 101 << 8030 << true << 49 << Step::GiveUp;
        QTest::newRow("a later poll gives up") << 140 << 11000 << false << 49 << Step::GiveUp;
        // Late timers only mean fewer copies: poll 101 gives up whatever the re-sends, and
        // so it does when no copy has gone out (a transport that took none).
        QTest::newRow("poll 101 with re-sends missed") << 101 << 7950 << false << 40 << Step::GiveUp;
        QTest::newRow("poll 101, no copy out") << 101 << -1 << false << 0 << Step::GiveUp;
        QTest::newRow("poll 100, no copy out") << 100 << -1 << false << 0 << Step::Wait;
        QTest::newRow("poll 99 late, every re-send made") << 99 << 7950 << false << 49 << Step::Resend;
    }

    void afterPoll()
    {
        QFETCH(int, poll);
        QFETCH(int, sinceFirstCopyMs);
        QFETCH(bool, arriving);
        QFETCH(int, resends);
        QFETCH(LinkPacing::Step, step);
        Q_UNUSED(resends);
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
    // re-sends, their send delays and the give-up. On serial the first copy goes out
    // after the send delay, on TCP at once. The timers of a busy machine may fire late:
    // the first copy, or one poll; that changes the re-sends a little, never the give-up
    // at poll 101 (8080 ms after the request was handed on).
    void unansweredRequest_data()
    {
        QTest::addColumn<int>("firstCopyAt");
        QTest::addColumn<int>("firstCopyDelay"); // what the link expects it to be
        QTest::addColumn<int>("latePoll");       // the poll that comes lateMs late, 0: none
        QTest::addColumn<int>("lateMs");
        QTest::addColumn<int>("firstResendPoll");
        QTest::addColumn<int>("resends");
        QTest::addColumn<int>("gaveUpPoll");
        const int serial = LinkPacing::SendDelayMs;
        QTest::newRow("serial") << serial << serial << 0 << 0 << 3 << 49 << 101;
        QTest::newRow("tcp") << 0 << 0 << 0 << 0 << 1 << 50 << 101;
        // The first copy 120 ms late: poll 3 comes 70 ms after it and waits.
        QTest::newRow("serial, the first copy late") << serial + 120 << serial << 0 << 0 << 5 << 48 << 101;
        // Poll 1 late enough to come a whole poll after the first copy: it re-sends.
        QTest::newRow("serial, poll 1 late") << serial << serial << 1 << 60 << 1 << 50 << 101;
    }

    void unansweredRequest()
    {
        QFETCH(int, firstCopyAt);
        QFETCH(int, firstCopyDelay);
        QFETCH(int, latePoll);
        QFETCH(int, lateMs);
        QFETCH(int, firstResendPoll);
        QFETCH(int, resends);
        QFETCH(int, gaveUpPoll);
        QVector<int> resendPolls;
        QVector<int> delays;
        int gaveUp = -1;
        for (int poll = 1; poll <= 300 && gaveUp < 0; ++poll) {
            const int at = poll * LinkPacing::PollMs + (poll == latePoll ? lateMs : 0);
            switch (LinkPacing::afterPoll(poll, at - firstCopyAt, false)) {
            case LinkPacing::Step::Resend:
                resendPolls << poll;
                delays << LinkPacing::resendDelay(poll);
                break;
            case LinkPacing::Step::GiveUp:
                gaveUp = poll;
                break;
            case LinkPacing::Step::Wait:
                break;
            }
        }
        QCOMPARE(resendPolls.size(), resends);
        QCOMPARE(resendPolls.first(), firstResendPoll);
        QCOMPARE(gaveUp, gaveUpPoll);
        if (latePoll != 0 || firstCopyAt != firstCopyDelay)
            return;
        QCOMPARE(resendPolls.last(), 99);
        for (int j = 1; j < resendPolls.size(); ++j)
            QCOMPARE(resendPolls.at(j) - resendPolls.at(j - 1), 2);
        QCOMPARE(gaveUp * LinkPacing::PollMs, 8080);
        QCOMPARE(delays.count(70), 15);
        QCOMPARE(delays.count(100), 26);
        QVERIFY(!LinkPacing::pastGiveUp(100));
        QVERIFY(LinkPacing::pastGiveUp(101));
    }
};

SONVERA_TEST_MAIN(LinkPacingTest)
#include "tst_linkpacing.moc"
