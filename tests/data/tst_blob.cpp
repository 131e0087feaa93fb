/*
 * Checks that AllData::packParameters and unpackParameters map the global editor store to and from
 * a 213-byte parameter blob, byte for byte. The kBands and kScalars tables give the expected
 * offset of every field. Tests fill either the store or the blob with distinct values, so a field
 * written to or read from the wrong bytes changes the result. Sentinels written over the whole
 * store show which fields an unpack leaves alone. Tests write the AllData globals directly, and
 * cleanup restores them from m_start afterwards.
 */
#include "data/alldata.h"
#include "data/wirecodec.h"
#include "support/blobfields.h"
#include "support/hex.h"
#include "support/startblob.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"

#include <cstring>

using TestSupport::bytes;
using TestSupport::hex;

namespace {

// Where the bands of each channel sit in the blob, and how many travel.
struct BandLayout
{
    // Channel index into AllData::EqChannels.
    int channel;
    // First blob byte of the channel. The tests lay out count gain bytes, then count Q bytes, then
    // count two-byte frequency codes, high byte first.
    int offset;
    int count;
};
// Music, for example, fills bytes 0..39 (10 gains, 10 Q bytes, 20 frequency bytes), and
// MusicOutLimit follows at 40. Microphone fills 88..127, with MicHpfCode at 128.
const BandLayout kBands[] = {
    {Channel::Music, 0, 10},  {Channel::Centre, 57, 3},  {Channel::Subwoofer, 71, 3},
    {Channel::Microphone, 88, 10}, {Channel::Effect, 130, 3},
};

// One-byte and 16-bit statics with their blob offsets, and a value for each that lies in
// its range and differs from every other field's.
struct Scalar
{
    const char *name;
    int *value;
    int offset;
    // True for a 16-bit field stored high byte first at offset and offset+1, false for a single
    // byte.
    bool word;
    // Samples above 255 go only to word fields; EchoHpfCode's 301 packs as 0x01, 0x2D.
    int sample;
};
// The gaps between these offsets, 41..53 and 86..87, are the bytes paddingIsIgnored fills, and
// bytes 171..212 carry no field.
const Scalar kScalars[] = {
    {"MusicOutLimit", &AllData::MusicOutLimit, 40, false, 5},
    {"CentreMusicVolume", &AllData::CentreMusicVolume, 54, false, 61},
    {"CentreMicVolume", &AllData::CentreMicVolume, 55, false, 62},
    {"EffInC", &AllData::EffInC, 56, false, 71},
    {"SubHpfCode", &AllData::SubHpfCode, 69, false, 201},
    {"SubLpfCode", &AllData::SubLpfCode, 70, false, 202},
    {"SubVolume", &AllData::SubVolume, 83, false, 63},
    {"SubMicOnVolume", &AllData::SubMicOnVolume, 84, false, 64},
    {"SubInvert", &AllData::SubInvert, 85, false, 255},
    {"MicHpfCode", &AllData::MicHpfCode, 128, false, 150},
    {"MicGain", &AllData::MicGain, 129, false, 33},
    {"EchoHpfCode", &AllData::EchoHpfCode, 162, true, 301},
    {"EchoLpfPos", &AllData::EchoLpfPos, 164, true, 1302},
    {"ReverbHpfCode", &AllData::ReverbHpfCode, 166, true, 403},
    {"ReverbLpfPos", &AllData::ReverbLpfPos, 168, true, 1204},
    {"EffectMode", &AllData::EffectMode, 170, false, 4},
};

// Marker values written by fillStoreWithSentinels, so fields an unpack did not write can be told
// apart.
constexpr int kSentinel = -7777;
constexpr float kSentinelF = -777.5f;

// Sets every int the store snapshot lists, and every field of every EQ channel including all 31
// band slots, to the sentinels.
void fillStoreWithSentinels()
{
    for (const TestSupport::StoreInt &i : TestSupport::storeInts())
        *i.value = kSentinel;
    for (EqChannel &ch : AllData::EqChannels) {
        for (int b = 0; b < 31; ++b) {
            ch.freq[b] = kSentinelF;
            ch.gain[b] = kSentinelF;
            ch.q[b] = kSentinelF;
        }
        ch.hpfFreq = ch.lpfFreq = kSentinelF;
        ch.bandCount = ch.bypass = ch.eqMode = ch.channelIndex = kSentinel;
        std::memset(ch.handleFlags, 0x5A, sizeof ch.handleFlags);
    }
}

// True for the ints the blob carries: the kScalars fields and the two ten-entry effect arrays.
// everyFieldComesFromItsOwnBytes skips these when it checks that every other store int kept its
// sentinel.
bool isBlobScalar(const int *value)
{
    for (const Scalar &s : kScalars) {
        if (s.value == value)
            return true;
    }
    for (int k = 0; k < 10; ++k) {
        if (value == &AllData::EchoEchoParams[k] || value == &AllData::EchoRevParams[k])
            return true;
    }
    return false;
}

} // namespace

