#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace TestSupport {

// One field of the 213-byte parameter image, as the device lays it out, with the
// values its control on screen takes. Written apart from the program's own field table,
// so that a field the program reads from the wrong bytes shows.
struct BlobField
{
    QString name;        // "Music band 8 Q", "subwoofer low-pass"
    int offset;
    int width;           // 1 or 2 bytes, high byte first
    int low;             // the control's lowest value (a switch: its off value) ...
    int high;            // ... and its highest (a switch: its on value)
    bool either = false; // a switch: only low and high

    // The largest value the field's bytes carry: 255 or 65535.
    int top() const { return width == 2 ? 0xFFFF : 0xFF; }
};

// Every field of the image, channel by channel for the EQ bands, then the page values.
// Bands are numbered from 1, as the band table shows them.
const QVector<BlobField> &blobFields();

// The bytes no field holds: 41..53, 86..87 and 171..212.
bool isUnheldByte(int offset);
// image with those bytes zero, as the editor writes them.
QByteArray asWritten(QByteArray image);

// Writes value into the field's bytes of image (high byte first for two bytes).
void putField(QByteArray &image, const BlobField &field, int value);

} // namespace TestSupport
