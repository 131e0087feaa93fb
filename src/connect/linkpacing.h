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
// Poll GiveUpPoll gives up, about 8.1 s after the first send, whatever the re-sends:
// timers that run late on a busy machine only mean fewer copies, and a request whose
// copy never reached the transport gives up all the same.
namespace LinkPacing {

inline constexpr int PollMs = 80;
inline constexpr int SendDelayMs = 50; // serial: from the send step to the write
inline constexpr int GiveUpPoll = 101;

enum class Step { Wait, Resend, GiveUp };

// What poll number `poll` (1 = the first after the request was handed on) does while
// the request is unanswered. sinceFirstCopyMs: how long ago its first copy went out,
// negative while it has not gone out yet; arriving: this poll brought part of an answer.
Step afterPoll(int poll, qint64 sinceFirstCopyMs, bool arriving);

// Whether a re-send asked for at poll `poll` (by a new request arriving) gives up instead.
inline bool pastGiveUp(int poll) { return poll >= GiveUpPoll; }

// The serial send delay of a re-send at poll `poll`: 50 ms, 70 ms from poll 19, 100 ms
// from poll 49 (the 10th and 25th of the polls that may re-send). An answer sets it back
// to SendDelayMs.
int resendDelay(int poll);

} // namespace LinkPacing
