#pragma once

#include "eq/eqchartdata.h"
#include "eq/eqresponse.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QVector>
#include <QWidget>

class QPainter;

// The EQ response chart of one channel: the channel's EQ as a frequency response over
// 20 Hz..20 kHz (log axis) and +12..-24 dB, one numbered marker per band and up to two
// round handles for the high-pass and low-pass filters. The user drags bands and
// handles and turns the wheel; the chart reports each edit as valueChange() and each
// selection as selectChang(). Every operation other code calls changes the chart
// silently (no signal).
//
// The selection is one value shared by all charts (s_selected): -1 none, 0..30 a band,
// 100 the high-pass handle, 200 the low-pass handle.
class Chartview : public QWidget
{
    Q_OBJECT

public:
    enum Selection : int { NoSelection = -1, HighPassHandle = 100, LowPassHandle = 200 };

    explicit Chartview(QWidget *parent = nullptr);

    // While one exists, the redraws asked of any chart are only noted; when the last
    // one ends, each chart draws its work pixmap and its picture once, as its last
    // requests asked for them (each with the selection of its time). A re-show that
    // sets data, filters, banner and selection one after another so draws each chart
    // once instead of at every step. A chart out of sight when the batch ends keeps
    // its noted requests, and those it gets later, until it is shown, painted or its
    // picture or curves are read: re-showing the pages behind the shown one draws
    // nothing until they come to the front.
    class RedrawBatch
    {
    public:
        RedrawBatch();
        ~RedrawBatch();
        RedrawBatch(const RedrawBatch &) = delete;
        RedrawBatch &operator=(const RedrawBatch &) = delete;
    };

    // --- Operations other code calls; none emits a signal ---
    // Replaces the chart's EQ block (band frequencies clamped to 20..20000 Hz), redraws from scratch.
    void setData(EqChartData data);
    // Sets the shared selection; redraws this chart with it while drawing is enabled.
    void select(int code);
    static int selectedIndex() { return s_selected; }
    // Act only when the shared selection is a band of this chart.
    void setSelectedFreq(float hz); // ignored in graphic-EQ mode (still redraws)
    void setSelectedGain(float db);
    void setSelectedQ(float q);
    // which 0: high-pass, 1: low-pass; clamped to the filter's range; no redraw.
    void setFilterFreq(int which, int hz);
    void setHighPassType(int type);
    void setLowPassType(int type);
    void setHandlesEnabled(bool highPass, bool lowPass); // pickable by the mouse; no redraw
    void setHighPassHandleShown(bool shown);             // drawn; no redraw
    void setLowPassHandleShown(bool shown);              // drawn; no redraw
    void setBypass(bool on);
    // true: clears the selection of every chart (silently) and redraws from scratch once laid out.
    void setDrawEnabled(bool on);
    // One band frequency, clamped to the band range; bands outside 0..bandCount-1 are ignored.
    void setBandFreq(int band, int hz);

    // --- Members the chart stack writes directly ---
    bool geqMode = false; // graphic EQ: only gains can be changed on the chart
    int hpfDragMin = 20;
    int hpfDragMax = 20000;
    int lpfDragMin = 20;
    int lpfDragMax = 20000;

    static int s_selected;
    static const int s_gainLimits[2]; // {12, -12}
    static const int s_gridStep;      // 3 dB between grid lines
    static const int s_dbLabelStep;   // 6 dB between labels
    static const QColor s_fillColor;
    static const QColor s_curveColor;

    // --- Read access (state, layout, curves, pictures) ---
    const EqChartData &chartData() const { return data; }
    int bandCount() const { return data.bandCount; }
    float hpfFreq() const { return data.hpfFreq; }
    float lpfFreq() const { return data.lpfFreq; }
    int highPassType() const { return data.hpfType; }
    int lowPassType() const { return data.lpfType; }
    const float *highPassQs() const { return hpQ; }
    const float *lowPassQs() const { return lpQ; }
    bool isBypass() const { return bypass; }
    bool isDrawEnabled() const { return drawEnabled; }
    bool highPassPickable() const { return hpfPickable; }
    bool lowPassPickable() const { return lpfPickable; }
    bool highPassShown() const { return hpfShown; }
    bool lowPassShown() const { return lpfShown; }
    const EqPlot::Layout &layout() const { return plot; }
    int gridBottomY() const { return gridBottom; }
    // The axis labels as the grid draws them in gridLabelFont(): a dB label centred at
    // the top of its box and clipped to it; a frequency label from a point on its
    // baseline (box empty).
    struct GridLabel
    {
        QString text;
        QRectF box;
        QPointF baseline;
    };
    QVector<GridLabel> gridLabels() const;
    static QFont gridLabelFont();
    // The least height at which the dB labels stand clear of each other.
    static int labelledHeight();
    // These three draw first what the chart holds back while out of sight.
    const QVector<QPointF> &totalCurvePoints() const { drawHeldNow(); return totalCurve; }
    const QVector<QPointF> &bandCurvePoints() const { drawHeldNow(); return bandCurve; }
    QRectF bandBox(int band) const;
    QRectF handleBox(int which) const;
    // The pictures are drawn at the screen's device pixel ratio (their size is in device
    // pixels; they are painted in the widget's coordinates).
    const QPixmap &framePicture() const { drawHeldNow(); return framePixmap; }
    // How many times the picture (framePicture) has been drawn so far; a picture held
    // back is not drawn yet.
    int pictureDraws() const { return pictureDrawCount; }
    const QPixmap &gridPicture() const { return gridPixmap; }
    // The sum of the filter sections at hz (dB) with the chart's current section Qs.
    float filterResponse(float hz) const;
    // Refills the curves from the current data (drawing does this itself).
    void computeTotalCurve();
    void computeBandCurve(int band);