class BlobTest : public QObject
{
    Q_OBJECT
    TestSupport::StoreSnapshot m_start;

private slots:
    // Puts the store back from the snapshot in m_start after each test, since the tests change the
    // AllData globals.
    void cleanup() { m_start.restore(); }

    // The defaults must pack to exactly the recorded start blob; comparing hex strings makes a
    // failure show the differing bytes.
    void startStorePacksToTheGoldenBlob()
    {
        AllData::initDefaults();
        const QByteArray blob = AllData::packParameters();
        QCOMPARE(blob.size(), 213);
        QCOMPARE(hex(blob), hex(TestSupport::startBlob()));
    }

    // Loading the start blob and packing it again must give the same bytes, and decoded values are
    // the grid values their codes stand for.
    void goldenBlobRoundTrips()
    {
        AllData::initDefaults();
        AllData::unpackParameters(TestSupport::startBlob());
        QCOMPARE(hex(AllData::packParameters()), hex(TestSupport::startBlob()));
        // Frequencies come back on the code grid: 1000 Hz is stored as code 471 (998 Hz).
        QCOMPARE(AllData::EqChannels[Channel::Music].freq[3], 998.0f);
        QCOMPARE(AllData::EqChannels[Channel::Microphone].freq[3], 998.0f);
        // 1001 Hz is the grid point of code 472, the next code above 998 Hz.
        QCOMPARE(AllData::EqChannels[Channel::Effect].freq[1], 1001.0f);
        QCOMPARE(AllData::EqChannels[Channel::Music].q[0], 1.0f);
        QCOMPARE(AllData::SubLpfCode, 255);
    }

    // Every field holds a value of its own, so a field written to another's bytes (or
    // not at all) shows; the expected bytes come from the layout tables above.
    void everyFieldPacksIntoItsOwnBytes()
    {
        AllData::initDefaults();
        QByteArray expected(213, '\0');
        int k = 0;
        for (const BandLayout &l : kBands) {
            EqChannel &ch = AllData::EqChannels[l.channel];
            // k counts bands across all five channels, 0..28, so every band gets distinct values.
            // For k = 1: gain -93 (wire byte 27), Q byte 8 (Q 0.8), code 137 (bytes 0x00, 0x89).
            // For k = 28: gain 96, Q byte 143, code 2756, all still in range.
            for (int b = 0; b < l.count; ++b, ++k) {
                const int gain = 7 * k - 100; // tenths of a dB
                const int qByte = 3 + 5 * k;
                const int code = 40 + 97 * k;
                ch.gain[b] = float(gain);
                ch.q[b] = float(qByte / 10.0);
                // The frequency is set to the code's own grid point, so packing must yield that
                // code again.
                ch.freq[b] = float(AllData::stepToHz(code));
                // Offset of band b's high code byte: past count gains and count Q bytes, two bytes
                // per earlier band.
                const int f = l.offset + 2 * l.count + 2 * b;
                // A gain is stored as its value plus 120.
                expected[l.offset + b] = char(gain + 120);
                expected[l.offset + l.count + b] = char(qByte);
                expected[f] = char(code >> 8);
                expected[f + 1] = char(code & 0xFF);
            }
        }
        for (const Scalar &s : kScalars) {
            *s.value = s.sample;
            if (s.word) {
                expected[s.offset] = char(s.sample >> 8);
                expected[s.offset + 1] = char(s.sample & 0xFF);
            } else {
                expected[s.offset] = char(s.sample);
            }
        }
        // The effect arrays take bytes 142..151 and 152..161, between the last Effect band byte at
        // 141 and EchoHpfCode at 162.
        for (int i = 0; i < 10; ++i) {
            AllData::EchoEchoParams[i] = 100 + i;
            AllData::EchoRevParams[i] = 110 + i;
            expected[142 + i] = char(100 + i);
            expected[152 + i] = char(110 + i);
        }
        QCOMPARE(hex(AllData::packParameters()), hex(expected));
    }

