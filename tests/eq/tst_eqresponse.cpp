// The chart's maths against closed forms worked out here in double precision, and
// against reference values computed apart from the program.
#include "support/testmain.h"

#include "eq/eqresponse.h"

#include <cmath>

namespace {

// |H(jw)|^2 of the peaking section written out as real and imaginary parts.
double peakingDb(double f, double f0, double q, double gainDb)
{
    // The amplitude is rounded through float so the closed form starts from the same value that
    // EqResponse::amplitude must return; at w = 1 the ratio reduces to a^4, so the result is 40
    // log10 a, exactly gainDb (for example +12 gives 12).
    const double a = float(std::pow(10.0, gainDb / 40.0));
    // The expression is unchanged when w is replaced by 1 / w, so an octave below and an octave
    // above the centre give the same value, as in the 500 Hz and 2000 Hz rows (3.964163 both).
    const double w = f / f0;
    const double u = (1 - w * w) * (1 - w * w);
    return 10 * std::log10((u + (a * w / q) * (a * w / q)) / (u + (w / (a * q)) * (w / (a * q))));
}

// The low shelf's magnitude; the high shelf is the same with w = f0 / f.
double shelfDb(double w, double q, double gainDb)
{
    const double a = float(std::pow(10.0, gainDb / 40.0));
    // At w = 1 the numerator and denominator are equal, so the shelf gives half its gain. At w
    // near 0 it tends to the full gain, and at large w it tends to 0 dB. For example, +6 gives 3.0
    // dB at f0, as in the "low shelf 100" row.
    const double num = (a - w * w) * (a - w * w) + a * w * w / (q * q);
    const double den = (1 - a * w * w) * (1 - a * w * w) + a * w * w / (q * q);
    return 20 * std::log10(a) + 10 * std::log10(num / den);
}

// One second-order section, x = f0 / f (high-pass) or f / f0 (low-pass).
double sectionDb(double x, double q)
{
    // At x = 1 this is 20 log10 q, so Q 0.707 gives -3.01 dB. At x = 2 with Q 0.707 the sum is 9 +
    // 8.0 = 17, giving -12.3 dB, as in the BW12 row.
    return -10 * std::log10((1 - x * x) * (1 - x * x) + (x / q) * (x / q));
}

// All 31 slots get 1000 Hz and Q 1 whatever the band count, so slots past bandCount still hold
// usable values. Gains and band types stay zero from the value-initialisation.
EqChartData flatData(int bands)
{
    EqChartData d = {};
    d.bandCount = bands;
    d.hpfFreq = 20;
    d.lpfFreq = 20000;
    for (int b = 0; b < 31; ++b) {
        d.freq[b] = 1000;
        d.q[b] = 1;
    }
    return d;
}

// Zero section Qs, passed wherever a filter must contribute nothing; the "off" row expects
// sectionQs to yield only zeros and a 0 dB response.
const float kOff[4] = {0, 0, 0, 0};

} // namespace

// Each slot named X_data supplies the rows that Qt Test feeds, one at a time, to the slot X
// through QFETCH.
class TestEqResponse : public QObject
{
    Q_OBJECT

private slots:
    void bandResponses_data();
    void bandResponses();
    void filterSections_data();
    void filterSections();
    void unknownFilterTypeKeepsSections();
    void unusableQComputesAsMinimum_data();
    void unusableQComputesAsMinimum();
    void samplePoints();
    void layout_data();
    void layout();
    void maps();
    void curveOfOneBoostedBand();
    void curveOfMusicDefaults();
    void flatCurveWithoutBands_data();
    void flatCurveWithoutBands();
    void shelvesOnlyWhereMarked();
};

