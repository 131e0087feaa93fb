// The parameter-file loader: a file of any length and content goes through the control
// panel's own load (ParameterFile::load, read from a buffer instead of a disk file).
//  - Anything but exactly 213 bytes is refused, and so are 213 bytes with a value the
//    editor cannot hold: the store keeps every value and no file data is kept.
//  - A file that is taken is kept as it is (it is what the device is sent), the EQ
//    records change only in the bands the file holds, and the store packs back into the
//    same 213 bytes, with one normalisation: the unused runs (bytes 41..53, 86, 87 and
//    171..212) are ignored on loading and written as zeros. That file, which a save
//    would write, is taken again.
#include "fuzztarget.h"

#include "data/alldata.h"
#include "data/parameterfile.h"
#include "data/protocol.h"

#include <QBuffer>

#include <cstring>

namespace {

bool isUnused(int offset)
{
    return (offset >= 41 && offset <= 53) || offset == 86 || offset == 87 || offset >= 171;
}

// Bands 0..n-1 of each channel are in the file.
int bandsInFile(int channel)
{
    return channel == Channel::Music || channel == Channel::Microphone ? 10 : 3;
}

QByteArray eqRecords()
{
    return QByteArray(reinterpret_cast<const char *>(AllData::EqChannels), int(sizeof AllData::EqChannels));
}

QVector<QByteArray> seeds()
{
    for (int channel = 0; channel < Channel::Count; ++channel)
        AllData::resetEqDefaults(channel);
    const QByteArray start = AllData::packParameters();
    QByteArray patterned(AllData::BlobSize, '\0');
    for (int i = 0; i < patterned.size(); ++i)
        patterned[i] = char(i * 37 + 11);
    return {start,
            patterned,
            QByteArray(AllData::BlobSize, '\xFF'),
            start.left(AllData::BlobSize - 1),
            start + '\0',
            QByteArray(),
            QByteArray(600, '\x5A')};
}

void fuzzOne(const QByteArray &input)
{
    AllData::ParameterFileData = "stale";
    const QByteArray packedBefore = AllData::packParameters();
    const QByteArray eqBefore = eqRecords();

    QByteArray file = input;
    QBuffer device(&file);
    device.open(QIODevice::ReadOnly);
    const bool accepted = ParameterFile::load(device);

    if (input.size() != AllData::BlobSize)
        FUZZ_CHECK(!accepted);
    if (!accepted) {
        FUZZ_CHECK(AllData::ParameterFileData.isEmpty());
        FUZZ_CHECK(eqRecords() == eqBefore);
        FUZZ_CHECK(AllData::packParameters() == packedBefore);
        return;
    }

    FUZZ_CHECK(AllData::ParameterFileData == input);
    const QByteArray packed = AllData::packParameters();
    FUZZ_CHECK(packed.size() == AllData::BlobSize);
    for (int i = 0; i < AllData::BlobSize; ++i)
        FUZZ_CHECK(packed.at(i) == (isUnused(i) ? '\0' : input.at(i)));

    // Outside the file's bands every EQ value is as it was.
    QByteArray expected = eqBefore;
    auto *records = reinterpret_cast<EqChannel *>(expected.data());
    for (int channel = 0; channel < Channel::Count; ++channel) {
        const int bands = bandsInFile(channel);
        const EqChannel &now = AllData::EqChannels[channel];
        std::memcpy(records[channel].freq, now.freq, sizeof(float) * bands);
        std::memcpy(records[channel].gain, now.gain, sizeof(float) * bands);
        std::memcpy(records[channel].q, now.q, sizeof(float) * bands);
    }
    FUZZ_CHECK(eqRecords() == expected);

    QByteArray saved = packed;
    QBuffer savedDevice(&saved);
    savedDevice.open(QIODevice::ReadOnly);
    FUZZ_CHECK(ParameterFile::load(savedDevice));
}

} // namespace

SONVERA_FUZZ_TARGET(seeds, fuzzOne)
