/*
 * Checks the conversions AllData and Wire use between device and editor values. These cover
 * frequency codes and Hz, gains and wire bytes, doubles and integer steps, bytes and words, and
 * reads through a ByteReader. The code and Hz tables pin the frequency grid at its corners, and
 * the loop tests check every device code and every whole Hz from 20 to 20000 against it.
 */
#include "data/alldata.h"
#include "data/wirecodec.h"
#include "support/testmain.h"

#include <cmath>
#include <limits>

class ConversionsTest : public QObject
{
    Q_OBJECT
private slots:
    // The rows give a grid of 1 Hz steps from code 0 (20 Hz) to 130 (150 Hz), then 2 Hz steps to
    // 305 (500), 3 Hz to 605 (1400), 4 Hz to 1255 (4000) and 10 Hz to 2855 (20000). Code 471 gives
    // 503 + 3*165 = 998, and -5 extends the first run down to 15.
    void stepToHz_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("hz");
        const int rows[][2] = {{0, 20},       {130, 150},   {131, 152},   {305, 500},   {306, 503},
                               {605, 1400},   {606, 1404},  {1255, 4000}, {1256, 4010}, {2855, 20000},
                               {37, 57},      {114, 134},   {471, 998},   {348, 629},   {472, 1001},
                               {1485, 6300},  {1855, 10000}, {2455, 16000}, {-5, 15},   {155, 200},
                               {255, 400}};
        for (const auto &r : rows)
            QTest::addRow("code %d", r[0]) << r[0] << r[1];
    }
    void stepToHz()
    {
        QFETCH(int, code);
        QFETCH(int, hz);
        QCOMPARE(AllData::stepToHz(code), hz);
    }

    // A frequency between grid points goes to the lower one: 4009 Hz gives 1255 (4000 Hz) and 151
    // Hz gives 130. 0 Hz extends the first run to code -20.
    void hzToStep_data()
    {
        QTest::addColumn<int>("hz");
        QTest::addColumn<int>("code");
        const int rows[][2] = {{20, 0},      {150, 130},   {151, 130},   {152, 131},  {500, 305},
                               {501, 305},   {503, 306},   {1400, 605},  {1404, 606}, {4000, 1255},
                               {4009, 1255}, {4010, 1256}, {20000, 2855}, {57, 37},   {134, 114},
                               {400, 255},   {1000, 471},  {630, 348},   {1001, 472}, {6300, 1485},
                               {10000, 1855}, {16000, 2455}, {0, -20}};
        for (const auto &r : rows)
            QTest::addRow("%d Hz", r[0]) << r[0] << r[1];
    }
    void hzToStep()
    {
        QFETCH(int, hz);
        QFETCH(int, code);
        QCOMPARE(AllData::hzToStep(hz), code);
    }

    // Each device code, 0..2855, must survive stepToHz followed by hzToStep.
    void everyCodeRoundTrips()
    {
        for (int code = 0; code <= 2855; ++code) {
            if (AllData::hzToStep(AllData::stepToHz(code)) != code)
                QFAIL(qPrintable(QStringLiteral("code %1 does not come back").arg(code)));
        }
    }

    // hzToStep maps a frequency to the largest grid frequency not above it.
    void everyFrequencyFallsOnTheGridPointBelow()
    {
        for (int hz = 20; hz <= 20000; ++hz) {
            const int code = AllData::hzToStep(hz);
            // Fails when the code's grid point lies above hz, or when the next point up, checked
            // only below 20000, is not above hz.
            if (AllData::stepToHz(code) > hz || (hz < 20000 && AllData::stepToHz(code + 1) <= hz))
                QFAIL(qPrintable(QStringLiteral("%1 Hz maps to code %2").arg(hz).arg(code)));
        }
    }

    // Gains travel as the value plus 120; reading takes 120 off, so 255 gives 135.
    void gains()
    {
        QCOMPARE(AllData::gainToWire(-120), 0);
        QCOMPARE(AllData::gainToWire(0), 120);
        QCOMPARE(AllData::gainToWire(120), 240);
        QCOMPARE(AllData::gainFromWire(90), -30);
        QCOMPARE(AllData::gainFromWire(255), 135);
    }

    // A float that stands for an exact step must come back as that step.
    void stepsAllowForFloatError_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("step");
        // double(0.7f)*10 lies slightly below 7, so plain truncation would give 6, yet toStep must
        // give 7. Real fractions such as 7.5 and -3.5 are cut toward zero, and 6.99 stays 6.
        QTest::newRow("0.7f x 10") << double(0.7f) * 10 << qint64(7);
        QTest::newRow("0.9f x 10") << double(0.9f) * 10 << qint64(9);
        QTest::newRow("1.3f x 10") << double(1.3f) * 10 << qint64(13);
        QTest::newRow("-0.7f x 10") << double(-0.7f) * 10 << qint64(-7);
        QTest::newRow("real fraction 7.5") << 7.5 << qint64(7);
        QTest::newRow("real fraction -3.5") << -3.5 << qint64(-3);
        QTest::newRow("just below a step") << 6.99 << qint64(6);
        QTest::newRow("zero") << 0.0 << qint64(0);
        // NaN and infinity both give step 0.
        QTest::newRow("nan") << std::nan("") << qint64(0);
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << qint64(0);
    }
    void stepsAllowForFloatError()
    {
        QFETCH(double, value);
        QFETCH(qint64, step);
        QCOMPARE(Wire::toStep(value), step);
    }

    // Values far outside any step range convert without overflow (the sanitizer build
    // reports one) and keep their sign and order.
    void hugeValuesConvertWithoutOverflow_data()
    {
        QTest::addColumn<double>("value");
        const double max = std::numeric_limits<double>::max();
        for (double v : {1e18, 1e19, 1e30, max, -1e18, -1e19, -1e30, -max})
            QTest::addRow("%g", v) << v;
    }
    void hugeValuesConvertWithoutOverflow()
    {
        QFETCH(double, value);
        // The step of a huge value must lie at least as far from zero as that of ±1e18 and keep
        // its sign. toByte and toWord must give its low 8 and 16 bits.
        const qint64 step = Wire::toStep(value);
        QVERIFY(value > 0 ? step >= Wire::toStep(1e18) : step <= Wire::toStep(-1e18));
        QVERIFY(value > 0 ? step > 0 : step < 0);
        QCOMPARE(int(Wire::toByte(value)), int(quint64(step) & 0xFF));
        QCOMPARE(int(Wire::toWord(value)), int(quint64(step) & 0xFFFF));
    }

    void bytesKeepTheLowBits()
    {
        QCOMPARE(int(Wire::toByte(255)), 0xFF);
        QCOMPARE(int(Wire::toByte(-1)), 0xFF);
        // 300 keeps its low bits, 0x2C (300 - 256), and -1 gives all ones.
        QCOMPARE(int(Wire::toByte(300)), 0x2C);
        QCOMPARE(int(Wire::toWord(472)), 0x01D8);
        QCOMPARE(int(Wire::toWord(-1)), 0xFFFF);
    }

    // u8(i) reads data[i + shift] and gives 0 for any position outside the data. u16 reads two
    // such bytes, high first, so u16(2) is 0x80 with a zero low byte.
    void readerReadsUnsignedAndZeroOutside()
    {
        const QByteArray data("\xFF\x01\x80", 3);
        const Wire::ByteReader r(data);
        QCOMPARE(r.u8(0), 255);
        QCOMPARE(r.u8(2), 128);
        QCOMPARE(r.u8(3), 0);
        QCOMPARE(r.u8(-1), 0);
        QCOMPARE(r.u16(0), 0xFF01);
        QCOMPARE(r.u16(2), 0x8000);
        const Wire::ByteReader shifted(data, 2);
        QCOMPARE(shifted.u8(-2), 255);
        QCOMPARE(shifted.u8(0), 128);
        QCOMPARE(shifted.u8(1), 0);
        QCOMPARE(Wire::ByteReader(data, -100).u8(0), 0);
        // An index and shift whose sum exceeds the int range still read as 0.
        QCOMPARE(Wire::ByteReader(data, 0x7FFFFFFF).u8(0x7FFFFFFF), 0);
    }
};

SONVERA_TEST_MAIN(ConversionsTest)
#include "tst_conversions.moc"
