#include "shell/systemcontrol.h"

#include "ui_systemcontrol.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "data/protocol.h"
#include "pages/pagepattern.h"
#include "shell/promptdialog.h"
#include "widgets/hslider.h"
#include "widgets/mapperconnector.h"
#include "widgets/mylineedit.h"
#include "widgets/slidertravel.h"
#include "widgets/switchbutton.h"

#include <QGuiApplication>
#include <QIntValidator>
#include <QLayout>
#include <QLabel>
#include <QScreen>
#include <QSignalBlocker>
#include <QSignalMapper>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

constexpr int kRows = 6;
constexpr int kMaxRows = 3;
constexpr int kMuteItem = 0x0C;
constexpr int kLockItem = 0x0D;
constexpr int kMuteOn = 255;
constexpr int kLocked = 0;
constexpr int kUnlocked = 255;

// The store value and the system item of each row.
int *const kStored[kRows] = {&AllData::MusicMaxVolume,     &AllData::MicMaxVolume,     &AllData::EffectMaxVolume,
                             &AllData::MusicPowerOnVolume, &AllData::MicPowerOnVolume, &AllData::EffectPowerOnVolume};
constexpr int kItem[kRows] = {2, 4, 6, 1, 3, 5};

int pairedRow(int row)
{
    return row < kMaxRows ? row + kMaxRows : row - kMaxRows;
}

// A font of the dialog's family: the point size first, then the pixel size that
// replaces it. A size that comes out as 0 (a tiny screen) is left alone.
QFont dialogFont(int pointSize, int weight, int pixelSize)
{
    QFont font;
    font.setFamily(QStringLiteral("Microsoft YaHei"));
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setWeight(weight);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}

} // namespace

SystemControl::SystemControl(QWidget *parent)
    : QDialog(parent), ui(new Ui::SystemControl)
{
    ui->setupUi(this);
    formSize = minimumSize();
    formSwitchSize = ui->widget_mute->maximumSize();
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(QLabel::tr("系统设置"));
    prompt = new PromptDialog(QLabel::tr("错误提示"), QLabel::tr("错误文本"), PromptType::Error, this);

    for (SwitchButton *button : {ui->widget_mute, ui->widget_lock}) {
        button->setText(QStringLiteral("OFF"), QStringLiteral("ON"));
        button->setTextColor(QColor(55, 55, 55), QColor(0, 151, 251));
        button->setButtonStyle(SwitchButton::ButtonStyle_Pill);
    }
    connect(ui->widget_mute, SIGNAL(checkedChanged(bool)), this, SLOT(MuteOnOffCheckedChanged_slot(bool)));
    connect(ui->widget_lock, SIGNAL(checkedChanged(bool)), this, SLOT(LockOnOffCheckedChanged_slot(bool)));

    sliderMapper = new QSignalMapper(this);
    editMapper = new QSignalMapper(this);
    QIntValidator *validator = new QIntValidator(0, 80, this);
    for (int row = 0; row < kRows; ++row) {
        AllData::MapperConnect.connectEditingFinished(lineEditAt(row), editMapper, row);
        lineEditAt(row)->setValidator(validator);
        AllData::MapperConnect.connectValueChanged(sliderAt(row), sliderMapper, row);
    }
    connect(editMapper, SIGNAL(mapped(int)), this, SLOT(Edit_slot(int)));
    connect(sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));
    connect(this, SIGNAL(CommunicationWrite(QByteArray, QByteArray)), CommunicationThread::instance(),
            SLOT(Write(QByteArray, QByteArray)), Qt::QueuedConnection);

    editBusy = 0;
    updating = 0;
    maxPullBusy = 0;
    clampBusy = 0;
    setFontSize();
}

SystemControl::~SystemControl()
{
    delete ui;
}

HSlider *SystemControl::sliderAt(int row) const
{
    switch (row) {
    case 0: return ui->horizontalSlider_1;
    case 1: return ui->horizontalSlider_2;
    case 2: return ui->horizontalSlider_3;
    case 3: return ui->horizontalSlider_4;
    case 4: return ui->horizontalSlider_5;
    case 5: return ui->horizontalSlider_6;
    default: return nullptr;
    }
}

MyLineEdit *SystemControl::lineEditAt(int row) const
{
    switch (row) {
    case 0: return ui->lineEdit_1;
    case 1: return ui->lineEdit_2;
    case 2: return ui->lineEdit_3;
    case 3: return ui->lineEdit_4;
    case 4: return ui->lineEdit_5;
    case 5: return ui->lineEdit_6;
    default: return nullptr;
    }
}

void SystemControl::sendValue(int item, int value)
{
    const PagePattern::Request request = PagePattern::setValue(ModuleId::System, item, value);
    emit CommunicationWrite(request.flag, request.data);
}

