#include "shell/screenfit.h"

#include "eq/chartview.h"
#include "widgets/dslider.h"
#include "widgets/slidertravel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <cmath>
#include <iterator>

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

// Lets new sizes, and the fonts that follow the panels' sizes, reach the window's
// minimum: a font that follows a panel's size changes what the layouts need, and their
// new sizes may change a font again. Passed again (a few times at most) until the
// minimum holds.
void settle(QWidget *window)
{
    QSize minimum;
    for (int pass = 0; pass < 4 && window->minimumSizeHint() != minimum; ++pass) {
        minimum = window->minimumSizeHint();
        QCoreApplication::sendPostedEvents();
        refreshMinimum(window);
        QCoreApplication::sendPostedEvents();
    }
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

// The area's room for a window: its size in logical pixels that keep their device
// pixels within it.
QRect roomIn(const QRect &available, qreal ratio)
{
    return QRect(available.topLeft(), QSize(logicalRoom(available.width(), ratio), logicalRoom(available.height(), ratio)));
}

// The buttons whose labels keep their room: the mode buttons, and the buttons the
// forms give a minimum width that a narrow window may take from them; and the rule
// under "PEQ", which is as wide as the EQ buttons may be.
const char *const kModeButtons[] = {"mode_1", "mode_2", "mode_3", "mode_4", "mode_5", "mode_6", "mode_7", "mode_8"};
const char *const kActionButtons[] = {"pushButton_save", "pushButton_outDevice", "pushButton_systemSet"};
const char *const kEqButtons[] = {"pushButton", "pushButton_2"};
const char kEqRule[] = "label_2";
const char kEqPanel[] = "widget_eq";
const char kEqLabel[] = "label";
const char kModeBlock[] = "widget_MODE";
const char kBandTableHost[] = "widget_form1";

// The least room a button's label leaves between its text and the button's frame.
constexpr int kLabelClearance = 3;

// How much a pixel of a button's frame line stands out from the button's fill, at the
// least (the fill's own shading stays well within it).
constexpr int kFrameContrast = 20;

// The advance of the widest of a text's lines.
int widestAdvance(const QFontMetrics &metrics, const QStringList &lines)
{
    int widest = 0;
    for (const QString &line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// What a text needs of its button: the advance of its widest line across, and down
// from the top of its first line's ink to the bottom of its last line's (a caption is
// centred in its button, so the lines' empty leading may go).
QSize textSize(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    const QStringList lines = text.split(QLatin1Char('\n'));
    const int widest = widestAdvance(metrics, lines);
    const int top = metrics.tightBoundingRect(lines.first()).top();
    const int bottom = metrics.tightBoundingRect(lines.last()).bottom();
    return QSize(widest, (lines.size() - 1) * metrics.lineSpacing() + bottom - top + 1);
}

// How far a text's ink reaches from the middle of a button that Qt centres it in, as
// half its width and half its height about that middle: the text drawn centred into a
// picture and the pixels it covers at least half found (the font's bounding boxes can
// reach several pixels further than its ink, and its advance less far).
// A pixel more each way for the rounding of the centring in a button of other size.
QSize inkReach(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    const QStringList lines = text.split(QLatin1Char('\n'));
    const int widest = widestAdvance(metrics, lines);
    const int margin = 2 * metrics.height();
    const QSize size = QSize(widest + 2 * margin, lines.size() * metrics.lineSpacing() + 2 * margin);
    const QSize even(size.width() + size.width() % 2, size.height() + size.height() % 2);
    QImage image(even, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(image.rect(), Qt::AlignCenter, text);
    }
    int left = even.width(), right = -1, top = even.height(), bottom = -1;
    for (int y = 0; y < even.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < even.width(); ++x) {
            if (qGray(row[x]) >= 128) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    if (right < 0)
        return QSize();
    const int middleX = even.width() / 2;
    const int middleY = even.height() / 2;
    return QSize(qMax(middleX - left, right + 1 - middleX) + 1, qMax(middleY - top, bottom + 1 - middleY) + 1);
}

int colourDistance(QRgb a, QRgb b)
{
    return qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
}

// How thick the frame line a button's picture (its style sheet's border image, or its
// style's bevel) draws is, at that size: along the middle row and column, the pixels
// from each edge inward that stand out from the fill in the middle; the thickest side
// across and down.
QSize pictureFrame(QPushButton *button, const QSize &size)
{
    if (size.isEmpty())
        return QSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = QRect(QPoint(0, 0), size);
        option.features = button->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
        button->style()->drawControl(QStyle::CE_PushButton, &option, &painter, button);
    }
    auto run = [&image](QPoint from, QPoint step, int length) {
        const QRgb fill = image.pixel(from + step * (length / 2));
        int frame = 0;
        while (frame < length / 4 && colourDistance(image.pixel(from + step * frame), fill) > kFrameContrast)
            ++frame;
        return frame;
    };
    const int w = size.width();
    const int h = size.height();
    const int across = qMax(run(QPoint(0, h / 2), QPoint(1, 0), w), run(QPoint(w - 1, h / 2), QPoint(-1, 0), w));
    const int down = qMax(run(QPoint(w / 2, 0), QPoint(0, 1), h), run(QPoint(w / 2, h - 1), QPoint(0, -1), h));
    return QSize(across, down);
}

QList<QPushButton *> buttonsNamed(QWidget *root, const char *const *names, int count)
{
    QList<QPushButton *> found;
    for (int i = 0; i < count; ++i)
        found << root->findChildren<QPushButton *>(QLatin1String(names[i]));
    return found;
}

// How long a vertical slider must be for its handle to travel four handle lengths.
int usableSliderHeight(QSlider *slider)
{
    const SliderTravel parts = SliderTravel::of(slider);
    return 5 * parts.handle + parts.outside;
}

} // namespace

// The room the labels of the window's buttons keep: each mode, action and EQ button is
// at least as large as its text in its font and kLabelClearance on every side within
// its frame, and no smaller than its form says unless a narrow window has it give width
// (setGive). The widths follow every change of font or language; where a label needs
// more than its form gives (a high DPI's fonts), the window's minimum grows with it.
class TextRoom : public QObject
{
    Q_OBJECT

public:
    enum Group { ModeButtons, ActionButtons, EqButtons };

    explicit TextRoom(QWidget *window) : QObject(window)
    {
        add(ModeButtons, buttonsNamed(window, kModeButtons, int(std::size(kModeButtons))));
        add(ActionButtons, buttonsNamed(window, kActionButtons, int(std::size(kActionButtons))));
        for (QWidget *panel : window->findChildren<QWidget *>(QLatin1String(kEqPanel))) {
            add(EqButtons, buttonsNamed(panel, kEqButtons, int(std::size(kEqButtons))));
            if (auto *rule = panel->findChild<QWidget *>(QLatin1String(kEqRule)))
                ruleMinimum.insert(rule, rule->minimumWidth());
        }
        apply();
    }

    static TextRoom *of(QWidget *window)
    {
        return window->findChild<TextRoom *>(QString(), Qt::FindDirectChildrenOnly);
    }

    QList<QPushButton *> group(Group which) const
    {
        QList<QPushButton *> found;
        for (auto it = buttons.cbegin(); it != buttons.cend(); ++it) {
            if (it->group == which)
                found << it.key();
        }
        return found;
    }

    int formMinimumWidth(QPushButton *button) const { return buttons.value(button).minimum.width(); }

    // The size a button's label needs: its text's advance and the clearance on every
    // side within the style's frame; and, measured on the ink as Qt centres it, the
    // clearance on every side within the frame line the button's picture draws.
    static QSize labelNeeds(QPushButton *button)
    {
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = QRect(0, 0, 1000, 1000);
        option.text = button->text();
        option.features = button->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QSize frame = option.rect.size() - contents.size();
        const QSize clearance(2 * kLabelClearance, 2 * kLabelClearance);
        const QSize byAdvance = textSize(button->font(), button->text()) + clearance + frame;
        const QSize byInk = 2 * inkReach(button->font(), button->text()) + clearance;
        const QSize bare = byAdvance.expandedTo(byInk);
        // The picture is drawn to the button's size: its frame measured at about the
        // size the label asks.
        return bare.expandedTo(byInk + 2 * pictureFrame(button, bare.expandedTo(button->minimumSize())));
    }

    // labelNeeds of one of the buttons, measured again only for a new font, text or style.
    QSize needsOf(QPushButton *button)
    {
        auto it = buttons.find(button);
        if (it == buttons.end())
            return labelNeeds(button);
        if (!it->needs.isValid() || it->font != button->font() || it->text != button->text()) {
            it->font = button->font();
            it->text = button->text();
            it->needs = labelNeeds(button);
        }
        return it->needs;
    }

    // A narrow window's buttons of a group give up to that much of their form width.
    void setGive(Group which, int width)
    {
        give[which] = width;
        apply();
    }

public slots:
    void apply()
    {
        pending = false;
        for (auto it = buttons.begin(); it != buttons.end(); ++it) {
            QPushButton *button = it.key();
            const QSize needs = needsOf(button);
            const QSize least(qMax(needs.width(), it->minimum.width() - give[it->group]),
                              qMax(needs.height(), it->minimum.height()));
            button->setMaximumSize(it->maximum.expandedTo(least));
            button->setMinimumSize(least);
        }
        // The rule under "PEQ" is no wider than the EQ buttons may be.
        for (auto it = ruleMinimum.cbegin(); it != ruleMinimum.cend(); ++it) {
            auto *button = it.key()->parentWidget()->findChild<QPushButton *>(QLatin1String(kEqButtons[0]));
            if (button)
                it.key()->setMinimumWidth(qMin(it.value(), button->minimumWidth()));
        }
    }

protected:
    // A language change sets the labels anew before the buttons hear of it; a resize of
    // the control panel gives the mode buttons a new font; a style sheet may give a
    // button another frame.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange) {
            auto found = buttons.find(static_cast<QPushButton *>(watched));
            if (found != buttons.end())
                found->needs = QSize();
        }
        if ((event->type() == QEvent::FontChange || event->type() == QEvent::LanguageChange
             || event->type() == QEvent::StyleChange) && !pending) {
            pending = true;
            QMetaObject::invokeMethod(this, "apply", Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    struct Form
    {
        Group group = ModeButtons;
        QSize minimum;
        QSize maximum;
        // The label's needs for that font and text (needsOf).
        QFont font;
        QString text;
        QSize needs;
    };

    void add(Group which, const QList<QPushButton *> &found)
    {
        for (QPushButton *button : found) {
            buttons.insert(button, {which, button->minimumSize(), button->maximumSize(), {}, {}, {}});
            button->installEventFilter(this);
        }
    }

    QHash<QPushButton *, Form> buttons;
    QHash<QWidget *, int> ruleMinimum;
    int give[3] = {0, 0, 0};
    bool pending = false;
};

// What the fit changes in the window's panels, and keeps changed for the panels built
// later.
//  - Narrower (only a window fitted below its designed width): the action and EQ
//    buttons may give up their forms' minimum width, down to what their labels need in
//    the language shown (TextRoom); then the mode block its side margins, only as much
//    as the width asks (narrowFor).
//  - Every window: each vertical slider keeps a travel of four handle lengths, and the
//    chart the height that keeps its dB labels apart. Where the height is short, in a
//    window fitted lower or where a high DPI's larger fonts take it, it is taken from the
//    chart first, and a window the screen can hold grows. At the usual DPIs the forms
//    give both more than that, and nothing moves.
class Narrowing : public QObject
{
    Q_OBJECT

public:
    Narrowing(QWidget *window, TextRoom *room) : QObject(window), window(window), room(room)
    {
        if (QLayout *layout = modeLayout())
            formModeMargins = layout->contentsMargins();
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
    // pixels each side). Nothing gives more than the width asks: the least total give
    // that lets the window be that narrow is searched for (the window's minimum width
    // shrinks as the total grows). Where even the whole give leaves the window wider,
    // all is given. Returns whether the window can be that narrow.
    bool narrowFor(int width)
    {
        if (leastWidthGiving(0) <= width)
            return true;
        const int most = mostGive(0) + mostGive(1) + mostGive(2);
        if (leastWidthGiving(most) > width)
            return false;
        int short_ = 0; // gives too little
        int enough = most;
        while (enough - short_ > 1) {
            const int middle = (short_ + enough) / 2;
            if (leastWidthGiving(middle) <= width)
                enough = middle;
            else
                short_ = middle;
        }
        leastWidthGiving(enough);
        return true;
    }

    // The window's least width with the whole give taken.
    int leastWidthGivingAll() { return leastWidthGiving(mostGive(0) + mostGive(1) + mostGive(2)); }

    static Narrowing *of(QWidget *window) { return window->findChild<Narrowing *>(QString(), Qt::FindDirectChildrenOnly); }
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
    // A band table added to its host is still being built: its sliders are there on
    // the next pass of the event loop, before the layouts run.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded)
            QMetaObject::invokeMethod(this, "keepSliderTravel", Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    // The gives, in the order they are taken: the action buttons' widths, the EQ
    // buttons' widths, the mode block's side margins.
    static constexpr int kLevers = 3;
    int give[kLevers] = {0, 0, 0};
    static constexpr TextRoom::Group kGroups[2] = {TextRoom::ActionButtons, TextRoom::EqButtons};

    int mostGive(int lever) const
    {
        if (lever == 2)
            return formModeMargins.left() + formModeMargins.right();
        int most = 0;
        for (QPushButton *button : room->group(kGroups[lever]))
            most = qMax(most, room->formMinimumWidth(button) - room->needsOf(button).width());
        return most;
    }

    // Gives that much in all, the levers in their order, and the window's least width
    // then, once the new widths have reached the layouts.
    int leastWidthGiving(int total)
    {
        for (int lever = 0; lever < kLevers; ++lever) {
            give[lever] = qBound(0, total, mostGive(lever));
            total -= give[lever];
        }
        applyGives();
        settle();
        return window->minimumSizeHint().width();
    }

    void applyGives()
    {
        room->setGive(kGroups[0], give[0]);
        room->setGive(kGroups[1], give[1]);
        if (QLayout *layout = modeLayout()) {
            QMargins margins = formModeMargins;
            const int left = qMin(margins.left(), (give[2] + 1) / 2);
            margins.setLeft(margins.left() - left);
            margins.setRight(qMax(0, margins.right() - (give[2] - left)));
            layout->setContentsMargins(margins);
        }
    }

    // Lets the new sizes, and the fonts that follow them, reach the window's minimum.
    void settle() { ScreenFit::settle(window); }

    QLayout *modeLayout() const
    {
        auto *modes = window->findChild<QWidget *>(QLatin1String(kModeBlock));
        return modes ? modes->layout() : nullptr;
    }

    QWidget *window;
    TextRoom *room;
    int shortfall = 0;
    QMargins formModeMargins;
};

QRect fitted(const QRect &window, const QRect &available, qreal devicePixelRatio)
{
    if (available.isEmpty())
        return window;
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QRect room = roomIn(available, ratio);
    if (room.contains(window))
        return window;
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size().boundedTo(room.size()), room);
}

void fitTexts(QWidget *window)
{
    for (QWidget *panel : window->findChildren<QWidget *>(QLatin1String(kEqPanel))) {
        if (auto *label = panel->findChild<QLabel *>(QLatin1String(kEqLabel), Qt::FindDirectChildrenOnly)) {
            const int height = label->fontMetrics().height();
            if (height > label->maximumHeight())
                label->setMaximumHeight(height);
        }
    }
    if (!TextRoom::of(window))
        new TextRoom(window);
}

void fitToScreen(QWidget *window)
{
    fitTexts(window);
    QScreen *screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    fitInto(window, screen->availableGeometry(), screen->devicePixelRatio());
}

void fitInto(QWidget *window, const QRect &available, qreal devicePixelRatio)
{
    // A catalogue installed before the window was shown has its texts set now: they
    // change the sizes the layouts need (and give the mode captions the language's font).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    const QRect start = window->geometry();
    fitTexts(window);
    const QRect target = fitted(start, available, devicePixelRatio);
    const QRect room = roomIn(available, devicePixelRatio > 0 ? devicePixelRatio : 1.0);
    Narrowing *narrowing = Narrowing::of(window);
    int taller = 0;
    if (!narrowing) {
        narrowing = new Narrowing(window, TextRoom::of(window));
        // Sliders that had to grow make the window taller by as much, where the area
        // holds it, so that the other panels keep their height.
        if (target.height() >= start.height())
            taller = narrowing->sliderShortfall();
    }
    // The panels take their fonts from their height, so the width the window needs
    // grows with its height. The window is first set to the height it is to have, its
    // fonts following; only where the area's width cannot hold it then does it give up
    // button widths (Narrowing). Where not even that lets it stand in the area, it is
    // made lower, down to its least height, to the greatest height at which it fits
    // across: a window that fits an area fits every larger one. The window is as large
    // as the area gives it (its designed size where the area holds that) and the
    // sliders need, and grows no further than its panels need.
    const int width = available.isEmpty() ? target.width() : qMax(target.width(), room.width());
    int height = qMin(target.height() + taller, available.isEmpty() ? target.height() + taller : room.height());
    // Sets the window to that height, or as near as its minimum lets it be, once the
    // fonts of that height have reached the minimum.
    // The window is no wider meanwhile than the area lets it be: the heights its
    // layouts need depend on its width too.
    auto resizeUntilHeld = [window, width](int h) {
        for (int pass = 0; pass < 4; ++pass) {
            const QSize before = window->size();
            window->resize(qMin(window->width(), width), h);
            settle(window);
            if (window->size() == before)
                break;
        }
        return window->height();
    };
    // A window may stand at more than one height near its least: a page whose font
    // follows its height needs more height in a larger font, so a taller window can hold
    // its own fonts as well as a lower one holds its smaller ones, and the layouts do not
    // let a window lower than the minimum of its present fonts. So a window made lower
    // is first held lower still for the moment (its minimum set there), taking the
    // smaller fonts of that height, and then let rise to the height asked: it stands at
    // the lowest height from there up that holds its fonts, whatever heights it had
    // before.
    auto setHeight = [window, width, &resizeUntilHeld](int h) {
        if (h < window->height()) {
            const int low = qMax(1, h * 3 / 4);
            window->setMinimumSize(window->minimumWidth(), low);
            window->resize(qMin(window->width(), width), low);
            settle(window);
            window->setMinimumSize(0, 0);
            settle(window);
        }
        return resizeUntilHeld(h);
    };
    // The least height the window stands at.
    auto leastHeight = [window, &setHeight]() { return setHeight(window->minimumSizeHint().height() * 3 / 4); };
    // A window that does not stand in the area as it is takes the fonts of its panels'
    // sizes at once (the mode captions have their language's font until a resize), so
    // that its needs follow its height alone, whatever resized it before.
    if ((target != start || height != start.height()) && window->height() == height)
        setHeight(height + 1);
    setHeight(height);
    if (!narrowing->narrowFor(width) || window->height() > height) {
        // Whether the window, with every give taken, stands at that height, and no
        // higher than the area, and fits across.
        const int highest = height;
        auto fitsAt = [&](int h) { return setHeight(h) <= highest && narrowing->leastWidthGivingAll() <= width; };
        narrowing->leastWidthGivingAll();
        int least = leastHeight();
        if (fitsAt(least)) {
            // Searched between a height that fits (least) and one that does not.
            int over = height + 1;
            while (over - least > 1) {
                const int middle = (least + over) / 2;
                if (fitsAt(middle))
                    least = middle;
                else
                    over = middle;
            }
        }
        height = setHeight(least);
        // Only as much give as the width asks, where the window then keeps that height.
        if (!narrowing->narrowFor(width) || setHeight(height) > highest) {
            narrowing->leastWidthGivingAll();
            height = setHeight(least);
        }
    }
    const QSize size = QSize(target.width(), height).expandedTo(window->minimumSizeHint());
    window->setGeometry(fitted(QRect(window->pos(), size), available, devicePixelRatio));
    QCoreApplication::sendPostedEvents();
    refreshMinimum(window);
    // A window the fit made larger or smaller stands in the middle of the area, where
    // the window system puts the designed one. (Right after the first show the window
    // system has not placed the window yet: its position is still the top-left corner.)
    // The fonts that follow the new size may ask a little more of it: placed again until
    // the size holds. A window larger than the area (a screen too small for it) stays
    // where the fit put it, its top-left corner in the area.
    for (int turn = 0; turn < 4 && window->size() != start.size() && !available.isEmpty(); ++turn) {
        const QSize size = window->size().expandedTo(window->minimumSizeHint());
        if (size.boundedTo(room.size()) != size)
            break;
        const QRect placed = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, room);
        if (window->geometry() == placed)
            break;
        window->setGeometry(placed);
        QCoreApplication::sendPostedEvents();
        refreshMinimum(window);
    }
}

} // namespace ScreenFit

#include "screenfit.moc"
