#pragma once

#include <QString>

// The rows of the two effect sub-pages. Each row edits one element of its mode's
// parameter array with one slider (whose range the form sets), shows it in the row's
// unit on a value label and sends the slider value itself (never the shown unit) as a
// one-byte set-value of the effect module.
namespace EchoRows {

// Echo delay in ms of the delay steps 0..15; the steps are 12 or 13 ms apart, so they
// are listed, not computed.
extern const int EchoDelayMs[16];

struct Row
{
    int item;                   // item of the set-value request
    QString (*text)(int value); // the value label's text
    const char *name;           // name label, translated in context "QLabel"
};

QString plainText(int value);        // "15"
QString delayText(int step);         // EchoDelayMs[step] + "ms"
QString tripleMsText(int value);     // 3 x value + "ms"
QString msText(int value);           // value + "ms"
QString tenthSecondsText(int value); // value / 10 + "s": "0.1s", "2.5s", "6s"

extern const Row EchoEchoRows[8]; // effect mode 0, items 0x06..0x0D
extern const Row EchoRevRows[10]; // effect mode 4, items 0x0E..0x17

// The name of a row in the current language.
QString rowName(const Row &row);

} // namespace EchoRows