void TestEqResponse::bandResponses_data()
{
    QTest::addColumn<int>("kind"); // 0 peaking, 1 low shelf, 2 high shelf
    QTest::addColumn<double>("f");
    QTest::addColumn<double>("f0");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("reference");

    // The reference column holds values computed apart from this file; the closed forms above are
    // checked against the same rows.
    QTest::newRow("peak +12 at centre") << 0 << 1000.0 << 1000.0 << 1.0 << 12.0 << 12.0;
    QTest::newRow("peak +12 octave below") << 0 << 500.0 << 1000.0 << 1.0 << 12.0 << 3.964163;
    QTest::newRow("peak +12 octave above") << 0 << 2000.0 << 1000.0 << 1.0 << 12.0 << 3.964163;
    QTest::newRow("peak +12 decade below") << 0 << 100.0 << 1000.0 << 1.0 << 12.0 << 0.161801;
    QTest::newRow("peak +12 decade above") << 0 << 10000.0 << 1000.0 << 1.0 << 12.0 << 0.161801;
    QTest::newRow("peak -12 at centre") << 0 << 1000.0 << 1000.0 << 1.0 << -12.0 << -12.0;
    QTest::newRow("peak -6 Q2") << 0 << 707.1 << 1000.0 << 2.0 << -6.0 << -2.033916;
    QTest::newRow("peak +6 Q4") << 0 << 1200.0 << 1000.0 << 4.0 << 6.0 << 1.940461;
    QTest::newRow("peak +3 at 20 Hz") << 0 << 20.0 << 57.0 << 1.0 << 3.0 << 0.419168;
    QTest::newRow("peak +12 Q15") << 0 << 2000.0 << 1000.0 << 15.0 << 12.0 << 0.031864;
    // At 0 dB the amplitude is 1, numerator and denominator match, and the response is 0 at any
    // frequency and Q.
    QTest::newRow("peak 0 dB") << 0 << 333.0 << 1000.0 << 0.7 << 0.0 << 0.0;
    QTest::newRow("low shelf 10") << 1 << 10.0 << 100.0 << 0.707 << 6.0 << 5.99933;
    QTest::newRow("low shelf 50") << 1 << 50.0 << 100.0 << 0.707 << 6.0 << 5.62320;
    QTest::newRow("low shelf 100") << 1 << 100.0 << 100.0 << 0.707 << 6.0 << 3.00000;
    QTest::newRow("low shelf 1000") << 1 << 1000.0 << 100.0 << 0.707 << 6.0 << 0.00067;
    QTest::newRow("high shelf 20000") << 2 << 20000.0 << 5000.0 << 0.707 << -6.0 << -5.97466;
    QTest::newRow("high shelf 5000") << 2 << 5000.0 << 5000.0 << 0.707 << -6.0 << -3.00000;
    QTest::newRow("high shelf 500") << 2 << 500.0 << 5000.0 << 0.707 << -6.0 << -0.00067;
}

void TestEqResponse::bandResponses()
{
    QFETCH(int, kind);
    QFETCH(double, f);
    QFETCH(double, f0);
    QFETCH(double, q);
    QFETCH(double, gain);
    QFETCH(double, reference);

    // Exact equality is required here, so the amplitude must be the float rounding of
    // 10^(gain/40). Any difference between got and closed then comes from the response formulas
    // alone.
    const float a = EqResponse::amplitude(float(gain));
    QCOMPARE(a, float(std::pow(10.0, gain / 40.0)));
    double got = 0, closed = 0;
    switch (kind) {
    case 0:
        got = EqResponse::peaking(float(f), float(f0), float(q), a);
        // f, f0 and q pass through float first, so the double-precision closed form sees exactly
        // the inputs the float API received.
        closed = peakingDb(float(f), float(f0), float(q), gain);
        break;
    case 1:
        got = EqResponse::lowShelf(float(f), float(f0), float(q), a);
        closed = shelfDb(double(float(f)) / double(float(f0)), float(q), gain);
        break;
    default:
        got = EqResponse::highShelf(float(f), float(f0), float(q), a);
        // The high shelf reuses the low-shelf formula with the ratio inverted, f0 / f.
        closed = shelfDb(double(float(f0)) / double(float(f)), float(q), gain);
        break;
    }
    // Two checks with the same 1e-4 dB tolerance. The first tests the program's arithmetic against
    // the formula at identical inputs; the second tests the formula itself against the outside
    // values.
    QVERIFY2(std::fabs(got - closed) < 1e-4, qPrintable(QString("%1 vs closed form %2").arg(got, 0, 'g', 9).arg(closed, 0, 'g', 9)));
    QVERIFY2(std::fabs(got - reference) < 1e-4, qPrintable(QString("%1 vs reference %2").arg(got, 0, 'g', 9).arg(reference)));
}

