/*
 * Builds a dark grid of SwitchButton, MyButton, AnimationButton and GaugeProgressBar tiles, each
 * set up by one call to the place lambda, which fixes its size, captions it and records it. The
 * gallery is then shown, two tiles get a hover-enter and the animation clock is moved forward.
 * Each recorded tile is then grabbed on its own and must have more than a tenth of its pixels away
 * from its window colour. The clock is declared first and so is destroyed after the gallery and
 * every tile in it.
 */
#include "support/animationclock.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/animationbutton.h"
#include "widgets/gaugeprogressbar.h"
#include "widgets/mybutton.h"
#include "widgets/switchbutton.h"

#include <QGridLayout>
#include <QLabel>
#include <QTemporaryDir>

// Shows the switch, the buttons and the knob side by side in their states, the way
// the program's panels set them up, and checks that every one of them draws
// something. With SONVERA_WIDGET_SHOT=<file.png> in the environment it also saves
// the picture (tools/widget-shot.sh does that).
class WidgetGalleryTest : public QObject
{
    Q_OBJECT
private slots:
    void everyWidgetDrawsItsState()
    {
        WidgetKit::AnimationClock clock;
        // Holds the two PNGs for the image-style switch and removes them when the test returns;
        // QVERIFY ends the test at once if the directory could not be made.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());

        QWidget gallery;
        // Without auto-fill the gallery would not paint its Window colour. The palette also
        // reaches the tiles, and the check below compares each tile with its own Window colour.
        gallery.setAutoFillBackground(true);
        QPalette palette = gallery.palette();
        palette.setColor(QPalette::Window, QColor(38, 44, 48));
        palette.setColor(QPalette::WindowText, QColor(220, 220, 220));
        gallery.setPalette(palette);
        auto *grid = new QGridLayout(&gallery);
        grid->setSpacing(14);
        QList<QWidget *> tiles;

        // The widget goes into a cell with its caption under it, and the cell goes into the grid,
        // so the layouts parent both to the gallery. Only the widget is recorded in tiles, so the
        // caption and the margins never count towards the drawn pixels.
        auto place = [&](QWidget *w, int row, int column, const QString &caption, QSize size) {
            auto *cell = new QWidget;
            auto *box = new QVBoxLayout(cell);
            box->setContentsMargins(0, 0, 0, 0);
            w->setFixedSize(size);
            box->addWidget(w, 0, Qt::AlignCenter);
            auto *label = new QLabel(caption);
            label->setAlignment(Qt::AlignCenter);
            box->addWidget(label);
            grid->addWidget(cell, row, column, Qt::AlignCenter);
            tiles << w;
        };

        // The switch: the subwoofer phase look, the settings dialog's mute look, the
        // inset look and the image look, each off and on.
        auto *offImage = new QImage(40, 20, QImage::Format_ARGB32);
        // One ARGB image is filled and saved twice, so off.png and on.png differ only in their
        // fill colour.
        offImage->fill(QColor(150, 60, 60));
        offImage->save(dir.filePath("off.png"));
        offImage->fill(QColor(60, 170, 80));
        offImage->save(dir.filePath("on.png"));
        delete offImage;
        int column = 0;
        // Two rounds place four switch styles each: off in columns 0 to 3 and, after column += 4,
        // on in columns 4 to 7.
        for (bool on : {false, true}) {
            auto *phase = new SwitchButton;
            phase->setBgColor(QColor(23, 29, 30), QColor(23, 29, 30));
            phase->setSliderColor(QColor(100, 184, 255), QColor(100, 184, 255));
            phase->setTextColor(Qt::white, Qt::white);
            phase->setText("0", "180");
            phase->setChecked(on);
            place(phase, 0, column, on ? "rounded, on" : "rounded, off", QSize(120, 30));

            auto *mute = new SwitchButton;
            mute->setButtonStyle(SwitchButton::ButtonStyle_Pill);
            mute->setTextColor(QColor(55, 55, 55), QColor(0, 151, 251));
            mute->setText("OFF", "ON");
            mute->setChecked(on);
            place(mute, 0, column + 1, on ? "pill, on" : "pill, off", QSize(60, 25));

            auto *inset = new SwitchButton;
            inset->setButtonStyle(SwitchButton::ButtonStyle_Inset);
            inset->setSpace(4);
            inset->setChecked(on);
            place(inset, 0, column + 2, on ? "inset, on" : "inset, off", QSize(70, 30));

            auto *images = new SwitchButton;
            images->setButtonStyle(SwitchButton::ButtonStyle_Images);
            images->setImage(dir.filePath("off.png"), dir.filePath("on.png"));
            images->setChecked(on);
            place(images, 0, column + 3, on ? "images, on" : "images, off", QSize(60, 30));
            column += 4;
        }

        // The title bar's image button, at rest and held down, and the image button at
        // rest and with the pointer over it.
        auto *title = new MyButton;
        title->setText("Sonvera");
        place(title, 1, 0, "title button", QSize(100, 32));
        auto *held = new MyButton;
        held->setText("Sonvera");
        held->setDown(true);
        place(held, 1, 1, "held down", QSize(100, 32));
        // Keeps the second button (hover true, column 3) so it can get its hover-enter once the
        // window is exposed; the first stays at rest in column 2.
        AnimationButton *hovered = nullptr;
        for (bool hover : {false, true}) {
            auto *image = new AnimationButton;
            image->setImage(":/Image/img/encore.png");
            image->setText("Music");
            place(image, 1, hover ? 3 : 2, hover ? "image button, hovered" : "image button", QSize(240, 260));
            if (hover)
                hovered = image;
        }

        // The knob as the master volume panel sets it up (0..80, white pointer) at
        // several values and hovered, then the other pointer styles with the value.
        GaugeProgressBar *hoveredKnob = nullptr;
        column = 0;
        // The five knobs take columns 0 to 4 of row 2. The hovered knob takes column 5 and the
        // three pointer styles take 6 to 8, because column++ carries on from there.
        for (int value : {0, 20, 40, 60, 80}) {
            auto *knob = new GaugeProgressBar;
            knob->setRange(0, 80);
            knob->setProgressColor(Qt::white);
            knob->setValue(value);
            place(knob, 2, column++, QStringLiteral("knob %1").arg(value), QSize(110, 110));
        }
        hoveredKnob = new GaugeProgressBar;
        hoveredKnob->setRange(0, 80);
        hoveredKnob->setProgressColor(Qt::white);
        hoveredKnob->setValue(30);
        place(hoveredKnob, 2, column++, "knob 30, hovered", QSize(110, 110));
        for (int style = 1; style <= 3; ++style) {
            auto *knob = new GaugeProgressBar;
            knob->setPointerStyle(GaugeProgressBar::PointerStyle(style));
            knob->setShowValue(true);
            // The values are 25, 50 and 75 for styles 1, 2 and 3.
            knob->setValue(25 * style);
            place(knob, 2, column++, QStringLiteral("style %1, value shown").arg(style), QSize(110, 110));
        }

        gallery.show();
        // Hover delivery and grabbing need a window that has really been exposed, so the test
        // waits for that first.
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        WidgetKit::hoverEnter(hovered);
        WidgetKit::hoverEnter(hoveredKnob);
        // Moves the shared clock on by 400 so the hover states have time to advance before
        // anything is grabbed.
        clock.advance(400);

        for (QWidget *tile : tiles) {
            const QImage image = tile->grab().toImage();
            const QColor plain = tile->palette().color(QPalette::Window);
            // Counts the pixels that are not near the plain colour within a tolerance of 6. For a
            // 110 by 110 knob that is 12100 pixels, so more than 1210 of them must be drawn. The
            // integer division rounds the threshold down.
            int drawn = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    drawn += WidgetKit::near(image.pixelColor(x, y), plain, 6) ? 0 : 1;
            // On failure the message names the tile's class.
            QVERIFY2(drawn > image.width() * image.height() / 10, tile->metaObject()->className());
        }

        // The whole gallery, captions included, is saved only when the variable is set, and
        // QVERIFY fails the test if the write fails.
        const QByteArray shot = qgetenv("SONVERA_WIDGET_SHOT");
        if (!shot.isEmpty())
            QVERIFY(gallery.grab().save(QString::fromLocal8Bit(shot)));
    }
};

SONVERA_TEST_MAIN(WidgetGalleryTest)
#include "tst_widgetgallery.moc"
