#include "connect/linkpacing.h"

namespace LinkPacing {

namespace {
// A poll timer started with the first copy may read a millisecond or two short of its
// interval on the clock.
constexpr int kClockSlackMs = 5;
} // namespace

Step afterPoll(int poll, qint64 sinceFirstCopyMs, bool arriving)
{
    if (pastGiveUp(poll))
        return Step::GiveUp;
    if (arriving || poll % 2 == 0 || sinceFirstCopyMs < PollMs - kClockSlackMs)
        return Step::Wait;
    return Step::Resend;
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
