// Renders the resource collection for a look at it:
//   sheet.png     every image of the collection on the window colour, with its name and size
//   mockup.png    the images in use: title strip, channel tabs, panels, buttons, switches,
//                 knobs and slider handles, styled as the program's forms style them
//   panels-<lang>.png  the title bar, the connect button in both looks, the master
//                 volumes and the save-position and EQ dialogs, English and Chinese
//   prompt-<kind>-<lang>.png  the prompt dialog in its three kinds, with the English
//                 and the Chinese catalogue
// Usage: sonvera_preview <output directory>   (runs on the offscreen platform by default)

#include "data/alldata.h"
#include "shell/allvol.h"
#include "shell/connectwidget.h"
#include "shell/microphoneeqdialog.h"
#include "shell/musiceqdialog.h"
#include "shell/platformfonts.h"
#include "shell/savetodevicesdialog.h"
#include "shell/title.h"
#include "shell/promptdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// The same colour as the rgb(5,1,2) used in the MainWindow and sheet style sheets below, so all
// three outputs share one background.
const QColor kWindow(5, 1, 2);

// Lays out every resource image plus one extra cell for the icon font on a grid of 6 columns of
// 300 by 190 cells. The row count rounds (names + 1) up to whole rows: 17 images make 18 cells and
// (17 + 1 + 5) / 6 = 3 rows.
QImage sheet()
{
    const QStringList names = QDir(QStringLiteral(":/Image/img")).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    const int cols = 6, cellW = 300, cellH = 190;
    const int rows = (names.size() + 1 + cols - 1) / cols;
    QImage out(cols * cellW, rows * cellH, QImage::Format_RGB32);
    out.fill(kWindow);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont caption(QStringLiteral("DejaVu Sans"));
    caption.setPixelSize(12);
    for (int i = 0; i <= names.size(); ++i) {
        const QRect cell((i % cols) * cellW, (i / cols) * cellH, cellW, cellH);
        p.setPen(QColor(40, 40, 48));
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        // The picture area is inset 10 pixels on three sides and 34 pixels at the bottom, which
        // leaves room for the caption drawn below.
        const QRect area = cell.adjusted(10, 10, -10, -34);
        QString text;
        if (i < names.size()) {
            // Icons hold several sizes: show the largest.
            QImageReader reader(":/Image/img/" + names[i]);
            QImage image;
            // Reads each frame and keeps the widest one. qMax(1, ...) makes sure a reader that
            // reports no image count still reads one frame.
            for (int k = 0; k < qMax(1, reader.imageCount()); ++k) {
                if (k > 0)
                    reader.jumpToImage(k);
                const QImage frame = reader.read();
                if (frame.width() > image.width())
                    image = frame;
            }
            // Large images shrink to fit the area, keeping their aspect ratio. Images of at most
            // 64 by 64 instead grow by a whole factor of up to 4. The area is 146 pixels high, so
            // a 32 pixel icon gets min(4, 4) = 4 and becomes 128, and a 64 pixel one gets min(4,
            // 2) = 2 and also becomes 128.
            QSize shown = image.size().scaled(area.size(), Qt::KeepAspectRatio);
            if (image.width() <= 64 && image.height() <= 64)
                shown = image.size() * qMin(4, area.height() / image.height());
            // Centres the shown rectangle on the area by moving it by the difference between the
            // two centres.
            p.drawImage(QRect(QPoint(0, 0), shown).translated(area.center() - QRect(QPoint(0, 0), shown).center()), image);
            text = QStringLiteral("%1  %2 x %3").arg(names[i]).arg(image.width()).arg(image.height());
            if (reader.imageCount() > 1)
                text += QStringLiteral("  (%1 sizes)").arg(reader.imageCount());
        } else {
            // The extra last cell draws three glyphs of the program's icon font at 72 pixels.
            QFont icons = AllData::IconFont;
            icons.setPixelSize(72);
            p.setFont(icons);
            p.setPen(Qt::white);
            p.drawText(area, Qt::AlignCenter, QString(QChar(0xE614)) + ' ' + QChar(0xE73C) + ' ' + QChar(0xE67B));
            text = QStringLiteral("iconfont.ttf  U+E614 U+E73C U+E67B");
        }
        // The caption sits at the bottom left of the cell, 10 pixels in from the sides and the
        // bottom.
        p.setFont(caption);
        p.setPen(QColor(0xD0, 0xD0, 0xD0));
        p.drawText(cell.adjusted(10, 0, -10, -10), Qt::AlignBottom | Qt::AlignLeft, text);
    }
    return out;
}

