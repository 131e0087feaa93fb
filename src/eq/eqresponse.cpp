/*
 * Computes the EQ chart's responses in dB and its plot geometry. Each band, shelf or filter
 * section is an analog second-order transfer function, evaluated at s = j·f/f0 with
 * std::complex<double> and turned into 20·log10|H|. totalCurve sums every drawn band and the
 * present filter sections at each total sample; bandCurve takes one band alone. Both map each
 * result to widget points through Layout::x and Layout::y. Layout::forSize sets the margins and
 * scales that x, y, f and g use to convert between pixels and Hz or dB.
 */
#include "eq/eqresponse.h"

#include <cmath>
#include <complex>

namespace FilterType {
bool sectionQs(int type, float qs[4])
{
    // Rows are indexed by FilterType value. A 12 dB type has one section, a 24 dB type two and a
    // 48 dB type four; a 0 marks an absent section, which filterResponse skips.
    static const float table[10][4] = {
        {0, 0, 0, 0},                    // FilterOff
        {0.707f, 0, 0, 0},               // Butterworth12
        {0.577f, 0, 0, 0},               // Bessel12
        {0.5f, 0, 0, 0},                 // LinkwitzRiley12
        {1.306f, 0.5412f, 0, 0},         // Butterworth24
        {0.577f, 0.577f, 0, 0},          // Bessel24
        {0.707f, 0.707f, 0, 0},          // LinkwitzRiley24
        {2.536f, 0.9f, 0.601f, 0.51f},   // Butterworth48
        {0.577f, 0.577f, 0.577f, 0.577f}, // Bessel48
        {0.5412f, 1.306f, 0.5412f, 1.306f}, // LinkwitzRiley48
    };
    if (type < 0 || type > 9)
        return false;
    for (int k = 0; k < 4; ++k)
        qs[k] = table[type][k];
    return true;
}
}

namespace EqResponse {

namespace {
using Complex = std::complex<double>;

float decibels(const Complex &h)
{
    return float(20.0 * std::log10(std::abs(h)));
}

// A second-order shelf A (s^2 + (sqrt A / Q) s + A) / (A s^2 + (sqrt A / Q) s + 1).
float shelf(double w, float q, float a)
{
    const double A = a;
    // For w toward 0, the ratio tends to A·A, which is gain dB because a = 10^(gain/40); for large
    // w it tends to 0 dB. So lowShelf lifts below f0, and highShelf, which passes f0/f, lifts
    // above it.
    const double k = std::sqrt(A) / double(usableQ(q));
    const Complex s(0.0, w);
    return decibels(A * (s * s + k * s + A) / (A * s * s + k * s + 1.0));
}

float powerOfTwoSample(int i, int perOctave)
{
    // Integer division splits i into whole octaves, which ldexp scales exactly, and a fraction of
    // an octave. For example, totalSampleFreq(27) = 15.625·2^(27/72) ≈ 20.26 Hz, and
    // totalSampleFreq(743) = 16000·2^(23/72) ≈ 19965 Hz.
    const double hz = 15.625 * std::ldexp(1.0, i / perOctave) * std::pow(2.0, double(i % perOctave) / perOctave);
    const float rounded = float(hz);
    // bandSampleFreq(248..252) all exceed 20000 Hz (252 gives about 22627 Hz), so the last five
    // band samples share the point at 20000 Hz.
    return rounded > 20000.0f ? 20000.0f : rounded;
}
}

float usableQ(float q)
{
    // Keeps the divisions by Q in every response finite.
    return (std::isfinite(q) && q > 0.0f) ? q : MinQ;
}

float amplitude(float gainDb)
{
    return float(std::pow(10.0, double(gainDb) / 40.0));
}

float peaking(float f, float f0, float q, float a)
{
    const double Q = usableQ(q);
    const double A = a;
    const Complex s(0.0, double(f) / double(f0));
    // At f = f0, s² + 1 = 0 and the ratio is A², so the peak is 20·log10(A²) = gain. For example,
    // 6 dB gives a ≈ 1.4125.
    return decibels((s * s + s * (A / Q) + 1.0) / (s * s + s / (A * Q) + 1.0));
}

float lowShelf(float f, float f0, float q, float a)
{
    return shelf(double(f) / double(f0), q, a);
}

float highShelf(float f, float f0, float q, float a)
{
    return shelf(double(f0) / double(f), q, a);
}

float highPassSection(float f, float f0, float q)
{
    const Complex s(0.0, double(f) / double(f0));
    // At f = f0, the magnitude is Q: with Q = 0.707 that is about -3.01 dB, so the two sections of
    // Linkwitz-Riley 24 give about -6.02 dB at the corner. lowPassSection behaves the same way.
    return decibels(s * s / (s * s + s / double(usableQ(q)) + 1.0));
}

float lowPassSection(float f, float f0, float q)
{
    const Complex s(0.0, double(f) / double(f0));
    return decibels(1.0 / (s * s + s / double(usableQ(q)) + 1.0));
}

int drawnBands(const EqChartData &data)
{
    return data.bandCount < 0 ? 0 : (data.bandCount > 31 ? 31 : data.bandCount);
}

float bandResponse(const EqChartData &data, int band, float f)
{
    const float a = amplitude(data.gain[band]);
    // A bandType of 127 on any band other than 0 or 3 still gives a peaking response.
    if (band == 0 && data.bandType[0] == 127)
        return lowShelf(f, data.freq[0], data.q[0], a);
    if (band == 3 && data.bandType[3] == 127)
        return highShelf(f, data.freq[3], data.q[3], a);
    return peaking(f, data.freq[band], data.q[band], a);
}

float filterResponse(float f, float hpfFreq, float lpfFreq, const float hpQ[4], const float lpQ[4])
{
    float sum = 0;
    // Adding dB multiplies the magnitudes, the response of the sections in cascade.
    for (int k = 0; k < 4; ++k) {
        if (hpQ[k] != 0.0f)
            sum += highPassSection(f, hpfFreq, hpQ[k]);
        if (lpQ[k] != 0.0f)
            sum += lowPassSection(f, lpfFreq, lpQ[k]);
    }
    return sum;
}

float totalSampleFreq(int i)
{
    return powerOfTwoSample(i, 72);
}

float bandSampleFreq(int i)
{
    return powerOfTwoSample(i, 24);
}

void totalCurve(const EqChartData &data, const float hpQ[4], const float lpQ[4], const EqPlot::Layout &plot,
                QVector<QPointF> &out)
{
    out.clear();
    out.reserve(TotalCount);
    const int bands = drawnBands(data);
    for (int i = TotalFirst; i <= TotalLast; ++i) {
        const float f = totalSampleFreq(i);
        float s = 0;
        // The bands add in dB too, as in a cascade.
        for (int b = 0; b < bands; ++b)
            s += bandResponse(data, b, f);
        const float t = filterResponse(f, data.hpfFreq, data.lpfFreq, hpQ, lpQ);
        // Layout::y does not clamp, so a sum beyond +12 or -24 dB falls outside the plot
        // rectangle.
        out.append(QPointF(plot.x(f), plot.y(s + t)));
    }
}

void bandCurve(const EqChartData &data, int band, const EqPlot::Layout &plot, QVector<QPointF> &out)
{
    out.clear();
    // A band outside the drawn range leaves out empty.
    if (band < 0 || band >= drawnBands(data))
        return;
    out.reserve(BandCount);
    for (int i = BandFirst; i <= BandLast; ++i) {
        const float f = bandSampleFreq(i);
        out.append(QPointF(plot.x(f), plot.y(bandResponse(data, band, f))));
    }
}

} // namespace EqResponse

