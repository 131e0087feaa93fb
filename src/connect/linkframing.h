#pragma once

#include <QByteArray>

// The little protocol knowledge the device link holds, as pure functions: when a
// received read answers the request in flight, where a user-mode answer starts and
// ends, and when a newer request replaces a waiting one.
namespace LinkFraming {

// Answer lengths of parameter blocks 1..5 (the block marker, the block number and
// the data bytes); 0 for any other block number.
int blockLength(int block);

// A user-mode answer begins with 35 82 09 and is complete at this many bytes.
inline constexpr int ModeDataComplete = 217;
bool startsModeData(const QByteArray &read);
// Where a user-mode answer to collect starts in a read, -1 when none does: at 0 when
// the read begins with 35 82 09, whatever is in flight; further in when the request in
// flight is a user-mode recall (headSignature 35 82 09 n), its answer follows other
// bytes (noise, a late acknowledgement) and is not complete in this read.
int modeDataStart(const QByteArray &headSignature, const QByteArray &read);

// An effect-mode answer: 35 82 04 1B and the mode's ten parameters.
inline constexpr int EffectModeComplete = 14;

// Whether a read answers the request signed with `signature`:
//  - a block template (10 n + filler, as long as block n's answer) is answered by a
//    read that begins with 10 n and is at least that long;
//  - the effect-mode signature 35 82 04 1B only when its ten parameter bytes
//    follow it in the same read;
//  - any other signature wherever it occurs in the read (an empty one always).
bool answers(const QByteArray &signature, const QByteArray &read);

// Whether `incoming` replaces the waiting request `waiting`: both frames are equally
// long and their length, module and item bytes (offsets 6..8) are equal, compared
// as a zero-terminated string (a zero byte both share ends the comparison). For EQ
// band frames (length byte 8, item 01) the band byte at offset 9 must match as well,
// so an edit of one band never drops a waiting edit of another.
bool sameParameter(const QByteArray &waiting, const QByteArray &incoming);

} // namespace LinkFraming