    // The response functions and sample frequencies (pure, see eqresponse.h).
    static float peakingResponse(float f, float f0, float q, float a) { return EqResponse::peaking(f, f0, q, a); }
    static float lowShelfResponse(float f, float f0, float q, float a) { return EqResponse::lowShelf(f, f0, q, a); }
    static float highShelfResponse(float f, float f0, float q, float a) { return EqResponse::highShelf(f, f0, q, a); }
    static float highPassSection(float f, float f0, float q) { return EqResponse::highPassSection(f, f0, q); }
    static float lowPassSection(float f, float f0, float q) { return EqResponse::lowPassSection(f, f0, q); }
    static float totalSampleFreq(int i) { return EqResponse::totalSampleFreq(i); }
    static float bandSampleFreq(int i) { return EqResponse::bandSampleFreq(i); }

signals:
    void valueChange(GEQ_Param param);
    void RangeChange();
    void selectChang(int index);
    void sizeChange();

private slots:
    void timerPaintIcon();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Layout and maths
    void recomputeLayout();
    void computeSectionQs(int type, int which);
    bool laidOut() const;
    bool isBandOfChart(int code) const { return code >= 0 && code < data.bandCount && code <= 30; }

    // Drawing
    void initBandColors();
    void drawGrid();
    // Offsets below plotTop of the dB grid lines, 12 dB down to -24 dB.
    QVector<float> dbLineOffsets() const;
    // The width of the column left of the plot that the dB labels are centred in.
    static int dbLabelColumn();
    void fullRedraw();
    void redrawWithSelection();
    void rebuildWorkPixmap();
    void redraw();
    // The drawing itself, now or at the end of a redraw batch.
    enum class Picture { None, Full, WithSelection };
    bool deferPicture(Picture kind);
    bool deferWorkPixmap();
    void enlistInBatch();
    void drawPending();
    // Draws what a batch left noted while the chart was out of sight.
    void drawHeld();
    // The same for the read accessors: the picture is a cache of the chart's state.
    void drawHeldNow() const { const_cast<Chartview *>(this)->drawHeld(); }
    void drawFullPicture();
    void drawPictureWithSelection();
    void drawWorkPixmap();
    void drawBandArea(QPainter *p);
    void drawTotalCurve(QPainter *p);
    void drawMarker(QPainter *p, int band, bool selected, int ring = 2);
    void drawHandle(QPainter *p, int which, bool selected, int ring = 2);
    void drawInfo(QPainter *p);
    void drawBanner(QPainter *p);

    // Editing
    int hitTest(QPointF p);
    static void extendArea(QRectF &area, const QRectF &box);
    // The edit record of a band, its frequency first set to the device's grid.
    GEQ_Param bandRecord(int band);

    EqChartData data;
    int bandFreqMin = 20;
    int bandFreqMax = 20000;
    int hpfFreqMin = 20;
    int hpfFreqMax = 20000;
    int lpfFreqMin = 20;
    int lpfFreqMax = 20000;
    bool bypass = false;
    bool drawEnabled = true;
    bool hpfShown = true;
    bool lpfShown = true;
    bool hpfPickable = false;
    bool lpfPickable = false;
    float widgetWidth = -1;
    float widgetHeight = -1;
    EqPlot::Layout plot;
    QPointF infoPos;
    int gridBottom = 0;
    float hpQ[4] = {0, 0, 0, 0};
    float lpQ[4] = {0, 0, 0, 0};
    QVector<QPointF> totalCurve;
    QVector<QPointF> bandCurve;

    QPixmap gridPixmap;
    QPixmap workPixmap;
    QPixmap framePixmap;
    int workSelection = -2;     // the selection workPixmap was built for (-2: never built)
    QSize workSize;             // and the size it was built at
    int pictureDrawCount = 0;
    // What the picture is drawn from, to know a noted request that would draw the same
    // picture again (a re-show of values the chart already shows).
    struct PictureInputs
    {
        Picture kind = Picture::None;
        int selection = NoSelection;
        EqChartData data = {}; // its filter types also decide the filters' section Qs
        bool bypass = false;
        bool hpfShown = false;
        bool lpfShown = false;
        qint64 grid = 0; // the grid picture's cache key: a new one at every layout
        bool sameAs(const PictureInputs &other) const;
    };
    PictureInputs pictureInputs(Picture kind) const;
    PictureInputs drawnInputs; // those of framePixmap
    // Requests noted during a redraw batch, with the selection each was made with.
    Picture pendingPicture = Picture::None;
    int pendingPictureSelection = NoSelection;
    bool pendingWork = false;
    int pendingWorkSelection = NoSelection;
    bool inBatch = false;
    bool held = false; // noted requests wait for the chart to be shown
    static int s_batchDepth;
    static QList<QPointer<Chartview>> s_batched;
    QColor bandColors[31];
    QRectF bandBoxes[31];
    QRectF handleBoxes[2];

    bool pressed = false;
    bool dragging = false;
    QPoint pressPos;
    float qAtPress = 0;
    QList<int> candidates;
    QRectF candidateArea;
};
