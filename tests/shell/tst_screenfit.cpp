#include "shell/connectwidget.h"
#include "shell/maincontrol.h"
#include "shell/mainview.h"
#include "shell/mainwindow.h"
#include "shell/screenfit.h"
#include "shell/title.h"
#include "eq/chartview.h"
#include "eq/mainform.h"
#include "support/childrun.h"
#include "support/eventcounter.h"
#include "support/sourcetree.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/dslider.h"
#include "widgets/slidertravel.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTranslator>

#include <cmath>

// The main window opens fitted into the screen's available area where that area is
// smaller than the window, with every control on the screen.
namespace {

// The controls a user needs to reach: the title-bar buttons, the connect switch, the
// eight mode buttons and the three action buttons.
QList<QWidget *> controls(MainWindow &window)
{
    QList<QWidget *> found;
    for (const char *name : {"pushButton_Min", "pushButton_Max", "pushButton_Close"})
        found << window.findChild<QPushButton *>(QLatin1String(name));
    found << window.findChild<ConnectWidget *>()->findChild<QPushButton *>(QStringLiteral("pushButton"));
    auto *panel = window.findChild<MainControl *>();
    for (int mode = 1; mode <= 8; ++mode)
        found << panel->modeButtonAt(mode);
    for (const char *name : {"pushButton_save", "pushButton_outDevice", "pushButton_systemSet"})
        found << panel->findChild<QPushButton *>(QLatin1String(name));
    return found;
}

// The window as main() builds it, shown and fitted into its screen, its containers built.
struct ShownWindow
{
    QTranslator translator; // the window's: English at start, as in the program
    MainWindow window;
    explicit ShownWindow(bool fit = true, const QString &catalogue = QStringLiteral(":/language/en.qm"))
    {
        if (translator.load(catalogue))
            QCoreApplication::installTranslator(&translator);
        window.setTranslator(&translator);
        window.show();
        if (fit)
            ScreenFit::fitToScreen(&window);
    }
    ~ShownWindow() { QCoreApplication::removeTranslator(&translator); }
    // Switches the window's language as the control panel's selector does (0 Chinese,
    // 1 English) and lets the new texts reach the layouts.
    void showLanguage(int language)
    {
        // The choice is written to the settings file below the working directory.
        QTemporaryDir settings;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(settings.path());
        window.LanguageChange(language);
        QDir::setCurrent(previous);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    bool ready()
    {
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        MainView *view = window.findChild<MainView *>();
        if (!QTest::qWaitFor([view] { return view->containersBuilt(); }))
            return false;
        QCoreApplication::processEvents();
        return true;
    }
    MainView *view() { return window.findChild<MainView *>(); }
    // Shows the channel's page and lets its layouts settle.
    void showChannel(int channel)
    {
        view()->onCHchange(channel);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    MainForm *container(int channel)
    {
        return window.findChild<MainForm *>(QStringLiteral("widget_%1").arg(channel));
    }
    // A container's EQ panel: the PEQ label, its rule and the two EQ buttons.
    QWidget *eqPanel(int channel)
    {
        return container(channel)->findChild<QWidget *>(QStringLiteral("widget_eq"));
    }
};

// The layout that holds widget directly.
QLayout *holdingLayout(QWidget *widget)
{
    for (QLayout *layout : widget->parentWidget()->findChildren<QLayout *>()) {
        if (layout->indexOf(widget) >= 0)
            return layout;
    }
    return nullptr;
}

// The widgets the forms centre across their cells: the action buttons of the control
// panel, and the rule under PEQ and the two EQ buttons of a container.
const char *const kPanelCentred[] = {"pushButton_save", "pushButton_outDevice", "pushButton_systemSet"};
const char *const kContainerCentred[] = {"label_2", "pushButton", "pushButton_2"};

// The texts the user reads in the control panel, the EQ panel of a container and the
// title bar, with the widgets they are in.
QList<QWidget *> textWidgets(QWidget *panel, QWidget *eqPanel, QWidget *title)
{
    QList<QWidget *> found;
    // The panel's own widgets are all on its background, not in its dialogs.
    panel = panel->findChild<QWidget *>(QStringLiteral("widget"), Qt::FindDirectChildrenOnly);
    for (const char *name : {"label", "mode_1", "mode_2", "mode_3", "mode_4", "mode_5", "mode_6", "mode_7",
                             "mode_8", "pushButton_save", "pushButton_outDevice", "pushButton_systemSet"})
        found << panel->findChild<QWidget *>(QLatin1String(name));
    for (const char *name : {"label", "pushButton", "pushButton_2"})
        found << eqPanel->findChild<QWidget *>(QLatin1String(name));
    found << title->findChild<QWidget *>(QStringLiteral("label"));
    return found;
}

// Where a widget's text may go: a button's contents rectangle by its style (its style
// sheet), a label's contents rectangle.
QRect textRoom(QWidget *widget)
{
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.features = button->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    return widget->contentsRect();
}

// What a text needs: the advance of its longest line across, and down from the top of
// the first line's ink to the bottom of the last line's (a caption centred in a low
// button loses nothing of the line's empty leading).
QSize textNeeds(const QFontMetrics &metrics, const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString &line : lines)
        width = qMax(width, metrics.horizontalAdvance(line));
    const QRect first = metrics.tightBoundingRect(lines.first());
    const QRect last = metrics.tightBoundingRect(lines.last());
    const int height = (lines.size() - 1) * metrics.lineSpacing() + last.bottom() - first.top() + 1;
    return QSize(width, height);
}

QString textOf(QWidget *widget)
{
    if (auto *button = qobject_cast<QPushButton *>(widget))
        return button->text();
    return qobject_cast<QLabel *>(widget)->text();
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The logical DPIs the fit is tried at, each in a child process.
const char *const kDpis[] = {"96", "120", "144", "168", "192"};

// The shown vertical sliders of a channel's container whose handle travels less than
// four handle lengths, described; empty when every one travels that far.
QString shortTravel(QWidget *container, int channel)
{
    QStringList found;
    for (DSlider *slider : container->findChildren<DSlider *>()) {
        if (!slider->isVisible() || slider->orientation() != Qt::Vertical)
            continue;
        const SliderTravel travel = SliderTravel::of(slider);
        if (travel.travel < 4 * travel.handle)
            found << QStringLiteral("channel %1, %2: travel %3 with a handle of %4 (%5 high)")
                         .arg(channel).arg(slider->objectName()).arg(travel.travel)
                         .arg(travel.handle).arg(slider->height());
    }
    return found.join(QLatin1String("; "));
}

// The room a button's label keeps between its text and the button's frame.
constexpr int kClearance = 3;

// The texts of the control panel, a container's EQ panel and the title bar that do not
// stand whole in their widgets, or, on a button, not kClearance pixels clear of its
// frame on every side; described, empty when every one has its room.
QString crampedTexts(MainWindow &window, QWidget *eqPanel, int channel)
{
    QStringList found;
    for (QWidget *widget : textWidgets(window.findChild<MainControl *>(), eqPanel, window.findChild<Title *>())) {
        if (!widget) {
            found << QStringLiteral("channel %1: a text widget is missing").arg(channel);
            continue;
        }
        const QString text = textOf(widget);
        const int clearance = qobject_cast<QPushButton *>(widget) ? 2 * kClearance : 0;
        const QSize needed = textNeeds(QFontMetrics(widget->font()), text) + QSize(clearance, clearance);
        const QRect room = textRoom(widget);
        if (needed.width() > room.width() || needed.height() > room.height())
            found << QStringLiteral("channel %1, %2 \"%3\": needs %4x%5 with its clearance, has %6")
                         .arg(channel).arg(widget->objectName(), text).arg(needed.width())
                         .arg(needed.height()).arg(describe(room));
    }
    return found.join(QLatin1String("; "));
}

// The EQ buttons of the EQ panel given, and on channel 0 the mode and action buttons
// too (they are the same on every channel), whose label's ink, as drawn, stands less
// than kClearance pixels clear of the frame on some side, described; empty when every
// one keeps its room.
QString crowdedLabels(MainWindow &window, QWidget *eqPanel, int channel)
{
    auto *panel = window.findChild<MainControl *>();
    QList<QPushButton *> buttons;
    for (int mode = 1; mode <= 8 && channel == 0; ++mode)
        buttons << panel->modeButtonAt(mode);
    for (const char *name : kPanelCentred) {
        if (channel == 0)
            buttons << panel->findChild<QPushButton *>(QLatin1String(name));
    }
    for (const char *name : {"pushButton", "pushButton_2"})
        buttons << eqPanel->findChild<QPushButton *>(QLatin1String(name));
    QStringList found;
    for (QPushButton *button : buttons) {
        const WidgetKit::LabelClearance clear = WidgetKit::labelClearance(button);
        if (clear.least() < kClearance)
            found << QStringLiteral("channel %1, %2 \"%3\" %4x%5: %6 px clear left, %7 top, %8 right, %9 bottom")
                         .arg(channel).arg(button->objectName(), QString(button->text()).replace(QLatin1Char('\n'), QLatin1Char(' '))).arg(button->width())
                         .arg(button->height()).arg(clear.left).arg(clear.top).arg(clear.right).arg(clear.bottom);
    }
    return found.join(QLatin1String("; "));
}

// The mode buttons whose caption font is not the one given, described.
QString otherCaptionFonts(MainControl *panel, const QFont &expected)
{
    QStringList found;
    for (int mode = 1; mode <= 8; ++mode) {
        const QFont font = panel->modeButtonAt(mode)->font();
        if (font.family() != expected.family() || font.pixelSize() != expected.pixelSize()
            || font.pointSize() != expected.pointSize() || font.weight() != expected.weight())
            found << QStringLiteral("mode_%1: %2").arg(mode).arg(font.toString());
    }
    return found.isEmpty() ? QString() : QStringLiteral("expected %1: %2").arg(expected.toString(), found.join(", "));
}


// The window as main() opens it, in English or with the Chinese catalogue installed
// before the show, fitted into an area of that size at the top-left corner of a screen
// of device pixel ratio 1: its frame once its containers are built, or an empty
// rectangle where they are not. With crowded given, the labels that stand too near
// their frames on any channel's page (crowdedLabels) are described there.
QRect openedInto(const QSize &area, bool chinese, QString *crowded = nullptr)
{
    ShownWindow shown(false, chinese ? QStringLiteral(":/language/ch.qm") : QStringLiteral(":/language/en.qm"));
    ScreenFit::fitInto(&shown.window, QRect(QPoint(0, 0), area), 1.0);
    if (!shown.ready())
        return QRect();
    const QRect frame = shown.window.frameGeometry();
    if (crowded) {
        QStringList found;
        for (int channel = 0; channel < 5; ++channel) {
            shown.showChannel(channel);
            const QString wrong = crowdedLabels(shown.window, shown.eqPanel(channel), channel);
            if (!wrong.isEmpty())
                found << wrong;
        }
        *crowded = found.join(QLatin1String("; "));
    }
    return frame;
}

// The least usable areas the README states, by font DPI: the English one first, then
// the Chinese one, from its table's rows "| DPI | W x H | W x H |".
QMap<int, QPair<QSize, QSize>> readmeLeastAreas()
{
    QMap<int, QPair<QSize, QSize>> found;
    QFile readme(TestSupport::sourceDir() + QStringLiteral("/README.md"));
    if (!readme.open(QIODevice::ReadOnly | QIODevice::Text))
        return found;
    const QRegularExpression row(QStringLiteral(
        "^\\|\\s*(\\d+)\\s*\\|\\s*(\\d+) x (\\d+)\\s*\\|\\s*(\\d+) x (\\d+)\\s*\\|\\s*$"));
    for (const QString &line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = row.match(line);
        if (match.hasMatch())
            found.insert(match.captured(1).toInt(),
                         qMakePair(QSize(match.captured(2).toInt(), match.captured(3).toInt()),
                                   QSize(match.captured(4).toInt(), match.captured(5).toInt())));
    }
    return found;
}

} // namespace

class ScreenFitTest : public QObject
{
    Q_OBJECT

private slots:

    // Logical sizes of the screens users have: a 1366 x 768 screen at 125 % offers
    // 1093 x 614 (less a task bar), at 150 % 911 x 512; 1920 x 1080 at 200 % 960 x 540.
    void fitted_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        const QRect window(0, 0, 1100, 666);
        QTest::newRow("1920x1080 100 %: as it is") << QRect(0, 0, 1920, 1040) << window;
        QTest::newRow("1366x768 100 %: as it is") << QRect(0, 0, 1366, 728) << window;
        QTest::newRow("1366x768 125 %") << QRect(0, 0, 1093, 614) << QRect(0, 0, 1093, 614);
        QTest::newRow("1366x768 125 %, task bar") << QRect(0, 0, 1093, 582) << QRect(0, 0, 1093, 582);
        QTest::newRow("1366x768 150 %") << QRect(0, 0, 911, 512) << QRect(0, 0, 911, 512);
        QTest::newRow("1920x1080 200 %") << QRect(0, 0, 960, 540) << QRect(0, 0, 960, 540);
        QTest::newRow("only too high: centred across") << QRect(0, 0, 1400, 600) << QRect(150, 0, 1100, 600);
        QTest::newRow("second screen, task bar on top")
            << QRect(1920, 40, 911, 472) << QRect(1920, 40, 911, 472);
    }
    void fitted()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(ScreenFit::fitted(QRect(0, 0, 1100, 666), available), expected);
    }