// The style sheets passed here select by #name, so the object name is set to match. The same
// widget is returned so calls can be nested in constructors and addWidget.
QWidget *styled(QWidget *w, const QString &objectName, const QString &style)
{
    w->setObjectName(objectName);
    w->setStyleSheet(style);
    return w;
}

QLabel *heading(const QString &text)
{
    auto *l = new QLabel(text);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color:#D0D0D0; font: 700 9pt \"DejaVu Sans\";"));
    return l;
}

// A 150 by 5 label that shows the line image stretched over it through border-image.
QLabel *rule()
{
    auto *l = new QLabel;
    l->setFixedSize(150, 5);
    l->setStyleSheet(QStringLiteral("border-image: url(:/Image/img/witeline.png);"));
    return l;
}

// These are the two looks of the connect switch. The padding spaces and text-align push the text
// away from the knob side, right for on and left for off. The on style is the same string later
// given to ConnectWidget.
QPushButton *onOff(bool on)
{
    auto *b = new QPushButton(on ? QStringLiteral("ON  ") : QStringLiteral("  OFF"));
    b->setMinimumSize(90, 35);
    b->setStyleSheet(on ? QStringLiteral("border-image: url(:/Image/img/connect_open.png);text-align : right;color: rgb(0, 0, 0);")
                        : QStringLiteral("border-image: url(:/Image/img/connect_close.png);text-align : left;color: rgb(255, 255, 255);"));
    return b;
}

// One style sheet covers both orientations, so the same helper makes the vertical band sliders and
// the horizontal ones. lit picks the handle image true.png or false.png through %1.
QSlider *slider(Qt::Orientation o, bool lit)
{
    auto *s = new QSlider(o);
    s->setRange(0, 100);
    s->setValue(60);
    const QString handle = lit ? "true" : "false";
    s->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal{height:10px;border-radius:5px;margin:0 3px;background:#2A2E36;}"
        "QSlider::sub-page:horizontal{border-radius:5px;margin:0 3px;background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #0097FB,stop:1 #C23A9E);}"
        "QSlider::groove:vertical{width:6px;border-radius:3px;background:#2A2E36;}"
        "QSlider::add-page:vertical{width:6px;border-radius:3px;background:#0097FB;}"
        "QSlider::handle{border-image:url(:/Image/img/%1.png);margin:-6px -6px;width:22px;height:22px;}").arg(handle));
    return s;
}

