#include "shell/connectwidget.h"

#include "ui_connectwidget.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "data/diag.h"
#include "data/protocol.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

namespace {

// The look without a link. Unlike the form's copy it has a blank after the first ';'.
const char kDisconnectedStyle[] =
    "border-image: url(:/Image/img/connect_close.png); text-align : left;color: rgb(255, 255, 255);";
const char kDisconnectedButtonText[] = "  OFF";
const char kConnectedStyle[] =
    "border-image: url(:/Image/img/connect_open.png);text-align : right;color: rgb(0, 0, 0);";

} // namespace

ConnectWidget::ConnectWidget(QWidget *parent) : QWidget(parent), ui(new Ui::ConnectWidget)
{
    ui->setupUi(this);
    CommunicationThread *link = CommunicationThread::instance();
    connect(this, SIGNAL(CommunicationWrite(QByteArray,QByteArray)), link, SLOT(Write(QByteArray,QByteArray)));
    connect(this, SIGNAL(CommunicationStart(int)), link, SLOT(init(int)));
    showDisconnectedLook();
}

ConnectWidget::~ConnectWidget()
{
    delete ui;
}

void ConnectWidget::showConnectedLook()
{
    setButtonStyleSheet(QLatin1String(kConnectedStyle));
    setLabelText(QLabel::tr("Connect"));
    setButtonText(QLabel::tr("ON  "));
}

void ConnectWidget::showDisconnectedLook()
{
    setButtonStyleSheet(QLatin1String(kDisconnectedStyle));
    setLabelText(QLabel::tr("Not \nConnect"));
    setButtonText(QLatin1String(kDisconnectedButtonText));
}

bool ConnectWidget::showsConnectedLook() const
{
    return ui->pushButton->styleSheet() == QLatin1String(kConnectedStyle);
}

void ConnectWidget::UpdateLanguage()
{
    if (CommunicationThread::instance()->linkType == LinkType::Serial)
        setLabelText(QLabel::tr("Connect"));
    else
        setLabelText(QLabel::tr("Not \nConnect"));
}

void ConnectWidget::setLabelText(const QString &text)
{
    ui->label->setText(text);
}

void ConnectWidget::setButtonText(const QString &text)
{
    ui->pushButton->setText(text);
}

void ConnectWidget::setButtonStyleSheet(const QString &styleSheet)
{
    ui->pushButton->setStyleSheet(styleSheet);
}

void ConnectWidget::on_pushButton_clicked()
{
    CommunicationThread *link = CommunicationThread::instance();
    const int type = link->linkType;
    if (type != LinkType::None && type != LinkType::Serial)
        return; // a network link is open: this button does not close it
    if (AllData::Busy)
        return;
    AllData::Busy = true;
    if (!link->connected) {
        emit CommunicationStart(LinkType::Serial);
        return;
    }
    if (!showsConnectedLook()) {
        // The link is up but no load completed on it (the device fell silent during the
        // load, or did not answer the close request): connect afresh, probe included,
        // instead of closing a connection the user was never shown.
        emit CommunicationStart(LinkType::SerialReprobe);
        return;
    }
    const QByteArray frame = AllData::buildCommand(CommandType::Connection, 1, 0);
    const QByteArray signature = AllData::buildSignature(1, -1, 0);
    emit CommunicationWrite(signature, frame);
    showDisconnectedLook();
}

void ConnectWidget::resizeEvent(QResizeEvent *)
{
    const int pixels = height() / 6;
    SONVERA_DIAG() << "font pixel size " << pixels;
    if (pixels <= 0)
        return; // a zero size is refused by QFont with a warning; nothing would change
    QFont font;
    font.setPixelSize(pixels);
    font.setFamily(QStringLiteral("Microsoft YaHei UI"));
    font.setWeight(QFont::Bold);
    ui->pushButton->setFont(font);
    ui->label->setFont(font);
}