void TestEqResponse::filterSections_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVector<double>>("qs");
    // The response of one high-pass at f0, f0 / 2, 2 f0 and f0 / 10 (a low-pass gives
    // the same at f0, 2 f0, f0 / 2 and 10 f0).
    QTest::addColumn<QVector<double>>("reference");

    // Filter off must give an empty Q list, so all four slots are 0, and a flat response at every
    // test point.
    QTest::newRow("off") << int(FilterType::FilterOff) << QVector<double>{} << QVector<double>{0, 0, 0, 0};
    QTest::newRow("BW12") << int(FilterType::Butterworth12) << QVector<double>{0.707}
                          << QVector<double>{-3.01161, -12.30511, -0.26391, -40.00046};
    QTest::newRow("Bessel12") << int(FilterType::Bessel12) << QVector<double>{0.577}
                              << QVector<double>{-4.77648, -13.22521, -1.18401, -40.04380};
    QTest::newRow("LR12") << int(FilterType::LinkwitzRiley12) << QVector<double>{0.5}
                          << QVector<double>{-6.02060, -13.97940, -1.93820, -40.08643};
    QTest::newRow("BW24") << int(FilterType::Butterworth24) << QVector<double>{1.306, 0.5412}
                          << QVector<double>{-3.01398, -24.10007, -0.01767, -80.00002};
    QTest::newRow("Bessel24") << int(FilterType::Bessel24) << QVector<double>{0.577, 0.577}
                              << QVector<double>{-9.55297, -26.45041, -2.36801, -80.08760};
    QTest::newRow("LR24") << int(FilterType::LinkwitzRiley24) << QVector<double>{0.707, 0.707}
                          << QVector<double>{-6.02322, -24.61021, -0.52781, -80.00092};
    QTest::newRow("BW48") << int(FilterType::Butterworth48) << QVector<double>{2.536, 0.9, 0.601, 0.51}
                          << QVector<double>{-3.10327, -48.17120, -0.00641, -160.00015};
    QTest::newRow("Bessel48") << int(FilterType::Bessel48) << QVector<double>{0.577, 0.577, 0.577, 0.577}
                              << QVector<double>{-19.10593, -52.90082, -4.73602, -160.17520};
    QTest::newRow("LR48") << int(FilterType::LinkwitzRiley48) << QVector<double>{0.5412, 1.306, 0.5412, 1.306}
                          << QVector<double>{-6.02796, -48.20013, -0.03533, -160.00004};
}

void TestEqResponse::filterSections()
{
    QFETCH(int, type);
    QFETCH(QVector<double>, qs);
    QFETCH(QVector<double>, reference);

    // The slots start at -1 so the comparison below proves that sectionQs writes all four. Slots
    // past the type's section count must become 0.
    float sections[4] = {-1, -1, -1, -1};
    QVERIFY(FilterType::sectionQs(type, sections));
    for (int k = 0; k < 4; ++k)
        QCOMPARE(sections[k], k < qs.size() ? float(qs[k]) : 0.0f);

    const float f0 = 100;
    // The high-pass is probed at f0 times each ratio and the low-pass at f0 divided by it. Both
    // then see x = 1 / ratio, so one reference list serves both, and summing sectionDb over the Qs
    // gives the cascade in dB.
    const double ratios[4] = {1, 0.5, 2, 0.1};
    for (int i = 0; i < 4; ++i) {
        const float fHigh = float(f0 * ratios[i]);
        const float fLow = float(f0 / ratios[i]);
        double closedHigh = 0, closedLow = 0;
        for (double q : qs) {
            closedHigh += sectionDb(double(f0) / double(fHigh), float(q));
            closedLow += sectionDb(double(fLow) / double(f0), float(q));
        }
        // The arguments are the frequency, the high-pass corner, the low-pass corner, then the
        // high-pass and low-pass section Qs. The other filter is parked at 20000 Hz or 20 Hz with
        // kOff Qs so that it adds nothing.
        const float high = EqResponse::filterResponse(fHigh, f0, 20000, sections, kOff);
        const float low = EqResponse::filterResponse(fLow, 20, f0, kOff, sections);
        QVERIFY2(std::fabs(high - closedHigh) < 1e-4, qPrintable(QString("HP at %1: %2 vs %3").arg(fHigh).arg(high).arg(closedHigh)));
        QVERIFY2(std::fabs(high - reference[i]) < 1e-4, qPrintable(QString("HP at %1: %2 vs %3").arg(fHigh).arg(high).arg(reference[i])));
        QVERIFY2(std::fabs(low - reference[i]) < 1e-4, qPrintable(QString("LP at %1: %2 vs %3").arg(fLow).arg(low).arg(reference[i])));
    }
}