void SystemControl::Slider_slot(int num)
{
    if (editBusy || num < 0 || num >= kRows)
        return;

    if (num < kMaxRows) {
        // A maximum at or below its power-on volume takes the power-on slider down with it;
        // the power-on row stores and shows the value but sends nothing.
        const int row = num;
        const int powerOn = pairedRow(row);
        const int v = sliderAt(row)->value();
        const int w = sliderAt(powerOn)->value();
        if (v <= w && !maxPullBusy) {
            maxPullBusy = 1;
            *kStored[row] = v;
            sliderAt(powerOn)->setValue(v);
            maxPullBusy = 0;
        } else {
            *kStored[row] = v;
        }
        lineEditAt(row)->setText(QString::number(*kStored[row]));
        if (updating)
            return;
        sendValue(kItem[row], *kStored[row]);
        emit Max_VOL_Change(row);
        return;
    }

    // A power-on volume moved to or past its maximum stops at the maximum.
    if (clampBusy)
        return;
    const int row = num;
    const int maximum = pairedRow(row);
    const int v = sliderAt(row)->value();
    const int m = sliderAt(maximum)->value();
    if (v >= m && !maxPullBusy) {
        clampBusy = 1;
        *kStored[row] = m;
        sliderAt(row)->setValue(m);
        clampBusy = 0;
    } else {
        *kStored[row] = v;
    }
    lineEditAt(row)->setText(QString::number(*kStored[row]));
    if (updating || maxPullBusy)
        return;
    sendValue(kItem[row], *kStored[row]);
}

void SystemControl::Edit_slot(int num)
{
    if (num < 0 || num >= kRows)
        return;
    editBusy = 1;
    const int typed = lineEditAt(num)->text().toInt(nullptr, 10);
    // The value in force, left as it shows or typed again, changes and sends nothing.
    if (typed == *kStored[num]) {
        lineEditAt(num)->setText(QString::number(typed));
        editBusy = 0;
        return;
    }
    const int paired = lineEditAt(pairedRow(num))->text().toInt(nullptr, 10);
    const bool refused = num < kMaxRows ? typed < paired : typed > paired;
    if (refused) {
        lineEditAt(num)->setText(QString::number(*kStored[num]));
        editBusy = 0;
        return;
    }

    *kStored[num] = typed;
    sliderAt(num)->setValue(typed);
    if (updating) {
        editBusy = 0;
        return;
    }
    sendValue(kItem[num], *kStored[num]);
    if (num < kMaxRows)
        emit Max_VOL_Change(num);
    editBusy = 0;
}

void SystemControl::MuteOnOffCheckedChanged_slot(bool checked)
{
    AllData::Mute = checked ? kMuteOn : 0;
    if (!updating)
        sendValue(kMuteItem, AllData::Mute);
}

void SystemControl::LockOnOffCheckedChanged_slot(bool checked)
{
    AllData::PanelLock = checked ? kLocked : kUnlocked;
    if (!updating)
        sendValue(kLockItem, AllData::PanelLock);
}

void SystemControl::on_pushButton_reset_clicked()
{
    if (updating)
        return;
    prompt->setPrompt(QLabel::tr("恢复出厂设置！"), QLabel::tr("是否恢复出厂设置？"), PromptType::Confirm);
    prompt->setModal(true);
    if (prompt->exec() != QDialog::Accepted)
        return;
    emit CommunicationWrite(AllData::buildSignature(ModuleId::System, CommandType::FactoryReset),
                            AllData::buildCommand(CommandType::FactoryReset, ModuleId::System, 0xFF));
}

void SystemControl::InitShowData()
{
    // The stored values are shown as they are: the sliders are set without their pull and
    // clamp (which would overwrite a power-on volume just received with an older maximum),
    // and each edit shows its stored number even where the slider cannot (above 80).
    updating = 1;
    int values[kRows];
    for (int row = 0; row < kRows; ++row)
        values[row] = *kStored[row];
    for (int row = 0; row < kRows; ++row)
        PagePattern::showStored(sliderAt(row), values[row]);
    for (int row = 0; row < kRows; ++row)
        lineEditAt(row)->setText(QString::number(values[row]));

    ui->widget_mute->setChecked(AllData::Mute != 0);
    ui->widget_mute->ChangeBug();
    ui->widget_lock->setChecked(AllData::PanelLock != kUnlocked);
    ui->widget_lock->ChangeBug();
    updating = 0;
}

void SystemControl::UpdateLanguage()
{
    setWindowTitle(QLabel::tr("系统设置"));
    ui->label_8->setText(QLabel::tr("音乐最大音量："));
    ui->label_7->setText(QLabel::tr("话筒最大音量："));
    ui->label_6->setText(QLabel::tr("效果最大音量："));
    ui->label_5->setText(QLabel::tr("音乐开机音量："));
    ui->label_4->setText(QLabel::tr("话筒开机音量："));
    ui->label->setText(QLabel::tr("效果开机音量："));
    ui->label_2->setText(QLabel::tr("音量管理"));
    ui->label_3->setText(QLabel::tr("静音："));
    ui->label_13->setText(QLabel::tr("面板锁："));
    ui->pushButton_reset->setText(QLabel::tr("恢复出厂设置"));
    roomForFontsChanged();
}

