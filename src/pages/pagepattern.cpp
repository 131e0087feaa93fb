/*
 * Builds the device requests and holds the small steps the channel pages repeat. Each request
 * pairs a reply signature from AllData::buildSignature with a frame from AllData::buildCommand. A
 * page emits both through its CommunicationWrite signal once connectToLink has tied that signal to
 * the link's Write slot. Typed text becomes a clamped code or value before a page stores it, and
 * stored values go back onto sliders with their signals blocked. The style string and path list
 * are built once, on first call, and last as long as the program.
 */
#include "pages/pagepattern.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "data/protocol.h"
#include "eq/chartview.h"
#include "widgets/stylesheet.h"

#include <QAbstractSlider>
#include <QFont>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWidget>

namespace PagePattern {

Request setValue(int module, int item, int value)
{
    return {AllData::buildSignature(1, CommandType::SetValue, module, item),
            AllData::buildCommand(CommandType::SetValue, module, item, float(value), -1.0f, -1, -1, -1, -1)};
}

Request setValue16(int module, int item, int value)
{
    // The answer to a two-byte value carries the same signature as a one-byte one.
    return {AllData::buildSignature(1, CommandType::SetValue, module, item),
            AllData::buildCommand(CommandType::SetValue16, module, item, float(value), -1.0f, -1, -1, -1, -1)};
}

Request effectMode(int mode)
{
    return {AllData::buildSignature(1, CommandType::EffectMode, ModuleId::Effect, 0x1B),
            AllData::buildCommand(CommandType::EffectMode, 0x1B, mode, 4.0f)};
}

void connectToLink(QObject *page)
{
    QObject::connect(page, SIGNAL(CommunicationWrite(QByteArray, QByteArray)), CommunicationThread::instance(),
                     SLOT(Write(QByteArray, QByteArray)));
}

QString freqText(int code)
{
    return QString::number(AllData::stepToHz(code)) + QStringLiteral("Hz");
}

bool typedFrequency(const QString &text, int maxCode, int *code)
{
    QString number = text;
    // Only an exact, case-sensitive "Hz" suffix is dropped: "12kHz" leaves "12k", which fails
    // toInt, so the function returns false and leaves *code as it was.
    if (number.endsWith(QLatin1String("Hz"), Qt::CaseSensitive))
        number.chop(2);
    bool ok = false;
    int hz = number.toInt(&ok, 10);
    if (!ok)
        return false;
    // Clamp in Hz first: hzToStep does not clamp and is only defined for the code range.
    hz = qBound(AllData::stepToHz(0), hz, AllData::stepToHz(maxCode));
    *code = qBound(0, AllData::hzToStep(hz), maxCode);
    return true;
}

bool typedInteger(const QString &text, int min, int max, int *value)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    // On failure *value is left untouched; "95" with min 0 and max 80 gives 80.
    if (!ok)
        return false;
    *value = qBound(min, v, max);
    return true;
}

void selectInGroup(const QList<QPushButton *> &group, int chosen)
{
    // A chosen index outside the group lights none.
    for (int i = 0; i < group.size(); ++i)
        StyleSheet::set(group.at(i), i == chosen ? AllData::EditOnStyle : AllData::EditOffStyle);
}

const char OnLookStyle[] =
    "border-image: url(:/Image/img/connect_open.png);text-align : right;color: rgb(0, 0, 0);";
const char OffLookStyle[] =
    "border-image: url(:/Image/img/connect_close.png);text-align : left;color: rgb(255, 255, 255);";
const char OnLookText[] = "ON  ";
const char OffLookText[] = " OFF";

void setOnOffLook(QPushButton *button, bool on)
{
    StyleSheet::set(button, QString::fromLatin1(on ? OnLookStyle : OffLookStyle));
    button->setText(QString::fromLatin1(on ? OnLookText : OffLookText));
}

int applyPageFont(const QWidget *page, const QList<QWidget *> &targets, int divisor)
{
    // With the default divisor 12, a 300-pixel page gives 25 pixels; an 11-pixel page gives 0,
    // which is still returned while the font keeps its default size.
    const int size = page->height() / divisor;
    QFont font;
    // Qt warns of a pixel size below 1 and ignores it; the font keeps its default size.
    if (size >= 1)
        font.setPixelSize(size);
    font.setFamily(QStringLiteral("Microsoft YaHei UI"));
    font.setWeight(75);
    for (QWidget *target : targets)
        target->setFont(font);
    return size;
}

void moveFilterHandle(int channel, int filter, int hz, bool redraw)
{
    // The channel is checked before it indexes AllData::Charts.
    if (!Channel::isValid(channel))
        return;
    // A page may be built and re-shown before the chart stack exists.
    Chartview *chart = AllData::Charts[channel];
    if (!chart)
        return;
    chart->setFilterFreq(filter, hz);
    // Without redraw only the handle position is set, and drawing stays as it was.
    if (redraw)
        chart->setDrawEnabled(true);
}

int shownOn(const QAbstractSlider *slider, int value)
{
    // For a 0..80 slider a stored 95 gives 80 and -5 gives 0; the slider itself is not changed.
    return qBound(slider->minimum(), value, slider->maximum());
}

int showStored(QAbstractSlider *slider, int value)
{
    // The blocker holds back all of the slider's signals until this function returns.
    const QSignalBlocker quiet(slider);
    slider->setValue(value);
    // Read back rather than returning value, since the slider keeps its value within its own
    // range.
    return slider->value();
}

const QString &sliderStyle()
{
    // A function-local static, built on the first call; the returned reference stays valid until
    // the program ends.
    static const QString style = QStringLiteral(
        "QSlider::groove:horizontal {height: 10px; border-radius: 20px; margin: 0px 3px;}"
        "QSlider::sub-page:horizontal {background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #5DCCFF, "
        "stop:1 #1874CD); height: 16px; border-radius: 3px;}"
        "QSlider::add-page:horizontal {background: #cbcbcb; border: 1px solid #75bdff; border-radius: 3px;}"
        "QSlider::add-page:horizontal:hover {border: 2px solid #2878f9;}"
        "QSlider::handle:horizontal {width: 17px; height: 16px; margin: -3px 0px;"
        " border-image: url(:/Image/img/false.png);}"
        "QSlider::handle:horizontal:hover {border-image: url(:/Image/img/true.png);}"
        "QSlider::sub-page:horizontal:disabled {background: #00009C;}"
        "QSlider::add-page:horizontal:disabled {background: #eee;}"
        "QSlider::handle:horizontal:disabled {background: #eee; border: 1px solid #aaa; border-radius: 4px;}");
    return style;
}

const QStringList &hiddenPageBackgrounds()
{
    static const QStringList paths = {
        QStringLiteral(":/Image/img/10.png"),
        QStringLiteral(":/Image/img/111111.png"),
        QStringLiteral(":/Image/img/MICleft.png"),
        QStringLiteral(":/Image/img/MICright.png"),
    };
    return paths;
}

} // namespace PagePattern
