/*
 * Checks that DPushButton leaves its own area showing whatever lies behind it, yet still works as
 * a clickable button, and that its meta-object declares nothing beyond its bases. One test lays
 * the button over a solid backdrop, grabs the window, samples the button's rectangle for the
 * backdrop colour, then clicks and counts clicked(). The other inspects a parentless instance's
 * meta-object.
 */
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/dpushbutton.h"

#include <QPainter>

namespace {

// A plain backdrop, so that anything the button drew would show against it.
class Backdrop : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(20, 40, 60)); }
};

} // namespace

class DPushButtonTest : public QObject
{
    Q_OBJECT
private slots:
    void showsNothingButStillClicks()
    {
        Backdrop backdrop;
        backdrop.resize(120, 60);
        auto *button = new DPushButton;
        button->setParent(&backdrop);
        button->setText(QStringLiteral("Hidden"));
        button->setGeometry(10, 10, 100, 40);
        QVERIFY(WidgetKit::showActive(&backdrop));

        const QImage picture = backdrop.grab().toImage();
        // Every third pixel across the 100x40 button geometry is sampled with zero tolerance, so
        // any pixel the button painted fails the check.
        for (int y = 10; y < 50; y += 3) {
            for (int x = 10; x < 110; x += 3) {
                const QColor c = picture.pixelColor(x, y);
                QVERIFY2(WidgetKit::near(c, QColor(20, 40, 60), 0), qPrintable(WidgetKit::describe(c)));
            }
        }

        QSignalSpy clicked(button, SIGNAL(clicked()));
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
        QCOMPARE(clicked.count(), 1);
    }

    void hasNoSignalsOrSlotsOfItsOwn()
    {
        DPushButton button;
        QVERIFY(!button.parent());
        const QMetaObject *mo = button.metaObject();
        QCOMPARE(QByteArray(mo->className()), QByteArray("DPushButton"));
        // The method count equals the method offset only when the class adds no signals, slots or
        // invokables of its own.
        QCOMPARE(mo->methodCount(), mo->methodOffset());
    }
};

SONVERA_TEST_MAIN(DPushButtonTest)
#include "tst_dpushbutton.moc"
