#include "shell/screenfit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace ScreenFit {

namespace {

// A hidden page's new fonts do not reach the cached minimum of the layouts above it:
// recomputed, the layouts let the window shrink as far as it really can.
void refreshMinimum(QWidget *window)
{
    for (QLayout *layout : window->findChildren<QLayout *>())
        layout->invalidate();
    if (window->layout())
        window->layout()->activate();
}

} // namespace

QRect fitted(const QRect &window, const QRect &available)
{
    if (available.isEmpty() || available.contains(window))
        return window;
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size().boundedTo(available.size()),
                               available);
}

void fitToScreen(QWidget *window)
{
    // A catalogue installed before the window was shown has its texts set now: they
    // change the sizes the layouts need.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QScreen *screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The panels take their fonts from their height, so a lower window needs less width:
    // a second round fits the window again with the fonts of the first.
    for (int round = 0; round < 2; ++round) {
        refreshMinimum(window);
        window->setGeometry(fitted(window->geometry(), available));
        QCoreApplication::sendPostedEvents();
    }
}

} // namespace ScreenFit