    // The fitted window lies inside the available area in device pixels too. Qt gives
    // the area in logical pixels rounded to the nearest (1366 / 1.5 = 910.67 gives 911)
    // and the window's device size rounded again (911 x 1.5 = 1366.5 gives 1367).
    void fittedInDevicePixels_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("taskBar");
        for (const QSize screen : {QSize(1366, 768), QSize(1024, 600), QSize(1280, 720), QSize(1600, 900),
                                   QSize(1920, 1080), QSize(1280, 800)}) {
            for (const int taskBar : {0, 40}) {
                QTest::addRow("%dx%d, task bar %d", screen.width(), screen.height(), taskBar)
                    << screen << taskBar;
            }
        }
    }
    void fittedInDevicePixels()
    {
        QFETCH(QSize, screen);
        QFETCH(int, taskBar);
        const QRect native(QPoint(0, 0), QSize(screen.width(), screen.height() - taskBar));
        for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 3.0}) {
            const QRect available(QPoint(0, 0), (QSizeF(native.size()) / ratio).toSize());
            const QRect window = ScreenFit::fitted(QRect(0, 0, 1100, 666), available, ratio);
            const QRect onScreen((QPointF(window.topLeft()) * ratio).toPoint(), (QSizeF(window.size()) * ratio).toSize());
            QVERIFY2(native.contains(onScreen), qPrintable(QStringLiteral("%1: %2 in device pixels, outside %3")
                                                                 .arg(ratio).arg(describe(onScreen), describe(native))));
            // No smaller than it must be: at most one logical pixel short of the area.
            QVERIFY2(window.width() >= qMin(1100, available.width() - 1)
                         && window.height() >= qMin(666, available.height() - 1),
                     qPrintable(QStringLiteral("%1: %2 in %3").arg(ratio).arg(describe(window), describe(available))));
        }
    }

    // The buttons and the rule the forms centre stay centred across their cells, at
    // the window's default size and maximised on a large screen.
    void centred_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inContainer");
        for (const QSize size : {QSize(1100, 666), QSize(1920, 1080)}) {
            for (const char *name : kPanelCentred)
                QTest::addRow("%dx%d %s", size.width(), size.height(), name) << size << name << false;
            for (const char *name : kContainerCentred)
                QTest::addRow("%dx%d %s", size.width(), size.height(), name) << size << name << true;
        }
    }
    void centred()
    {
        QFETCH(QSize, size);
        QFETCH(QString, name);
        QFETCH(bool, inContainer);
        ShownWindow shown(false);
        // Offscreen nothing maximises a window to a large screen: it is given the size.
        shown.window.setGeometry(QRect(QPoint(0, 0), size));
        QVERIFY(shown.ready());
        for (int channel = 0; channel < (inContainer ? 5 : 1); ++channel) {
            shown.showChannel(channel);
            QWidget *root = inContainer ? shown.eqPanel(channel) : shown.window.findChild<MainControl *>();
            auto *widget = root->findChild<QWidget *>(name);
            QVERIFY(widget);
            QLayout *layout = holdingLayout(widget);
            QVERIFY(layout);
            const QRect cell = layout->contentsRect();
            const qreal offset = (widget->x() + widget->width() / 2.0) - (cell.x() + cell.width() / 2.0);
            QVERIFY2(qAbs(offset) <= 1.0, qPrintable(QStringLiteral("channel %1: %2 in the cell %3, %4 px off its centre")
                                                        .arg(channel).arg(describe(widget->geometry()), describe(cell))
                                                        .arg(offset)));
        }
    }

    // Fitted into an area that holds the window (1600 x 1200 pixels at the top-left of a
    // screen of device pixel ratio 1, as fitToScreen fits it into its screen's), at every
    // logical DPI, in a child process each:
    //  - every text of the control panel, the EQ panels and the title bar stands whole
    //    in its widget (its whole advance across, its ink down), a button's 3 pixels
    //    clear of its frame, in English as the window starts, in Chinese as the language
    //    selector sets it after the start and in English again (with the captions'
    //    8-point language font, which a resize has not replaced yet);
    //  - every shown band slider travels at least four handle lengths: the larger fonts
    //    of a higher DPI take height from the band tables too, and the window grows;
    //  - a window grown so opens in the middle of the screen, and one that needs no more
    //    than its designed size (96 and 120 DPI) opens at that size;
    //  - the mode captions take height / 40 pixels, bold, at every resize of the panel
    //    (8 pixels in the designed window), and 8 points at a change of language;
    //  - the least areas that hold the window are those the README states, and a window
    //    that fits an area fits every larger one (checkLeastAreas).
    void fitAtEveryDpi_data()
    {
        QTest::addColumn<QString>("dpi");
        for (const char *dpi : kDpis)
            QTest::newRow(dpi) << dpi;
    }
    void fitAtEveryDpi()
    {
        QFETCH(QString, dpi);
        if (!ChildRun::inChild()) {
            ChildRun::run({{"QT_FONT_DPI", dpi}});
            return;
        }
        checkOpenedWindow(dpi);
        if (QTest::currentTestFailed())
            return;
        checkLeastAreas(dpi.toInt());
    }

