#pragma once

#include "eq/eqchartdata.h"

#include <QPointF>
#include <QVector>

// The EQ chart's maths: response of a band, a shelf and a filter section, the sample
// frequencies of the curves, and the plot geometry with its coordinate maps. Pure
// functions of their arguments (QtCore only), so they are computed and checked
// without a widget.

// The slope of a high-pass or low-pass curve: up to four cascaded second-order
// sections, each given by its Q (0 = the section is absent).
namespace FilterType {
enum Type : int {
    FilterOff = 0,
    Butterworth12 = 1,
    Bessel12 = 2,
    LinkwitzRiley12 = 3,
    Butterworth24 = 4,
    Bessel24 = 5,
    LinkwitzRiley24 = 6,
    Butterworth48 = 7,
    Bessel48 = 8,
    LinkwitzRiley48 = 9,
};
// Writes the four section Qs of type into qs (absent sections 0) and returns true;
// a value outside the table leaves qs unchanged and returns false.
bool sectionQs(int type, float qs[4]);
}

namespace EqResponse {

// The lowest Q the store knows; a Q of 0 or less, or not finite, is computed as this.
constexpr float MinQ = 0.3f;
float usableQ(float q);

// Responses in dB at frequency f (Hz) of a band centred on f0 with quality q and
// amplitude a = 10^(gain / 40) (a rounded to float by the caller, see amplitude()).
float peaking(float f, float f0, float q, float a);
float lowShelf(float f, float f0, float q, float a);
float highShelf(float f, float f0, float q, float a);
float amplitude(float gainDb);
// One second-order high-pass or low-pass section with corner f0.
float highPassSection(float f, float f0, float q);
float lowPassSection(float f, float f0, float q);

// The response of band b of data at f: band 0 a low shelf and band 3 a high shelf
// when their bandType is 127, any other band peaking.
float bandResponse(const EqChartData &data, int band, float f);
// The sum of the present sections (hpQ[k], lpQ[k] non-zero) at f.
float filterResponse(float f, float hpfFreq, float lpfFreq, const float hpQ[4], const float lpQ[4]);

// Sample frequencies, 72 per octave for the total curve, 24 for a band curve; each
// rounded to float and capped at 20000 Hz.
constexpr int TotalFirst = 27;
constexpr int TotalLast = 743;
constexpr int TotalCount = TotalLast - TotalFirst + 1; // 717
constexpr int BandFirst = 8;
constexpr int BandLast = 252;
constexpr int BandCount = BandLast - BandFirst + 1; // 245
float totalSampleFreq(int i);
float bandSampleFreq(int i);

// The bands the data draws: bandCount limited to the 31 slots, never negative.
int drawnBands(const EqChartData &data);

} // namespace EqResponse

namespace EqPlot {

// The plot rectangle inside a chart of W x H pixels and its scales.
struct Layout
{
    float plotLeft = 0;
    float plotTop = 0;
    float plotWidth = 0;
    float plotHeight = 0;
    int plotRight = 0;
    float pxPerDb = 0; // pixels per dB
    float xScale = 0;  // pixels per unit of natural log of frequency
    float zeroDbY = 0; // y of the 0 dB line
    double infoY = 0;  // baseline of the info texts (the -21 dB level)

    static Layout forSize(float width, float height);
    // A plot with room to draw and edit in.
    bool usable() const { return plotWidth > 0 && plotHeight > 0; }

    float x(float hz) const;     // frequency to x
    double y(float db) const;    // gain to y
    float f(double x) const;     // x to frequency (its own constants, see the source)
    float g(double y) const;     // y to gain
};

constexpr int DbTop = 12;
constexpr int DbBottom = -24;

} // namespace EqPlot

namespace EqResponse {
// The total response (bands plus filters), one point per total sample.
void totalCurve(const EqChartData &data, const float hpQ[4], const float lpQ[4], const EqPlot::Layout &plot,
                QVector<QPointF> &out);
// The response of one band alone, one point per band sample.
void bandCurve(const EqChartData &data, int band, const EqPlot::Layout &plot, QVector<QPointF> &out);
}
