#include "shell/promptdialog.h"

#include "ui_promptdialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

const char kErrorIcon[] = "border-image: url(:/Image/img/error1.png);";
const char kInfoIcon[] = "border-image: url(:/Image/img/devices1.png);";

// 11 points at the primary screen's logical resolution, in whole pixels.
int messagePixelSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return int(dpi * 11 / 72);
}

// Shows the label's message at the 11-point size, or smaller when it would not fit.
void fitMessage(QLabel *label)
{
    QFont font = label->font();
    font.setPixelSize(PromptFit::pixelSize(font, label->text(), messagePixelSize()));
    label->setFont(font);
}

} // namespace

namespace PromptFit {

bool fits(const QFont &font, const QString &text, const QSize &area)
{
    // The flags and the tall measuring box are those a word-wrapping plain-text
    // label lays its text out with.
    const QFontMetrics metrics(font);
    const QRect box = metrics.boundingRect(QRect(0, 0, area.width(), 2000),
                                           Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return box.width() <= area.width() && box.height() <= area.height();
}

int pixelSize(QFont font, const QString &text, int pixelSize, const QSize &area)
{
    for (int size = pixelSize; size > MinimumPixelSize; --size) {
        font.setPixelSize(size);
        if (fits(font, text, area))
            return size;
    }
    return qMin(pixelSize, MinimumPixelSize);
}

} // namespace PromptFit

PromptDialog::PromptDialog(QString title, QString text, int type, QWidget *parent)
    : QDialog(parent), ui(new Ui::PromptDialog)
{
    ui->setupUi(this);
    setMinimumSize(404, 123);
    setMaximumSize(404, 123);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->label->setWordWrap(true);

    setWindowTitle(title);
    ui->label->setText(text);
    if (type == PromptType::Error)
        ui->pushButton->setStyleSheet(QLatin1String(kErrorIcon));

    ui->label->setStyleSheet(QStringLiteral("color: rgb(2, 124, 255)"));
    QFont font;
    font.setFamily(QStringLiteral("Microsoft YaHei"));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setPixelSize(messagePixelSize());
    ui->label->setFont(font);
    fitMessage(ui->label);
}

PromptDialog::~PromptDialog()
{
    releaseWindowBehind();
    delete ui;
}

// The window behind paints what changed before the prompt opened (a re-show, say) only
// once the prompt has painted, so the prompt is on screen first. Its repaint request is
// taken back here and made again after the prompt's first paint; the widgets it would
// have painted stay marked, so the same part of the window is painted then.
void PromptDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QWidget *behind = parentWidget() ? parentWidget()->window() : nullptr;
    if (behind && !heldWindow) {
        QCoreApplication::removePostedEvents(behind, QEvent::UpdateRequest);
        heldWindow = behind;
    }
}

void PromptDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (heldWindow)
        QMetaObject::invokeMethod(this, [this] { releaseWindowBehind(); }, Qt::QueuedConnection);
}

void PromptDialog::hideEvent(QHideEvent *event)
{
    releaseWindowBehind();
    QDialog::hideEvent(event);
}

void PromptDialog::releaseWindowBehind()
{
    if (heldWindow)
        QCoreApplication::postEvent(heldWindow, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    heldWindow = nullptr;
}

void PromptDialog::setPrompt(QString title, QString text, int type)
{
    if (running) {
        next = {title, text, type};
        hasNext = true;
        return;
    }
    apply({title, text, type});
}

int PromptDialog::exec()
{
    if (running) {
        // Qt refuses a second exec() of a running dialog; the prompt waits its turn.
        if (hasNext && next.type != PromptType::Confirm)
            waiting.append(next);
        hasNext = false;
        return QDialog::Rejected;
    }
    running = true;
    const int result = QDialog::exec();
    while (!waiting.isEmpty()) {
        apply(waiting.takeFirst());
        QDialog::exec();
    }
    running = false;
    // Set while open and never shown: it is what the next exec() shows.
    if (hasNext) {
        hasNext = false;
        apply(next);
    }
    return result;
}

void PromptDialog::apply(const Prompt &prompt)
{
    setWindowTitle(prompt.title);
    ui->label->setText(prompt.text);
    fitMessage(ui->label);

    QPushButton *ok = ui->buttonBox->button(QDialogButtonBox::Ok);
    QPushButton *cancel = ui->buttonBox->button(QDialogButtonBox::Cancel);
    switch (prompt.type) {
    case PromptType::Error:
        cancel->hide();
        ok->setText(QLabel::tr("确定"));
        ui->pushButton->setStyleSheet(QLatin1String(kErrorIcon));
        break;
    case PromptType::Info:
        cancel->hide();
        ok->setText(QLabel::tr("确定"));
        ui->pushButton->setStyleSheet(QLatin1String(kInfoIcon));
        break;
    case PromptType::Confirm:
        cancel->show();
        cancel->setText(QLabel::tr("取消"));
        ok->setText(QLabel::tr("确定"));
        ui->pushButton->setStyleSheet(QLatin1String(kErrorIcon));
        break;
    default:
        break;
    }
}

void PromptDialog::UpdateLanguage()
{
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(QLabel::tr("取消"));
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(QLabel::tr("确定"));
}