private:
    void checkOpenedWindow(const QString &dpi)
    {
        ShownWindow shown(false);
        const QRect available(0, 0, 1600, 1200);
        ScreenFit::fitInto(&shown.window, available, 1.0);
        QVERIFY(shown.ready());
        QCOMPARE(shown.window.logicalDpiY(), dpi.toInt());
        QVERIFY2(available.contains(shown.window.frameGeometry()), "the area holds the window");
        const QRect opened = shown.window.geometry();
        if (dpi.toInt() <= 120) {
            QCOMPARE(opened.size(), QSize(1100, 666));
        } else if (opened.size() != QSize(1100, 666)) {
            // Centred to the pixel.
            const QPointF off = QPointF(opened.center() - available.center());
            QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1,
                     qPrintable(QStringLiteral("grown to %1 in %2").arg(describe(opened), describe(available))));
        }
        for (int channel = 0; channel < 5; ++channel) {
            shown.showChannel(channel);
            const QString wrong = crampedTexts(shown.window, shown.eqPanel(channel), channel)
                + shortTravel(shown.container(channel), channel)
                + crowdedLabels(shown.window, shown.eqPanel(channel), channel);
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("English: ") + wrong));
        }

        auto *panel = shown.window.findChild<MainControl *>();
        QFont byHeight(QStringLiteral("Microsoft YaHei UI"));
        byHeight.setWeight(QFont::Bold);
        for (const QSize size : {opened.size() + QSize(100, 200), opened.size()}) {
            shown.window.resize(size);
            QCoreApplication::processEvents();
            QCOMPARE(shown.window.size(), size);
            byHeight.setPixelSize(panel->height() / 40);
            QVERIFY2(otherCaptionFonts(panel, byHeight).isEmpty(), qPrintable(otherCaptionFonts(panel, byHeight)));
        }
        if (opened.size() == QSize(1100, 666))
            QCOMPARE(byHeight.pixelSize(), 8);

        // The language's font, until a resize replaces it (the window grows where the
        // language's captions need more room).
        const QFont languageFont(QStringLiteral("Microsoft YaHei"), 8, QFont::Normal);
        for (const int language : {0, 1}) {
            WidgetKit::EventCounter resizes(panel, QEvent::Resize);
            shown.showLanguage(language);
            byHeight.setPixelSize(panel->height() / 40);
            const QFont &expected = resizes.count() == 0 ? languageFont : byHeight;
            QVERIFY2(otherCaptionFonts(panel, expected).isEmpty(), qPrintable(otherCaptionFonts(panel, expected)));
            for (int channel = 0; channel < 5; ++channel) {
                shown.showChannel(channel);
                const QString wrong = crampedTexts(shown.window, shown.eqPanel(channel), channel)
                    + crowdedLabels(shown.window, shown.eqPanel(channel), channel);
                QVERIFY2(wrong.isEmpty(), qPrintable((language == 0 ? "Chinese: " : "English again: ") + wrong));
            }
        }
    }


    // The least area that holds the window, in English and in Chinese, found by the fit
    // itself (an area too small for any window leaves it at its least size) and checked:
    // an area that size holds it, one pixel narrower or lower does not, and larger areas
    // hold it too, whether much higher or a few pixels larger each way (the fit may not
    // depend on a few pixels of the area); the README states those sizes.
    void checkLeastAreas(int dpi)
    {
        const QMap<int, QPair<QSize, QSize>> stated = readmeLeastAreas();
        QVERIFY2(stated.contains(dpi), "the README states the least areas at this DPI");
        for (const bool chinese : {false, true}) {
            const char *language = chinese ? "Chinese" : "English";
            // The window at its least size, its buttons as narrow as the fit makes them:
            // each label still keeps its room within its frame.
            QString crowded;
            const QSize least = openedInto(QSize(100, 100), chinese, &crowded).size();
            QVERIFY(!least.isEmpty());
            QVERIFY2(crowded.isEmpty(), qPrintable(QStringLiteral("%1, least size: %2").arg(language, crowded)));
            struct Area
            {
                QSize size;
                bool holds;
            };
            const Area areas[] = {
                {least, true},
                {QSize(least.width() - 1, 2000), false},
                {QSize(2000, least.height() - 1), false},
                {QSize(least.width(), 2000), true},
                {least + QSize(11, 3), true},
            };
            for (const Area &area : areas) {
                const QRect frame = openedInto(area.size, chinese);
                QVERIFY(!frame.isEmpty());
                const bool holds = QRect(QPoint(0, 0), area.size).contains(frame);
                QVERIFY2(holds == area.holds,
                         qPrintable(QStringLiteral("%1, %2 x %3 (least %4 x %5): the window opens at %6")
                                        .arg(language).arg(area.size.width()).arg(area.size.height())
                                        .arg(least.width()).arg(least.height()).arg(describe(frame))));
            }
            const QSize readme = chinese ? stated.value(dpi).second : stated.value(dpi).first;
            QVERIFY2(readme == least, qPrintable(QStringLiteral("%1: the README states %2 x %3, the window needs %4 x %5")
                                                      .arg(language).arg(readme.width()).arg(readme.height())
                                                      .arg(least.width()).arg(least.height())));
        }
    }

