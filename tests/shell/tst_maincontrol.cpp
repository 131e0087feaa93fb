#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "shell/maincontrol.h"
#include "shell/replydispatcher.h"
#include "shell/systemcontrol.h"
#include "support/blobfields.h"
#include "support/childrun.h"
#include "support/deviceanswers.h"
#include "support/fakedevice/fakedevice.h"
#include "support/fakedevice/fakedevicecore.h"
#include "support/filefaults.h"
#include "support/hex.h"
#include "support/linkkit.h"
#include "support/metaobjects.h"
#include "support/modaldialogs.h"
#include "support/pagekit.h"
#include "support/recordingview.h"
#include "support/startblob.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/hslider.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>

#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using TestSupport::bytes;
using TestSupport::hex;
using TestSupport::asWritten;

namespace {

// The panel with its file dialogs and message boxes answered by the test.
class Panel : public MainControl
{
public:
    QString fileName;          // what the next file dialog returns ("" = cancelled)
    QStringList fileQuestions; // "save|caption|name|filter" or "open|caption|filter"
    QStringList messages;      // texts of the information boxes
    QStringList overwriteQuestions; // the files the panel asked to replace
    bool replace = true;            // the answer to those questions
    bool busyWhenAsked = false;
    bool realMessageBoxes = false; // show the information boxes themselves

protected:
    QString askSaveFileName(const QString &caption, const QString &proposedName, const QString &filter) override
    {
        busyWhenAsked = AllData::Busy;
        fileQuestions << QStringList{"save", caption, proposedName, filter}.join('|');
        return fileName;
    }
    QString askOpenFileName(const QString &caption, const QString &filter) override
    {
        busyWhenAsked = AllData::Busy;
        fileQuestions << QStringList{"open", caption, filter}.join('|');
        return fileName;
    }
    bool confirmOverwrite(const QString &caption, const QString &path) override
    {
        overwriteQuestions << caption + QLatin1Char('|') + path;
        return replace;
    }
    void showInformation(const QString &text) override
    {
        messages << text;
        if (realMessageBoxes)
            MainControl::showInformation(text);
    }
};

// Buttons in caption order ("MODE\n1" .. "MODE\n8") with the mode each recalls.
const QList<QPair<const char *, int>> kCaptionOrder = {{"mode_1", 1}, {"mode_2", 2}, {"mode_5", 5}, {"mode_6", 6},
                                                       {"mode_3", 3}, {"mode_4", 4}, {"mode_7", 7}, {"mode_8", 8}};

QPushButton *button(MainControl &panel, const char *name)
{
    return panel.findChild<QPushButton *>(name);
}

// The mode whose button shows the selected style, 0 when none does, -1 when several do.
int litMode(MainControl &panel)
{
    int lit = 0;
    for (int mode = 1; mode <= 8; ++mode) {
        const QString style = panel.modeButtonAt(mode)->styleSheet();
        if (style == AllData::ModeOnStyle)
            lit = lit ? -1 : mode;
        else if (style != AllData::ModeOffStyle)
            return -2;
    }
    return lit;
}

QByteArray counting213()
{
    QByteArray data;
    for (int i = 0; i < 213; ++i)
        data.append(char(i));
    return data;
}

// A parameter file the editor takes: the fake amplifier's own image.
QByteArray deviceFile()
{
    return FakeProtocol::defaultImage();
}

// The type of the file at path, without following a link: 'l', 'd', 'p' (named pipe),
// 's' (socket), 'c', 'b' (devices), 'f' (regular file), '-' (nothing there).
char typeAt(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return '-';
    if (S_ISLNK(status.st_mode))
        return 'l';
    if (S_ISDIR(status.st_mode))
        return 'd';
    if (S_ISFIFO(status.st_mode))
        return 'p';
    if (S_ISSOCK(status.st_mode))
        return 's';
    if (S_ISCHR(status.st_mode))
        return 'c';
    if (S_ISBLK(status.st_mode))
        return 'b';
    return 'f';
}

QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), qint64(data.size()));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A device with this parameter image answers a connect (blocks 1..5) or, without
// connect, the recall of the current user mode; the reply dispatcher stores the answers.
void storeDeviceAnswers(const QByteArray &image, bool connect)
{
    const QVector<QByteArray> answers =
        connect ? DeviceAnswers::connect(image, FakeProtocol::defaultSystemBytes())
                : QVector<QByteArray>{DeviceAnswers::recall(image, AllData::CurrentMode)};
    TestSupport::RecordingView view;
    ReplyDispatcher dispatcher(&view);
    for (const QByteArray &answer : answers)
        dispatcher.communicationData(answer);
}

// What a save writes after storeDeviceAnswers from a store whose blob was before: the
// device's image, but a connect reads only the effect parameters of the image's effect
// mode (0 Echo + Echo, 4 Echo + Rev), and those of the other keep what the store had.
QByteArray savedAfterAnswers(const QByteArray &image, const QByteArray &before, bool connect)
{
    QByteArray expected = asWritten(image);
    if (!connect)
        return expected;
    const int mode = quint8(image.at(170));
    for (int i = 0; i < 10; ++i) {
        if (mode != 0)
            expected[142 + i] = before.at(142 + i);
        if (mode != 4)
            expected[152 + i] = before.at(152 + i);
    }
    return expected;
}

} // namespace

class MainControlTest : public QObject
{
    Q_OBJECT

    TestSupport::StoreSnapshot m_store;
    std::unique_ptr<Panel> m_rowPanel; // shared by the rows of one table

private slots:
    void initTestCase()
    {
        AllData::initDefaults();
        m_store = TestSupport::StoreSnapshot();
    }
    void cleanupTestCase() { m_rowPanel.reset(); }

    void cleanup()
    {
        m_store.restore();
    }

    void construction()
    {
        AllData::Language = 0;
        Panel panel;
        WidgetKit::WriteRecorder writes(&panel);
        QCOMPARE(panel.objectName(), QStringLiteral("MainControl"));
        QCOMPARE(panel.size(), QSize(793, 434));
        QCOMPARE(TestSupport::ownMethods(panel.metaObject()),
                 (QStringList{"CommunicationWrite(QByteArray,QByteArray)", "CommunicationStart(int)", "refreshData()",
                              "ChangeLanguage(int)", "on_pushButton_save_clicked()", "on_pushButton_outDevice_clicked()",
                              "on_pushButton_systemSet_clicked()", "button_volume_slot(int)", "Slider_slot(int)",
                              "Edit_slot(int)", "Max_VOL_Change(int)", "button_mode_slot(int)", "setFontSize()",
                              "on_comboBox_Language_activated(int)"}));
        QCOMPARE(AllData::Language, 1);

        // The settings dialog is a modal window of its own.
        SystemControl *settings = panel.systemSettings();
        QVERIFY(settings);
        QVERIFY(!settings->parent());
        QVERIFY(settings->isModal());

        auto *selector = panel.findChild<QComboBox *>("comboBox_Language");
        QVERIFY(selector->isHidden());
        QVERIFY(qobject_cast<QListView *>(selector->view()));
        QCOMPARE(selector->count(), 2);

        for (int mode = 1; mode <= 8; ++mode)
            QCOMPARE(panel.modeButtonAt(mode)->objectName(), QStringLiteral("mode_%1").arg(mode));
        for (int mode : {0, 9, -1, 100})
            QVERIFY(!panel.modeButtonAt(mode));
        QCOMPARE(writes.count(), 0);
    }

