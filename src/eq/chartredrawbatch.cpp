#include "eq/chartview.h"

#include <cstring>

// Redraw batches of the EQ charts: requests are noted per chart and carried out when
// the outermost batch ends.

int Chartview::s_batchDepth = 0;
QList<QPointer<Chartview>> Chartview::s_batched;

Chartview::RedrawBatch::RedrawBatch()
{
    ++s_batchDepth;
}

Chartview::RedrawBatch::~RedrawBatch()
{
    if (--s_batchDepth > 0)
        return;
    const QList<QPointer<Chartview>> charts = s_batched;
    s_batched.clear();
    for (const QPointer<Chartview> &chart : charts) {
        if (!chart)
            continue;
        if (chart->isVisible()) {
            chart->drawPending();
        } else {
            chart->inBatch = false;
            chart->held = true;
        }
    }
}

void Chartview::enlistInBatch()
{
    if (!inBatch) {
        inBatch = true;
        s_batched.append(this);
    }
}

bool Chartview::deferPicture(Picture kind)
{
    if (s_batchDepth == 0 && !held)
        return false;
    // The last request decides, as it would have drawn last.
    pendingPicture = kind;
    pendingPictureSelection = s_selected;
    if (s_batchDepth > 0)
        enlistInBatch();
    return true;
}

bool Chartview::deferWorkPixmap()
{
    if (s_batchDepth == 0 && !held)
        return false;
    pendingWork = true;
    pendingWorkSelection = s_selected;
    if (s_batchDepth > 0)
        enlistInBatch();
    return true;
}

void Chartview::drawHeld()
{
    // Within a batch the chart is drawn at its end, as it would have been.
    if (held && !inBatch)
        drawPending();
}

void Chartview::drawPending()
{
    // The selection is shared by every chart; each noted request is drawn with the
    // value it had when the request was made, and the shared value is left as it is.
    const int shared = s_selected;
    // A picture the chart shows already is not drawn again, nor the work picture for it:
    // a re-show of unchanged values leaves the chart as it is. The work picture keeps
    // its own record of the selection it was built for, so a later picture still
    // rebuilds it when it needs to.
    if (pendingPicture != Picture::None && !framePixmap.isNull()) {
        s_selected = pendingPictureSelection;
        if (pictureInputs(pendingPicture).sameAs(drawnInputs)) {
            pendingPicture = Picture::None;
            pendingWork = false;
        }
    }
    if (pendingWork) {
        s_selected = pendingWorkSelection;
        drawWorkPixmap();
    }
    if (pendingPicture != Picture::None) {
        s_selected = pendingPictureSelection;
        if (pendingPicture == Picture::Full)
            drawFullPicture();
        else
            drawPictureWithSelection();
    }
    s_selected = shared;
    pendingPicture = Picture::None;
    pendingWork = false;
    inBatch = false;
    held = false;
}

Chartview::PictureInputs Chartview::pictureInputs(Picture kind) const
{
    PictureInputs in;
    in.kind = kind;
    in.selection = s_selected;
    in.data = data;
    in.bypass = bypass;
    in.hpfShown = hpfShown;
    in.lpfShown = lpfShown;
    in.grid = gridPixmap.cacheKey();
    return in;
}

bool Chartview::PictureInputs::sameAs(const PictureInputs &other) const
{
    // Bit for bit: the same numbers draw the same pixels.
    return kind == other.kind && selection == other.selection && bypass == other.bypass
        && hpfShown == other.hpfShown && lpfShown == other.lpfShown && grid == other.grid
        && std::memcmp(&data, &other.data, sizeof data) == 0;
}