void TestEqResponse::unknownFilterTypeKeepsSections()
{
    float qs[4] = {0.707f, 0.707f, 0, 0};
    // Types outside the table make sectionQs return false and must leave the caller's array
    // exactly as it was.
    for (int type : {-1, 10, 12}) {
        QVERIFY(!FilterType::sectionQs(type, qs));
        QCOMPARE(qs[0], 0.707f);
        QCOMPARE(qs[1], 0.707f);
        QCOMPARE(qs[2], 0.0f);
    }
}

void TestEqResponse::unusableQComputesAsMinimum_data()
{
    // Q values that the response formulas cannot use directly: zero, negative, NaN and infinity.
    QTest::addColumn<float>("q");
    QTest::newRow("zero") << 0.0f;
    QTest::newRow("negative") << -1.0f;
    QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity();
}

void TestEqResponse::unusableQComputesAsMinimum()
{
    QFETCH(float, q);
    const float a = EqResponse::amplitude(6);
    // Each unusable Q must give exactly the result of Q 0.3 at frequencies across the range, in
    // the peaking, shelf and high-pass sections alike. The peaking value must also be finite.
    for (float f : {20.0f, 700.0f, 1000.0f, 1500.0f, 20000.0f}) {
        QCOMPARE(EqResponse::peaking(f, 1000, q, a), EqResponse::peaking(f, 1000, 0.3f, a));
        QCOMPARE(EqResponse::lowShelf(f, 1000, q, a), EqResponse::lowShelf(f, 1000, 0.3f, a));
        QCOMPARE(EqResponse::highPassSection(f, 1000, q), EqResponse::highPassSection(f, 1000, 0.3f));
        QVERIFY(std::isfinite(EqResponse::peaking(f, 1000, q, a)));
    }
    // The same bad Q placed in band 1 of a boosted three-band chart must still give only finite
    // points through the full totalCurve path.
    EqChartData d = flatData(3);
    d.q[1] = q;
    d.gain[1] = 6;
    QVector<QPointF> curve;
    EqResponse::totalCurve(d, kOff, kOff, EqPlot::Layout::forSize(670, 210), curve);
    for (const QPointF &p : curve)
        QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
}

void TestEqResponse::samplePoints()
{
    // 72 samples per octave for the total curve, 24 for a band curve, from 15.625 Hz.
    QCOMPARE(EqResponse::TotalCount, 717);
    // The band curve uses index 8 to 252, where 8 / 24 is a third of an octave, giving 19.686 Hz.
    // Indices 248 to 252 all return 20000 Hz, so the curve ends on the plot's right edge.
    QCOMPARE(EqResponse::BandCount, 245);
    // TotalFirst is 27 and TotalLast is 743, as the k = i - 27 notes below show. Each frequency
    // must lie within 1 ppm of 15.625 * 2^(i / 72).
    for (int i = EqResponse::TotalFirst; i <= EqResponse::TotalLast; ++i) {
        const double exact = 15.625 * std::pow(2.0, i / 72.0);
        QVERIFY(std::fabs(EqResponse::totalSampleFreq(i) - exact) <= exact * 1e-6);
    }
    QCOMPARE(EqResponse::totalSampleFreq(27), 20.263119f);
    QCOMPARE(EqResponse::totalSampleFreq(743), 19965.5996f);
    // 432 / 72 = 6 octaves, and 15.625 * 64 = 1000 exactly, so curve index 405 lands on 1000 Hz.
    QCOMPARE(EqResponse::totalSampleFreq(432), 1000.0f); // k = 405
    QCOMPARE(EqResponse::totalSampleFreq(360), 500.0f);  // k = 333
    QCOMPARE(EqResponse::totalSampleFreq(504), 2000.0f); // k = 477
    QCOMPARE(EqResponse::totalSampleFreq(144), 62.5f);   // k = 117

    QCOMPARE(EqResponse::bandSampleFreq(8), 19.686266f);
    QCOMPARE(EqResponse::bandSampleFreq(144), 1000.0f); // k = 136
    QVERIFY(std::fabs(EqResponse::bandSampleFreq(247) - 19584.86f) < 0.01f);
    for (int i = 248; i <= 252; ++i)
        QCOMPARE(EqResponse::bandSampleFreq(i), 20000.0f);
}