    // Any byte of a field survives a load and a save; the unused runs come back as zeros.
    void patternedBlobPacksBackToItself()
    {
        AllData::initDefaults();
        QByteArray blob(213, '\0');
        // i*37+11, cut to a byte, makes each byte differ from its neighbours, including the
        // padding.
        for (int i = 0; i < blob.size(); ++i)
            blob[i] = char(i * 37 + 11);
        AllData::unpackParameters(blob);
        QCOMPARE(hex(AllData::packParameters()), hex(TestSupport::asWritten(blob)));
    }

    // Byte i of the blob holds i: each field must decode from exactly its offsets,
    // and everything outside the blob must keep its value.
    void everyFieldComesFromItsOwnBytes()
    {
        QByteArray blob(213, '\0');
        // Bytes 171..212 stay zero because they carry no field.
        for (int i = 0; i < 171; ++i)
            blob[i] = char(i);
        fillStoreWithSentinels();
        AllData::unpackParameters(blob);

        for (const BandLayout &l : kBands) {
            const EqChannel &ch = AllData::EqChannels[l.channel];
            for (int b = 0; b < l.count; ++b) {
                const int f = l.offset + 2 * l.count + 2 * b;
                // Gain is the byte minus 120, so Microphone band 0 reads byte 88 and decodes to
                // -32.
                QCOMPARE(ch.gain[b], float(l.offset + b - 120));
                QCOMPARE(ch.q[b], float((l.offset + l.count + b) / 10.0));
                // The code word takes byte f as the high byte and f+1 as the low byte. Music band
                // 0 has f = 20, so its code is 20*256+21 = 5141; this lies past 2855, but stepToHz
                // still maps it.
                QCOMPARE(ch.freq[b], float(AllData::stepToHz(f * 256 + f + 1)));
            }
            // Band slots past the travelling count are not in the blob. They keep their sentinels,
            // as do the filter frequencies, band count, bypass, mode and first handle flag.
            for (int b = l.count; b < 31; ++b) {
                QCOMPARE(ch.gain[b], kSentinelF);
                QCOMPARE(ch.q[b], kSentinelF);
                QCOMPARE(ch.freq[b], kSentinelF);
            }
            QCOMPARE(ch.hpfFreq, kSentinelF);
            QCOMPARE(ch.lpfFreq, kSentinelF);
            QCOMPARE(ch.bandCount, kSentinel);
            QCOMPARE(ch.bypass, kSentinel);
            QCOMPARE(ch.eqMode, kSentinel);
            QCOMPARE(int(ch.handleFlags[0]), 0x5A);
        }
        // A word field at offset o decodes to o*256+o+1 (EchoLpfPos at 164 gives 42149); a byte
        // field decodes to its offset.
        for (const Scalar &s : kScalars)
            QCOMPARE(*s.value, s.word ? s.offset * 256 + s.offset + 1 : s.offset);
        for (int k = 0; k < 10; ++k) {
            QCOMPARE(AllData::EchoEchoParams[k], 142 + k);
            QCOMPARE(AllData::EchoRevParams[k], 152 + k);
        }
        // Every other int in the store must be left alone by the unpack.
        for (const TestSupport::StoreInt &i : TestSupport::storeInts()) {
            if (!isBlobScalar(i.value))
                QVERIFY2(*i.value == kSentinel, i.name.constData());
        }
    }

