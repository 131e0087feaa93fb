#include "shell/maincontrol.h"

#include "ui_maincontrol.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "data/diag.h"
#include "data/filereplace.h"
#include "data/parameterfile.h"
#include "data/protocol.h"
#include "shell/promptdialog.h"
#include "shell/savetodevicesdialog.h"
#include "shell/systemcontrol.h"
#include "widgets/mapperconnector.h"
#include "widgets/stylesheet.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QScreen>
#include <QSignalMapper>

namespace {

constexpr int kModes = 8;
constexpr QChar kSaveGlyph(0xE614);     // upload arrow
constexpr QChar kLoadGlyph(0xE73C);     // export arrow
constexpr QChar kSettingsGlyph(0xE67B); // gear

// The file type of parameter files, as the file dialogs offer it.
QString fileFilter()
{
    return MainControl::tr("Nimbra Files(*.nb)");
}

} // namespace

MainControl::MainControl(QWidget *parent)
    : QWidget(parent), ui(new Ui::MainControl)
{
    ui->setupUi(this);

    systemControl.reset(new SystemControl(nullptr));
    systemControl->setModal(true);
    connect(systemControl.get(), SIGNAL(ChangeLanguage(int)), this, SIGNAL(ChangeLanguage(int)));
    connect(systemControl.get(), SIGNAL(Max_VOL_Change(int)), this, SLOT(Max_VOL_Change(int)));

    saveToDevicesDialog = new SaveToDevicesDialog(&position, this);

    setFontSize();

    modeMapper = new QSignalMapper(this);
    for (int mode = 1; mode <= kModes; ++mode)
        AllData::MapperConnect.connectClicked(modeButtonAt(mode), modeMapper, mode);
    connect(modeMapper, SIGNAL(mapped(int)), this, SLOT(button_mode_slot(int)));

    connect(this, SIGNAL(CommunicationWrite(QByteArray, QByteArray)), CommunicationThread::instance(),
            SLOT(Write(QByteArray, QByteArray)), Qt::QueuedConnection);
    connect(this, SIGNAL(CommunicationStart(int)), CommunicationThread::instance(), SLOT(init(int)),
            Qt::QueuedConnection);

    prompt = new PromptDialog(QLabel::tr("错误提示"), QLabel::tr("错误文本"), PromptType::Error, this);

    ui->comboBox_Language->hide();
    // A list view of its own makes the style sheet's item height apply to the pop-up.
    ui->comboBox_Language->setView(new QListView(ui->comboBox_Language));

    AllData::Language = 1;
}

MainControl::~MainControl()
{
    delete ui;
}

QPushButton *MainControl::modeButtonAt(int mode) const
{
    switch (mode) {
    case 1: return ui->mode_1;
    case 2: return ui->mode_2;
    case 3: return ui->mode_3;
    case 4: return ui->mode_4;
    case 5: return ui->mode_5;
    case 6: return ui->mode_6;
    case 7: return ui->mode_7;
    case 8: return ui->mode_8;
    default: return nullptr;
    }
}

void MainControl::setModeStyles(int lit)
{
    // A mode outside 1..8 lights none.
    for (int mode = 1; mode <= kModes; ++mode)
        StyleSheet::set(modeButtonAt(mode), mode == lit ? AllData::ModeOnStyle : AllData::ModeOffStyle);
}

void MainControl::setActionTexts()
{
    ui->pushButton_save->setText(kSaveGlyph + QLabel::tr(" 上传数据到电脑"));
    ui->pushButton_outDevice->setText(kLoadGlyph + QLabel::tr(" 导出数据到设备"));
    ui->pushButton_systemSet->setText(kSettingsGlyph + QLabel::tr(" 系统设置"));
}

void MainControl::InitShowData()
{
    systemControl->InitShowData();
    setModeStyles(AllData::CurrentMode);
}

void MainControl::UpdateLanguage()
{
    SONVERA_DIAG() << "AllData::Language " << AllData::Language;

    QComboBox *selector = ui->comboBox_Language;
    const int shown = AllData::Language == 0 ? selector->findText(QStringLiteral("中文"))
                      : AllData::Language == 1 ? selector->findText(QStringLiteral("English"))
                                               : -1;
    if (shown >= 0)
        selector->setCurrentIndex(shown);

    // The captions' language font; the next resize gives them the panel's again.
    const QFont modeFont(QStringLiteral("Microsoft YaHei"), 8, QFont::Normal);
    for (int mode = 1; mode <= kModes; ++mode)
        modeButtonAt(mode)->setFont(modeFont);

    ui->label->setText(QLabel::tr("Download Mode"));
    ui->mode_1->setText(QLabel::tr("MODE\n1"));
    ui->mode_2->setText(QLabel::tr("MODE\n2"));
    ui->mode_5->setText(QLabel::tr("MODE\n3"));
    ui->mode_6->setText(QLabel::tr("MODE\n4"));
    ui->mode_3->setText(QLabel::tr("MODE\n5"));
    ui->mode_4->setText(QLabel::tr("MODE\n6"));
    ui->mode_7->setText(QLabel::tr("MODE\n7"));
    ui->mode_8->setText(QLabel::tr("MODE\n8"));
    setActionTexts();
    selector->setItemText(0, QLabel::tr("中文"));
    selector->setItemText(1, QLabel::tr("英文"));

    systemControl->UpdateLanguage();
}

