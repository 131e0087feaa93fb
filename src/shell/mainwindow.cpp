#include "shell/mainwindow.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "data/diag.h"
#include "shell/mainview.h"
#include "shell/microphoneeqdialog.h"
#include "shell/musiceqdialog.h"
#include "shell/title.h"

#include "ui_mainwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStackedLayout>
#include <QTranslator>

namespace {
const char *const kSettingsFile = "./translations/user.ini";
// How long the exit waits at most for the link to write the close request.
constexpr int kExitWriteMs = 300;
}

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    // The panels of the main view show the store, so its defaults come first.
    AllData::initDefaults();
    AllData::Version = QStringLiteral("1.0.0.3");
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);

    mainView = new MainView(ui->centralWidget);
    stackedLayout = new QStackedLayout(ui->centralWidget);
    stackedLayout->setContentsMargins(0, 0, 0, 0);
    stackedLayout->addWidget(mainView);

    connect(mainView, SIGNAL(windowChange(int)), this, SLOT(windowChange(int)));
    connect(mainView, SIGNAL(titlePull(QPoint)), this, SLOT(titlePull(QPoint)));
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), CommunicationThread::instance(),
            SLOT(Write(QByteArray,QByteArray)));
    connect(mainView, SIGNAL(ChangeLanguage(int)), this, SLOT(LanguageChange(int)));

    // Built and never shown.
    musicEqDialog = new MusicEQDialog(this);
    microphoneEqDialog = new MicrophoneEQDialog(this);

    SONVERA_DIAG() << "main window built";
}

MainWindow::~MainWindow()
{
    delete ui;
}

void MainWindow::setTranslator(QTranslator *translator)
{
    this->translator = translator;
}

void MainWindow::windowChange(int way)
{
    switch (way) {
    case 0:
        close();
        break;
    case 1:
        showMinimized();
        break;
    case 2:
        showMaximized();
        break;
    case 3:
        showNormal();
        break;
    default:
        break;
    }
}

// A maximised window stays where it is: moved, it would no longer fill the screen
// while the system and the title bar still take it for maximised.
void MainWindow::titlePull(QPoint pos)
{
    if (isMaximized() || isFullScreen())
        return;
    move(frameGeometry().topLeft() + pos);
}

void MainWindow::LanguageChange(int num)
{
    SONVERA_DIAG() << QStringLiteral("selected: %1").arg(num);
    static const char *const catalogues[] = {":/language/ch.qm", ":/language/en.qm", ":/language/ft.qm"};
    if (translator && num >= 0 && num <= 2 && translator->load(QLatin1String(catalogues[num]))) {
        // Installing again moves the translator to the front and posts a language
        // change; taking it out first keeps Qt's list of translators to this one.
        QCoreApplication::removeTranslator(translator);
        QCoreApplication::installTranslator(translator);
    }
    AllData::writeConfig(QLatin1String(kSettingsFile), QStringLiteral("language"), QString::number(num));
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    QMainWindow::keyPressEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    const int answer = QMessageBox::question(this, QLabel::tr("系统"), QLabel::tr("\n你确定要退出系统？\n"),
                                             QLabel::tr("确定"), QLabel::tr("取消"), QString(), 1, -1);
    if (answer != 0) {
        event->ignore();
        return;
    }
    // The request is queued to the link's thread; the program ends right after the
    // window closes, so the link is given a moment to write it (on a serial link it
    // would otherwise still wait for its send delay). Nothing waits for the answer.
    emit CommunicationWrite(AllData::buildSignature(1, CommandType::Connection, 0),
                            AllData::buildCommand(CommandType::Connection, 1, 0));
    QCoreApplication::processEvents();
    CommunicationThread::instance()->flushBeforeExit(kExitWriteMs);
    event->accept();
}

bool MainWindow::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    return QMainWindow::nativeEvent(eventType, message, result);
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && mainView)
        mainView->UpdateLanguage();
    // The title bar's maximise button shows the state the window is in.
    if (event->type() == QEvent::WindowStateChange && mainView) {
        if (Title *title = mainView->findChild<Title *>())
            title->showWindowState(windowState());
    }
    QMainWindow::changeEvent(event);
}