    // A blob of 0xFF bytes must decode to 255 and 65535, not -1, so bytes are read unsigned. A
    // gain byte of 255 gives 255-120 = 135, and a Q byte gives 25.5.
    void bytesDecodeUnsigned()
    {
        AllData::initDefaults();
        AllData::unpackParameters(QByteArray(213, '\xFF'));
        for (const Scalar &s : kScalars)
            QVERIFY2(*s.value == (s.word ? 0xFFFF : 0xFF), s.name);
        QCOMPARE(AllData::EchoRevParams[9], 255);
        QCOMPARE(AllData::EqChannels[Channel::Music].gain[0], 135.0f);
        QCOMPARE(AllData::EqChannels[Channel::Music].q[0], 25.5f);
    }

    // Bytes no field uses (41..53, 86..87 and 171..212) are set to 0xFF. The repacked blob still
    // matches the start blob, so no field reads these bytes and packing does not copy them
    // through.
    void paddingIsIgnored()
    {
        AllData::initDefaults();
        QByteArray blob = TestSupport::startBlob();
        for (int i = 41; i <= 53; ++i)
            blob[i] = '\xFF';
        blob[86] = blob[87] = '\xFF';
        for (int i = 171; i < 213; ++i)
            blob[i] = '\xFF';
        AllData::unpackParameters(blob);
        QCOMPARE(hex(AllData::packParameters()), hex(TestSupport::startBlob()));
    }

    // Bytes past the end of the input decode as zero rather than leaving the old value.
    void shortInputReadsMissingBytesAsZero()
    {
        AllData::initDefaults();
        // Non-zero values before the load show that the missing bytes overwrite these fields.
        AllData::MusicOutLimit = 5;
        AllData::EffectMode = 4;
        // Five bytes of 123 give gains 0..4 of 3.0. Band 5's gain byte is missing, so it decodes
        // as 0 - 120 = -120, and the zero code at bytes 20..21 gives 20 Hz.
        AllData::unpackParameters(QByteArray(5, '\x7B'));
        QCOMPARE(AllData::EqChannels[Channel::Music].gain[4], 3.0f);
        QCOMPARE(AllData::EqChannels[Channel::Music].gain[5], -120.0f);
        QCOMPARE(AllData::EqChannels[Channel::Music].freq[0], 20.0f);
        QCOMPARE(AllData::MusicOutLimit, 0);
        QCOMPARE(AllData::EffectMode, 0);
        // An empty input decodes every field from zeros, for example a Q of 0.0.
        AllData::unpackParameters(QByteArray());
        QCOMPARE(AllData::EqChannels[Channel::Effect].q[2], 0.0f);
    }

    // The reply reader decodes slices of the blob from answers through the same code.
    void slicesDecodeFromShiftedAnswers()
    {
        AllData::initDefaults();
        fillStoreWithSentinels();
        QByteArray block2(44, '\0');
        block2[0] = 0x10;
        block2[1] = 0x02;
        block2[2] = char(0x6E);  // Microphone gain band 0 (blob 88)
        block2[42] = char(0x99); // MicHpfCode (blob 128)
        block2[43] = char(0xFE); // MicGain (blob 129)
        // A shift of -86 maps blob offset i to answer byte i-86, so 88 reads byte 2 and 129 reads
        // byte 43. Only fields from 88 through 129 are decoded, and gain byte 0x6E (110) becomes
        // -10.
        AllData::unpackBlobRange(Wire::ByteReader(block2, -86), 88, 129);
        QCOMPARE(AllData::EqChannels[Channel::Microphone].gain[0], -10.0f);
        QCOMPARE(AllData::MicHpfCode, 0x99);
        QCOMPARE(AllData::MicGain, 0xFE);
        // Fields outside the decoded range keep their sentinels.
        QCOMPARE(AllData::EqChannels[Channel::Music].gain[0], kSentinelF);
        QCOMPARE(AllData::MusicOutLimit, kSentinel);
        QCOMPARE(AllData::EchoHpfCode, kSentinel);
    }

