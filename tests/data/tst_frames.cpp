/*
 * Checks the byte frames and reply signatures that AllData builds, by comparing their hex text
 * with fixed expectations. Table-driven slots feed rows to commands and signatures, and the
 * remaining slots probe edge cases: unknown types, the parameter upload, the EQ band Q and gain
 * bytes, and checksums. Command frames start with the six header bytes in H, then a length byte, a
 * payload and, on most types, a checksum. The upload test sets AllData::ParameterFileData, so
 * cleanup restores m_start after every test function.
 */
#include "data/alldata.h"
#include "support/blobfields.h"
#include "support/hex.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"

using TestSupport::hex;

namespace {
// Hex text of the six bytes that open every command frame; each command row's expectation is this
// text followed by the bytes after it.
const char *const H = "A5 6B 37 32 30 34 ";
}

class FramesTest : public QObject
{
    Q_OBJECT
    TestSupport::StoreSnapshot m_start;

private slots:
    // Runs after each test function, so store changes such as upload's ParameterFileData do not
    // reach later tests.
    void cleanup() { m_start.restore(); }

    void commands_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("expected");
        auto row = [](const char *name, const QByteArray &frame, const char *afterHeader) {
            // trimmed() would drop the trailing space of H if nothing followed it.
            QTest::newRow(name) << frame << QString(QLatin1String(H) + QLatin1String(afterHeader)).trimmed();
        };
        // The requests the program sends.
        row("SetValue mic HPF 10", AllData::buildCommand(19, 3, 2, 10.0f), "04 03 02 0A 0F");
        // Q 1.0 gives 0A (tenths), gain -30 tenths gives 5A (-30+120 = 90), and the checksum is
        // 02+01+00+0A+5A+00+25 = 8C.
        row("EqBand music band 0", AllData::buildCommand(3, 2, 0, 1.0f, -30.0f, 57), "08 02 01 00 0A 5A 00 25 8C");
        // 472 goes out big-endian as 01 D8; checksum 04+02+01+D8 = DF.
        row("SetValue16 echo 472", AllData::buildCommand(20, 4, 2, 472.0f), "05 04 02 01 D8 DF");
        row("EffectMode 4", AllData::buildCommand(23, 0x1B, 4, 4.0f), "04 04 1B 04 23");
        row("EffectMode 0", AllData::buildCommand(23, 0x1B, 0, 4.0f), "04 04 1B 00 1F");
        row("RecallMode 3", AllData::buildCommand(24, 9, 3, 1.0f), "05 09 03 10 01 08");
        // 08+FF = 107, and only the low byte 07 is kept as the checksum.
        row("FactoryReset wraps", AllData::buildCommand(21, 8, 0xFF), "03 08 FF 07");
        row("ReadBlock 3", AllData::buildCommand(-2, 3), "05 00 00 10 03 08");
        // Connection frames end with their value and carry no checksum byte: 01+7F would be 80.
        row("ConnectionOpen", AllData::buildCommand(-1, 1, 0x7F), "02 01 7F");
        row("ConnectionClose", AllData::buildCommand(-1, 1, 0), "02 01 00");
        row("music master volume 40", AllData::buildCommand(19, 2, 6, 40.0f), "04 02 06 28 30");
        row("effect max volume 40", AllData::buildCommand(19, 8, 6, 40.0f), "04 08 06 28 36");
        // 255 and -1 give the same byte FF, as only the low byte of the value is sent.
        row("SetValue 255", AllData::buildCommand(19, 2, 3, 255.0f), "04 02 03 FF 04");
        row("SetValue -1", AllData::buildCommand(19, 2, 3, -1.0f), "04 02 03 FF 04");
        // The 16-bit value goes out as two's complement, so -2 becomes FF FE.
        row("SetValue16 negative", AllData::buildCommand(20, 4, 3, -2.0f), "05 04 03 FF FE 04");
        row("EqBand Q 15.0 gain +12 dB", AllData::buildCommand(3, 7, 2, 15.0f, 120.0f, 20000), "08 07 01 02 96 F0 0B 27 C2");
        row("EqBand gain -12 dB", AllData::buildCommand(3, 3, 1, 1.0f, -120.0f, 1000), "08 03 01 01 0A 00 01 D7 E7");
        row("EqBand below 20 Hz", AllData::buildCommand(3, 2, 0, 1.0f, 0.0f, 10), "08 02 01 00 0A 78 FF F6 7A");
        // Builder types that nothing sends keep their exact bytes.
        row("type -3", AllData::buildCommand(-3, 5, 7), "05 11 07 10 05 08");
        row("type 1", AllData::buildCommand(1, 2, 3), "04 02 01 03 06");
        row("type 2", AllData::buildCommand(2, 2, 3), "04 02 02 03 07");
        row("type 18", AllData::buildCommand(18, 2, 3), "04 02 02 03 07");
        row("type 4", AllData::buildCommand(4, 2, 57), "05 02 04 00 25 2B");
        row("type 5", AllData::buildCommand(5, 2, 3), "04 02 05 03 0A");
        row("type 14", AllData::buildCommand(14, 2, 3), "04 02 0E 03 13");
        row("type 7", AllData::buildCommand(7, 2, 1000), "05 02 07 01 D7 E1");
        row("type 12", AllData::buildCommand(12, 2, -1, -1, -1, -1, 3, 4, 5), "07 02 0C 03 00 04 05 1A");
        // Two payload bytes with no checksum, like the connection frames.
        row("type 15", AllData::buildCommand(15, 4), "02 12 04");
        row("type 17", AllData::buildCommand(17, 2), "04 02 0F 7F 90");
        row("type 22", AllData::buildCommand(22, 1, 2, 3.0f, 4.0f, 5, 6), "07 01 02 03 04 05 06 15");
    }
    void commands()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QString, expected);
        QCOMPARE(hex(frame), expected);
    }

    void unknownTypesGiveNothing()
    {
        // The eight arguments fill every slot, so any row that came back non-empty would be caught
        // whatever its type needs.
        for (int type : {0, 25, -4, 100, -100})
            QVERIFY2(AllData::buildCommand(type, 1, 2, 3, 4, 5, 6, 7, 8).isEmpty(), qPrintable(QString::number(type)));
    }

    // The upload carries the loaded file's bytes, but zeros where no field is.
    void upload()
    {
        QByteArray pattern;
        for (int i = 0; i < 213; ++i)
            pattern.append(char(i * 7 + 3));
        AllData::ParameterFileData = pattern;
        const QByteArray frame = AllData::buildCommand(16, 0);
        // Eight lead bytes (the header, D5 and 13) followed by the 213 file bytes.
        QCOMPARE(frame.size(), 221);
        QCOMPARE(hex(frame.left(8)), QStringLiteral("A5 6B 37 32 30 34 D5 13"));
        QCOMPARE(hex(frame.mid(8)), hex(TestSupport::asWritten(pattern)));
        // Building the upload reads the loaded file but leaves it unchanged.
        QCOMPARE(AllData::ParameterFileData, pattern);

        AllData::ParameterFileData.clear();
        // With no file loaded, the upload is only its eight lead bytes.
        QCOMPARE(hex(AllData::buildCommand(16, 0)), QStringLiteral("A5 6B 37 32 30 34 D5 13"));
    }

    void signatures_data()
    {
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<QString>("expected");
        auto row = [](const char *name, const QByteArray &s, const char *expected) {
            QTest::newRow(name) << s << QString::fromLatin1(expected);
        };
        // Every signature but the block ones starts with 35 82 and is followed by two bytes taken
        // from the arguments.
        row("connection open", AllData::buildSignature(1, -1, 0x7F), "35 82 01 7F");
        row("connection close", AllData::buildSignature(1, -1, 0), "35 82 01 00");
        row("set value", AllData::buildSignature(1, 19, 4, 2), "35 82 04 02");
        // Type 20 gets no signature of its own and comes back empty.
        row("16-bit is signed as set value", AllData::buildSignature(1, 20, 4, 2), "");
        row("eq band", AllData::buildSignature(1, 19, 7, 1), "35 82 07 01");
        row("factory reset", AllData::buildSignature(8, 21), "35 82 08 FF");
        row("effect mode", AllData::buildSignature(1, 23, 4, 0x1B), "35 82 04 1B");
        row("recall mode", AllData::buildSignature(1, 24, 9, 3), "35 82 09 03");
        row("upload", AllData::buildSignature(0, 16), "35 82 13 D5");
        row("kind 1", AllData::buildSignature(2, 1), "35 82 02 01");
        row("kind 14", AllData::buildSignature(2, 14), "35 82 02 0E");
        row("kind 2", AllData::buildSignature(3, 2), "35 82 03 02");
        row("kind 18", AllData::buildSignature(3, 18), "35 82 03 02");
        row("kind 3", AllData::buildSignature(1, 3, 6), "35 82 06 01");
        row("kind 15", AllData::buildSignature(1, 15, 4), "35 82 12 04");
        row("kind 17", AllData::buildSignature(2, 17), "35 82 02 0F");
        row("kind 22", AllData::buildSignature(1, 22, 5, 6), "35 82 05 06");
        row("kind 255", AllData::buildSignature(5, 255, 6), "35 82 05 06");
        // For block -2, numbers outside 1 to 5 give only the marker 10 and the block number.
        row("block 6 is only its marker", AllData::buildSignature(6, -2), "10 06");
        row("block 0", AllData::buildSignature(0, -2), "10 00");
        row("kind 0", AllData::buildSignature(1, 0, 2, 3), "");
        row("kind 25", AllData::buildSignature(1, 25, 2, 3), "");
        row("kind 252", AllData::buildSignature(1, 252, 2, 3), "");
    }
    void signatures()
    {
        QFETCH(QByteArray, signature);
        QFETCH(QString, expected);
        QCOMPARE(hex(signature), expected);
    }

    void blockTemplates_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("read block (-2)") << -2;
        QTest::newRow("read form (-3)") << -3;
        QTest::newRow("kind 254") << 254;
    }
    void blockTemplates()
    {
        QFETCH(int, kind);
        // Indexed by block number; entry 0 only pads the index so that sizes[n] matches block n.
        const int sizes[] = {0, 90, 44, 43, 44, 32};
        for (int n = 1; n <= 5; ++n) {
            const QByteArray s = AllData::buildSignature(n, kind);
            QCOMPARE(s.size(), sizes[n]);
            QCOMPARE(s.at(0), char(0x10));
            QCOMPARE(s.at(1), char(n));
            // After the 10, n marker, every byte of the template is 01.
            QCOMPARE(s.mid(2), QByteArray(sizes[n] - 2, '\x01'));
        }
    }

    // Every Q and gain byte that came from the device goes back unchanged.
    void everyBandByteRoundTrips()
    {
        for (int byte = 0; byte <= 255; ++byte) {
            // Byte b stands for Q = b/10 and gain = b-120 tenths, so 0..255 covers every value
            // each byte can hold, from -120 to +135 tenths of gain.
            const float q = float(byte / 10.0);
            const float gain = float(byte - 120);
            const QByteArray frame = AllData::buildCommand(3, 2, 0, q, gain, 1000);
            // Index 10 is the Q byte and index 11 the gain byte: header 0-5, length 6, then 02, 01
            // and band 0.
            QCOMPARE(int(quint8(frame.at(10))), byte);
            QCOMPARE(int(quint8(frame.at(11))), byte);
        }
    }

    void qAndGainBytes_data()
    {
        QTest::addColumn<float>("q");
        QTest::addColumn<float>("gain");
        QTest::addColumn<int>("qByte");
        QTest::addColumn<int>("gainByte");
        QTest::newRow("Q 0.7") << 0.7f << 0.0f << 7 << 120;
        QTest::newRow("Q 0.9") << 0.9f << 0.0f << 9 << 120;
        QTest::newRow("Q 1.3") << 1.3f << 0.0f << 13 << 120;
        // 0.75 gives 7.5 tenths and truncates to 7, while 0.7f, which is not exact in a float,
        // must still give 7.
        QTest::newRow("Q 0.75 truncates") << 0.75f << 0.0f << 7 << 120;
        QTest::newRow("Q 15.0") << 15.0f << 0.0f << 0x96 << 120;
        QTest::newRow("gain -3.5 dB") << 1.0f << -35.0f << 10 << 0x55;
        // -34.5+120 = 85.5, which truncates to 85 = 0x55, the same byte as -35.
        QTest::newRow("gain -3.45 dB: the byte truncates, to that of -3.5 dB") << 1.0f << -34.5f << 10 << 0x55;
        QTest::newRow("gain +0.75 tenths") << 1.0f << 0.75f << 10 << 120;
    }
    void qAndGainBytes()
    {
        QFETCH(float, q);
        QFETCH(float, gain);
        QFETCH(int, qByte);
        QFETCH(int, gainByte);
        const QByteArray frame = AllData::buildCommand(3, 2, 0, q, gain, 1000);
        QCOMPARE(int(quint8(frame.at(10))), qByte);
        QCOMPARE(int(quint8(frame.at(11))), gainByte);
    }

    void checksumsAreValid()
    {
        // Every checksummed frame: last byte = sum of the payload before it.
        const QByteArray frames[] = {
            AllData::buildCommand(3, 6, 2, 2.5f, 55.0f, 12500), AllData::buildCommand(19, 7, 6, 255.0f),
            AllData::buildCommand(20, 4, 5, 1400.0f), AllData::buildCommand(23, 0x1B, 4, 4.0f)};
        for (const QByteArray &f : frames) {
            // The length at index 6 counts every byte after it, so a frame is 7+length bytes long.
            const int length = quint8(f.at(6));
            QCOMPARE(f.size(), 7 + length);
            int sum = 0;
            for (int i = 7; i < f.size() - 1; ++i)
                sum += quint8(f.at(i));
            // Only the low eight bits of the sum are compared, as in the wrapping factory-reset
            // row.
            QCOMPARE(int(quint8(f.back())), sum & 0xFF);
        }
    }
};

SONVERA_TEST_MAIN(FramesTest)
#include "tst_frames.moc"
