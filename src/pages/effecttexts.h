#pragma once

#include <QString>

// The texts of the effect page's low-pass filters. A position p of 0..1400 stands for
// p / 100 + 4 kHz (4.00 to 18.00 kHz in 10 Hz steps).
namespace EffectTexts {

constexpr int MaxLowPass = 1400;

// "4KHz" for 0, "4.09KHz" for 9, "5.5KHz" for 150, "18KHz" for 1400.
QString lowPassText(int position);

// Reads a typed low-pass frequency in kHz; an exact trailing "KHz" is dropped. Returns
// false for a text that is no finite number. Otherwise *position is the position of
// that frequency, kept within 0..MaxLowPass; a frequency between two steps gives the
// lower one, and every text lowPassText() makes reads back to its own position.
bool typedLowPass(const QString &text, int *position);

} // namespace EffectTexts
