#include "support/animationclock.h"
#include "support/eventcounter.h"
#include "support/metaobjects.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/animationbutton.h"

#include <QImage>
#include <QTemporaryDir>

namespace {

const QColor ImageColour(200, 40, 160);

// A 200 x 200 button showing a solid 100 x 60 image.
struct Fixture
{
    QTemporaryDir dir;
    AnimationButton button{nullptr};

    Fixture()
    {
        QImage image(100, 60, QImage::Format_ARGB32);
        image.fill(ImageColour);
        const QString path = dir.filePath(QStringLiteral("image.png"));
        image.save(path);
        button.resize(200, 200);
        button.setImage(path);
    }

    // The image box is placed from the centre (99, 99), 10 pixels up; at rest the
    // 100 x 60 image is scaled into 75 x 35 (drawn 58 x 35 at (62, 72)), hovered
    // into 100 x 60 at (49, 59).
    bool shows(int x, int y) { return WidgetKit::near(WidgetKit::pixel(&button, x, y), ImageColour, 4); }
    bool atRest() { return shows(63, 73) && shows(118, 105) && !shows(55, 65) && !shows(60, 100) && !shows(125, 90); }
    bool grown() { return shows(50, 60) && shows(147, 117) && !shows(48, 58) && !shows(150, 120); }
};

} // namespace

class AnimationButtonTest : public QObject
{
    Q_OBJECT
private slots:
    void slotsInOrder()
    {
        AnimationButton button(nullptr);
        const QMetaObject *mo = button.metaObject();
        const QStringList methods = TestSupport::ownMethods(mo);
        QCOMPARE(methods, (QStringList{"enterImageChanged(QVariant)", "leaveImageChanged(QVariant)",
                                       "setText(QString)", "setImage(QString)"}));
    }

    // The image grows by 25 pixels each way while hovered and shrinks back after.
    void hoverGrowsAndLeaveShrinks()
    {
        WidgetKit::AnimationClock clock;
        Fixture f;
        QCOMPARE(f.button.targetSize(), QSize(75, 35));
        QVERIFY(f.atRest());

        WidgetKit::hoverEnter(&f.button);
        clock.advance(100);
        QVERIFY(f.button.targetSize().width() > 75 && f.button.targetSize().width() < 100);
        clock.advance(100);
        QCOMPARE(f.button.targetSize(), QSize(100, 60));
        QVERIFY(f.grown());

        WidgetKit::hoverLeave(&f.button);
        clock.advance(250);
        QCOMPARE(f.button.targetSize(), QSize(75, 35));
        QVERIFY(f.atRest());
    }

    // Leaving half-way through the growing resets the base to the image's own size;
    // the shrinking then ends last, so the button comes to rest at the rest size.
    void leaveWhileGrowingEndsAtRest()
    {
        WidgetKit::AnimationClock clock;
        Fixture f;
        WidgetKit::hoverEnter(&f.button);
        clock.advance(100);
        WidgetKit::hoverLeave(&f.button);
        clock.advance(300);
        QCOMPARE(f.button.targetSize(), QSize(75, 35));
        QVERIFY(f.atRest());
    }

    void captionUnderTheImage()
    {
        Fixture f;
        const QColor text = f.button.palette().color(QPalette::WindowText);
        auto captionPixels = [&] {
            const QImage image = f.button.grab().toImage();
            int n = 0;
            for (int y = 180; y < 200; ++y)
                for (int x = 0; x < 200; ++x)
                    n += WidgetKit::near(image.pixelColor(x, y), text, 40) ? 1 : 0;
            return n;
        };
        QCOMPARE(captionPixels(), 0);
        f.button.setText(QStringLiteral("Music"));
        QVERIFY(captionPixels() > 10);
    }

    // As a plain container (no image) it paints nothing of its own, however the
    // pointer moves; its children paint as usual.
    void withoutImageOnlyChildrenPaint()
    {
        WidgetKit::AnimationClock clock;
        QWidget window;
        window.resize(200, 200);
        auto *button = new AnimationButton(&window);
        button->setGeometry(0, 0, 200, 200);
        button->setText(QStringLiteral("never drawn"));
        auto *child = new QWidget(button);
        child->setGeometry(10, 10, 30, 30);
        child->setAutoFillBackground(true);
        QPalette palette = child->palette();
        palette.setColor(QPalette::Window, QColor(0, 160, 0));
        child->setPalette(palette);

        QImage plain(200, 200, QImage::Format_ARGB32);
        plain.fill(window.palette().color(QPalette::Window));
        for (int y = 10; y < 40; ++y)
            for (int x = 10; x < 40; ++x)
                plain.setPixelColor(x, y, QColor(0, 160, 0));

        QCOMPARE(window.grab().toImage().convertToFormat(QImage::Format_ARGB32), plain);
        WidgetKit::hoverEnter(button);
        clock.advance(250);
        QCOMPARE(window.grab().toImage().convertToFormat(QImage::Format_ARGB32), plain);
        WidgetKit::hoverLeave(button);
        clock.advance(250);
        QCOMPARE(window.grab().toImage().convertToFormat(QImage::Format_ARGB32), plain);
    }

    // Hovering a container without an image changes nothing on screen, so neither it
    // nor its children are repainted; with an image every animation step repaints.
    void hoverRepaintsOnlyWithAnImage_data()
    {
        QTest::addColumn<bool>("withImage");
        QTest::newRow("container") << false;
        QTest::newRow("image") << true;
    }

    void hoverRepaintsOnlyWithAnImage()
    {
        QFETCH(bool, withImage);
        WidgetKit::AnimationClock clock;
        Fixture f;
        if (!withImage)
            f.button.setImage(QString());
        auto *child = new QWidget(&f.button);
        child->setGeometry(10, 10, 30, 30);
        f.button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.button));
        WidgetKit::EventCounter buttonPaints(&f.button, QEvent::Paint);
        WidgetKit::EventCounter childPaints(child, QEvent::Paint);
        WidgetKit::settledCount(buttonPaints);
        WidgetKit::settledCount(childPaints);

        WidgetKit::hoverEnter(&f.button);
        for (int step = 0; step < 6; ++step) {
            clock.advance(40);
            const int paints = WidgetKit::settledCount(buttonPaints);
            QCOMPARE(paints > 0, withImage && step < 5);
        }
        WidgetKit::hoverLeave(&f.button);
        clock.advance(250);
        QCOMPARE(WidgetKit::settledCount(buttonPaints) > 0, withImage);
        QCOMPARE(WidgetKit::settledCount(childPaints) > 0, withImage);
    }
};

SONVERA_TEST_MAIN(AnimationButtonTest)
#include "tst_animationbutton.moc"
