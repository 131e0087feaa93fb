// The parameter blob: any bytes loaded with unpackParameters put every field where the
// device's byte layout has it (decoded by the tests' own reader of that layout, not by the
// program's field table, so two fields swapped in that table show), pack back into the
// same 213 bytes, except that the three unused runs are written as zeros and missing
// bytes read as zero; and unpacking that packed blob is stable.
#include "fuzztarget.h"

#include "data/alldata.h"
#include "data/protocol.h"
#include "support/blobfields.h"
#include "support/storesnapshot.h"

namespace {

QVector<QByteArray> seeds()
{
    // The blob of the store's default bands, a patterned one and one of all ones.
    for (int channel = 0; channel < Channel::Count; ++channel)
        AllData::resetEqDefaults(channel);
    QByteArray patterned(AllData::BlobSize, '\0');
    for (int i = 0; i < patterned.size(); ++i)
        patterned[i] = char(i * 37 + 11);
    return {AllData::packParameters(), patterned, QByteArray(AllData::BlobSize, '\xFF'), QByteArray(5, '\x7B')};
}

void fuzzOne(const QByteArray &input)
{
    AllData::unpackParameters(input);
    FUZZ_CHECK(TestSupport::imageDifferences(input).isEmpty());
    const QByteArray packed = AllData::packParameters();
    FUZZ_CHECK(packed.size() == AllData::BlobSize);
    for (int i = 0; i < AllData::BlobSize; ++i) {
        const char expected = TestSupport::isUnheldByte(i) || i >= input.size() ? '\0' : input.at(i);
        FUZZ_CHECK(packed.at(i) == expected);
    }

    AllData::unpackParameters(packed);
    FUZZ_CHECK(AllData::packParameters() == packed);
}

} // namespace

SONVERA_FUZZ_TARGET(seeds, fuzzOne)