void SystemControl::setFontSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int width = screen ? screen->availableGeometry().width() : 0;
    const qreal dpi = screen ? screen->logicalDotsPerInch() : 96.0;

    const QFont a = dialogFont(width / 192, QFont::Normal, int(dpi * 10 / 72));
    const QFont b = dialogFont(width / 192, QFont::Bold, int(dpi * 10 / 72));
    const QFont c = dialogFont(width / 213, QFont::Normal, int(dpi * 9 / 72));
    const QFont h = dialogFont(width / 160, QFont::Normal, int(dpi * 12 / 72));

    for (QLabel *label : {ui->label_8, ui->label_7, ui->label_6, ui->label_5, ui->label_4, ui->label, ui->label_2,
                          ui->label_3, ui->label_13})
        label->setFont(a);
    for (int row = 0; row < kRows; ++row)
        lineEditAt(row)->setFont(c);
    ui->label_2->setFont(h);
    ui->widget_mute->setFontSize(b);
    ui->widget_lock->setFontSize(b);
    roomForFontsChanged();
}

void SystemControl::roomForFontsChanged()
{
    roomStale = true;
    if (isVisible())
        takeRoomForFonts();
}

// Measuring polishes the dialog and lays it out, which a hidden dialog need not do at
// the program's start: it takes its room when it shows, growing about the centre it was
// placed at.
void SystemControl::setVisible(bool visible)
{
    if (visible && roomStale) {
        const QSize before = size();
        takeRoomForFonts();
        if (testAttribute(Qt::WA_Moved)) {
            const QSize grown = size() - before;
            move(pos() - QPoint(grown.width() / 2, grown.height() / 2));
        }
    }
    QDialog::setVisible(visible);
}

// The fonts follow the screen's DPI while the form's sizes do not: at a high DPI the
// labels would take the sliders' length, and the texts would be cut. Where the fonts need
// more than the form gives, the controls ask for it and the dialog grows to what they
// ask; at the usual DPIs the form gives more, and the dialog keeps its fixed size.
//  - each slider's handle travels one pixel per value and four handle lengths;
//  - each edit shows its largest value whole, the heading its text's height;
//  - each switch is wide enough for its off and on texts beside the knob;
//  - the labels and the reset button are as wide as their texts (their size hints), the
//    rows' labels all as wide as the widest, and the dialog at least as large as its
//    layout then needs.
void SystemControl::takeRoomForFonts()
{
    roomStale = false;
    ensurePolished(); // the style sheets' borders and paddings count
    for (int row = 0; row < kRows; ++row) {
        HSlider *slider = sliderAt(row);
        const SliderTravel parts = SliderTravel::of(slider);
        const int travel = qMax(slider->maximum() - slider->minimum(), 4 * parts.handle);
        slider->setMinimumWidth(travel + parts.handle + parts.outside);

        MyLineEdit *edit = lineEditAt(row);
        QStyleOptionFrame frame;
        frame.initFrom(edit);
        frame.rect = QRect(0, 0, 1000, 1000);
        frame.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit) : 0;
        const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit);
        const QMargins margins = edit->textMargins();
        // The edit keeps 2 pixels each side of its text inside its contents.
        const int text = edit->fontMetrics().horizontalAdvance(QString::number(slider->maximum()));
        edit->setMinimumWidth(text + 4 + margins.left() + margins.right() + frame.rect.width() - contents.width());
    }
    // The form gives the heading a least height, which its font may need more than.
    ui->label_2->setMinimumHeight(qMax(ui->label_2->minimumHeight(), ui->label_2->fontMetrics().height()));
    for (SwitchButton *button : {ui->widget_mute, ui->widget_lock}) {
        const int width = button->widthForTexts();
        if (width > formSwitchSize.width()) {
            button->setMaximumWidth(width);
            button->setMinimumWidth(width);
        }
    }
    // Where the form's size is too small, the rows' labels are all as wide as the widest,
    // so that the sliders stand in one column in the larger dialog.
    const QList<QLabel *> rowLabels{ui->label_8, ui->label_7, ui->label_6, ui->label_5, ui->label_4, ui->label};
    int labelWidth = 0;
    for (QLabel *label : rowLabels) {
        label->setMinimumWidth(0);
        labelWidth = qMax(labelWidth, label->sizeHint().width());
    }
    if (leastLayoutSize().boundedTo(formSize) != leastLayoutSize()) {
        for (QLabel *label : rowLabels)
            label->setMinimumWidth(labelWidth);
    }
    setFixedSize(formSize.expandedTo(leastLayoutSize()));
}

QSize SystemControl::leastLayoutSize()
{
    // The layouts keep their minimum sizes until they are activated again.
    for (QLayout *inner : layout()->findChildren<QLayout *>())
        inner->invalidate();
    layout()->activate();
    return layout()->minimumSize();
}
