#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QAbstractSlider;
class QObject;
class QPushButton;
class QWidget;

// What the channel pages share: the requests they send, the frequency texts, the
// radio-like button groups, the ON/OFF buttons, the page fonts and the slider style.
// Each page is its own QWidget class with its own CommunicationWrite signal and its
// own guard flags; these free functions hold the steps that are the same everywhere.
namespace PagePattern {

// One request to the device: the reply signature its answer carries (sent as the
// flag) and the command frame.
struct Request
{
    QByteArray flag;
    QByteArray data;
};

// module item value (the low byte of value), answered by 35 82 module item.
Request setValue(int module, int item, int value);
// module item high low, answered by 35 82 module item.
Request setValue16(int module, int item, int value);
// 04 1B mode, answered by 35 82 04 1B.
Request effectMode(int mode);

// Connects page's CommunicationWrite(QByteArray,QByteArray) to the link's Write.
// The link lives in its worker thread, so every request is queued.
void connectToLink(QObject *page);

// A frequency code as the pages show it: "20Hz" for code 0.
QString freqText(int code);

// Reads a typed frequency: an exact trailing "Hz" is dropped, the rest must be a
// decimal integer. Returns false for a text that is no number; otherwise *code is the
// code of that frequency (a frequency between two steps gives the lower one), kept
// within 0..maxCode.
bool typedFrequency(const QString &text, int maxCode, int *code);

// Reads a typed decimal integer; false when it is none, else *value clamped to min..max.
bool typedInteger(const QString &text, int min, int max, int *value);

// The re-show and click look of a group of buttons that works like radio buttons:
// every button gets the plain style, then the chosen one (an index of the list) the
// highlighted style. A chosen index outside the list highlights none.
void selectInGroup(const QList<QPushButton *> &group, int chosen);

// The two looks of an ON/OFF push button.
extern const char OnLookStyle[];
extern const char OffLookStyle[];
extern const char OnLookText[];
extern const char OffLookText[];
void setOnOffLook(QPushButton *button, bool on);

// The page font: pixel size page height / divisor, family "Microsoft YaHei UI",
// bold, set on each target. A size below 1 is not set (the font keeps its default
// size). Returns the size computed.
int applyPageFont(const QWidget *page, const QList<QWidget *> &targets, int divisor = 12);

// Moves the high-pass (filter 0) or low-pass (filter 1) handle of a channel's EQ chart
// to hz and, when redraw is set, redraws the chart from scratch (which also clears the
// charts' shared selection). Does nothing while that chart does not exist yet.
void moveFilterHandle(int channel, int filter, int hz, bool redraw);

// Shows a stored value on a slider as a re-show does: the slider takes the nearest value
// of its range, and its valueChanged reaches no slot. A slot would store what the slider
// shows, and a value the device or a file holds beyond the slider's range stays in the
// store as it was read; only the user's own move of the slider stores a new value.
// Returns the value the slider shows, for the text beside it.
int showStored(QAbstractSlider *slider, int value);
// The value a slider shows for a stored value: the nearest of its range. A typed entry
// of it, or an edit left as it shows it, changes nothing.
int shownOn(const QAbstractSlider *slider, int value);

// The style sheet of every page slider.
const QString &sliderStyle();

// The large background images that only the pages hidden at start show (the
// microphone, effect, centre and subwoofer pages; about 15 MB decoded). A page holds
// back the style sheets that name them until it is first shown (StyleOnShow), so a
// page behind others neither decodes them nor keeps them.
const QStringList &hiddenPageBackgrounds();

} // namespace PagePattern
