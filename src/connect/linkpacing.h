#pragma once

#include <QtGlobal>

// When the link sends a request again and when it gives up, as pure functions of the
// polls, times and re-sends it counts, so that the rules hold whatever the machine's
// timing.
//
// The read timer polls every PollMs from the moment a request is handed to the
// transport. An unanswered request goes out again on every second poll (the first,
// third, fifth, ...), but not before a whole poll interval has passed since its first
// copy went out: a device that answers within a poll never gets a copy. On serial the
// first copy goes out SendDelayMs after the hand-over, so the first poll passes and the
// first re-send comes at the third. A poll that brings part of an answer sends nothing.
//
// The give-up comes once the request has had the re-sends of that schedule (49 on
// serial, 50 on TCP) and poll GiveUpPoll has come, about 8.1 s after the first send. A
// re-send that a late timer made miss its poll is made up after poll GiveUpPoll, so the
// number of copies does not depend on how late the polls run.
namespace LinkPacing {

inline constexpr int PollMs = 80;
inline constexpr int SendDelayMs = 50; // serial: from the send step to the write
inline constexpr int GiveUpPoll = 101;

enum class Step { Wait, Resend, GiveUp };

// The re-sends a request gets before the give-up when every timer is on time: the odd
// polls before GiveUpPoll that come a whole poll after the first copy, which goes out
// firstCopyDelayMs after the hand-over.
int resendQuota(int firstCopyDelayMs);

// What poll number `poll` (1 = the first after the request was handed on) does while
// the request is unanswered. sinceFirstCopyMs: how long ago its first copy went out,
// negative while it has not gone out yet; arriving: this poll brought part of an answer;
// resends: the re-sends the polls made so far; quota: resendQuota() of the request.
Step afterPoll(int poll, qint64 sinceFirstCopyMs, bool arriving, int resends, int quota);

// Whether a re-send asked for at poll `poll` (by a new request arriving) gives up instead.
inline bool pastGiveUp(int poll, int resends, int quota) { return poll >= GiveUpPoll && resends >= quota; }

// The serial send delay of a re-send at poll `poll`: 50 ms, 70 ms from poll 19, 100 ms
// from poll 49 (the 10th and 25th of the polls that may re-send). An answer sets it back
// to SendDelayMs.
int resendDelay(int poll);

} // namespace LinkPacing