// Returns a top-level 1100 by 666 window that the caller owns and deletes. Each plain QWidget
// styled by name also gets WA_StyledBackground, because without it a plain QWidget does not paint
// its style-sheet background or border image.
QWidget *mockup()
{
    auto *window = styled(new QWidget, "MainWindow",
                          "#MainWindow{background-color: rgb(5,1,2);border:1px solid rgb(184, 207, 229);}");
    window->setAttribute(Qt::WA_StyledBackground);
    window->resize(1100, 666);
    auto *v = new QVBoxLayout(window);
    v->setContentsMargins(1, 1, 1, 1);
    v->setSpacing(4);

    // Title strip with the logo and the window buttons.
    auto *title = styled(new QWidget, "Title", "#Title{border-image: url(:/Image/img/Title.png);}");
    title->setAttribute(Qt::WA_StyledBackground);
    title->setFixedHeight(27);
    auto *th = new QHBoxLayout(title);
    th->setContentsMargins(6, 0, 6, 0);
    auto *logo = new QLabel;
    logo->setPixmap(QIcon(":/Image/img/0329.ico").pixmap(20, 20));
    th->addWidget(logo);
    auto *caption = new QLabel(QStringLiteral("Sonvera V1.0.0.3"));
    caption->setStyleSheet(QStringLiteral("color: white; font: 9pt \"DejaVu Sans\";"));
    th->addWidget(caption);
    th->addStretch();
    // Four window-button pixmaps follow the stretch, each after a 14 pixel gap.
    for (const char *icon : {"white_min", "white_max", "white_restore", "white_close"}) {
        auto *b = new QLabel;
        b->setPixmap(QPixmap(QStringLiteral(":/Image/img/%1.png").arg(icon)));
        th->addSpacing(14);
        th->addWidget(b);
    }
    v->addWidget(title);

    // Channel tabs.
    auto *tabs = new QHBoxLayout;
    tabs->setSpacing(0);
    const char *names[] = {"Music", "MIC", "EFF", "CEN", "SUB"};
    for (int i = 0; i < 5; ++i) {
        auto *t = new QToolButton;
        t->setText(names[i]);
        t->setMinimumSize(80, 45);
        t->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Index 1 gets the selected-tab image, 0 the left end, 4 the right end and 2 and 3 the
        // middle image. So MIC looks selected, matching the container image below.
        const QString image = i == 1 ? "Putton_ON" : i == 0 ? "Putton_left" : i == 4 ? "Putton_right" : "Putton_Middle";
        t->setStyleSheet(QStringLiteral("border-image: url(:/Image/img/%1.png);color: rgb(255, 255, 255);font: 700 10pt \"DejaVu Sans\";").arg(image));
        tabs->addWidget(t);
    }
    v->addLayout(tabs);

    auto *body = new QHBoxLayout;
    v->addLayout(body, 1);

    // The selected channel's container with a band table and a panel.
    auto *container = styled(new QWidget, "container", "#container{border-image: url(:/Image/img/Putton_ON.png);}");
    container->setAttribute(Qt::WA_StyledBackground);
    auto *cg = new QGridLayout(container);
    cg->setContentsMargins(12, 12, 12, 12);
    auto *table = styled(new QWidget, "table", "#table{border-image: url(:/Image/img/9.png);}");
    table->setAttribute(Qt::WA_StyledBackground);
    auto *tg = new QGridLayout(table);
    // Seven band columns, each a framed vertical slider above a value label. Band 2 gets the lit
    // handle, and the labels read 57 times the band number, from 57 to 399.
    for (int b = 0; b < 7; ++b) {
        auto *frame = styled(new QWidget, "sl", "#sl{border-image: url(:/Image/img/SliderBackGroud.png);}");
        frame->setAttribute(Qt::WA_StyledBackground);
        auto *fl = new QVBoxLayout(frame);
        fl->addWidget(slider(Qt::Vertical, b == 2), 0, Qt::AlignHCenter);
        tg->addWidget(frame, 0, b);
        auto *edit = new QLabel(QString::number(57 * (b + 1)));
        edit->setAlignment(Qt::AlignCenter);
        edit->setStyleSheet(QStringLiteral("border-image: url(:/Image/img/EDIT_OFF.png);color: rgb(255,255,255);"));
        edit->setMinimumHeight(22);
        tg->addWidget(edit, 1, b);
    }
    // The band table and the side panel each span both grid rows. The column stretches give the
    // table three parts of the width to the panel's one.
    cg->addWidget(table, 0, 0, 2, 1);
    auto *side = styled(new QWidget, "side", "#side{border-image: url(:/Image/img/right.png);}");
    side->setAttribute(Qt::WA_StyledBackground);
    auto *sv = new QVBoxLayout(side);
    sv->addWidget(heading(QStringLiteral("PEQ")));
    sv->addWidget(rule(), 0, Qt::AlignHCenter);
    // Three reset buttons; the first uses the EDIT_ON image and the other two EDIT_OFF.
    for (const char *style : {"EDIT_ON", "EDIT_OFF", "EDIT_OFF"}) {
        auto *b = new QPushButton(QStringLiteral("EQ-Reset"));
        b->setMinimumHeight(28);
        b->setStyleSheet(QStringLiteral("QPushButton {border: 1px solid #FA8C00;border-image: url(:/Image/img/%1.png);border-radius:3px;color: rgb(255, 255, 255);font: 700 9pt \"DejaVu Sans\";}").arg(style));
        sv->addWidget(b);
    }
    auto *sw = new QHBoxLayout;
    sw->addWidget(onOff(false));
    sw->addWidget(onOff(true));
    sv->addLayout(sw);
    sv->addWidget(slider(Qt::Horizontal, false));
    sv->addWidget(slider(Qt::Horizontal, true));
    cg->addWidget(side, 0, 1, 2, 1);
    cg->setColumnStretch(0, 3);
    cg->setColumnStretch(1, 1);
    // The container and the right column share the body 3 to 1.
    body->addWidget(container, 3);

    // Right column: connect panel, knobs and the control panel.
    auto *right = new QVBoxLayout;
    body->addLayout(right, 1);
    auto *connect = styled(new QWidget, "widget", "#widget{border-image: url(:/Image/img/Backgroud_connect.png);}");
    connect->setAttribute(Qt::WA_StyledBackground);
    auto *ch = new QHBoxLayout(connect);
    auto *label = new QLabel(QStringLiteral("Not \nConnect"));
    label->setStyleSheet(QStringLiteral("color: white;"));
    ch->addWidget(label);
    ch->addWidget(onOff(false));
    right->addWidget(connect);

    auto *knobs = new QHBoxLayout;
    for (int k = 0; k < 3; ++k) {
        auto *knob = new QLabel;
        knob->setFixedSize(66, 66);
        knob->setStyleSheet(QStringLiteral("border-image: url(:/Image/img/encore.png);"));
        knobs->addWidget(knob);
    }
    auto *knobPanel = styled(new QWidget, "knobs", "#knobs{border-image: url(:/Image/img/8.png);}");
    knobPanel->setAttribute(Qt::WA_StyledBackground);
    knobPanel->setLayout(knobs);
    right->addWidget(knobPanel);

    auto *control = styled(new QWidget, "control", "#control{border-image: url(:/Image/img/Modeback.png);}");
    control->setAttribute(Qt::WA_StyledBackground);
    auto *cv = new QVBoxLayout(control);
    cv->addWidget(heading(QStringLiteral("Download Mode")));
    cv->addWidget(rule(), 0, Qt::AlignHCenter);
    auto *modes = new QGridLayout;
    // Eight mode buttons fill a 2 by 4 grid at row m / 4 and column m % 4, so MODE 6 (m = 5) lands
    // at row 1, column 1. Only the first takes the on style.
    for (int m = 0; m < 8; ++m) {
        auto *b = new QPushButton(QStringLiteral("MODE\n%1").arg(m + 1));
        b->setMinimumHeight(44);
        b->setStyleSheet(m == 0 ? AllData::ModeOnStyle : AllData::ModeOffStyle);
        modes->addWidget(b, m / 4, m % 4);
    }
    cv->addLayout(modes);
    const uint glyphs[] = {0xE614, 0xE73C, 0xE67B};
    const char *labels[] = {" Save To PC", " Recall From PC", " System Set"};
    for (int i = 0; i < 3; ++i) {
        // Each button text is one icon-font code point followed by its label. The button font is
        // the icon font so that the glyph renders.
        auto *b = new QPushButton(QString::fromUcs4(&glyphs[i], 1) + labels[i]);
        b->setFont(AllData::IconFont);
        b->setMinimumSize(200, 30);
        b->setStyleSheet(QStringLiteral("color:#D0D0D0;border-image: url(:/Image/img/ButtonBackgroud.png);"));
        cv->addWidget(b, 0, Qt::AlignHCenter);
    }
    auto *combo = new QComboBox;
    combo->addItems({QStringLiteral("English"), QStringLiteral("Chinese")});
    combo->setStyleSheet(QStringLiteral(
        "QComboBox{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 rgba(64,64,64,255),stop:1 rgba(48,48,48,255));"
        "border:1px solid rgb(32,32,32);border-radius:3px;color:#D0D0D0;padding-left:6px;min-width:100px;min-height:25px;}"
        "QComboBox::drop-down{width:12px;padding:8px;border:none;}"
        "QComboBox::down-arrow{image:url(:/Image/img/down_white.png);width:12px;}"));
    cv->addWidget(combo, 0, Qt::AlignLeft);
    right->addWidget(control, 1);

    // A strip of the wide panels under everything.
    auto *bottom = new QHBoxLayout;
    // A strip of seven wide panel images, each captioned with its own file name so it can be found
    // in the picture.
    for (const char *image : {"7", "MICleft", "MICright", "left", "middle", "111111", "10"}) {
        auto *p = styled(new QWidget, "panel", QStringLiteral("#panel{border-image: url(:/Image/img/%1.png);}").arg(image));
        p->setAttribute(Qt::WA_StyledBackground);
        p->setMinimumHeight(70);
        auto *pl = new QVBoxLayout(p);
        pl->addWidget(heading(QString::fromLatin1(image) + ".png"));
        pl->addWidget(rule(), 0, Qt::AlignHCenter);
        bottom->addWidget(p);
    }
    v->addLayout(bottom);
    return window;
}