    // Every byte 0..255 in Music band 0's gain and Q must pack to itself. Q goes through a float
    // division by 10 and back, which covers values such as 0.7 that a float cannot hold exactly.
    void everyBandByteRoundTripsThroughTheBlob()
    {
        AllData::initDefaults();
        EqChannel &music = AllData::EqChannels[Channel::Music];
        for (int byte = 0; byte <= 255; ++byte) {
            music.q[0] = float(byte / 10.0);
            music.gain[0] = float(byte - 120);
            const QByteArray blob = AllData::packParameters();
            QCOMPARE(int(quint8(blob.at(0))), byte);
            QCOMPARE(int(quint8(blob.at(10))), byte);
            AllData::unpackParameters(blob);
            QCOMPARE(int(quint8(AllData::packParameters().at(10))), byte);
        }
    }

    // Every two-byte frequency code, the device's 0..2855 and every code past them, is
    // stored as the Hz of its grid point and written back as the same code.
    void everyFrequencyCodeRoundTripsThroughTheBlob()
    {
        AllData::initDefaults();
        QByteArray blob = AllData::packParameters();
        for (int code = 0; code <= 0xFFFF; ++code) {
            // Bytes 108 and 109 hold the first Microphone frequency code (88 + 2*10), high byte
            // first.
            blob[108] = char(code >> 8); // Microphone band 1
            blob[109] = char(code & 0xFF);
            AllData::unpackParameters(blob);
            const QByteArray packed = AllData::packParameters();
            const int back = quint8(packed.at(108)) * 256 + quint8(packed.at(109));
            if (back != code)
                QFAIL(qPrintable(QStringLiteral("code %1 comes back as %2").arg(code).arg(back)));
        }
    }

    // Gains are packed by truncation: -35 gives byte 85 (0x55), and -34.5 gives 85.5, which is cut
    // to 85 as well. The test expects byte 11 of the buildCommand frame to carry the same byte.
    void gainsTruncateLikeTheFrame()
    {
        AllData::initDefaults();
        EqChannel &music = AllData::EqChannels[Channel::Music];
        music.gain[1] = -35.0f;
        music.gain[2] = -34.5f;
        const QByteArray blob = AllData::packParameters();
        QCOMPARE(int(quint8(blob.at(1))), 0x55);
        QCOMPARE(int(quint8(blob.at(2))), 0x55);
        QCOMPARE(blob.at(2), AllData::buildCommand(3, 2, 2, 1.0f, -34.5f, 1000).at(11));
        AllData::unpackParameters(blob);
        QCOMPARE(music.gain[1], -35.0f);
    }

    void bothEffectArraysTravelWhateverTheMode()
    {
        AllData::initDefaults();
        AllData::EffectMode = 4;
        AllData::EchoEchoParams[3] = 33;
        AllData::EchoRevParams[9] = 99;
        const QByteArray blob = AllData::packParameters();
        QCOMPARE(int(blob.at(145)), 33);
        QCOMPARE(int(blob.at(161)), 99);
        QCOMPARE(int(blob.at(170)), 4);
        // Zeroing both entries before the unpack shows that their values come back from the blob.
        AllData::EchoEchoParams[3] = AllData::EchoRevParams[9] = 0;
        AllData::unpackParameters(blob);
        QCOMPARE(AllData::EchoEchoParams[3], 33);
        QCOMPARE(AllData::EchoRevParams[9], 99);
    }

    // A save frame is an eight-byte fixed header followed by a freshly packed blob, 221 bytes in
    // all.
    void saveFrameCarriesAFreshBlob()
    {
        AllData::initDefaults();
        const QByteArray frame = AllData::buildSaveFrame();
        QCOMPARE(hex(frame.left(8)), QStringLiteral("A5 6B 37 32 30 34 D5 13"));
        QCOMPARE(frame.mid(8), TestSupport::startBlob());
    }
};

SONVERA_TEST_MAIN(BlobTest)
#include "tst_blob.moc"
