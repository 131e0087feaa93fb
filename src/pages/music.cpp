#include "pages/music.h"

#include "data/alldata.h"
#include "data/diag.h"
#include "pages/pagepattern.h"
#include "ui_music.h"
#include "widgets/mapperconnector.h"
#include "widgets/stylesheet.h"

#include <QScopedValueRollback>
#include <QSignalMapper>

namespace {
constexpr int ItemOutLimit = 0x02; // module music
constexpr int ItemExciter = 0x03;  // module music
constexpr int ItemKey = 0x0A;      // module system
constexpr int ItemInput = 0x0B;    // module system
constexpr int InputCount = 9;
constexpr int NormalKey = 5;
constexpr int LowestKey = 0;
constexpr int HighestKey = 10;
constexpr int ExciterOn = 255;

const char *const OutLimitTexts[] = {"OFF", "0.775V", "1V", "1.2V", "1.5V", "1.75V", "2V"};
constexpr int OutLimitCount = int(sizeof OutLimitTexts / sizeof OutLimitTexts[0]);
} // namespace

Music::Music(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Music)
{
    ui->setupUi(this);
    ui->horizontalSlider->setStyleSheet(PagePattern::sliderStyle());

    buttonMapper = new QSignalMapper(this);
    for (int i = 0; i < InputCount; ++i)
        AllData::MapperConnect.connectClicked(inputButtonAt(i), buttonMapper, i);
    connect(buttonMapper, SIGNAL(mapped(int)), this, SLOT(button_input_slot(int)));
    PagePattern::connectToLink(this);

    keyNames = QStringList{QStringLiteral("b5"), QStringLiteral("b4"), QStringLiteral("b3"), QStringLiteral("b2"),
                           QStringLiteral("b1"), QString(),          QStringLiteral("#1"), QStringLiteral("#2"),
                           QStringLiteral("#3"), QStringLiteral("#4"), QStringLiteral("#5")};
    rememberedFlat = -1;
    rememberedSharp = -1;

    ui->lineEdit->setEnabled(false);
    updating = false;
}

Music::~Music()
{
    delete ui;
}

QPushButton *Music::inputButtonAt(int index) const
{
    switch (index) {
    case 0: return ui->pushButton_input_1;
    case 1: return ui->pushButton_input_2;
    case 2: return ui->pushButton_input_3;
    case 3: return ui->pushButton_input_4;
    case 4: return ui->pushButton_input_5;
    case 5: return ui->pushButton_input_6;
    case 6: return ui->pushButton_input_7;
    case 7: return ui->pushButton_input_8;
    case 8: return ui->pushButton_input_9;
    default: return nullptr;
    }
}

QList<QPushButton *> Music::inputButtons() const
{
    QList<QPushButton *> buttons;
    for (int i = 0; i < InputCount; ++i)
        buttons << inputButtonAt(i);
    return buttons;
}

// The key's text; empty for the normal key and for a value outside the key range.
QString Music::keyName(int key) const
{
    return key >= LowestKey && key <= HighestKey ? keyNames.at(key) : QString();
}

void Music::sendParameter(int module, int item, int value)
{
    if (updating)
        return;
    const PagePattern::Request request = PagePattern::setValue(module, item, value);
    emit CommunicationWrite(request.flag, request.data);
}

void Music::button_input_slot(int num)
{
    const int input = num + 1;
    if (input == AllData::MusicInput)
        return;
    AllData::MusicInput = input;
    PagePattern::selectInGroup(inputButtons(), num);
    sendParameter(ModuleId::System, ItemInput, input);
}

// The limit's text beside the slider; the slider keeps the value within the table.
void Music::showOutLimit(int value)
{
    if (value >= 0 && value < OutLimitCount)
        ui->lineEdit->setText(QString::fromLatin1(OutLimitTexts[value]));
}

void Music::on_horizontalSlider_valueChanged(int value)
{
    AllData::MusicOutLimit = value;
    showOutLimit(value);
    if (updating)
        return;
    sendParameter(ModuleId::Music, ItemOutLimit, value);
    SONVERA_DIAG() << QString::asprintf("music_limit  %d", value);
}

void Music::on_pushButton_clicked()
{
    AllData::Exciter = AllData::Exciter != 0 ? 0 : ExciterOn;
    PagePattern::setOnOffLook(ui->pushButton, AllData::Exciter != 0);
    sendParameter(ModuleId::Music, ItemExciter, AllData::Exciter);
}

void Music::on_pushButton_Normal_Tone_clicked()
{
    if (updating)
        return;
    rememberedFlat = -1;
    rememberedSharp = -1;
    ui->pushButton_Raising_Tone->setText(keyName(NormalKey + 1));
    ui->pushButton_Failing_Tone->setText(keyName(NormalKey - 1));
    ui->pushButton_Raising_Tone->setStyleSheet(AllData::EditOffStyle);
    ui->pushButton_Failing_Tone->setStyleSheet(AllData::EditOffStyle);
    AllData::MusicKey = NormalKey;
    ui->pushButton_Normal_Tone->setStyleSheet(AllData::EditOnStyle);
    sendParameter(ModuleId::System, ItemKey, NormalKey);
}

