/*
 * Defines the text formatters and the two row tables that the effect sub-pages read to label and
 * show their sliders. Each row pairs a request item with one of these formatters and an
 * untranslated name. rowName translates that name each time it is called, so the tables stay
 * constant while the language changes.
 */
#include "pages/echorows.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace EchoRows {

const int EchoDelayMs[16] = {12, 24, 36, 49, 61, 73, 86, 98, 110, 122, 135, 147, 159, 172, 184, 196};

QString plainText(int value)
{
    return QString::number(value);
}

// Step 3 reads EchoDelayMs[3] and gives "49ms". Step 20 is clamped to 15 and gives "196ms".
QString delayText(int step)
{
    // The step comes from a slider of range 0..15; keep the table index inside anyway.
    return QString::number(EchoDelayMs[qBound(0, step, 15)]) + QStringLiteral("ms");
}

// A value of 10 gives "30ms".
QString tripleMsText(int value)
{
    return QString::number(3 * value) + QStringLiteral("ms");
}

QString msText(int value)
{
    return QString::number(value) + QStringLiteral("ms");
}

QString tenthSecondsText(int value)
{
    // The 'g' format is why a whole number of seconds has no decimal point.
    return QString::number(value / 10.0, 'g', 6) + QStringLiteral("s");
}

// QT_TRANSLATE_NOOP only marks each name for extraction in context QLabel and leaves the source
// text in the table; rowName looks up the translation.
const Row EchoEchoRows[8] = {
    {0x06, plainText, QT_TRANSLATE_NOOP("QLabel", "Echo-A Rep")},
    {0x07, delayText, QT_TRANSLATE_NOOP("QLabel", "Echo-A Dly")},
    {0x08, plainText, QT_TRANSLATE_NOOP("QLabel", "Echo-A Vol")},
    {0x09, plainText, QT_TRANSLATE_NOOP("QLabel", "Echo-B Vol")},
    {0x0A, plainText, QT_TRANSLATE_NOOP("QLabel", "Echo-B H_Cut")},
    {0x0B, plainText, QT_TRANSLATE_NOOP("QLabel", "Echo-B L/R")},
    {0x0C, plainText, QT_TRANSLATE_NOOP("QLabel", "Echo-B Rep")},
    {0x0D, tripleMsText, QT_TRANSLATE_NOOP("QLabel", "Echo-B Dly")},
};

const Row EchoRevRows[10] = {
    {0x0E, plainText, QT_TRANSLATE_NOOP("QLabel", "Echo Rep")},
    {0x0F, delayText, QT_TRANSLATE_NOOP("QLabel", "Echo Dly")},
    {0x10, plainText, QT_TRANSLATE_NOOP("QLabel", "Echo Vol")},
    {0x11, plainText, QT_TRANSLATE_NOOP("QLabel", "REV Vol")},
    {0x12, tenthSecondsText, QT_TRANSLATE_NOOP("QLabel", "REV 1 Time")},
    {0x13, tenthSecondsText, QT_TRANSLATE_NOOP("QLabel", "REV 2 Time")},
    {0x14, tenthSecondsText, QT_TRANSLATE_NOOP("QLabel", "REV 3 Time")},
    {0x15, msText, QT_TRANSLATE_NOOP("QLabel", "REV Dly")},
    {0x16, plainText, QT_TRANSLATE_NOOP("QLabel", "REV H_Cut1")},
    {0x17, plainText, QT_TRANSLATE_NOOP("QLabel", "REV H_Cut2")},
};

QString rowName(const Row &row)
{
    return QCoreApplication::translate("QLabel", row.name);
}

} // namespace EchoRows
