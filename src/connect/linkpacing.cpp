#include "connect/linkpacing.h"

namespace LinkPacing {

namespace {
// A poll timer started with the first copy may read a millisecond or two short of its
// interval on the clock.
constexpr int kClockSlackMs = 5;

bool wholePollSince(qint64 sinceFirstCopyMs)
{
    return sinceFirstCopyMs >= PollMs - kClockSlackMs;
}
} // namespace

int resendQuota(int firstCopyDelayMs)
{
    int quota = 0;
    for (int poll = 1; poll < GiveUpPoll; poll += 2) {
        if (wholePollSince(qint64(poll) * PollMs - firstCopyDelayMs))
            ++quota;
    }
    return quota;
}

Step afterPoll(int poll, qint64 sinceFirstCopyMs, bool arriving, int resends, int quota)
{
    const bool due = poll % 2 == 1 && !arriving && wholePollSince(sinceFirstCopyMs);
    if (resends >= quota && (due || poll >= GiveUpPoll))
        return Step::GiveUp;
    // From the give-up poll on, only a re-send still owed is waited for.
    if (poll >= GiveUpPoll && arriving)
        return Step::GiveUp;
    return due ? Step::Resend : Step::Wait;
}

int resendDelay(int poll)
{
    if (poll >= 49)
        return 100;
    if (poll >= 19)
        return 70;
    return SendDelayMs;
}

} // namespace LinkPacing