void MainControl::setFontSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    const int pixels = int(dpi * 10 / 72);
    if (pixels <= 0)
        return;

    AllData::IconFont.setPixelSize(pixels);
    for (QPushButton *button : {ui->pushButton_save, ui->pushButton_outDevice, ui->pushButton_systemSet})
        button->setFont(AllData::IconFont);
    setActionTexts();

    QFont selectorFont;
    selectorFont.setFamily(QStringLiteral("Microsoft YaHei"));
    selectorFont.setWeight(QFont::Normal);
    selectorFont.setPixelSize(pixels);
    ui->comboBox_Language->setFont(selectorFont);
}

// The captions follow the panel's height: 8 px in the 349 px panel of the designed
// window. A language change sets its own font, which the next resize replaces.
void MainControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int pixels = height() / 40;
    SONVERA_DIAG() << "mode button font " << pixels << " px";
    if (pixels <= 0)
        return;
    QFont font;
    font.setFamily(QStringLiteral("Microsoft YaHei UI"));
    font.setWeight(QFont::Bold);
    font.setPixelSize(pixels);
    for (int mode = 1; mode <= kModes; ++mode)
        modeButtonAt(mode)->setFont(font);
}

void MainControl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
}

void MainControl::button_mode_slot(int num)
{
    if (AllData::Busy || num == AllData::CurrentMode)
        return;
    if (CommunicationThread::instance()->connected)
        AllData::Busy = true;
    AllData::CurrentMode = num;
    setModeStyles(num);
    emit CommunicationWrite(AllData::buildSignature(1, CommandType::RecallMode, ModuleId::UserMode, num),
                            AllData::buildCommand(CommandType::RecallMode, ModuleId::UserMode, num, 1.0f));
}

void MainControl::on_pushButton_save_clicked()
{
    if (AllData::Busy)
        return;
    AllData::Busy = true;

    const QString caption = QLabel::tr("保存数据");
    const QString chosen = askSaveFileName(caption, QStringLiteral("data"), fileFilter());
    if (chosen.isEmpty()) {
        AllData::Busy = false;
        return;
    }
    // The file written always ends in ".nb", and the replace question is asked here, for
    // that file: the dialog, which would ask for the name typed, does not.
    const QString name = ParameterFile::withSuffix(chosen);
    if (QFileInfo(name).exists() || QFileInfo(name).isSymLink()) {
        if (!confirmOverwrite(caption, name)) {
            AllData::Busy = false;
            return;
        }
    }

    const QByteArray blob = AllData::packParameters();
    if (blob.size() != AllData::BlobSize) {
        showInformation(QLabel::tr("数据保存中，出现未知错误!"));
        AllData::Busy = false;
        return;
    }

    // A failed save leaves an existing file as it was.
    QString error;
    if (replaceFile(name, blob, &error)) {
        prompt->setPrompt(QLabel::tr("保存数据"), QLabel::tr("数据保存完成"), PromptType::Info);
        prompt->setModal(true);
        prompt->exec();
    } else {
        SONVERA_DIAG() << "saving " << name << " failed: " << error;
        showInformation(QLabel::tr("数据保存中，出现未知错误!"));
    }
    AllData::Busy = false;
}

void MainControl::on_pushButton_outDevice_clicked()
{
    if (AllData::Busy)
        return;
    AllData::Busy = true;

    const QString name = askOpenFileName(QLabel::tr("打开数据"), fileFilter());
    if (name.isEmpty()) {
        AllData::Busy = false;
        return;
    }

    // Takes the file into the store, or refuses it and changes nothing.
    if (!ParameterFile::load(name)) {
        showInformation(QLabel::tr("数据错误，请核对数据!"));
        AllData::Busy = false;
        return;
    }

    emit CommunicationWrite(AllData::buildSignature(0, CommandType::UploadParameters),
                            AllData::buildCommand(CommandType::UploadParameters, 0));
    emit refreshData();
    prompt->setPrompt(QLabel::tr("从电脑调用"), QLabel::tr("参数导入完成！"), PromptType::Info);
    prompt->setModal(true);
    prompt->exec();
    AllData::Busy = false;
}

void MainControl::on_pushButton_systemSet_clicked()
{
    // A window of its own: without a parent to follow, it is put over the program's
    // window rather than where the window system puts new windows.
    systemControl->move(window()->frameGeometry().center() - systemControl->rect().center());
    systemControl->exec();
}

void MainControl::button_volume_slot(int) {}
void MainControl::Slider_slot(int) {}
void MainControl::Edit_slot(int) {}
void MainControl::Max_VOL_Change(int) {}

void MainControl::on_comboBox_Language_activated(int index)
{
    if (index == 0 || index == 1)
        AllData::Language = index;
    emit ChangeLanguage(AllData::Language);
}

QString MainControl::askSaveFileName(const QString &caption, const QString &proposedName, const QString &filter)
{
    // A dialog of our own rather than the static function: it adds ".nb" to a name
    // typed without a suffix, as the native dialog of the filter does. The save adds it
    // to any other name and asks whether to replace the file it writes.
    QFileDialog dialog(this, caption, proposedName, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("nb"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QString MainControl::askOpenFileName(const QString &caption, const QString &filter)
{
    return QFileDialog::getOpenFileName(this, caption, QString(), filter);
}

bool MainControl::confirmOverwrite(const QString &caption, const QString &path)
{
    // The file dialog's own question, in its words.
    const QString question =
        QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName());
    return QMessageBox::warning(this, caption, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

void MainControl::showInformation(const QString &text)
{
    QMessageBox::information(this, QString(), text, QMessageBox::Ok);
}
