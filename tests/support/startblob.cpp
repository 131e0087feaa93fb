/*
 * Builds the expected start parameter blob from hex text and pads it to its fixed size.
 */
#include "support/startblob.h"

#include "support/hex.h"

namespace TestSupport {

QByteArray startBlob()
{
    QByteArray b = bytes("78 78 78 78 78 78 78 78 78 78 0A 0A 0A 0A 0A 0A"
                         "0A 0A 0A 0A 00 25 00 72 00 FF 01 D7 03 70 05 CD"
                         "09 97 05 CD 07 3F 09 97 00 00 00 00 00 00 00 00"
                         "00 00 00 00 00 00 00 00 00 78 78 78 0A 0A 0A 00"
                         "50 01 D8 05 CD 0A FF 78 78 78 0A 0A 0A 00 2B 00"
                         "64 00 B4 00 00 00 00 00 78 78 78 78 78 78 78 78"
                         "78 78 0A 0A 0A 0A 0A 0A 0A 0A 0A 0A 00 25 00 72"
                         "00 FF 01 D7 03 70 05 CD 09 97 05 CD 07 3F 09 97"
                         "0A 00 78 78 78 0A 0A 0A 00 50 01 D8 05 CD 00 00");
    // Every byte past the end of the text, up to byte 213, is zero, so only the leading part needs
    // to be written out.
    b.append(QByteArray(213 - b.size(), '\0'));
    return b;
}

} // namespace TestSupport
