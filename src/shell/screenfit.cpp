#include "shell/screenfit.h"

#include "eq/chartview.h"
#include "widgets/dslider.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>

#include <cmath>

namespace ScreenFit {

namespace {

// A hidden page's new fonts do not reach the cached minimum of the layouts above it:
// recomputed, the layouts let the window shrink as far as it really can.
void refreshMinimum(QWidget *window)
{
    // New minimum widths reach the layouts above through posted layout requests.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QLayout *layout : window->findChildren<QLayout *>())
        layout->invalidate();
    if (window->layout())
        window->layout()->activate();
}

// Qt keeps an area in logical pixels rounded to the nearest (1366 device pixels at
// 150 % are 911 logical) and rounds a window's device size again (911 logical are
// 1367 device pixels). The area has at least the fewest device pixels that round to
// its logical length; the logical length that fits them is the longest whose own
// rounding stays within. (At 200 % and above that can be one logical pixel less than
// the area: 1919 or 1920 device pixels are both 960 logical.)
int logicalRoom(int length, qreal ratio)
{
    const int device = int(std::ceil((length - 0.5) * ratio - 1e-6));
    int logical = length;
    while (logical > 0 && qRound(logical * ratio) > device)
        --logical;
    return logical;
}

// The buttons the forms give a minimum width that a narrow window may take from them,
// and the rule under "PEQ", which is as wide as the EQ buttons may be.
const char *const kActionButtons[] = {"pushButton_save", "pushButton_outDevice", "pushButton_systemSet"};
const char *const kEqButtons[] = {"pushButton", "pushButton_2"};
const char kEqRule[] = "label_2";
const char kEqPanel[] = "widget_eq";
const char kEqLabel[] = "label";
const char kModeBlock[] = "widget_MODE";
const char kBandTableHost[] = "widget_form1";

// How long a vertical slider must be for its handle to travel four handle lengths.
int usableSliderHeight(QSlider *slider)
{
    slider->ensurePolished(); // its style sheet draws the handle
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = Qt::Vertical;
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->value();
    option.sliderValue = slider->value();
    option.tickPosition = slider->tickPosition();
    option.upsideDown = true;
    option.subControls = QStyle::SC_All;
    const QRect groove = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider);
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    return 5 * handle.height() + (slider->height() - groove.height());
}

} // namespace

// What the fit changes in the window's panels, and keeps changed for the panels built or
// re-texted later.
//  - Narrower (only a window fitted below its designed width): the action and EQ
//    buttons may give up their forms' minimum width, down to what their labels need in
//    the language shown (the EQ rule follows the buttons); then the mode block its side
//    margins, only as much as the width asks (narrowFor).
//  - Every window: each vertical slider keeps a travel of four handle lengths, and the
//    chart the height that keeps its dB labels apart. Where the height is short, in a
//    window fitted lower or where a high DPI's larger fonts take it, it is taken from the
//    chart first, and a window the screen can hold grows. At the usual DPIs the forms
//    give both more than that, and nothing moves.
class Narrowing : public QObject
{
    Q_OBJECT

public:
    Narrowing(QWidget *window, bool narrower)
        : QObject(window), window(window), narrower(narrower)
    {
        if (narrower) {
            for (QPushButton *button : buttons()) {
                formMinimum.insert(button, button->minimumWidth());
                button->installEventFilter(this);
            }
            if (QLayout *layout = modeLayout())
                formModeMargins = layout->contentsMargins();
            followEqButtons(); // notes the rules' form widths
        }
        // The chart gives up height down to what keeps its dB labels apart.
        for (Chartview *chart : window->findChildren<Chartview *>())
            chart->setMinimumHeight(qMax(chart->minimumHeight(), Chartview::labelledHeight()));
        for (DSlider *slider : window->findChildren<DSlider *>()) {
            if (slider->orientation() == Qt::Vertical && slider->isVisible())
                shortfall = qMax(shortfall, usableSliderHeight(slider) - slider->height());
        }
        keepSliderTravel();
        // The band tables of containers hidden at start are built later: their
        // sliders get their length once built, before they are laid out.
        for (QWidget *host : window->findChildren<QWidget *>(QLatin1String(kBandTableHost)))
            host->installEventFilter(this);
    }