void TestEqResponse::layout_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<float>("plotWidth");
    QTest::addColumn<float>("plotHeight");
    QTest::addColumn<int>("plotRight");
    QTest::addColumn<double>("pxPerDb");
    QTest::addColumn<double>("xScale");
    QTest::addColumn<double>("zeroDbY");

    // In each row the plot is w - 40 wide and h - 35 tall, starting at (25, 15), so 670 x 210
    // gives 630 x 175 with the right edge at 655. pxPerDb spreads the 36 dB span over the height,
    // xScale maps three natural-log decades onto the width, and 0 dB sits 12 dB below the top.
    QTest::newRow("670x210") << 670 << 210 << 630.0f << 175.0f << 655 << 175.0 / 36 << 630 / 3 / std::log(10.0)
                             << 15 + 12 * 175.0 / 36;
    QTest::newRow("400x100") << 400 << 100 << 360.0f << 65.0f << 385 << 65.0 / 36 << 360 / 3 / std::log(10.0)
                             << 15 + 12 * 65.0 / 36;
    QTest::newRow("1144x428") << 1144 << 428 << 1104.0f << 393.0f << 1129 << 393.0 / 36
                              << 1104 / 3 / std::log(10.0) << 15 + 12 * 393.0 / 36;
}

void TestEqResponse::layout()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(float, plotWidth);
    QFETCH(float, plotHeight);
    QFETCH(int, plotRight);
    QFETCH(double, pxPerDb);
    QFETCH(double, xScale);
    QFETCH(double, zeroDbY);

    const EqPlot::Layout l = EqPlot::Layout::forSize(w, h);
    QCOMPARE(l.plotLeft, 25.0f);
    QCOMPARE(l.plotTop, 15.0f);
    QCOMPARE(l.plotWidth, plotWidth);
    QCOMPARE(l.plotHeight, plotHeight);
    QCOMPARE(l.plotRight, plotRight);
    QVERIFY(std::fabs(l.pxPerDb - pxPerDb) < 1e-5);
    QVERIFY(std::fabs(l.xScale - xScale) < 1e-4);
    QVERIFY(std::fabs(l.zeroDbY - zeroDbY) < 1e-4);
    // infoY lies 33 dB below the +12 dB top, which is the -21 dB line, 175.41667 at 670 x 210 in
    // the maps test.
    QVERIFY(std::fabs(l.infoY - (15 + 33 * pxPerDb)) < 1e-4);
    // Three decades fill the width, +12..-24 dB the height.
    QVERIFY(std::fabs(l.x(20) - l.plotLeft) < 1e-3);
    QVERIFY(std::fabs(l.x(20000) - (l.plotLeft + l.plotWidth)) < 1e-3);
    QVERIFY(std::fabs(l.y(12) - l.plotTop) < 1e-4);
    QVERIFY(std::fabs(l.y(-24) - (l.plotTop + l.plotHeight)) < 1e-3);
    QVERIFY(l.usable());
}

void TestEqResponse::maps()
{
    // x(hz) = 25 + xScale * ln(hz / 20). For 1000 Hz, ln 50 = 3.912 times 91.196 gives 356.78,
    // plus 25 gives 381.78. y(db) = 15 + (12 - db) * pxPerDb, so +6 dB gives 15 + 6 * 4.8611 =
    // 44.17.
    const EqPlot::Layout l = EqPlot::Layout::forSize(670, 210);
    const struct { float hz; double x; } xs[] = {
        {19.686266f, 23.558}, {25, 45.3511}, {50, 108.5674}, {100, 171.7837}, {120, 188.4118},
        {1000, 381.7837},     {2000, 445.0}, {10000, 591.7837}, {20000, 655.0},
    };
    for (const auto &c : xs)
        QVERIFY2(std::fabs(l.x(c.hz) - c.x) < 1e-3, qPrintable(QString("x(%1) = %2").arg(c.hz).arg(l.x(c.hz))));
    const struct { float db; double y; } ys[] = {
        {6, 44.16667}, {0, 73.33334}, {-3, 87.91666}, {-12, 131.66667}, {-21, 175.41667}, {-24, 190.0},
    };
    for (const auto &c : ys)
        QVERIFY2(std::fabs(l.y(c.db) - c.y) < 1e-3, qPrintable(QString("y(%1) = %2").arg(c.db).arg(l.y(c.db))));

    // The inverse map reads a few ppm low on purpose: whole hertz truncate one lower.
    QVERIFY(std::fabs(l.f(25) - 19.99996) < 1e-4);
    QVERIFY(std::fabs(l.f(26) - 20.22046) < 1e-4);
    QVERIFY(std::fabs(l.f(381) - 991.43909) < 1e-2);
    QVERIFY(std::fabs(l.f(l.x(1000)) - 999.9955) < 1e-3);
    QCOMPARE(int(l.f(l.x(1000))), 999);
    QVERIFY(std::fabs(l.f(655) - 19999.86) < 0.02);
    QVERIFY(std::fabs(l.g(15) - 12) < 1e-5);
    QVERIFY(std::fabs(l.g(l.y(-3.5f)) + 3.5) < 1e-5);

    // A plot without room is not used.
    QVERIFY(!EqPlot::Layout::forSize(40, 210).usable());
    QVERIFY(!EqPlot::Layout::forSize(670, 35).usable());
}