// The shell's panels at their designed sizes on the window colour, one under the other.
QImage panels()
{
    // The sheet is a local widget, so it and every panel in it are destroyed when the function
    // returns, after the grab.
    QWidget sheet;
    sheet.setObjectName(QStringLiteral("sheet"));
    sheet.setStyleSheet(QStringLiteral("#sheet{background-color: rgb(5,1,2);}"));
    sheet.setAttribute(Qt::WA_StyledBackground);
    auto *v = new QVBoxLayout(&sheet);
    // With a fixed-size constraint the sheet takes the size its layout asks for, so the grab is
    // exactly as big as the panels.
    v->setSizeConstraint(QLayout::SetFixedSize);
    auto fixed = [](QWidget *w, QSize size) {
        w->setFixedSize(size);
        return w;
    };
    v->addWidget(fixed(new Title, QSize(902, 27)));
    auto *row = new QHBoxLayout;
    auto *off = new ConnectWidget;
    row->addWidget(fixed(off, QSize(198, 69)));
    auto *on = new ConnectWidget;
    on->setButtonStyleSheet(QStringLiteral("border-image: url(:/Image/img/connect_open.png);text-align : right;color: rgb(0, 0, 0);"));
    on->setLabelText(QLabel::tr("Connect"));
    on->setButtonText(QLabel::tr("ON  "));
    row->addWidget(fixed(on, QSize(198, 69)));
    // The three master volumes get distinct values, 80, 35 and 0, before Allvol is built and
    // InitShowData runs.
    AllData::MusicVolume = 80;
    AllData::MicVolume = 35;
    AllData::EffectVolume = 0;
    auto *volumes = new Allvol;
    volumes->InitShowData();
    row->addWidget(fixed(volumes, QSize(639, 72)));
    row->addStretch();
    v->addLayout(row);
    auto *dialogs = new QHBoxLayout;
    // The dialog is given the address of an int. A static one stays valid after this function
    // returns, whatever the dialog does with it.
    static int position = 0;
    auto *saveDialog = new SaveToDevicesDialog(&position);
    saveDialog->UpdateLanguage();
    for (QDialog *d : {static_cast<QDialog *>(saveDialog), static_cast<QDialog *>(new MusicEQDialog),
                       static_cast<QDialog *>(new MicrophoneEQDialog)}) {
        // The Qt::Widget flag makes each dialog a child laid out inside the sheet instead of a
        // window of its own. Fixing it at its current size keeps the layout from stretching it.
        d->setWindowFlags(Qt::Widget);
        d->setFixedSize(d->size());
        dialogs->addWidget(d, 0, Qt::AlignTop);
    }
    dialogs->addStretch();
    v->addLayout(dialogs);
    sheet.show();
    // Processing events lets the layouts and style sheets take effect before the sheet is grabbed.
    QCoreApplication::processEvents();
    return sheet.grab().toImage();
}