private slots:
    // Fitted narrower than it is, the window takes from the buttons' form widths only
    // what it cannot do without: a button narrower than its form says sits in a window
    // at its least width, and is never narrower than its label.
    void buttonsNarrowOnlyAsForced_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1366x768 125 %") << QRect(0, 0, 1093, 582) << 1.25;
        QTest::newRow("1366x768 150 %") << QRect(0, 0, 911, 512) << 1.5;
        QTest::newRow("1024x600 100 %") << QRect(0, 0, 1024, 600) << 1.0;
    }
    void buttonsNarrowOnlyAsForced()
    {
        QFETCH(QRect, available);
        QFETCH(qreal, ratio);
        ShownWindow shown(false);
        ScreenFit::fitInto(&shown.window, available, ratio);
        QVERIFY(shown.ready());
        QVERIFY2(available.contains(shown.window.frameGeometry()), qPrintable(describe(shown.window.frameGeometry())));
        const bool leastWidth = shown.window.width() <= shown.window.minimumSizeHint().width();
        auto *panel = shown.window.findChild<MainControl *>();
        for (int channel = 0; channel < 5; ++channel) {
            shown.showChannel(channel);
            QList<QPair<QPushButton *, int>> buttons; // and the width the form gives it
            for (const char *name : kPanelCentred)
                buttons << qMakePair(panel->findChild<QPushButton *>(QLatin1String(name)), 200);
            for (const char *name : {"pushButton", "pushButton_2"})
                buttons << qMakePair(shown.eqPanel(channel)->findChild<QPushButton *>(QLatin1String(name)), 120);
            for (const auto &button : buttons) {
                const QString what = QStringLiteral("channel %1, %2 %3 wide in a window %4 wide (at least %5)")
                                         .arg(channel).arg(button.first->objectName()).arg(button.first->width())
                                         .arg(shown.window.width()).arg(shown.window.minimumSizeHint().width());
                QVERIFY2(button.first->width() >= qMin(button.second, button.first->sizeHint().width()), qPrintable(what));
                if (button.first->width() < button.second)
                    QVERIFY2(leastWidth, qPrintable(what));
            }
        }
    }

    // Fitted below its designed height the window keeps each band slider usable: its
    // handle travels at least four handle lengths.
    void slidersKeepTravel_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1366x768 150 %") << QRect(0, 0, 911, 512) << 1.5;
        QTest::newRow("1024x600 100 %") << QRect(0, 0, 1024, 600) << 1.0;
    }
    void slidersKeepTravel()
    {
        QFETCH(QRect, available);
        QFETCH(qreal, ratio);
        ShownWindow shown(false);
        ScreenFit::fitInto(&shown.window, available, ratio);
        QVERIFY(shown.ready());
        QVERIFY2(available.contains(shown.window.frameGeometry()), qPrintable(describe(shown.window.frameGeometry())));
        for (int channel = 0; channel < 5; ++channel) {
            shown.showChannel(channel);
            QVERIFY(!shown.container(channel)->findChildren<DSlider *>().isEmpty());
            const QString shortOnes = shortTravel(shown.container(channel), channel);
            QVERIFY2(shortOnes.isEmpty(), qPrintable(shortOnes));
        }
        // The chart keeps the height its dB labels need to stand apart.
        for (const Chartview *chart : shown.window.findChildren<Chartview *>()) {
            if (chart->isVisible())
                QVERIFY2(chart->height() >= Chartview::labelledHeight(), qPrintable(QString::number(chart->height())));
        }
    }

    // The window as main() builds it, at scale factors that make the offscreen screen
    // (800 x 600 pixels) narrower or lower than the window, in a child process each.
    void windowOnScreen_data()
    {
        QTest::addColumn<QByteArray>("scale");
        QTest::newRow("914 x 686") << QByteArray("0.875");
        QTest::newRow("1000 x 750") << QByteArray("0.8");
        QTest::newRow("1067 x 800") << QByteArray("0.75");
    }
    void windowOnScreen()
    {
        QFETCH(QByteArray, scale);
        if (ChildRun::inChild()) {
            childWindowOnScreen();
            return;
        }
        ChildRun::run({{"QT_SCALE_FACTOR", QString::fromLatin1(scale)}});
    }