void TestEqResponse::curveOfOneBoostedBand()
{
    // One band at 1000 Hz, Q 1 and +12 dB, with both filters off.
    EqChartData d = flatData(1);
    d.gain[0] = 12;
    const EqPlot::Layout l = EqPlot::Layout::forSize(670, 210);
    QVector<QPointF> total, band;
    EqResponse::totalCurve(d, kOff, kOff, l, total);
    QCOMPARE(total.size(), 717);
    // Index 405 is 1000 Hz, where +12 dB puts y at plotTop, 15. Indices 333 and 477 are the
    // octaves around it. Both give 3.964 dB, so y = 15 + (12 - 3.964) * 4.8611 = 54.06.
    const struct { int k; double x, y; } points[] = {
        {0, 26.19202, 73.30100}, {333, 318.56741, 54.06310}, {405, 381.78372, 15.0},
        {477, 445.0, 54.06310},  {716, 654.84302, 73.13586},
    };
    for (const auto &p : points) {
        QVERIFY2(std::fabs(total[p.k].x() - p.x) < 1e-3 && std::fabs(total[p.k].y() - p.y) < 1e-3,
                 qPrintable(QString("[%1] = (%2, %3)").arg(p.k).arg(total[p.k].x(), 0, 'f', 5).arg(total[p.k].y(), 0, 'f', 5)));
    }
    // +12 dB at the 1000 Hz sample, independently of the curve code.
    QVERIFY(std::fabs(total[405].y() - l.y(float(peakingDb(1000, 1000, 1, 12)))) < 1e-4);

    // The band curve samples 24 per octave, so its index 136 is also 1000 Hz. Its first point is
    // at 19.686 Hz, left of the total curve's first point.
    EqResponse::bandCurve(d, 0, l, band);
    QCOMPARE(band.size(), 245);
    QVERIFY(std::fabs(band[0].x() - 23.55800) < 1e-3 && std::fabs(band[0].y() - 73.30282) < 1e-3);
    QVERIFY(std::fabs(band[136].x() - 381.78372) < 1e-3 && std::fabs(band[136].y() - 15.0) < 1e-3);
    QVERIFY(std::fabs(band[244].x() - 655.0) < 1e-3 && std::fabs(band[244].y() - 73.13654) < 1e-3);

    // A band the data does not have gives no curve.
    EqResponse::bandCurve(d, 1, l, band);
    QVERIFY(band.isEmpty());
}

