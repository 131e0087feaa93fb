#include "eq/chartview.h"

#include "data/alldata.h"
#include "data/wirecodec.h"
#include "widgets/wheeldelta.h"

#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QPolygonF>
#include <QRadialGradient>
#include <QResizeEvent>
#include <QWheelEvent>

#include <cmath>

int Chartview::s_selected = -1;
const int Chartview::s_gainLimits[2] = {12, -12};
const int Chartview::s_gridStep = 3;
const int Chartview::s_dbLabelStep = 6;
const QColor Chartview::s_fillColor(255, 0, 0, 80);
const QColor Chartview::s_curveColor(0, 140, 178);

namespace {
const int kGridFontSize = 8;
const int kLabelWidth = 20;
const char *const kFontFamily = "Norasi";
const QColor kInnerGrid(40, 60, 78);
const QColor kEdgeGrid(42, 60, 78);

// Every pen given a width is solid with square caps and bevel joins.
QPen widePen(const QColor &color, qreal width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QFont chartFont(int pixelSize, int weight)
{
    QFont font(QString::fromLatin1(kFontFamily));
    font.setPixelSize(qMax(1, pixelSize));
    font.setWeight(weight);
    return font;
}

QFont gridFont()
{
    QFont font(QString::fromLatin1(kFontFamily));
    font.setPointSize(kGridFontSize);
    font.setWeight(QFont::Normal);
    return font;
}

float clampHz(double hz, int low, int high)
{
    if (!(hz >= low)) // also NaN
        return float(low);
    return hz > high ? float(high) : float(hz);
}

// The frequency a band at hz has on the device: the band's whole hertz within
// 20..20000 Hz, fallen to the point of the device's frequency grid at or below it, as
// the frequency code of the band's request carries it.
int deviceHz(double hz)
{
    const int whole = int(clampHz(double(Wire::toStep(hz)), 20, 20000));
    return AllData::stepToHz(AllData::hzToStep(whole));
}
}

Chartview::Chartview(QWidget *parent)
    : QWidget(parent), data()
{
    data.hpfFreq = 20;
    data.lpfFreq = 20000;
    data.bandCount = -1;
    initBandColors();
    resize(670, 210);
}

void Chartview::initBandColors()
{
    static const int rgb[31][3] = {
        {170, 0, 0},    {0, 85, 0},     {170, 0, 127},  {0, 0, 127},    {85, 0, 0},     {85, 0, 255},
        {170, 85, 0},   {170, 85, 127}, {255, 85, 0},   {0, 170, 127},  {85, 170, 0},   {85, 170, 127},
        {129, 129, 0},  {61, 91, 45},   {94, 62, 94},   {130, 0, 0},    {0, 115, 0},    {140, 0, 157},
        {0, 0, 157},    {115, 0, 0},    {115, 0, 225},  {140, 35, 0},   {140, 35, 97},  {225, 55, 0},
        {0, 140, 97},   {55, 140, 0},   {55, 140, 97},  {99, 99, 0},    {31, 121, 65},  {114, 32, 94},
        {64, 92, 94},
    };
    for (int i = 0; i < 31; ++i)
        bandColors[i] = QColor(rgb[i][0], rgb[i][1], rgb[i][2]);
}

void Chartview::timerPaintIcon()
{
}

// ---------------------------------------------------------------------------
// Operations

void Chartview::setData(EqChartData newData)
{
    data = newData;
    const int bands = EqResponse::drawnBands(data);
    for (int b = 0; b < bands; ++b)
        data.freq[b] = clampHz(data.freq[b], bandFreqMin, bandFreqMax);
    // The other bands' areas in the work picture belong to the old data.
    workSelection = -2;
    // A channel re-shown on its own keeps the shared selection in view, so that the band
    // drawn as selected is the band a wheel over this chart edits.
    if (s_selected == NoSelection || !drawEnabled) {
        fullRedraw();
    } else {
        // The new filter types take effect as in a picture from scratch.
        computeSectionQs(data.hpfType, 0);
        computeSectionQs(data.lpfType, 1);
        rebuildWorkPixmap();
        redrawWithSelection();
    }
}

void Chartview::select(int code)
{
    s_selected = code;
    if (!drawEnabled)
        return;
    if (code == NoSelection) {
        fullRedraw();
    } else {
        rebuildWorkPixmap();
        redrawWithSelection();
    }
}

void Chartview::setSelectedFreq(float hz)
{
    const int s = s_selected;
    if (s < 0 || s > 30)
        return;
    if (!geqMode)
        setBandFreq(s, int(clampHz(hz, bandFreqMin, bandFreqMax)));
    redrawWithSelection();
}

void Chartview::setSelectedGain(float db)
{
    const int s = s_selected;
    if (!isBandOfChart(s))
        return;
    data.gain[s] = db;
    redrawWithSelection();
}

void Chartview::setSelectedQ(float q)
{
    const int s = s_selected;
    if (!isBandOfChart(s))
        return;
    data.q[s] = q;
    redrawWithSelection();
}

void Chartview::setFilterFreq(int which, int hz)
{
    if (which == 0)
        data.hpfFreq = clampHz(hz, hpfFreqMin, hpfFreqMax);
    else if (which == 1)
        data.lpfFreq = clampHz(hz, lpfFreqMin, lpfFreqMax);
}

void Chartview::setHighPassType(int type)
{
    data.hpfType = type;
    computeSectionQs(type, 0);
    redraw();
}

void Chartview::setLowPassType(int type)
{
    data.lpfType = type;
    computeSectionQs(type, 1);
    redraw();
}

void Chartview::setHandlesEnabled(bool highPass, bool lowPass)
{
    hpfPickable = highPass;
    lpfPickable = lowPass;
}

void Chartview::setHighPassHandleShown(bool shown)
{
    hpfShown = shown;
}

void Chartview::setLowPassHandleShown(bool shown)
{
    lpfShown = shown;
}

void Chartview::setBypass(bool on)
{
    bypass = on;
    redraw();
}

void Chartview::setDrawEnabled(bool on)
{
    drawEnabled = on;
    if (!on)
        return;
    s_selected = NoSelection;
    if (widgetWidth != -1)
        fullRedraw();
}

void Chartview::setBandFreq(int band, int hz)
{
    if (band < 0 || band >= EqResponse::drawnBands(data))
        return;
    data.freq[band] = clampHz(hz, bandFreqMin, bandFreqMax);
}

QRectF Chartview::bandBox(int band) const
{
    return (band >= 0 && band < 31) ? bandBoxes[band] : QRectF();
}

QRectF Chartview::handleBox(int which) const
{
    return (which == 0 || which == 1) ? handleBoxes[which] : QRectF();
}

// ---------------------------------------------------------------------------
// Layout and curves

bool Chartview::laidOut() const
{
    return widgetWidth != -1 && plot.usable() && !gridPixmap.isNull();
}

void Chartview::recomputeLayout()
{
    plot = EqPlot::Layout::forSize(widgetWidth, widgetHeight);
    // A label font too wide for the margin left of the plot (a high DPI) moves the plot
    // right by what the labels lack; at the usual DPIs the plot keeps its margin.
    const float lacking = float(dbLabelColumn()) - plot.plotLeft;
    if (lacking > 0) {
        plot = EqPlot::Layout::forSize(widgetWidth - lacking, widgetHeight);
        plot.plotLeft += lacking;
        plot.plotRight = int(plot.plotLeft + plot.plotWidth);
    }
    infoPos.setY(plot.infoY);
    drawGrid();
    emit RangeChange();
}

void Chartview::computeSectionQs(int type, int which)
{
    if (which == 0)
        FilterType::sectionQs(type, hpQ);
    else if (which == 1)
        FilterType::sectionQs(type, lpQ);
}

float Chartview::filterResponse(float hz) const
{
    return EqResponse::filterResponse(hz, data.hpfFreq, data.lpfFreq, hpQ, lpQ);
}

void Chartview::computeTotalCurve()
{
    EqResponse::totalCurve(data, hpQ, lpQ, plot, totalCurve);
}

void Chartview::computeBandCurve(int band)
{
    EqResponse::bandCurve(data, band, plot, bandCurve);
}

// ---------------------------------------------------------------------------
// Drawing

QFont Chartview::gridLabelFont()
{
    return gridFont();
}

QVector<float> Chartview::dbLineOffsets() const
{
    // The offset is formed in double and kept as a float, which leaves the -24 dB line
    // a pixel above the plot bottom at some sizes (189 at 210 pixels high).
    QVector<float> offsets;
    const int lines = (EqPlot::DbTop - EqPlot::DbBottom) / s_gridStep + 1;
    float l = 0;
    for (int i = 0; i < lines; ++i) {
        offsets.append(l);
        l = float(double(l) + double(s_gridStep) * double(plot.pxPerDb));
    }
    return offsets;
}

namespace {

struct FrequencyLabel { int hz; const char *text; };
const FrequencyLabel kFrequencyLabels[] = {
    {50, "50"}, {100, "100"}, {200, "200"}, {500, "500"}, {1000, "1000"},
    {2000, "2k"}, {5000, "5k"}, {10000, "10k"}, {20000, "20k"},
};

} // namespace

// The dB labels are centred in a column left of the plot: 20 pixels wide, or as wide
// as the widest label in the label font when that is wider.
int Chartview::dbLabelColumn()
{
    const QFontMetricsF metrics(gridFont());
    qreal widest = 0;
    for (int d = EqPlot::DbTop; d >= EqPlot::DbBottom; d -= s_dbLabelStep)
        widest = qMax(widest, metrics.horizontalAdvance(QString::number(d)));
    return qMax(kLabelWidth, int(std::ceil(widest)) + 1);
}

int Chartview::labelledHeight()
{
    // The labels stand 6 dB apart, plotHeight / 36 pixels per dB, the plot 35 pixels
    // less than the chart; each needs its digits' height and a pixel above and below.
    const qreal digits = QFontMetricsF(gridFont()).tightBoundingRect(QStringLiteral("-0123456789")).height();
    return int(std::ceil((digits + 2) * (EqPlot::DbTop - EqPlot::DbBottom) / s_dbLabelStep)) + 35;
}

QVector<Chartview::GridLabel> Chartview::gridLabels() const
{
    QVector<GridLabel> labels;
    if (!plot.usable())
        return labels;
    const float plotLeft = plot.plotLeft, plotTop = plot.plotTop;
    const QFontMetricsF metrics(gridFont());
    // A box of 20 x 16 pixels centred on its line, wider and higher where the font is.
    const qreal column = dbLabelColumn();
    const qreal boxHeight = qMax<qreal>(2 * kGridFontSize, std::ceil(metrics.height()));
    const QVector<float> offsets = dbLineOffsets();
    for (int i = 0; i < offsets.size(); ++i) {
        const int d = EqPlot::DbTop - i * s_gridStep;
        if (d % s_dbLabelStep != 0)
            continue;
        labels.append({QString::number(d),
                       QRectF(plotLeft - column, plotTop + offsets[i] - boxHeight / 2, column, boxHeight),
                       QPointF()});
    }
    const int baseline = int(plotTop + offsets.last() + 2 * kGridFontSize + 2);
    labels.append({QStringLiteral("20"), QRectF(), QPointF(int(plotLeft - 5), baseline)});
    const double ln20 = std::log(20.0);
    for (const FrequencyLabel &label : kFrequencyLabels) {
        const QString text = QString::fromLatin1(label.text);
        const int b = int((std::log(double(label.hz)) - ln20) * double(plot.xScale));
        // The last label ends at the chart's right edge at the latest.
        const int end = int(widgetWidth) - int(std::ceil(metrics.horizontalAdvance(text)));
        labels.append({text, QRectF(), QPointF(qMin(int(b + plotLeft - kGridFontSize), end), baseline)});
    }
    return labels;
}

void Chartview::drawGrid()
{
    if (!plot.usable() || widgetWidth < 1 || widgetHeight < 1) {
        gridPixmap = QPixmap();
        workPixmap = QPixmap();
        framePixmap = QPixmap();
        return;
    }
    // Drawn at the screen's pixel ratio, so that lines and labels are as sharp as the
    // screen shows them; everything is drawn in the widget's own coordinates.
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap(int(std::ceil(int(widgetWidth) * ratio)), int(std::ceil(int(widgetHeight) * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    p.setFont(gridFont());

    const float plotLeft = plot.plotLeft, plotTop = plot.plotTop, plotWidth = plot.plotWidth;
    const int left = int(plotLeft), right = int(plotLeft + plotWidth);

    // Horizontal lines, 12 dB down to -24 dB.
    const QVector<float> offsets = dbLineOffsets();
    for (int i = 0; i < offsets.size(); ++i) {
        const int d = EqPlot::DbTop - i * s_gridStep;
        const bool edge = d == 0 || d == EqPlot::DbTop || d == EqPlot::DbBottom;
        const int y = int(plotTop + offsets[i]);
        p.setPen(widePen(edge ? kEdgeGrid : kInnerGrid, 0.8));
        p.drawLine(left, y, right, y);
    }
    gridBottom = int(plotTop + offsets.last());
    p.setPen(widePen(kEdgeGrid, 0.8));
    p.drawLine(left, int(plotTop), left, gridBottom);

    // Vertical lines; 1000 and 10000 Hz come twice.
    static const int verticals[] = {30,   40,   50,   60,   70,   80,   90,   100,  200,   300,
                                    400,  500,  600,  700,  800,  900,  1000, 1000, 2000,  3000,
                                    4000, 5000, 6000, 7000, 8000, 9000, 10000, 10000, 20000};
    const double ln20 = std::log(20.0);
    for (const int hz : verticals) {
        if (hz == 20000) {
            p.setPen(widePen(kEdgeGrid, 0.8));
            p.drawLine(right, int(plotTop), right, gridBottom);
        } else {
            const int x = int(int((std::log(double(hz)) - ln20) * double(plot.xScale)) + plotLeft);
            p.setPen(widePen(kInnerGrid, 0.8));
            p.drawLine(x, int(plotTop), x, gridBottom);
        }
    }

    // The labels over the lines: dB labels with a thin pen, the others with the plain one.
    const QPen dbPen = widePen(Qt::white, 0.5);
    for (const GridLabel &label : gridLabels()) {
        if (label.box.isNull()) {
            p.setPen(Qt::white);
            p.drawText(label.baseline, label.text);
        } else {
            p.setPen(dbPen);
            p.drawText(label.box, Qt::AlignHCenter, label.text);
        }
    }
    p.end();
    gridPixmap = pixmap;
}

void Chartview::redraw()
{
    if (s_selected == NoSelection)
        fullRedraw();
    else
        redrawWithSelection();
}

void Chartview::fullRedraw()
{
    if (!drawEnabled)
        return;
    computeSectionQs(data.hpfType, 0);
    computeSectionQs(data.lpfType, 1);
    if (!laidOut())
        return;
    if (!deferPicture(Picture::Full))
        drawFullPicture();
}

void Chartview::drawFullPicture()
{
    ++pictureDrawCount;
    drawnInputs = pictureInputs(Picture::Full);
    framePixmap = gridPixmap;
    if (data.bandCount < 0) {
        update();
        return;
    }
    QPainter p(&framePixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const int bands = EqResponse::drawnBands(data);
    for (int b = 0; b < bands; ++b) {
        computeBandCurve(b);
        drawBandArea(&p);
    }
    computeTotalCurve();
    drawTotalCurve(&p);
    for (int b = 0; b < bands; ++b)
        drawMarker(&p, b, false);
    drawHandle(&p, 0, false);
    drawHandle(&p, 1, false);
    if (bypass)
        drawBanner(&p);
    p.end();
    update();
}

void Chartview::rebuildWorkPixmap()
{
    if (!drawEnabled || !laidOut())
        return;
    if (!deferWorkPixmap())
        drawWorkPixmap();
}

void Chartview::drawWorkPixmap()
{
    const int s = s_selected;
    workPixmap = gridPixmap;
    QPainter p(&workPixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const int bands = data.bandCount < 0 ? 0 : EqResponse::drawnBands(data);
    for (int b = 0; b < bands; ++b) {
        if (b == s)
            continue;
        computeBandCurve(b);
        drawBandArea(&p);
    }
    p.end();
    workSelection = s;
    workSize = gridPixmap.size();
}

void Chartview::redrawWithSelection()
{
    if (!drawEnabled || !laidOut())
        return;
    if (!deferPicture(Picture::WithSelection))
        drawPictureWithSelection();
}

void Chartview::drawPictureWithSelection()
{
    ++pictureDrawCount;
    drawnInputs = pictureInputs(Picture::WithSelection);
    if (data.bandCount < 0) {
        framePixmap = gridPixmap;
        update();
        return;
    }
    // The selection is shared with the other charts and may have changed since this
    // chart's work picture was built; the picture must leave out exactly the band drawn on top.
    if (workSelection != s_selected || workSize != gridPixmap.size() || workPixmap.isNull())
        drawWorkPixmap();
    const int s = s_selected;
    const bool band = isBandOfChart(s);
    framePixmap = workPixmap;
    QPainter p(&framePixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (band) {
        computeBandCurve(s);
        drawBandArea(&p);
    }
    computeTotalCurve();
    drawTotalCurve(&p);
    const int bands = EqResponse::drawnBands(data);
    for (int b = 0; b < bands; ++b) {
        if (b != s)
            drawMarker(&p, b, false);
    }
    if (s == HighPassHandle) {
        drawHandle(&p, 1, false);
        drawHandle(&p, 0, true);
    } else if (s == LowPassHandle) {
        drawHandle(&p, 0, false);
        drawHandle(&p, 1, true);
    } else {
        drawHandle(&p, 0, false);
        drawHandle(&p, 1, false);
    }
    if (band)
        drawMarker(&p, s, true);
    drawInfo(&p);
    if (bypass)
        drawBanner(&p);
    p.end();
    update();
}

void Chartview::drawBandArea(QPainter *p)
{
    if (bandCurve.isEmpty())
        return;
    const double plotLeft = plot.plotLeft, plotTop = plot.plotTop, zero = plot.zeroDbY;
    QPainterPath path;
    QPointF last(-1, -1);
    for (const QPointF &pt : qAsConst(bandCurve)) {
        if (last.x() <= plotLeft) {
            // Nothing inside the plot yet: start from the 0 dB line at the left edge.
            if (pt.y() == zero) {
                path.moveTo(pt);
            } else {
                path.moveTo(plotLeft, zero);
                path.lineTo(pt);
            }
            last = pt;
        } else if (pt.x() <= last.x()) {
            continue;
        } else {
            const double y = pt.y() > gridBottom ? double(gridBottom) : (pt.y() < plotTop ? plotTop : pt.y());
            path.lineTo(pt.x(), y);
            last = pt;
        }
    }
    if (bandCurve.last().y() != zero)
        path.lineTo(plot.plotRight, zero);
    p->setPen(Qt::NoPen);
    p->fillPath(path, QBrush(s_fillColor, Qt::Dense3Pattern));
}

void Chartview::drawTotalCurve(QPainter *p)
{
    p->setPen(widePen(s_curveColor, 3));
    p->setBrush(Qt::NoBrush);
    const double top = plot.plotTop, bottom = gridBottom;
    QPolygonF run;
    bool started = false;
    bool pending = false;
    double pendingX = 0, edgeY = bottom;
    for (const QPointF &pt : qAsConst(totalCurve)) {
        const double x = pt.x(), y = pt.y();
        if (!started) {
            if (y > bottom) {
                pending = true, pendingX = x, edgeY = bottom;
            } else if (y < top) {
                pending = true, pendingX = x, edgeY = top;
            } else {
                if (pending)
                    run << QPointF(pendingX, edgeY);
                run << pt;
                pending = false;
                started = true;
            }
            continue;
        }
        if (y >= bottom || y <= top) {
            pending = true, pendingX = x, edgeY = y >= bottom ? bottom : top;
            if (!run.isEmpty()) {
                run << QPointF(x, edgeY);
                p->drawPolyline(run);
                run.clear();
            }
        } else {
            if (run.isEmpty() && pending) {
                run << QPointF(pendingX, edgeY);
                pending = false;
            } else {
                run << pt;
            }
            if (x >= plot.plotRight)
                break;
        }
    }
    if (!run.isEmpty())
        p->drawPolyline(run);
}

void Chartview::drawMarker(QPainter *p, int band, bool selected, int ring)
{
    const double x = plot.x(float(int(data.freq[band])));
    const double y = plot.y(data.gain[band]);
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(y) > 1e6)
        return;
    bandBoxes[band] = QRectF(int(x) - 10, int(y) - 10, 20, 20);
    if (selected) {
        p->setPen(widePen(QColor(0, 255, 0), ring));
        p->setBrush(Qt::black);
        p->drawEllipse(QRectF(x - 11, y - 11, 22, 22));
    }
    p->setPen(Qt::white);
    p->setBrush(bandColors[band]);
    const QRectF disc(x - 8, y - 8, 16, 16);
    p->drawEllipse(disc);
    p->setFont(gridFont());
    p->drawText(disc, Qt::AlignHCenter, QString::number(band + 1));
}

void Chartview::drawHandle(QPainter *p, int which, bool selected, int ring)
{
    if (which < 0 || which > 1)
        return;
    const bool shown = which == 0 ? hpfShown : lpfShown;
    if (!shown || data.bandCount < which)
        return;
    const float y = float(EqPlot::DbTop) * plot.pxPerDb + plot.plotTop + 48;
    const float x = plot.x(which == 0 ? data.hpfFreq : data.lpfFreq);
    QRadialGradient gradient(QPointF(x, y), 8);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(0.895735, which == 0 ? QColor(255, 0, 0) : QColor(0, 255, 0));
    gradient.setColorAt(1, QColor(0, 0, 0, 0));
    if (selected) {
        p->setPen(widePen(QColor(0, 255, 0), ring));
        p->setBrush(Qt::black);
        p->drawEllipse(QRectF(x - 11, y - 11, 22, 22));
    }
    p->setPen(Qt::white);
    p->setBrush(gradient);
    p->drawEllipse(QRectF(x - 8, y - 8, 16, 16));
    handleBoxes[which] = QRectF(x - 10, y - 10, 20, 20);
}

void Chartview::drawInfo(QPainter *p)
{
    const int s = s_selected;
    QString first, second;
    if (isBandOfChart(s)) {
        first = QStringLiteral("F:") + QString::number(int(data.freq[s]));
        second = QStringLiteral("Q:") + QString::number(double(data.q[s]), 'f', 1);
    } else if (s == HighPassHandle && hpfShown) {
        first = QStringLiteral("F:") + QString::number(int(data.hpfFreq));
    } else if (s == LowPassHandle && lpfShown) {
        first = QStringLiteral("F:") + QString::number(int(data.lpfFreq));
    } else {
        return;
    }
    p->setFont(chartFont(int(3 * plot.pxPerDb), QFont::Normal));
    p->setPen(Qt::white);
    infoPos.setX(plot.plotLeft + plot.xScale * 0.2231435513142097);
    p->drawText(infoPos, first);
    if (!second.isEmpty()) {
        infoPos.setX(plot.plotLeft + plot.xScale * 1.791759469228055);
        p->drawText(infoPos, second);
    }
}

void Chartview::drawBanner(QPainter *p)
{
    const QString text = QStringLiteral("EQ BYPASS");
    // The banner is 20 dB high. On a chart wider in proportion than 670 x 210 that
    // no longer fits the plot's width, so it is made smaller to fit.
    int pixelSize = int(20 * plot.pxPerDb);
    QFont font = chartFont(pixelSize, QFont::Bold);
    const int textWidth = QFontMetrics(font).horizontalAdvance(text);
    if (textWidth > plot.plotWidth && textWidth > 0) {
        pixelSize = int(pixelSize * plot.plotWidth / textWidth);
        font = chartFont(pixelSize, QFont::Bold);
    }
    p->setFont(font);
    p->setPen(Qt::white);
    p->drawText(QRectF(plot.plotLeft, plot.plotTop, plot.plotWidth, plot.plotHeight), Qt::AlignCenter, text);
}

void Chartview::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    // On a screen of another pixel ratio (the window moved there) the pictures are drawn
    // again at its ratio.
    if (laidOut() && gridPixmap.devicePixelRatio() != devicePixelRatioF()) {
        drawGrid();
        redraw();
    }
    drawHeld();
    if (framePixmap.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, framePixmap);
}

void Chartview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    drawHeld(); // before the first paint
}

void Chartview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    widgetWidth = event->size().width();
    widgetHeight = event->size().height();
    recomputeLayout();
    fullRedraw();
    if (s_selected != NoSelection)
        select(s_selected);
    emit sizeChange();
}

// ---------------------------------------------------------------------------
// Selection and editing

void Chartview::extendArea(QRectF &area, const QRectF &box)
{
    if (area.width() > 0 && area.height() > 0) {
        if (box.left() < area.left())
            area.setLeft(box.left());
        else if (box.top() < area.top())
            area.setTop(box.top());
        else if (box.right() > area.right())
            area.setRight(box.right());
        else if (box.bottom() > area.bottom())
            area.setBottom(box.bottom());
    } else {
        area = box;
    }
}

int Chartview::hitTest(QPointF p)
{
    candidates.clear();
    if (candidateArea.width() > 0 && candidateArea.height() > 0)
        candidateArea.setWidth(0);
    const int bands = EqResponse::drawnBands(data);
    for (int b = 0; b < bands; ++b) {
        if (bandBoxes[b].contains(p)) {
            candidates.append(b);
            extendArea(candidateArea, bandBoxes[b]);
        }
    }
    if (hpfPickable && handleBoxes[0].contains(p)) {
        candidates.append(HighPassHandle);
        extendArea(candidateArea, handleBoxes[0]);
    }
    if (lpfPickable && handleBoxes[1].contains(p)) {
        candidates.append(LowPassHandle);
        extendArea(candidateArea, handleBoxes[1]);
    }
    return candidates.isEmpty() ? int(NoSelection) : candidates.takeLast();
}

GEQ_Param Chartview::bandRecord(int band)
{
    // The receiver stores the record and sends it; the device takes the frequency as a
    // grid code. The band holds that grid frequency, so that what the chart shows, what
    // is stored and what the device holds are one value.
    data.freq[band] = float(deviceHz(data.freq[band]));
    GEQ_Param record;
    record.gain = data.gain[band];
    record.q = data.q[band];
    record.freq = qint16(int(data.freq[band]));
    record.index = qint16(band);
    return record;
}

void Chartview::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->pos();
    pressed = true;
    pressPos = p;
    if (!candidates.isEmpty() && candidateArea.contains(p))
        s_selected = candidates.takeLast();
    else
        s_selected = hitTest(p);
    const int s = s_selected;
    rebuildWorkPixmap();
    // The receivers may select other bands on this chart before control comes back;
    // everything after the emission works from the selection captured above.
    emit selectChang(s);
    if (s == NoSelection) {
        fullRedraw();
        dragging = false;
        setFocus();
    } else {
        if (isBandOfChart(s))
            qAtPress = data.q[s];
        dragging = true;
        redrawWithSelection();
    }
}

void Chartview::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    pressed = false;
}

void Chartview::mouseMoveEvent(QMouseEvent *event)
{
    const int s = s_selected;
    if (!pressed || !dragging || s == NoSelection || !plot.usable())
        return;
    const QPoint pos = event->pos();
    const int X = pos.x(), Y = pos.y();
    const float plotLeft = plot.plotLeft, plotEnd = plot.plotLeft + plot.plotWidth;
    GEQ_Param record = {0, 0, 0, qint16(s)};

    if (event->buttons() == Qt::LeftButton) {
        if (isBandOfChart(s)) {
            if (!geqMode) {
                if (X <= plotLeft)
                    setBandFreq(s, 20);
                else if (X >= plotEnd)
                    setBandFreq(s, 20000);
                else
                    setBandFreq(s, deviceHz(clampHz(plot.f(X), bandFreqMin, bandFreqMax)));
            }
            const float g = plot.g(Y);
            data.gain[s] = qBound(float(s_gainLimits[1]), g, float(s_gainLimits[0]));
            record = bandRecord(s);
        } else if (s == HighPassHandle || s == LowPassHandle) {
            const int w = s == HighPassHandle ? 0 : 1;
            const float own = w == 0 ? data.hpfFreq : data.lpfFreq;
            const int dragMin = w == 0 ? hpfDragMin : lpfDragMin;
            const int dragMax = w == 0 ? hpfDragMax : lpfDragMax;
            const bool equal = data.hpfFreq == data.lpfFreq;
            if (X <= plotLeft || X >= plotEnd) {
                const bool low = X <= plotLeft;
                if (equal || own == float(low ? dragMin : dragMax) || own == (low ? 20.0f : 20000.0f))
                    return;
                // Past the edges the handles keep their order: the high-pass goes no
                // higher than the low-pass, the low-pass no lower than the high-pass.
                int target = low ? dragMin : dragMax;
                if (w == 0 && !low)
                    target = qMin(target, int(data.lpfFreq));
                if (w == 1 && low)
                    target = qMax(target, int(data.hpfFreq));
                if (float(target) == own)
                    return;
                setFilterFreq(w, target);
            } else {
                float v = plot.f(X);
                if (w == 0)
                    v = v >= data.lpfFreq ? data.lpfFreq : qBound(float(dragMin), v, float(dragMax));
                else
                    v = v <= data.hpfFreq ? data.hpfFreq : qBound(float(dragMin), v, float(dragMax));
                // The frequency code the receiver stores and sends is the grid point at
                // or below v; the handle stands there too.
                setFilterFreq(w, deviceHz(v));
            }
            record.freq = qint16(int(w == 0 ? data.hpfFreq : data.lpfFreq));
        } else {
            return;
        }
    } else if (event->buttons() == Qt::RightButton) {
        if (geqMode || !isBandOfChart(s))
            return;
        const int dx = X - pressPos.x();
        if (std::abs(dx) > 1) {
            const float t = float(double(qAtPress) + double(dx) / 10.0);
            const float q = float(double(Wire::toStep(double(t) * 10.0)) / 10.0);
            data.q[s] = qBound(0.3f, q, 15.0f);
        }
        record = bandRecord(s);
    } else {
        return;
    }
    redrawWithSelection();
    emit valueChange(record);
}

void Chartview::wheelEvent(QWheelEvent *event)
{
    const int s = s_selected;
    const int delta = WheelInput::delta(event);
    // A wheel with no movement (a touchpad's phase event) is no step in either direction.
    if (!isBandOfChart(s) || delta == 0)
        return;
    event->accept();
    const float before = data.gain[s];
    float gain = before;
    const float high = float(s_gainLimits[0]), low = float(s_gainLimits[1]);
    // A drag leaves the gain between tenths, and the band table and the store hold it
    // as its nearest tenth: step from that tenth, in whole tenths so that repeated steps
    // do not drift, and every notch moves the shown gain by exactly 0.2 dB.
    const qint64 shown = Wire::nearestStep(double(gain) * 10.0);
    if (delta > 0) {
        if (gain < high)
            gain = qMin(high, float(double(shown + 2) / 10.0));
    } else {
        if (gain > low)
            gain = qMax(low, float(double(shown - 2) / 10.0));
    }
    const float freqBefore = data.freq[s];
    data.gain[s] = gain;
    const GEQ_Param record = bandRecord(s);
    if (gain != before || data.freq[s] != freqBefore)
        redrawWithSelection();
    emit selectChang(s);
    emit valueChange(record);
}
