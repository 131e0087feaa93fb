#include "shell/mainview.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "data/diag.h"
#include "eq/chartview.h"
#include "eq/eq_show.h"
#include "eq/mainform.h"
#include "shell/allvol.h"
#include "shell/connectwidget.h"
#include "shell/exchangegate.h"
#include "shell/maincontrol.h"
#include "shell/mainviewreplies.h"
#include "shell/promptdialog.h"
#include "shell/startimages.h"
#include "shell/title.h"

#include "ui_mainview.h"

#include <QFont>
#include <QLabel>
#include <QResizeEvent>
#include <QSignalMapper>
#include <QTimer>
#include <QToolButton>

namespace {

const char *const kSelectedTabStyle = "color: rgb(255, 255, 255);border-image: url(:/Image/img/Putton_ON.png);";

// The unselected look: rounded left edge on the first tab, rounded right on the last.
QString unselectedTabStyle(int index)
{
    const char *image = index == 0 ? "Putton_left.png" : index == 4 ? "Putton_right.png" : "Putton_Middle.png";
    return QStringLiteral("border-image: url(:/Image/img/%1);color: rgb(255, 255, 255);").arg(QLatin1String(image));
}

} // namespace

MainView::MainView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MainView)
{
    // The form's five containers take the channels 0..4 in the order they are built,
    // also when an earlier view built its own.
    MainForm::s_instanceCount = 0;
    {
        // The view builds the container it shows now and the others after its first paint.
        const MainForm::BuildLater later;
        ui->setupUi(this);
    }
    AllData::CurrentChannel = ui->stackedWidget->currentIndex();
    if (MainForm *shown = containers().value(AllData::CurrentChannel))
        shown->build();

    CommunicationThread *link = CommunicationThread::instance();
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), link, SLOT(Write(QByteArray,QByteArray)));
    connect(this, SIGNAL(CommunicationClose()), link, SLOT(Close()));
    connect(link, SIGNAL(ReadyRead(QByteArray)), this, SLOT(CommunicationData(QByteArray)));
    connect(link, SIGNAL(CommunicationCheckout(int)), this, SLOT(CommunicationCheckout(int)));
    connect(ui->widget_5, SIGNAL(windowChange(int)), this, SIGNAL(windowChange(int)));
    connect(ui->widget_5, SIGNAL(titlePull(QPoint)), this, SIGNAL(titlePull(QPoint)));

    prompt = new PromptDialog(QLabel::tr("错误提示"), QLabel::tr("错误文本"), PromptType::Error, this);
    // No edit starts while a connect, a recall or a restore is pending (exchangegate.h).
    new ExchangeGate(this);

    connect(ui->widget_MainControl, SIGNAL(refreshData()), this, SLOT(refreshData()));
    connect(ui->widget_MainControl, SIGNAL(ChangeLanguage(int)), this, SIGNAL(ChangeLanguage(int)));

    showStore();

    restoreTimer = new QTimer(this);
    restoreTimer->setSingleShot(true);
    connect(restoreTimer, SIGNAL(timeout()), this, SLOT(SendFirstData()));

    tabMapper = new QSignalMapper(this); // owned by the view: tests build several
    for (int index = 0; index < Channel::Count; ++index) {
        tabMapper->setMapping(tab(index), index);
        connect(tab(index), SIGNAL(clicked()), tabMapper, SLOT(map()));
    }
    connect(tabMapper, SIGNAL(mapped(int)), this, SLOT(onCHchange(int)));

    const QList<MainForm *> forms = containers();
    for (int c = 0; c < Channel::Count; ++c) {
        const QByteArray signal = QByteArray("2EQ_ValueChange_") + QByteArray::number(c + 1) + "(GEQ_Param)";
        connect(ui->widget_chart, signal.constData(), forms[c], SLOT(EQ_ValueChange(GEQ_Param)));
    }
    for (int c = 0; c < Channel::Count; ++c) {
        const QByteArray signal = QByteArray("2selectChang_") + QByteArray::number(c + 1) + "(int)";
        connect(ui->widget_chart, signal.constData(), forms[c], SLOT(selectChang(int)));
    }
    for (MainForm *form : forms)
        connect(form, SIGNAL(ResetChartShow()), this, SLOT(InitShowData()));
    for (MainForm *form : forms)
        connect(form, SIGNAL(updataChartPASS()), this, SLOT(ChartPASS()));

    showTabsUnselected();
    ui->toolButton_1->setStyleSheet(QLatin1String(kSelectedTabStyle));
}