    // Each button in caption order recalls its mode and lights itself, with no link open.
    void modeRecall_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        for (int i = 0; i < kCaptionOrder.size(); ++i) {
            const QString caption = QStringLiteral("MODE\n%1").arg(i + 1);
            QTest::newRow(qPrintable(QStringLiteral("MODE %1").arg(i + 1)))
                << QString(kCaptionOrder[i].first) << kCaptionOrder[i].second << caption;
        }
    }
    void modeRecall()
    {
        QFETCH(QString, name);
        QFETCH(int, mode);
        QFETCH(QString, caption);
        QVERIFY(!LinkKit::link()->connected);

        Panel panel;
        panel.UpdateLanguage();
        AllData::CurrentMode = mode == 8 ? 1 : 8;
        panel.InitShowData();
        WidgetKit::WriteRecorder writes(&panel);
        QPushButton *b = button(panel, qPrintable(name));
        QCOMPARE(b->text(), caption);

        QTest::mouseClick(b, Qt::LeftButton);

        QCOMPARE(writes.frames(), QStringList{hex(bytes("A5 6B 37 32 30 34 05 09") + char(mode) + bytes("10 01 08"))});
        QCOMPARE(writes.signatures(), QStringList{hex(bytes("35 82 09") + char(mode))});
        QCOMPARE(AllData::CurrentMode, mode);
        QCOMPARE(litMode(panel), mode);
        QVERIFY(!AllData::Busy);
    }

    void modeRecallDoesNothing_data()
    {
        QTest::addColumn<bool>("busy");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("clicked");
        QTest::newRow("the lit button") << false << 5 << 5;
        QTest::newRow("busy") << true << 1 << 2;
        QTest::newRow("busy, the lit button") << true << 3 << 3;
    }
    void modeRecallDoesNothing()
    {
        QFETCH(bool, busy);
        QFETCH(int, current);
        QFETCH(int, clicked);
        Panel panel;
        AllData::CurrentMode = current;
        panel.InitShowData();
        AllData::Busy = busy;
        WidgetKit::WriteRecorder writes(&panel);

        QTest::mouseClick(panel.modeButtonAt(clicked), Qt::LeftButton);

        QCOMPARE(writes.count(), 0);
        QCOMPARE(AllData::CurrentMode, current);
        QCOMPARE(litMode(panel), current);
        QCOMPARE(AllData::Busy, busy);
    }

    // Without a link nothing waits for an answer: a second click works at once.
    void recallsFollowEachOtherWithoutLink()
    {
        Panel panel;
        panel.InitShowData();
        WidgetKit::WriteRecorder writes(&panel);
        QTest::mouseClick(button(panel, "mode_5"), Qt::LeftButton);
        QTest::mouseClick(button(panel, "mode_2"), Qt::LeftButton);
        QCOMPARE(writes.count(), 2);
        QCOMPARE(AllData::CurrentMode, 2);
        QCOMPARE(litMode(panel), 2);
    }

    // Through the program's link the device receives the recall, and the panel waits for
    // the answer (busy) until the reply handling clears it.
    void recallReachesTheDevice()
    {
        FakeDevice device(FakeDevice::Tcp);
        LinkKit::Recorder recorder;
        QVERIFY(LinkKit::open(device, recorder));
        Panel panel;
        panel.UpdateLanguage();
        panel.InitShowData();
        QPushButton *third = button(panel, "mode_5");
        QCOMPARE(third->text(), QStringLiteral("MODE\n3"));

        QTest::mouseClick(third, Qt::LeftButton);
        QVERIFY(AllData::Busy);
        QTest::mouseClick(button(panel, "mode_7"), Qt::LeftButton);

        QVERIFY(LinkKit::waitUntil([&] { return !device.frames(FakeDevice::RecallMode).isEmpty(); }, 2000));
        QTest::qWait(200);
        QCOMPARE(LinkKit::distinct(device.frameBytes(FakeDevice::RecallMode)),
                 QVector<QByteArray>{bytes("A5 6B 37 32 30 34 05 09 05 10 01 08")});
        QCOMPARE(AllData::CurrentMode, 5);
        LinkKit::close();
    }

    void reShowLightsTheCurrentMode_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("lit");
        for (int mode : {0, 1, 5, 8, 9, -1, 255})
            QTest::newRow(qPrintable(QString::number(mode))) << mode << (mode >= 1 && mode <= 8 ? mode : 0);
    }
    void reShowLightsTheCurrentMode()
    {
        QFETCH(int, current);
        QFETCH(int, lit);
        Panel panel;
        WidgetKit::WriteRecorder writes(&panel);
        WidgetKit::WriteRecorder settingsWrites(panel.systemSettings());
        AllData::CurrentMode = 3;
        panel.InitShowData();
        AllData::CurrentMode = current;
        AllData::MusicMaxVolume = 42;
        panel.InitShowData();
        QCOMPARE(litMode(panel), lit);
        // The settings dialog is shown again too, and nothing is sent.
        QCOMPARE(panel.systemSettings()->sliderAt(0)->value(), 42);
        QCOMPARE(writes.count() + settingsWrites.count(), 0);
    }

    // The texts in the two languages: captions, title and the glyph buttons.
    void texts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("captions"); // in caption order
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("settingsTitle");
        QTest::newRow("English") << "en"
                                 << QStringList{"MODE\n1", "MODE\n2", "MODE\n3", "MODE\n4",
                                                "MODE\n5", "MODE\n6", "MODE\n7", "MODE\n8"}
                                 << "Download Mode"
                                 << QStringList{QChar(0xE614) + QStringLiteral(" Save To PC"),
                                                QChar(0xE73C) + QStringLiteral(" Recall From PC"),
                                                QChar(0xE67B) + QStringLiteral(" System Set")}
                                 << "System Set";
        QTest::newRow("Chinese") << "ch"
                                 << QStringList{"K歌", "唱将", "专业", "魔音", "大", "中", "小", "会议"} << "模式加载"
                                 << QStringList{QChar(0xE614) + QStringLiteral("上传数据到电脑"),
                                                QChar(0xE73C) + QStringLiteral(" 导出数据到设备"),
                                                QChar(0xE67B) + QStringLiteral(" 系统设置")}
                                 << "系统设置";
    }
    void texts()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, captions);
        QFETCH(QString, title);
        QFETCH(QStringList, actions);
        QFETCH(QString, settingsTitle);

        auto catalogue = std::make_unique<PageKit::Catalogue>(language);
        QVERIFY(catalogue->isLoaded());
        Panel panel;
        panel.UpdateLanguage();
        catalogue.reset();

        QStringList shown;
        for (const auto &b : kCaptionOrder)
            shown << button(panel, b.first)->text();
        QCOMPARE(shown, captions);
        QCOMPARE(panel.findChild<QLabel *>("label")->text(), title);
        QCOMPARE((QStringList{button(panel, "pushButton_save")->text(), button(panel, "pushButton_outDevice")->text(),
                              button(panel, "pushButton_systemSet")->text()}),
                 actions);
        QCOMPARE(panel.systemSettings()->windowTitle(), settingsTitle);
    }

    // The selector is hidden, but follows the language it is told.
    void selector_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("language");
        QTest::newRow("Chinese") << 0 << 0;
        QTest::newRow("English") << 1 << 1;
        QTest::newRow("no item") << -1 << 1;
    }
    void selector()
    {
        QFETCH(int, index);
        QFETCH(int, language);
        Panel panel;
        QSignalSpy changes(&panel, SIGNAL(ChangeLanguage(int)));
        QVERIFY(QMetaObject::invokeMethod(&panel, "on_comboBox_Language_activated", Q_ARG(int, index)));
        QCOMPARE(AllData::Language, language);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toInt(), language);
    }

    void settingsLanguageChangeIsForwarded()
    {
        Panel panel;
        QSignalSpy changes(&panel, SIGNAL(ChangeLanguage(int)));
        emit panel.systemSettings()->ChangeLanguage(0);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toInt(), 0);
    }

    void fonts()
    {
        Panel panel;
        const int pixels = int(QGuiApplication::primaryScreen()->logicalDotsPerInch() * 10 / 72);
        for (const char *name : {"pushButton_save", "pushButton_outDevice", "pushButton_systemSet"}) {
            const QFont font = button(panel, name)->font();
            QCOMPARE(font.family(), AllData::IconFont.family());
            QCOMPARE(font.pixelSize(), pixels);
        }
        QCOMPARE(AllData::IconFont.pixelSize(), pixels);
        const QFont selectorFont = panel.findChild<QComboBox *>("comboBox_Language")->font();
        QCOMPARE(selectorFont.family(), QStringLiteral("Microsoft YaHei"));
        QCOMPARE(selectorFont.pixelSize(), pixels);

        // The icon font itself has the three glyphs (the font fallback would hide a missing one).
        const QRawFont raw = QRawFont::fromFont(AllData::IconFont);
        for (uint glyph : {0xE614u, 0xE73Cu, 0xE67Bu})
            QVERIFY2(raw.supportsCharacter(glyph), qPrintable(QString::number(glyph, 16)));

        // The mode buttons: height / 40 pixels, bold, at every resize; a language change
        // gives them 8 points, normal weight, until the next resize.
        const auto checkModeFonts = [&panel](const QString &family, int pixels, int points, int weight) {
            for (int mode = 1; mode <= 8; ++mode) {
                const QFont font = panel.modeButtonAt(mode)->font();
                QCOMPARE(font.family(), family);
                QCOMPARE(font.pixelSize(), pixels);
                QCOMPARE(font.pointSize(), points);
                QCOMPARE(font.weight(), weight);
            }
        };
        for (const int height : {600, 434}) {
            panel.resize(793, height);
            QResizeEvent resize(QSize(793, height), QSize(793, 1000 - height));
            QCoreApplication::sendEvent(&panel, &resize);
            checkModeFonts(QStringLiteral("Microsoft YaHei UI"), height / 40, -1, int(QFont::Bold));
            if (QTest::currentTestFailed())
                return;
            panel.UpdateLanguage();
            checkModeFonts(QStringLiteral("Microsoft YaHei"), -1, 8, int(QFont::Normal));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // A fresh program saves the start store: the re-show at start must not change it.
    void saveWritesTheStore_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("over an old file") << true;
    }
    void saveWritesTheStore()
    {
        QFETCH(bool, existing);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("mode.nb");
        if (existing)
            writeFile(path, QByteArray(300, 'x'));

        Panel panel;
        panel.UpdateLanguage();
        panel.InitShowData();
        panel.fileName = path;
        ModalWatcher modal;
        modal.pressOk();
        QTest::mouseClick(button(panel, "pushButton_save"), Qt::LeftButton);

        QVERIFY(panel.busyWhenAsked);
        QVERIFY(!AllData::Busy);
        QVERIFY(panel.messages.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(hex(file.readAll()), hex(TestSupport::startBlob()));
        QCOMPARE(modal.count(), 1);
        QCOMPARE(modal.last().type, QStringLiteral("PromptDialog"));
        QCOMPARE(modal.last().title, QStringLiteral("保存数据"));
        QCOMPARE(modal.last().text, QStringLiteral("数据保存完成"));
        QCOMPARE(modal.last().visibleButtons, QStringList{"确定"});
        // Nothing but the file is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"mode.nb"});
    }

    // The program's own save dialog adds the file type's suffix to a bare name.
    void saveDialogAddsTheSuffix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("bare name") << "mymode" << "mymode.nb";
        QTest::newRow("with the suffix") << "keep.nb" << "keep.nb";
        QTest::newRow("a name with dots") << "2024.05.01" << "2024.05.01.nb";
    }
    void saveDialogAddsTheSuffix()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        MainControl panel;
        QStringList seen;
        // The file dialog gets the typed name, then the completion prompt its OK.
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *files = qobject_cast<QFileDialog *>(modal)) {
                seen << QStringLiteral("file dialog %1 %2").arg(files->windowTitle(), files->defaultSuffix());
                files->setDirectory(dir.path());
                files->selectFile(typed);
                static_cast<QDialog *>(files)->accept(); // QFileDialog::accept, as its Save button
            } else if (auto *other = qobject_cast<QDialog *>(modal)) {
                seen << other->metaObject()->className();
                other->accept();
            }
        });
        answer.start(20);

        QTest::mouseClick(button(panel, "pushButton_save"), Qt::LeftButton);

        QCOMPARE(seen, (QStringList{"file dialog 保存数据 nb", "PromptDialog"}));
        QFile file(dir.filePath(saved));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.size(), qint64(213));
        QVERIFY(!AllData::Busy);
    }

    // The dialog takes the typed name as it is; the question whether to replace a file
    // is asked for the file that is written, which here has the suffix added.
    void saveDialogAsksToReplaceTheFileWritten()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray old = counting213();
        writeFile(dir.filePath("2024.05.01.nb"), old);
        MainControl panel;
        ModalWatcher modal;
        modal.chooseFile(dir.filePath("2024.05.01"));
        modal.press(QDialogButtonBox::No);

        QTest::mouseClick(button(panel, "pushButton_save"), Qt::LeftButton);

        QCOMPARE(modal.count(), 2);
        QCOMPARE(modal.seen().at(0).type, QStringLiteral("QFileDialog"));
        QCOMPARE(modal.last().type, QStringLiteral("QMessageBox"));
        QCOMPARE(modal.last().title, QStringLiteral("保存数据"));
        QCOMPARE(modal.last().text, QStringLiteral("2024.05.01.nb already exists.\nDo you want to replace it?"));
        QCOMPARE(modal.last().pressed, QStringLiteral("No"));
        QCOMPARE(hex(readFile(dir.filePath("2024.05.01.nb"))), hex(old));
        QCOMPARE(filesIn(dir.path()), QStringList{"2024.05.01.nb"});
        QVERIFY(!AllData::Busy);
    }

    // A 213-byte file is taken by the store, sent unchanged and shown everywhere.
    void loadAccepted_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("the device's image") << deviceFile() << false;
        QTest::newRow("read-only file") << deviceFile() << true;
        QTest::newRow("the start blob") << TestSupport::startBlob() << false;
    }
    void loadAccepted()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, readOnly);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("data.nb");
        writeFile(path, data);
        if (readOnly)
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));

        Panel panel;
        WidgetKit::WriteRecorder writes(&panel);
        QSignalSpy refresh(&panel, SIGNAL(refreshData()));
        ModalWatcher modal;
        modal.pressOk();
        int promptsAtRefresh = -1;
        connect(&panel, &MainControl::refreshData, [&] { promptsAtRefresh = modal.count(); });
        panel.fileName = path;

        QTest::mouseClick(button(panel, "pushButton_outDevice"), Qt::LeftButton);

        QVERIFY(panel.busyWhenAsked);
        QVERIFY(!AllData::Busy);
        QVERIFY(panel.messages.isEmpty());
        QCOMPARE(AllData::ParameterFileData, data);
        QCOMPARE(writes.count(), 1);
        QCOMPARE(writes.frame(0), bytes("A5 6B 37 32 30 34 D5 13") + data);
        QCOMPARE(writes.signatures(), QStringList{"35 82 13 D5"});
        QCOMPARE(refresh.count(), 1);
        QCOMPARE(promptsAtRefresh, 0); // the panels show the new values before the prompt
        QCOMPARE(modal.count(), 1);
        QCOMPARE(modal.last().title, QStringLiteral("从电脑调用"));
        QCOMPARE(modal.last().text, QStringLiteral("参数导入完成！"));
        QCOMPARE(modal.last().visibleButtons, QStringList{"确定"});

        // The store holds what unpacking the file gives.
        const QByteArray loaded = AllData::packParameters();
        m_store.restore();
        AllData::unpackParameters(data);
        QCOMPARE(hex(loaded), hex(AllData::packParameters()));
    }

    // Through the program's link the device receives the file's bytes as they are, but
    // never bytes that no field holds: those go out as the editor writes them, zero.
    void uploadReachesTheDevice_data()
    {
        QTest::addColumn<QByteArray>("file");
        QByteArray crafted5A = deviceFile();
        QByteArray craftedFF = deviceFile();
        for (int i = 0; i < 213; ++i) {
            if (TestSupport::isUnheldByte(i)) {
                crafted5A[i] = '\x5A';
                craftedFF[i] = '\xFF';
            }
        }
        QTest::newRow("the device's image") << deviceFile();
        QTest::newRow("unheld bytes 5A") << crafted5A;
        QTest::newRow("unheld bytes FF") << craftedFF;
        QTest::newRow("every byte FF") << QByteArray(213, '\xFF');
    }
    void uploadReachesTheDevice()
    {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeFile(dir.filePath("data.nb"), file);
        FakeDevice device(FakeDevice::Tcp);
        LinkKit::Recorder recorder;
        QVERIFY(LinkKit::open(device, recorder));
        Panel panel;
        panel.fileName = dir.filePath("data.nb");
        ModalWatcher modal;
        modal.pressOk();

        QTest::mouseClick(button(panel, "pushButton_outDevice"), Qt::LeftButton);

        QVERIFY(LinkKit::waitUntil([&] { return !device.frames(FakeDevice::Upload).isEmpty(); }, 2000));
        QTest::qWait(200);
        QCOMPARE(LinkKit::distinct(device.frameBytes(FakeDevice::Upload)),
                 QVector<QByteArray>{bytes("A5 6B 37 32 30 34 D5 13") + asWritten(file)});
        QCOMPARE(modal.count(), 1);
        QCOMPARE(modal.last().text, QStringLiteral("参数导入完成！"));
        LinkKit::close();
    }

    // Whatever the device holds in any field, stored as its answers store it: the file
    // saved from the store holds the device's bytes, it loads again with the import
    // prompt, and the upload carries the saved bytes. Each field at the ends of its
    // control and at the ends of its bytes, and the values seen in the field.
    void deviceValueSavesAndLoads_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("connect"); // else the answer to a user-mode recall
        const QVector<TestSupport::BlobField> &fields = TestSupport::blobFields();
        for (int f = 0; f < fields.size(); ++f) {
            const TestSupport::BlobField &field = fields[f];
            QVector<int> values{0, field.low, field.high, field.top()};
            std::sort(values.begin(), values.end());
            values.erase(std::unique(values.begin(), values.end()), values.end());
            // A connect reads only the effect parameters of the device's mode (Echo + Rev).
            const bool connect = !field.name.startsWith(QLatin1String("Echo + Echo"));
            for (int value : values)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(field.name).arg(value))) << f << value << connect;
        }
        // As seen on a device: one byte of its image changed, then connect, save and load.
        const auto seen = [&](const char *name, int offset, int value) {
            for (int f = 0; f < fields.size(); ++f) {
                if (fields[f].offset == offset)
                    QTest::newRow(name) << f << value << true;
            }
        };
        seen("seen: byte 17 = 0, Music band 8 Q", 17, 0);
        seen("seen: byte 126 = 12, Microphone band 10 frequency", 126, (12 << 8) | quint8(deviceFile().at(127)));
        seen("seen: byte 10 = 2, Music band 1 Q 0.2", 10, 2);
        seen("seen: byte 98 = 0, Microphone band 1 Q 0", 98, 0);
        seen("seen: byte 0 = 250, Music band 1 gain +13.0 dB", 0, 250);
        seen("seen: byte 128 = 180, Microphone high-pass code 180", 128, 180);
    }
    void deviceValueSavesAndLoads()
    {
        QFETCH(int, field);
        QFETCH(int, value);
        QFETCH(bool, connect);
        QByteArray image = deviceFile();
        TestSupport::putField(image, TestSupport::blobFields().at(field), value);
        const QByteArray before = AllData::packParameters();
        storeDeviceAnswers(image, connect);
        const QByteArray expected = savedAfterAnswers(image, before, connect);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("device.nb");

        // One panel for every row: building one decodes its pictures again.
        if (!m_rowPanel)
            m_rowPanel.reset(new Panel);
        Panel &panel = *m_rowPanel;
        panel.messages.clear();
        WidgetKit::WriteRecorder writes(&panel);
        ModalWatcher modal;
        modal.pressOk();
        modal.pressOk();
        panel.fileName = path;
        QTest::mouseClick(button(panel, "pushButton_save"), Qt::LeftButton);
        const QByteArray saved = readFile(path);
        QTest::mouseClick(button(panel, "pushButton_outDevice"), Qt::LeftButton);

        QCOMPARE(hex(saved), hex(expected));
        QCOMPARE(panel.messages, QStringList());
        QCOMPARE(modal.count(), 2);
        QCOMPARE(modal.seen().at(0).text, QStringLiteral("数据保存完成"));
        QCOMPARE(modal.seen().at(1).text, QStringLiteral("参数导入完成！"));
        QCOMPARE(writes.count(), 1);
        QCOMPARE(hex(writes.frame(0)), hex(bytes("A5 6B 37 32 30 34 D5 13") + saved));
        QCOMPARE(hex(AllData::packParameters()), hex(saved));
        QVERIFY(!AllData::Busy);
    }

    void systemSetOpensTheSettings()
    {
        Panel panel;
        panel.UpdateLanguage();
        ModalWatcher modal;
        modal.close();
        QTest::mouseClick(button(panel, "pushButton_systemSet"), Qt::LeftButton);
        QCOMPARE(modal.count(), 1);
        QCOMPARE(modal.last().type, QStringLiteral("SystemControl"));
        QVERIFY(!panel.systemSettings()->isVisible());
        QVERIFY(panel.fileQuestions.isEmpty());
    }

    // The settings dialog, a window of its own, opens centred over the panel's window
    // rather than wherever the screen puts it.
    void systemSetOpensOverTheWindow()
    {
        QWidget window;
        window.setGeometry(130, 90, 700, 500);
        auto *panel = new Panel;
        panel->setParent(&window);
        panel->setGeometry(300, 100, 300, 380);
        panel->UpdateLanguage();
        QVERIFY(WidgetKit::showActive(&window));
        ModalWatcher modal;
        modal.close();
        QTest::mouseClick(button(*panel, "pushButton_systemSet"), Qt::LeftButton);
        QCOMPARE(modal.count(), 1);
        const QPoint offset = panel->systemSettings()->frameGeometry().center() - window.frameGeometry().center();
        QVERIFY2(qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    }

    // Every text fits its widget in both languages at the panel's size. With
    // SONVERA_SHOT_DIR set the panel is also saved as maincontrol-<language>.png there.
    void textsFit_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Chinese") << "ch";
    }
    void textsFit()
    {
        QFETCH(QString, language);
        auto catalogue = std::make_unique<PageKit::Catalogue>(language);
        QVERIFY(catalogue->isLoaded());
        Panel panel;
        panel.UpdateLanguage();
        catalogue.reset();
        AllData::CurrentMode = 5;
        panel.InitShowData();
        QVERIFY(WidgetKit::showActive(&panel));
        const QByteArray dir = qgetenv("SONVERA_SHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(panel.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/maincontrol-%1.png").arg(language)));

        for (QPushButton *b : panel.findChildren<QPushButton *>()) {
            const QFontMetrics metrics(b->font());
            int widest = 0;
            const QStringList lines = b->text().split('\n');
            for (const QString &line : lines)
                widest = qMax(widest, metrics.horizontalAdvance(line));
            QVERIFY2(widest <= b->width() - 2, qPrintable(b->objectName()));
            QVERIFY2(metrics.height() * lines.size() <= b->height() - 2, qPrintable(b->objectName()));
        }
        auto *title = panel.findChild<QLabel *>("label");
        QVERIFY(title->fontMetrics().horizontalAdvance(title->text()) <= title->width());
    }

    // Save and load do nothing while another exchange is under way.
    void fileButtonsWaitWhileBusy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("save") << "pushButton_save";
        QTest::newRow("load") << "pushButton_outDevice";
    }
    void fileButtonsWaitWhileBusy()
    {
        QFETCH(QString, name);
        Panel panel;
        WidgetKit::WriteRecorder writes(&panel);
        AllData::Busy = true;
        QTest::mouseClick(button(panel, qPrintable(name)), Qt::LeftButton);
        QVERIFY(panel.fileQuestions.isEmpty());
        QVERIFY(panel.messages.isEmpty());
        QCOMPARE(writes.count(), 0);
        QVERIFY(AllData::Busy);
    }

    void saveCancelled()
    {
        Panel panel;
        QTest::mouseClick(button(panel, "pushButton_save"), Qt::LeftButton);
        QCOMPARE(panel.fileQuestions, QStringList{"save|保存数据|data|Nimbra Files(*.nb)"});
        QVERIFY(panel.messages.isEmpty());
        QVERIFY(!AllData::Busy);
    }

    // A save that cannot complete says so and leaves what was there before.
    void saveFails_data()
    {
        QTest::addColumn<QString>("path"); // relative to a temporary directory
        QTest::addColumn<bool>("existing");
        QTest::newRow("directory missing") << "missing/data.nb" << false;
        QTest::newRow("parent is a file") << "old.nb/data.nb" << false;
        QTest::newRow("target is a directory") << "folder.nb" << false;
    }
    void saveFails()
    {
        QFETCH(QString, path);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile old(dir.filePath("old.nb"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("previous");
        old.close();
        QVERIFY(QDir(dir.path()).mkdir("folder.nb"));

        Panel panel;
        panel.fileName = dir.filePath(path);
        QTest::mouseClick(button(panel, "pushButton_save"), Qt::LeftButton);

        QCOMPARE(panel.messages, QStringList{"数据保存中，出现未知错误!"});
        QVERIFY(!AllData::Busy);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("previous"));
        QVERIFY(QFileInfo(dir.filePath("folder.nb")).isDir());
    }

    // A name as long as the folder takes saves, new or over an old file, in one-byte and
    // in three-byte characters; nothing but the file is left, and it loads again.
    void saveUnderTheLongestName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("existing");
        const QString ascii = QString(252, QLatin1Char('a')) + QStringLiteral(".nb");
        const QString chinese = QString(84, QChar(0x97F3)) + QStringLiteral(".nb"); // three bytes each
        QTest::newRow("255 bytes, a new name") << ascii << false;
        QTest::newRow("255 bytes, over an old file") << ascii << true;
        QTest::newRow("255 bytes of Chinese, a new name") << chinese << false;
        QTest::newRow("255 bytes of Chinese, over an old file") << chinese << true;
        QTest::newRow("248 bytes, a new name") << ascii.mid(7) << false;
    }
    void saveUnderTheLongestName()
    {
        QFETCH(QString, name);
        QFETCH(bool, existing);
        if (QFile::encodeName(name).size() != name.toUtf8().size())
            QSKIP("file names are not encoded in UTF-8 here");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(name);
        if (existing)
            writeFile(path, counting213());
        Panel panel;
        panel.fileName = path;
        ModalWatcher modal;
        modal.pressOk();
        modal.pressOk();

        QTest::mouseClick(button(panel, "pushButton_save"), Qt::LeftButton);

        QCOMPARE(panel.messages, QStringList());
        QCOMPARE(modal.count(), 1);
        QCOMPARE(modal.last().text, QStringLiteral("数据保存完成"));
        QCOMPARE(filesIn(dir.path()), QStringList{name});
        QCOMPARE(hex(readFile(path)), hex(TestSupport::startBlob()));
        QTest::mouseClick(button(panel, "pushButton_outDevice"), Qt::LeftButton);
        QCOMPARE(panel.messages, QStringList());
        QCOMPARE(modal.last().text, QStringLiteral("参数导入完成！"));
    }

    // A save over another user's file leaves it that user's, in its group and with its
    // permissions, where the process may give a file away (as root).
    void saveKeepsTheOwner()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("theirs.nb");
        writeFile(path, counting213());
        const QByteArray name = QFile::encodeName(path);
        const uid_t owner = 4321;
        const gid_t group = 4322;
        if (::chown(name.constData(), owner, group) != 0)
            QSKIP("this process may not give a file to another user");
        QCOMPARE(::chmod(name.constData(), 0640), 0);
        Panel panel;
        panel.fileName = path;
        ModalWatcher modal;
        modal.pressOk();

        QTest::mouseClick(button(panel, "pushButton_save"), Qt::LeftButton);

        QCOMPARE(panel.messages, QStringList());
        QCOMPARE(hex(readFile(path)), hex(TestSupport::startBlob()));
        struct stat status {};
        QCOMPARE(::stat(name.constData(), &status), 0);
        QCOMPARE(status.st_uid, owner);
        QCOMPARE(status.st_gid, group);
        QCOMPARE(status.st_mode & 07777, mode_t(0640));
    }

    // A write that fails while the file is written (a full disk) keeps an old file as it
    // was, leaves nothing behind and is reported as an error, not as a completed save.
    void saveFailsOnAFailingDisk_data()
    {
        QTest::addColumn<bool>("fullFilesystem"); // else a file size limit fails the write
        QTest::addColumn<bool>("existing");
        QTest::newRow("full filesystem, over an old file") << true << true;
        QTest::newRow("full filesystem, a new name") << true << false;
        QTest::newRow("file size limit, over an old file") << false << true;
        QTest::newRow("file size limit, a new name") << false << false;
    }
    void saveFailsOnAFailingDisk()
    {
        QFETCH(bool, fullFilesystem);
        QFETCH(bool, existing);
        QTemporaryDir tempDir;
        QVERIFY(tempDir.isValid());
        std::unique_ptr<FileFaults::SmallFilesystem> small;
        QString dir = tempDir.path();
        if (fullFilesystem) {
            small.reset(new FileFaults::SmallFilesystem(64));
            if (!small->isMounted())
                QSKIP(qPrintable(QStringLiteral("no small filesystem to fill: ") + small->skipReason()));
            dir = small->path();
        }
        const QByteArray old = counting213();
        if (existing)
            writeFile(dir + QStringLiteral("/old.nb"), old);
        if (fullFilesystem)
            QVERIFY(small->fill(QStringLiteral("fill")));
        const QStringList before = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);

        Panel panel;
        panel.fileName = dir + QStringLiteral("/old.nb");
        ModalWatcher modal;
        {
            // Room for a third of the blob: the write fails part-way, like a disk that fills up.
            std::unique_ptr<FileFaults::FileSizeLimit> limit;
            if (!fullFilesystem) {
                limit.reset(new FileFaults::FileSizeLimit(70));
                QVERIFY(limit->isSet());
            }
            QTest::mouseClick(button(panel, "pushButton_save"), Qt::LeftButton);
        }

        QCOMPARE(panel.messages, QStringList{"数据保存中，出现未知错误!"});
        QCOMPARE(modal.count(), 0); // no "数据保存完成"
        QVERIFY(!AllData::Busy);
        QCOMPARE(QFileInfo::exists(panel.fileName), existing);
        if (existing)
            QCOMPARE(hex(readFile(panel.fileName)), hex(old));
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System), before);
    }

    // A share that reports its error only at fsync or close (over quota): the save over
    // an old file keeps that file's bytes, leaves no temporary file behind and says it
    // failed. The fault holds in a child process, which runs the panel.
    void saveFailsLate_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<bool>("existing");
        QTest::newRow("fsync fails, over an old file") << int(FileFaults::LateFailure::Sync) << true;
        QTest::newRow("close fails, over an old file") << int(FileFaults::LateFailure::Close) << true;
        QTest::newRow("fsync fails, a new name") << int(FileFaults::LateFailure::Sync) << false;
        QTest::newRow("close fails, a new name") << int(FileFaults::LateFailure::Close) << false;
    }
    void saveFailsLate()
    {
        QFETCH(int, call);
        QFETCH(bool, existing);
        if (FileFaults::LateFailure::isChild()) {
            Panel panel;
            panel.fileName = FileFaults::LateFailure::dir() + QStringLiteral("/old.nb");
            ModalWatcher modal;
            QTest::mouseClick(button(panel, "pushButton_save"), Qt::LeftButton);
            QCOMPARE(panel.messages, QStringList{"数据保存中，出现未知错误!"});
            QCOMPARE(modal.count(), 0); // no "数据保存完成"
            QVERIFY(!AllData::Busy);
            return;
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("old.nb");
        const QByteArray old = deviceFile();
        if (existing)
            writeFile(path, old);
        const QStringList before = filesIn(dir.path());

        QString output;
        QVERIFY2(FileFaults::LateFailure::run(dir.path(), FileFaults::LateFailure::Call(call), QString(), &output),
                 qPrintable(output));

        QCOMPARE(QFileInfo::exists(path), existing);
        if (existing)
            QCOMPARE(hex(readFile(path)), hex(old));
        QCOMPARE(filesIn(dir.path()), before);
    }

    // A user who may write a file but may not add one to its folder (a folder of
    // another user, a sticky folder holding another user's file that everyone may
    // write) saves over it: the file is rewritten in place with the store's bytes and
    // keeps its owner, group and permissions. In the user's own folder the file is
    // replaced by a new one. The save runs in a child that drops to an unprivileged user.
    void saveWhereTheFolderTakesNoNewFile_data()
    {
        QTest::addColumn<uint>("folderMode");
        QTest::addColumn<bool>("folderMine"); // the folder belongs to the saving user, else to root
        QTest::addColumn<bool>("fileMine");
        QTest::addColumn<uint>("fileMode");
        QTest::addColumn<bool>("inPlace"); // else a new file took its place
        QTest::newRow("another user's folder, my file") << 0755u << false << true << 0644u << true;
        QTest::newRow("another user's folder, their file open to all") << 0755u << false << false << 0666u << true;
        QTest::newRow("sticky shared folder, another user's file open to all") << 01777u << false << false << 0666u
                                                                               << true;
        QTest::newRow("sticky shared folder, my file") << 01777u << false << true << 0600u << false;
        QTest::newRow("my own folder, my file") << 0755u << true << true << 0640u << false;
    }
    void saveWhereTheFolderTakesNoNewFile()
    {
        QFETCH(uint, folderMode);
        QFETCH(bool, folderMine);
        QFETCH(bool, fileMine);
        QFETCH(uint, fileMode);
        QFETCH(bool, inPlace);
        if (ChildRun::inChild()) {
            QVERIFY(ChildRun::dropTo(ChildRun::UnprivilegedUser, ChildRun::UnprivilegedGroup));
            Panel panel;
            panel.fileName = qEnvironmentVariable("SONVERA_SAVE_PATH");
            ModalWatcher modal;
            modal.pressOk();
            QTest::mouseClick(button(panel, "pushButton_save"), Qt::LeftButton);
            QCOMPARE(panel.messages, QStringList());
            QCOMPARE(panel.overwriteQuestions.size(), 1);
            QCOMPARE(modal.count(), 1);
            QCOMPARE(modal.last().text, QStringLiteral("数据保存完成"));
            QVERIFY(!AllData::Busy);
            return;
        }
        if (!ChildRun::mayChangeUser())
            QSKIP("the save runs as another user, which only root can set up");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray top = QFile::encodeName(dir.path());
        QCOMPARE(::chmod(top.constData(), 0755), 0);
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        const QString folder = dir.filePath("folder");
        const QString path = folder + QStringLiteral("/data.nb");
        writeFile(path, counting213());
        const uid_t user = ChildRun::UnprivilegedUser;
        const gid_t group = ChildRun::UnprivilegedGroup;
        const QByteArray name = QFile::encodeName(path);
        QCOMPARE(::chown(name.constData(), fileMine ? user : 0, fileMine ? group : 0), 0);
        QCOMPARE(::chmod(name.constData(), fileMode), 0);
        const QByteArray folderName = QFile::encodeName(folder);
        QCOMPARE(::chown(folderName.constData(), folderMine ? user : 0, folderMine ? group : 0), 0);
        QCOMPARE(::chmod(folderName.constData(), folderMode), 0);
        struct stat before {};
        QCOMPARE(::stat(name.constData(), &before), 0);

        ChildRun::run({{QStringLiteral("SONVERA_SAVE_PATH"), path}});
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(hex(readFile(path)), hex(TestSupport::startBlob()));
        QCOMPARE(filesIn(folder), QStringList{"data.nb"});
        struct stat after {};
        QCOMPARE(::stat(name.constData(), &after), 0);
        QCOMPARE(after.st_ino == before.st_ino, inPlace);
        // Rewritten or replaced, the file keeps its permissions; in place it also keeps
        // its owner (a new file of the unprivileged user is that user's).
        QCOMPARE(after.st_mode & 07777, mode_t(fileMode));
        QCOMPARE(after.st_uid, fileMine || !inPlace ? user : uid_t(0));
    }

    // A save writes only a regular file: a pipe, a socket or a device in the file's place
    // (or at the end of a link) is refused with the failure text and stays as it was.
    void saveRefusesWhatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("socket") << "socket";
        QTest::newRow("device node") << "device";
        QTest::newRow("link to a device node") << "device link";
        QTest::newRow("link to a directory") << "directory link";
    }
    void saveRefusesWhatIsNoRegularFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("data.nb");
        const QByteArray name = QFile::encodeName(path);
        int socket = -1;
        char type = 0;
        if (kind == "pipe") {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
            type = 'p';
        } else if (kind == "socket") {
            socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            QVERIFY(socket >= 0);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            QVERIFY(size_t(name.size()) < sizeof address.sun_path);
            std::strcpy(address.sun_path, name.constData());
            QCOMPARE(::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
            type = 's';
        } else if (kind == "device" || kind == "device link") {
            // A null device of the test's own: the system's is never put at risk.
            const QByteArray node = QFile::encodeName(kind == "device" ? path : dir.filePath("null"));
            if (::mknod(node.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                QSKIP("no device node can be made here (needs CAP_MKNOD)");
            if (kind == "device link")
                QVERIFY(QFile::link(dir.filePath("null"), path));
            type = kind == "device" ? 'c' : 'l';
        } else {
            QVERIFY(QDir(dir.path()).mkdir("folder"));
            QVERIFY(QFile::link(dir.filePath("folder"), path));
            type = 'l';
        }
        std::unique_ptr<FileFaults::PipeWatchdog> watchdog;
        if (type == 'p')
            watchdog.reset(new FileFaults::PipeWatchdog(path));

        Panel panel;
        panel.fileName = path;
        ModalWatcher modal;
        QTest::mouseClick(button(panel, "pushButton_save"), Qt::LeftButton);
        if (socket >= 0)
            ::close(socket);

        QCOMPARE(panel.messages, QStringList{"数据保存中，出现未知错误!"});
        QCOMPARE(modal.count(), 0);
        QVERIFY(!AllData::Busy);
        QCOMPARE(typeAt(path), type);
        if (kind == "device link")
            QCOMPARE(typeAt(dir.filePath("null")), 'c');
        if (watchdog)
            QVERIFY(!watchdog->readerSeen());
        const QString other = kind == "directory link" ? "folder" : kind == "device link" ? "null" : QString();
        QCOMPARE(filesIn(dir.path()), other.isEmpty() ? QStringList{"data.nb"} : (QStringList{"data.nb", other}));
        QVERIFY(filesIn(dir.filePath("folder")).isEmpty());
    }

    // In a folder that everyone may write to and that keeps each user's files (sticky,
    // like /tmp), a link named like the file is followed only when the kernel's own rule
    // for such links allows it: the link belongs to the user or to the folder's owner.
    // Another user's link, dangling or not, is refused: its target is neither replaced
    // nor created. Outside such a folder a link is followed.
    void saveFollowsALinkInASharedFolderAsTheKernelDoes_data()
    {
        QTest::addColumn<uint>("folderOwner");
        QTest::addColumn<uint>("folderMode");
        QTest::addColumn<uint>("linkOwner");
        QTest::addColumn<bool>("dangling");
        QTest::addColumn<bool>("followed");
        const uint me = ::geteuid();
        const uint other = me == 65534 ? 65533 : 65534;
        QTest::newRow("another user's link") << me << 01777u << other << false << false;
        QTest::newRow("another user's dangling link") << me << 01777u << other << true << false;
        QTest::newRow("my own link") << me << 01777u << me << false << true;
        QTest::newRow("my own dangling link") << me << 01777u << me << true << true;
        QTest::newRow("the folder owner's link") << other << 01777u << other << false << true;
        QTest::newRow("another user's link, folder not sticky") << me << 0777u << other << false << true;
        QTest::newRow("another user's link, folder not world-writable") << me << 01775u << other << false << true;
    }
    void saveFollowsALinkInASharedFolderAsTheKernelDoes()
    {
        QFETCH(uint, folderOwner);
        QFETCH(uint, folderMode);
        QFETCH(uint, linkOwner);
        QFETCH(bool, dangling);
        QFETCH(bool, followed);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath("home"));
        QVERIFY(QDir(dir.path()).mkpath("shared"));
        const QString target = dir.filePath("home/mine.nb");
        const QString link = dir.filePath("shared/data.nb");
        const QByteArray old = counting213();
        if (!dangling)
            writeFile(target, old);
        QVERIFY(QFile::link(target, link));
        const QByteArray shared = QFile::encodeName(dir.filePath("shared"));
        if (::lchown(QFile::encodeName(link).constData(), linkOwner, gid_t(-1)) != 0 ||
            ::chown(shared.constData(), folderOwner, gid_t(-1)) != 0)
            QSKIP("files can't be given to another user here (needs CAP_CHOWN)");
        QCOMPARE(::chmod(shared.constData(), folderMode), 0);

        Panel panel;
        panel.fileName = link;
        ModalWatcher modal;
        if (followed)
            modal.pressOk();
        QTest::mouseClick(button(panel, "pushButton_save"), Qt::LeftButton);

        QCOMPARE(typeAt(link), 'l');
        if (followed) {
            QVERIFY(panel.messages.isEmpty());
            QCOMPARE(modal.count(), 1);
            QCOMPARE(hex(readFile(target)), hex(TestSupport::startBlob()));
        } else {
            QCOMPARE(panel.messages, QStringList{"数据保存中，出现未知错误!"});
            QCOMPARE(modal.count(), 0);
            QCOMPARE(QFileInfo::exists(target), !dangling);
            if (!dangling)
                QCOMPARE(hex(readFile(target)), hex(old));
        }
        const QStringList home = followed || !dangling ? QStringList{"mine.nb"} : QStringList();
        QCOMPARE(filesIn(dir.filePath("home")), home);
        QCOMPARE(filesIn(dir.filePath("shared")), QStringList{"data.nb"});
        QVERIFY(!AllData::Busy);
    }

    // A name that does not end in ".nb" (in any case) gets it, so "Recall From PC" lists
    // the file; the replace question is asked for the file written, and only when it
    // exists.
    void saveAddsTheSuffix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QStringList>("existing"); // files there before, each with old bytes
        QTest::addColumn<bool>("replace");         // the answer to the replace question
        QTest::newRow("a date") << "2024.05.01" << "2024.05.01.nb" << QStringList() << true;
        QTest::newRow("a version") << "mode v1.2" << "mode v1.2.nb" << QStringList() << true;
        QTest::newRow("a final dot") << "mymode." << "mymode..nb" << QStringList() << true;
        QTest::newRow("no dot") << "mymode" << "mymode.nb" << QStringList() << true;
        QTest::newRow("another suffix") << "mode.nbx" << "mode.nbx.nb" << QStringList() << true;
        QTest::newRow("the suffix") << "keep.nb" << "keep.nb" << QStringList() << true;
        QTest::newRow("the suffix in capitals") << "KEEP.NB" << "KEEP.NB" << QStringList() << true;
        QTest::newRow("the typed name exists") << "2024.05.01" << "2024.05.01.nb" << QStringList{"2024.05.01"} << true;
        QTest::newRow("the written name exists, replaced") << "2024.05.01" << "2024.05.01.nb"
                                                           << QStringList{"2024.05.01.nb"} << true;
        QTest::newRow("the written name exists, kept") << "2024.05.01" << "2024.05.01.nb"
                                                       << QStringList{"2024.05.01.nb"} << false;
        QTest::newRow("the suffix, exists, kept") << "keep.nb" << "keep.nb" << QStringList{"keep.nb"} << false;
    }
    void saveAddsTheSuffix()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QStringList, existing);
        QFETCH(bool, replace);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray old = counting213();
        for (const QString &name : existing)
            writeFile(dir.filePath(name), old);
        const bool asked = existing.contains(written);

        Panel panel;
        panel.fileName = dir.filePath(typed);
        panel.replace = replace;
        ModalWatcher modal;
        if (replace)
            modal.pressOk();
        QTest::mouseClick(button(panel, "pushButton_save"), Qt::LeftButton);

        QCOMPARE(panel.overwriteQuestions, asked ? QStringList{"保存数据|" + dir.filePath(written)} : QStringList());
        QVERIFY(panel.messages.isEmpty());
        QCOMPARE(modal.count(), replace ? 1 : 0);
        QStringList files = existing;
        if (!files.contains(written))
            files << written;
        files.sort();
        QCOMPARE(filesIn(dir.path()), files);
        QCOMPARE(hex(readFile(dir.filePath(written))), hex(replace ? TestSupport::startBlob() : old));
        for (const QString &name : existing) {
            if (name != written)
                QCOMPARE(hex(readFile(dir.filePath(name))), hex(old));
        }
        QVERIFY(!AllData::Busy);
    }

    void loadCancelled()
    {
        Panel panel;
        WidgetKit::WriteRecorder writes(&panel);
        QTest::mouseClick(button(panel, "pushButton_outDevice"), Qt::LeftButton);
        QCOMPARE(panel.fileQuestions, QStringList{"open|打开数据|Nimbra Files(*.nb)"});
        QVERIFY(panel.messages.isEmpty());
        QCOMPARE(writes.count(), 0);
        QVERIFY(!AllData::Busy);
    }

    // Anything but exactly 213 bytes is refused: message, nothing sent, store untouched.
    // A file of another size is the device's image cut short or with more after it, which
    // the store takes at 213 bytes: only its size can refuse it.
    void loadRefused_data()
    {
        QTest::addColumn<int>("size"); // -1: no such file, -2: a directory, -3: a named pipe, -4: a link to one
        QTest::newRow("empty") << 0;
        QTest::newRow("212 bytes") << 212;
        QTest::newRow("214 bytes") << 214;
        QTest::newRow("two files") << 426;
        QTest::newRow("1 MB") << (1 << 20);
        QTest::newRow("missing") << -1;
        QTest::newRow("directory") << -2;
        QTest::newRow("named pipe") << -3;
        QTest::newRow("link to a named pipe") << -4;
        QTest::newRow("character device") << -5;
    }
    void loadRefused()
    {
        QFETCH(int, size);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("data.nb");
        if (size >= 0) {
            QByteArray data;
            while (data.size() < size)
                data += deviceFile();
            writeFile(path, data.left(size));
        } else if (size == -2) {
            QVERIFY(QDir(dir.path()).mkdir("data.nb"));
        } else if (size <= -3 && size >= -4) {
            const QString fifo = dir.filePath(size == -3 ? "data.nb" : "pipe");
            QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            if (size == -4)
                QVERIFY(QFile::link(fifo, path));
        } else if (size == -5) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        }
        // Nothing may wait for a writer of the pipe.
        std::unique_ptr<FileFaults::PipeWatchdog> watchdog;
        if (size <= -3 && size >= -4)
            watchdog.reset(new FileFaults::PipeWatchdog(size == -4 ? dir.filePath("pipe") : path));

        Panel panel;
        WidgetKit::WriteRecorder writes(&panel);
        QSignalSpy refresh(&panel, SIGNAL(refreshData()));
        const QByteArray before = AllData::packParameters();
        AllData::ParameterFileData = "stale";
        panel.fileName = path;
        ModalWatcher modal; // a completion prompt would fail the test, not hang it
        QTest::mouseClick(button(panel, "pushButton_outDevice"), Qt::LeftButton);

        QCOMPARE(panel.messages, QStringList{"数据错误，请核对数据!"});
        QCOMPARE(modal.count(), 0);
        QCOMPARE(writes.count(), 0);
        QCOMPARE(refresh.count(), 0);
        QVERIFY(AllData::ParameterFileData.isEmpty());
        QCOMPARE(hex(AllData::packParameters()), hex(before));
        QVERIFY(!AllData::Busy);
        if (watchdog)
            QVERIFY(!watchdog->readerSeen());
        // A missing file is not created.
        QCOMPARE(QFileInfo::exists(path), size != -1);
    }

    // A file of the right size is taken whatever its fields hold, beyond what the controls
    // show too: the store keeps every value a field's bytes carry, and a save of that
    // store writes the same bytes. Bytes that no field holds are ignored, and the upload
    // carries zero there, as the editor writes them.
    void loadTakesWhatTheStoreHolds_data()
    {
        QTest::addColumn<QByteArray>("data");
        QByteArray text;
        while (text.size() < 213)
            text += "[config]\nlanguage=1\n";
        QByteArray farBand = deviceFile();
        farBand[20] = char(2856 >> 8); // Music band 1: one code past 20 kHz
        farBand[21] = char(2856 & 0xFF);
        QTest::newRow("every byte FF") << QByteArray(213, '\xFF');
        QTest::newRow("a text file") << text.left(213);
        QTest::newRow("a band past 20 kHz") << farBand;
    }
    void loadTakesWhatTheStoreHolds()
    {
        QFETCH(QByteArray, data);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("data.nb");
        writeFile(path, data);
        Panel panel;
        WidgetKit::WriteRecorder writes(&panel);
        QSignalSpy refresh(&panel, SIGNAL(refreshData()));
        panel.fileName = path;
        ModalWatcher modal;
        modal.pressOk();

        QTest::mouseClick(button(panel, "pushButton_outDevice"), Qt::LeftButton);

        QCOMPARE(panel.messages, QStringList());
        QCOMPARE(modal.count(), 1);
        QCOMPARE(modal.last().text, QStringLiteral("参数导入完成！"));
        QCOMPARE(writes.count(), 1);
        QCOMPARE(hex(writes.frame(0)), hex(bytes("A5 6B 37 32 30 34 D5 13") + asWritten(data)));
        QCOMPARE(refresh.count(), 1);
        QCOMPARE(hex(AllData::packParameters()), hex(asWritten(data)));
        QVERIFY(!AllData::Busy);
    }

    // The file messages are standard information boxes without a title.
    void fileMessageBox()
    {
        Panel panel;
        panel.realMessageBoxes = true;
        panel.fileName = QStringLiteral("/nonexistent/data.nb");
        ModalWatcher modal;
        modal.pressOk();
        QTest::mouseClick(button(panel, "pushButton_outDevice"), Qt::LeftButton);
        QCOMPARE(modal.count(), 1);
        QCOMPARE(modal.last().type, QStringLiteral("QMessageBox"));
        QCOMPARE(modal.last().title, QString());
        QCOMPARE(modal.last().text, QStringLiteral("数据错误，请核对数据!"));
        QCOMPARE(modal.last().visibleButtons, QStringList{"OK"});
        QVERIFY(!AllData::Busy);
    }
};

SONVERA_TEST_MAIN(MainControlTest)
#include "tst_maincontrol.moc"