void Music::on_pushButton_Failing_Tone_clicked()
{
    if (updating)
        return;
    const int key = AllData::MusicKey;
    if (key == NormalKey) {
        ui->pushButton_Normal_Tone->setStyleSheet(AllData::EditOffStyle);
    } else if (key > NormalKey) {
        // Leaving the sharp side: the sharper button keeps its text and returns there.
        rememberedSharp = key;
        AllData::MusicKey = NormalKey;
        ui->pushButton_Raising_Tone->setStyleSheet(AllData::EditOffStyle);
    }
    int next;
    if (rememberedFlat != -1) {
        next = rememberedFlat;
        rememberedFlat = -1;
    } else {
        next = AllData::MusicKey - 1;
    }
    // Below the lowest key start again at b1.
    if (next < LowestKey)
        next = NormalKey - 1;
    AllData::MusicKey = next;
    ui->pushButton_Failing_Tone->setText(keyName(next));
    ui->pushButton_Failing_Tone->setStyleSheet(AllData::EditOnStyle);
    sendParameter(ModuleId::System, ItemKey, next);
}

void Music::on_pushButton_Raising_Tone_clicked()
{
    if (updating)
        return;
    const int key = AllData::MusicKey;
    if (key == NormalKey) {
        ui->pushButton_Normal_Tone->setStyleSheet(AllData::EditOffStyle);
    } else if (key < NormalKey) {
        // Leaving the flat side: the flatter button keeps its text and returns there.
        rememberedFlat = key;
        AllData::MusicKey = NormalKey;
        ui->pushButton_Failing_Tone->setStyleSheet(AllData::EditOffStyle);
    }
    int next;
    if (rememberedSharp != -1) {
        next = rememberedSharp;
        rememberedSharp = -1;
    } else {
        next = AllData::MusicKey + 1;
    }
    // Above the highest key start again at #1.
    if (next > HighestKey)
        next = NormalKey + 1;
    AllData::MusicKey = next;
    ui->pushButton_Raising_Tone->setText(keyName(next));
    ui->pushButton_Raising_Tone->setStyleSheet(AllData::EditOnStyle);
    sendParameter(ModuleId::System, ItemKey, next);
}

void Music::InitShowData()
{
    QScopedValueRollback<bool> showing(updating, true);
    const int input = AllData::MusicInput;
    PagePattern::selectInGroup(inputButtons(), input - 1);
    showOutLimit(PagePattern::showStored(ui->horizontalSlider, AllData::MusicOutLimit));
    PagePattern::setOnOffLook(ui->pushButton, AllData::Exciter != 0);

    const int key = AllData::MusicKey;
    const bool flat = key >= LowestKey && key < NormalKey;
    const bool sharp = key > NormalKey && key <= HighestKey;
    StyleSheet::set(ui->pushButton_Failing_Tone, flat ? AllData::EditOnStyle : AllData::EditOffStyle);
    StyleSheet::set(ui->pushButton_Normal_Tone, key == NormalKey ? AllData::EditOnStyle : AllData::EditOffStyle);
    StyleSheet::set(ui->pushButton_Raising_Tone, sharp ? AllData::EditOnStyle : AllData::EditOffStyle);
    if (flat) {
        rememberedFlat = key - 1;
        ui->pushButton_Failing_Tone->setText(keyName(key));
    } else if (sharp) {
        rememberedSharp = key + 1;
        ui->pushButton_Raising_Tone->setText(keyName(key));
    }
    // A key outside 0..10 (outside input) shows no key button highlighted and leaves
    // the side texts and the remembered keys as they were.
    SONVERA_DIAG() << "music input " << input << " limit " << AllData::MusicOutLimit << " exciter "
                   << AllData::Exciter << " key " << key;
}

void Music::UpdateLanguage()
{
    ui->label_2->setText(QCoreApplication::translate("QLabel", "Music Out Limit:"));
    ui->label_5->setText(QCoreApplication::translate("QLabel", "EXCITER:"));
    ui->label_3->setText(QCoreApplication::translate("QLabel", "音乐变调："));
    ui->label_4->setText(QCoreApplication::translate("QLabel", "音乐输入："));
    ui->pushButton_input_3->setText(QCoreApplication::translate("QLabel", "BT"));
    ui->pushButton_input_8->setText(QCoreApplication::translate("QLabel", "光纤"));
}

void Music::resizeEvent(QResizeEvent *)
{
    // The natural sign's button takes a larger font of its own below.
    QList<QWidget *> targets = {ui->pushButton_Failing_Tone, ui->pushButton_Raising_Tone, ui->label_2,
                                ui->label_3, ui->label_4, ui->label_5};
    for (QPushButton *button : inputButtons())
        targets << button;
    const int size = PagePattern::applyPageFont(this, targets);
    PagePattern::applyPageFont(this, {ui->pushButton_Normal_Tone}, 8);
    // The sans-serif families that stand in for YaHei have no natural sign, and the one
    // Qt falls back to is a hairline a third as wide as the key names beside it. The
    // program's icon font has one drawn to the key names' height at this size. The
    // icon font names a family only once it is loaded; until then Qt's fallback stays.
    if (AllData::IconFont.resolve() & QFont::FamilyResolved) {
        QFont natural = ui->pushButton_Normal_Tone->font();
        natural.setFamily(AllData::IconFont.family());
        ui->pushButton_Normal_Tone->setFont(natural);
    }
    SONVERA_DIAG() << "music font " << size;
}