MainView::~MainView()
{
    delete ui;
}

QToolButton *MainView::tab(int index) const
{
    const QList<QToolButton *> tabs = {ui->toolButton_1, ui->toolButton_2, ui->toolButton_3, ui->toolButton_4,
                                       ui->toolButton_5};
    return tabs.value(index);
}

QList<MainForm *> MainView::containers() const
{
    return {ui->widget_0, ui->widget_1, ui->widget_2, ui->widget_3, ui->widget_4};
}

void MainView::showTabsUnselected()
{
    for (int index = 0; index < Channel::Count; ++index)
        tab(index)->setStyleSheet(unselectedTabStyle(index));
}

void MainView::onCHchange(int index)
{
    showTabsUnselected();
    AllData::CurrentChannel = index;
    if (Channel::isValid(index)) {
        containers().at(index)->build();
        tab(index)->setStyleSheet(QLatin1String(kSelectedTabStyle));
        ui->stackedWidget->setCurrentIndex(index);
    }
    ui->widget_chart->showChannel(index);
}

// The containers first: each refresh of a chart resets its filter curves, which the
// chart stack's re-show then sets per channel. The containers, their pages and the
// chart stack each ask the charts to redraw; the batch draws each chart once, at the end.
void MainView::InitShowData()
{
    buildContainers();
    showStore();
}

void MainView::showStore()
{
    const Chartview::RedrawBatch batch;
    for (MainForm *form : containers())
        form->InitShowData();
    ui->widget_MainControl->InitShowData();
    ui->widget_chart->InitShowData();
    ui->widget_8->InitShowData();
}

void MainView::refreshData()
{
    InitShowData();
}

void MainView::ChartPASS()
{
    ui->widget_chart->refreshBypassBanners();
}

void MainView::on_tabWidget_currentChanged(int index)
{
    AllData::CurrentChannel = index;
}

void MainView::UpdateLanguage()
{
    ui->toolButton_1->setText(QLabel::tr("音乐"));
    ui->toolButton_2->setText(QLabel::tr("麦克风"));
    ui->toolButton_3->setText(QLabel::tr("效果"));
    ui->toolButton_4->setText(QLabel::tr("中置输出"));
    ui->toolButton_5->setText(QLabel::tr("超低音输出"));
    for (MainForm *form : containers())
        form->UpdateLanguage();
    ui->widget_MainControl->UpdateLanguage();
    prompt->UpdateLanguage();
    ui->Connect_widget->UpdateLanguage();
}

void MainView::resizeEvent(QResizeEvent *event)
{
    const int pixelSize = event->size().height() / 60;
    SONVERA_DIAG() << "tab font " << pixelSize;
    QFont font;
    font.setPixelSize(pixelSize);
    font.setFamily(QStringLiteral("Microsoft YaHei UI"));
    font.setWeight(75);
    for (int index = 0; index < Channel::Count; ++index)
        tab(index)->setFont(font);
}

void MainView::buildContainers()
{
    for (MainForm *form : containers())
        form->build();
}

bool MainView::containersBuilt() const
{
    for (MainForm *form : containers()) {
        if (!form->isBuilt())
            return false;
    }
    return true;
}

// The containers hidden at start are built after the window's first paint, one per pass
// of the event loop, so the window shows as soon as the visible channel is built and
// input is handled between them.
void MainView::showEvent(QShowEvent *)
{
    if (!containersBuilt())
        window()->installEventFilter(this);
}

bool MainView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched == window()) {
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(this, [this] { buildNextContainer(); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void MainView::buildNextContainer()
{
    for (MainForm *form : containers()) {
        if (!form->isBuilt()) {
            form->build();
            break;
        }
    }
    if (!containersBuilt())
        QMetaObject::invokeMethod(this, [this] { buildNextContainer(); }, Qt::QueuedConnection);
}

// The reply dispatcher reads every answer and status code (replydispatcher.cpp).

void MainView::CommunicationData(QByteArray data)
{
    MainViewReplies::of(this).communicationData(data);
}

void MainView::CommunicationCheckout(int num)
{
    MainViewReplies::of(this).communicationCheckout(num);
    // The open request is on its way; decode the images its load ends with meanwhile.
    if (num == CheckoutCode::SerialConnected || num == CheckoutCode::NetworkConnected)
        StartImages::decodeConnected();
}

void MainView::SendFirstData()
{
    MainViewReplies::of(this).sendFirstData();
}
