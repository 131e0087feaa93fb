// The parameter-file loader: a file of any length and content goes through the control
// panel's own load (ParameterFile::load, read from a buffer instead of a disk file).
//  - A file is taken exactly when it is 213 bytes and the store it gives packs back into
//    the same bytes, but for the unused runs (bytes 41..53, 86, 87 and 171..212), which
//    are ignored on loading and written as zeros. The store keeps every value a field's
//    bytes can carry, so that is every file of 213 bytes. A file refused leaves every
//    value of the store and keeps no file data.
//  - A file that is taken is kept as it was read, the EQ records change only in the
//    bands the file holds, and the store packs back into the file's bytes, the unused
//    runs as zeros; the upload to the device carries those same bytes, so nothing of the
//    unused runs reaches it. That file, which a save would write, is taken again.
#include "fuzztarget.h"

#include "data/alldata.h"
#include "data/parameterfile.h"
#include "data/protocol.h"
#include "support/blobfields.h"
#include "support/storesnapshot.h"

#include <QBuffer>

#include <cstring>

namespace {

// Bands 0..n-1 of each channel are in the file.
int bandsInFile(int channel)
{
    return channel == Channel::Music || channel == Channel::Microphone ? 10 : 3;
}

// Whether the store, given input by unpackParameters, packs back into it as a save
// writes it; the store is put back as it was.
bool storeGivesBack(const QByteArray &input)
{
    const TestSupport::StoreSnapshot before;
    AllData::unpackParameters(input);
    const bool same = AllData::packParameters() == TestSupport::asWritten(input);
    before.restore();
    return same;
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

    const bool whole = input.size() == AllData::BlobSize;
    FUZZ_CHECK(accepted == (whole && storeGivesBack(input)));
    FUZZ_CHECK(accepted == whole);
    if (!accepted) {
        FUZZ_CHECK(AllData::ParameterFileData.isEmpty());
        FUZZ_CHECK(eqRecords() == eqBefore);
        FUZZ_CHECK(AllData::packParameters() == packedBefore);
        return;
    }

    FUZZ_CHECK(AllData::ParameterFileData == input);
    const QByteArray packed = AllData::packParameters();
    FUZZ_CHECK(packed.size() == AllData::BlobSize);
    FUZZ_CHECK(packed == TestSupport::asWritten(input));
    const QByteArray header("\xA5\x6B\x37\x32\x30\x34\xD5\x13", 8);
    FUZZ_CHECK(AllData::buildCommand(CommandType::UploadParameters, 0) == header + TestSupport::asWritten(input));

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