void TestEqResponse::curveOfMusicDefaults()
{
    // Seven peaking bands, each at Q 1 from flatData, with 12 dB high-pass and low-pass
    // Butterworth sections at 50 Hz and 20 kHz.
    EqChartData d = flatData(7);
    const float freqs[7] = {57, 134, 400, 1000, 2500, 6300, 16000};
    const float gains[7] = {3, -2.5f, 0, 6, -6, 0, 12};
    for (int b = 0; b < 7; ++b) {
        d.freq[b] = freqs[b];
        d.gain[b] = gains[b];
    }
    d.hpfFreq = 50;
    d.lpfFreq = 20000;
    float qs[4] = {};
    QVERIFY(FilterType::sectionQs(FilterType::Butterworth12, qs));
    const EqPlot::Layout l = EqPlot::Layout::forSize(670, 210);
    QVector<QPointF> total, bandsOnly;
    EqResponse::totalCurve(d, qs, qs, l, total);
    EqResponse::totalCurve(d, kOff, kOff, l, bandsOnly);

    // Each row gives the band sum and filter sum in dB and the plotted y. At k = 405 the sum is
    // 4.87342 - 0.00007 dB, so y = 15 + (12 - 4.8733) * 4.8611 = 49.64, which shows that the total
    // curve adds the band and filter responses in dB.
    const struct { int k; double bands, filters, y; } rows[] = {
        {0, 0.37441, -15.80656, 148.35075},  {117, 2.26249, -1.49215, 69.58862},
        {405, 4.87342, -0.00007, 49.64342},  {573, 0.00139, -0.01764, 73.41233},
        {716, 9.58828, -2.99668, 41.29084},
    };
    for (const auto &r : rows) {
        const double f = EqResponse::totalSampleFreq(r.k + EqResponse::TotalFirst);
        double closedBands = 0;
        for (int b = 0; b < 7; ++b)
            closedBands += peakingDb(f, freqs[b], 1, gains[b]);
        // High-pass x is the corner over the frequency, and low-pass x is the frequency over the
        // corner, each a single Q 0.707 section.
        const double closedFilters = sectionDb(50 / f, 0.707f) + sectionDb(f / 20000, 0.707f);
        QVERIFY2(std::fabs(closedBands - r.bands) < 1e-4, qPrintable(QString::number(closedBands, 'f', 6)));
        QVERIFY2(std::fabs(closedFilters - r.filters) < 1e-4, qPrintable(QString::number(closedFilters, 'f', 6)));
        QVERIFY2(std::fabs(total[r.k].y() - r.y) < 1e-3, qPrintable(QString("[%1].y = %2").arg(r.k).arg(total[r.k].y(), 0, 'f', 5)));
        // With the filters off, the curve must plot the band sum alone.
        QVERIFY(std::fabs(bandsOnly[r.k].y() - l.y(float(r.bands))) < 1e-3);
    }
}

void TestEqResponse::flatCurveWithoutBands_data()
{
    QTest::addColumn<int>("bands");
    // A negative band count, zero bands, and seven bands at 0 dB must each give the same flat
    // line.
    QTest::newRow("no data") << -1;
    QTest::newRow("no bands") << 0;
    QTest::newRow("flat bands") << 7;
}

void TestEqResponse::flatCurveWithoutBands()
{
    QFETCH(int, bands);
    EqChartData d = flatData(bands);
    // All 31 gains are cleared, so no slot can add a response whatever bandCount says.
    for (int b = 0; b < 31; ++b)
        d.gain[b] = 0;
    const EqPlot::Layout l = EqPlot::Layout::forSize(670, 210);
    QVector<QPointF> total;
    EqResponse::totalCurve(d, kOff, kOff, l, total);
    QCOMPARE(total.size(), 717);
    // Filters are off and no band has gain, so every point must sit on the 0 dB line.
    for (const QPointF &p : total)
        QVERIFY(std::fabs(p.y() - l.zeroDbY) < 1e-4);
}

void TestEqResponse::shelvesOnlyWhereMarked()
{
    // Band type 127 makes band 0 a low shelf and band 3 a high shelf; other bands stay peaking.
    EqChartData d = flatData(5);
    for (int b = 0; b < 5; ++b) {
        d.freq[b] = 1000;
        d.gain[b] = 6;
        d.bandType[b] = 127;
    }
    const float a = EqResponse::amplitude(6);
    // With Q 1 from flatData and the same amplitude, the shelf and peaking results must match the
    // direct calls exactly.
    QCOMPARE(EqResponse::bandResponse(d, 0, 100), EqResponse::lowShelf(100, 1000, 1, a));
    QCOMPARE(EqResponse::bandResponse(d, 3, 100), EqResponse::highShelf(100, 1000, 1, a));
    QCOMPARE(EqResponse::bandResponse(d, 1, 100), EqResponse::peaking(100, 1000, 1, a));
    QCOMPARE(EqResponse::bandResponse(d, 4, 100), EqResponse::peaking(100, 1000, 1, a));
    // Clearing band 0's type returns it to peaking, so the shelf choice depends on the band type
    // as well as the band's position.
    d.bandType[0] = 0;
    QCOMPARE(EqResponse::bandResponse(d, 0, 100), EqResponse::peaking(100, 1000, 1, a));
}

SONVERA_TEST_MAIN(TestEqResponse)
#include "tst_eqresponse.moc"