// On success the path goes to standard output and on failure a message goes to standard error; the
// result feeds main's exit code.
bool save(const QImage &image, const QString &path)
{
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Offscreen is only a default; a platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PlatformFonts::install();
    // The count is checked after QApplication is built, because its constructor removes the Qt
    // options it recognises from argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    app.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    AllData::initDefaults();

    QTranslator english;
    english.load(QStringLiteral(":/language/en.qm"));
    app.installTranslator(&english);

    // Each later result is combined as save(...) && ok, with save first, so a failed image never
    // stops the remaining ones from being written.
    bool ok = save(sheet(), out + "/sheet.png");

    QWidget *window = mockup();
    window->show();
    app.processEvents();
    ok = save(window->grab().toImage(), out + "/mockup.png") && ok;
    delete window;

    QWidget owner;
    // One prompt dialog is built once and reused for all six shots through setPrompt.
    PromptDialog prompt(QLabel::tr("错误提示"), QLabel::tr("错误文本"), PromptType::Error, &owner);
    struct Shot { const char *kind; const char *title; const char *text; int type; };
    const Shot shots[] = {
        {"info", "连接完成！", "     设备连接完成！", PromptType::Info},
        {"error", "设备没反应了！", "请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！", PromptType::Error},
        {"confirm", "连接设备失败！", "连接设备失败！请检查网络是否状态良好，以及软件版本是否与设备配套！", PromptType::Confirm},
    };
    QTranslator chinese;
    chinese.load(QStringLiteral(":/language/ch.qm"));
    // On the first round English is removed and installed again. On the second round English is
    // removed and the Chinese catalogue installed, so exactly one catalogue is active for each
    // round.
    for (QTranslator *catalogue : {&english, &chinese}) {
        app.removeTranslator(&english);
        app.installTranslator(catalogue);
        // The button box re-sets its standard texts on the language change; let it.
        app.processEvents();
        const QString language = catalogue == &english ? QStringLiteral("en") : QStringLiteral("ch");
        ok = save(panels(), QStringLiteral("%1/panels-%2.png").arg(out, language)) && ok;
        for (const Shot &s : shots) {
            // The stored strings are source texts, and QLabel::tr looks them up in whichever
            // catalogue is installed at that moment.
            prompt.setPrompt(QLabel::tr(s.title), QLabel::tr(s.text), s.type);
            prompt.show();
            app.processEvents();
            ok = save(prompt.grab().toImage(), QStringLiteral("%1/prompt-%2-%3.png").arg(out, s.kind, language)) && ok;
            // Hidden again so the next shot shows it afresh.
            prompt.hide();
        }
    }
    // The exit code is 1 when any of the images failed to save.
    return ok ? 0 : 1;
}