private:
    void childWindowOnScreen()
    {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/language/en.qm")));
        QCoreApplication::installTranslator(&english);
        MainWindow window;
        window.setTranslator(&english);
        window.show();
        ScreenFit::fitToScreen(&window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        checkOnScreen(window);
        if (QTest::currentTestFailed())
            return;
        // Also once the containers hidden at start are built, after the first paint.
        MainView *view = window.findChild<MainView *>();
        QVERIFY(QTest::qWaitFor([view] { return view->containersBuilt(); }));
        QCoreApplication::processEvents();
        checkOnScreen(window);
    }

    void checkOnScreen(MainWindow &window)
    {
        const QRect available = window.screen()->availableGeometry();
        QVERIFY2(QSize(1100, 666) != available.size().boundedTo(QSize(1100, 666)), "the screen holds the window");
        QVERIFY2(available.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4 outside %5x%6")
                                .arg(window.frameGeometry().x()).arg(window.frameGeometry().y())
                                .arg(window.frameGeometry().width()).arg(window.frameGeometry().height())
                                .arg(available.width()).arg(available.height())));
        for (QWidget *control : controls(window)) {
            QVERIFY(control);
            const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
            QVERIFY2(control->isVisible() && !control->size().isEmpty() && available.contains(onScreen),
                     qPrintable(control->objectName()));
            // Not cut by the panels around it either.
            QCOMPARE(control->visibleRegion().boundingRect(), control->rect());
        }
    }
};

SONVERA_TEST_MAIN(ScreenFitTest)
#include "tst_screenfit.moc"