namespace EqPlot {

Layout Layout::forSize(float width, float height)
{
    const float leftMargin = 20, rightMargin = 10, topMargin = 10, bottomMargin = 15;
    Layout l;
    // For a 400x200 chart, plotLeft is 25, plotTop 15, plotWidth 360 and plotHeight 165, so
    // pxPerDb is 165/36 ≈ 4.58 and zeroDbY is 70. A small enough chart gives a width or height of
    // 0 or less, and usable() is then false.
    l.plotLeft = leftMargin + 5;
    l.plotTop = topMargin + 5;
    l.plotWidth = width - leftMargin - rightMargin - 10;
    l.plotHeight = height - topMargin - bottomMargin - 10;
    l.plotRight = int(l.plotLeft + l.plotWidth);
    l.pxPerDb = l.plotHeight / float(DbTop - DbBottom);
    // The span from 20 Hz to 20 kHz is ln 1000 = 3·ln 10, so this scale makes those three decades
    // exactly plotWidth wide.
    l.xScale = float(double(l.plotWidth) / 3.0 / std::log(10.0));
    l.zeroDbY = l.plotTop + float(DbTop) * l.pxPerDb;
    // This is 33 dB below the +12 dB top, that is, the -21 dB level.
    l.infoY = l.plotTop + 33 * l.pxPerDb;
    return l;
}

float Layout::x(float hz) const
{
    // Subtracting ln 20 puts 20 Hz at plotLeft and 20000 Hz at plotLeft + plotWidth.
    return float((std::log(double(hz)) - 2.995732273553991) * double(xScale) + double(plotLeft));
}

double Layout::y(float db) const
{
    // Puts +12 dB at plotTop and -24 dB at plotTop + plotHeight.
    return (double(DbTop) - double(db)) * double(pxPerDb) + double(plotTop);
}

// The inverse map keeps its own rounded constants, 2.71828 and 2.9957323, rather than
// e and ln 20 in full: a frequency read back from x sits a few ppm low (x(1000) reads
// 999.9955 Hz), and the whole-hertz frequencies a drag gives depend on that.
float Layout::f(double xPos) const
{
    return float(std::pow(2.71828, (xPos - double(plotLeft)) / double(xScale) + 2.9957323));
}

float Layout::g(double yPos) const
{
    // This is the exact inverse of y: g(plotTop) is 12.
    return float(double(DbTop) - (yPos - double(plotTop)) / double(pxPerDb));
}

} // namespace EqPlot
