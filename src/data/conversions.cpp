#include "data/alldata.h"
#include "data/diag.h"

// The device's frequency code: 1 Hz steps from 20 to 150 Hz (codes 0..130), 2 Hz to
// 500 Hz (..305), 3 Hz to 1400 Hz (..605), 4 Hz to 4000 Hz (..1255), 10 Hz to 20 kHz
// (..2855). Neither direction clamps; callers keep values in their range.

int AllData::stepToHz(int code)
{
    if (code <= 130)
        return code + 20;
    if (code <= 305)
        return 2 * code - 110;
    if (code <= 605)
        return 3 * code - 415;
    if (code <= 1255)
        return 4 * code - 1020;
    return 10 * code - 8550;
}

int AllData::hzToStep(int hz)
{
    if (hz <= 150)
        return hz - 20;
    if (hz <= 500)
        return (hz - 150) / 2 + 130;
    if (hz <= 1400)
        return (hz - 500) / 3 + 305;
    if (hz <= 4000)
        return (hz - 1400) / 4 + 605;
    return (hz - 4000) / 10 + 1255;
}

int AllData::gainFromWire(int byte)
{
    SONVERA_DIAG() << "EQ上传转换：" << byte;
    return byte - 120;
}

int AllData::gainToWire(int gain10)
{
    SONVERA_DIAG() << "EQ增益转换：" << gain10;
    return gain10 + 120;
}