    // Takes what a window of that width lacks from the buttons' minimum widths, the
    // action buttons first, then the EQ buttons, each no lower than its label needs;
    // what is still lacking from the side margins of the mode buttons' block (35
    // pixels each side). Nothing gives more than the width asks.
    void narrowFor(int width)
    {
        // The fonts that follow the panels' sizes change the widths the panels need, so
        // the gives are settled by turns: more while the window is too wide, back again
        // (the last first) while it could be wider.
        for (int turn = 0; turn < 8; ++turn) {
            settle();
            const int over = window->minimumSizeHint().width() - width;
            if (over == 0)
                break;
            if (over > 0) {
                int lever = 0;
                while (lever < kLevers && give[lever] >= mostGive(lever))
                    ++lever;
                if (lever == kLevers)
                    break;
                give[lever] = qMin(mostGive(lever), give[lever] + over);
            } else {
                int lever = kLevers - 1;
                while (lever >= 0 && give[lever] == 0)
                    --lever;
                if (lever < 0)
                    break;
                give[lever] = qMax(0, give[lever] + over);
            }
            applyGives();
        }
        settle();
    }

    static Narrowing *of(QWidget *window) { return window->findChild<Narrowing *>(QString(), Qt::FindDirectChildrenOnly); }
    bool narrows() const { return narrower; }
    // How much taller the shown sliders had to become, before the layouts give it them.
    int sliderShortfall() const { return shortfall; }

public slots:
    void keepSliderTravel()
    {
        for (DSlider *slider : window->findChildren<DSlider *>()) {
            if (slider->orientation() == Qt::Vertical)
                slider->setMinimumHeight(qMax(slider->minimumHeight(), usableSliderHeight(slider)));
        }
    }

protected:
    // The labels are set anew on a language change before the buttons hear of it.
    // A band table added to its host is still being built: its sliders are there on
    // the next pass of the event loop, before the layouts run.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            QMetaObject::invokeMethod(this, "narrowButtons", Qt::QueuedConnection);
        else if (event->type() == QEvent::ChildAdded)
            QMetaObject::invokeMethod(this, "keepSliderTravel", Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private slots:
    // A label of another language may need more than the one the buttons gave way for.
    void narrowButtons()
    {
        applyGives();
    }

private:
    // The gives, in the order they are taken: the action buttons' widths, the EQ
    // buttons' widths, the mode block's side margins.
    static constexpr int kLevers = 3;
    int give[kLevers] = {0, 0, 0};

    int mostGive(int lever) const
    {
        if (lever == 2)
            return formModeMargins.left() + formModeMargins.right();
        int most = 0;
        for (QPushButton *button : lever == 0 ? actionButtons() : eqButtons())
            most = qMax(most, formMinimum.value(button) - labelNeeds(button));
        return most;
    }

    void applyGives()
    {
        for (QPushButton *button : actionButtons())
            button->setMinimumWidth(qMax(labelNeeds(button), formMinimum.value(button) - give[0]));
        for (QPushButton *button : eqButtons())
            button->setMinimumWidth(qMax(labelNeeds(button), formMinimum.value(button) - give[1]));
        followEqButtons();
        if (QLayout *layout = modeLayout()) {
            QMargins margins = formModeMargins;
            const int left = qMin(margins.left(), (give[2] + 1) / 2);
            margins.setLeft(margins.left() - left);
            margins.setRight(qMax(0, margins.right() - (give[2] - left)));
            layout->setContentsMargins(margins);
        }
    }

    // Lets the new sizes, and the fonts that follow them, reach the window's minimum.
    void settle()
    {
        QCoreApplication::sendPostedEvents();
        refreshMinimum(window);
        QCoreApplication::sendPostedEvents();
    }

    // A button never narrower than its label, nor asked to be wider than its form says.
    int labelNeeds(QPushButton *button) const
    {
        return qMin(formMinimum.value(button), button->sizeHint().width());
    }

    // The rule under "PEQ" is no wider than the EQ buttons may be.
    void followEqButtons()
    {
        for (QWidget *panel : window->findChildren<QWidget *>(QLatin1String(kEqPanel))) {
            auto *rule = panel->findChild<QWidget *>(QLatin1String(kEqRule));
            auto *button = panel->findChild<QPushButton *>(QLatin1String(kEqButtons[0]));
            if (rule && button && !ruleMinimum.contains(rule))
                ruleMinimum.insert(rule, rule->minimumWidth());
            if (rule && button)
                rule->setMinimumWidth(qMin(ruleMinimum.value(rule), button->minimumWidth()));
        }
    }

    QList<QPushButton *> actionButtons() const
    {
        QList<QPushButton *> found;
        for (const char *name : kActionButtons)
            found << window->findChildren<QPushButton *>(QLatin1String(name));
        return found;
    }
    QList<QPushButton *> eqButtons() const
    {
        QList<QPushButton *> found;
        for (QWidget *panel : window->findChildren<QWidget *>(QLatin1String(kEqPanel))) {
            for (const char *name : kEqButtons)
                found << panel->findChildren<QPushButton *>(QLatin1String(name));
        }
        return found;
    }
    QList<QPushButton *> buttons() const { return actionButtons() + eqButtons(); }
    QLayout *modeLayout() const
    {
        auto *modes = window->findChild<QWidget *>(QLatin1String(kModeBlock));
        return modes ? modes->layout() : nullptr;
    }

    QWidget *window;
    bool narrower;
    int shortfall = 0;
    QHash<QWidget *, int> formMinimum;
    QHash<QWidget *, int> ruleMinimum;
    QMargins formModeMargins;
};

QRect fitted(const QRect &window, const QRect &available, qreal devicePixelRatio)
{
    if (available.isEmpty())
        return window;
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QRect room(available.topLeft(),
                     QSize(logicalRoom(available.width(), ratio), logicalRoom(available.height(), ratio)));
    if (room.contains(window))
        return window;
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size().boundedTo(room.size()), room);
}

