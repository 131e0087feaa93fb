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

Step afterPoll(int poll, qint64 sinceFirstCopyMs, bool arriving)
{
    if (poll >= GiveUpPoll)
        return Step::GiveUp;
    const bool due = poll % 2 == 1 && !arriving && wholePollSince(sinceFirstCopyMs);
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