void fitTextHeights(QWidget *window)
{
    for (QWidget *panel : window->findChildren<QWidget *>(QLatin1String(kEqPanel))) {
        if (auto *label = panel->findChild<QLabel *>(QLatin1String(kEqLabel), Qt::FindDirectChildrenOnly)) {
            const int height = label->fontMetrics().height();
            if (height > label->maximumHeight())
                label->setMaximumHeight(height);
        }
    }
}

void fitToScreen(QWidget *window)
{
    // A catalogue installed before the window was shown has its texts set now: they
    // change the sizes the layouts need.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    fitTextHeights(window);
    QScreen *screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    fitInto(window, screen->availableGeometry(), screen->devicePixelRatio());
}

void fitInto(QWidget *window, const QRect &available, qreal devicePixelRatio)
{
    // Only a window the area cannot hold at its designed width gives up button widths;
    // every window keeps its sliders' travel and the chart's labels apart.
    const QRect target = fitted(window->geometry(), available, devicePixelRatio);
    const bool narrower = target.width() < window->width();
    Narrowing *narrowing = Narrowing::of(window);
    if (!narrowing) {
        narrowing = new Narrowing(window, narrower);
        // Sliders that had to grow make the window taller by as much, where the area
        // holds it, so that the other panels keep their height.
        if (narrowing->sliderShortfall() > 0 && target.height() >= window->height()) {
            QRect grown = window->geometry();
            grown.setHeight(grown.height() + narrowing->sliderShortfall());
            window->setGeometry(fitted(grown, available, devicePixelRatio));
        }
    }
    // The panels take their fonts from their height, so a lower window needs less width:
    // a second round fits the window again with the fonts of the first.
    for (int round = 0; round < 2; ++round) {
        refreshMinimum(window);
        if (narrowing->narrows())
            narrowing->narrowFor(target.width());
        window->setGeometry(fitted(window->geometry(), available, devicePixelRatio));
        QCoreApplication::sendPostedEvents();
        refreshMinimum(window);
    }
}

} // namespace ScreenFit

#include "screenfit.moc"
