#pragma once

#include "support/storesnapshot.h"
#include "support/widgetkit.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTranslator>

class Chartview;
class QWidget;

// A small harness for the channel pages: a store that every test starts from, the
// page shown in an active window, a spy on the page's CommunicationWrite that checks
// and decodes each request, and typing into an edit.
namespace PageKit {

// Puts the parameter store back to the values it had at the first call, so each test
// starts from the program's start values. Call it from init() (and so once before the
// first test changes anything). AllData::Charts is not touched.
void resetStore();

// Shows the page as an active top-level window at its form size (or size when given)
// and waits until it is active; needed for focus, Return and editingFinished.
bool showPage(QWidget *page, QSize size = QSize());

// Records every CommunicationWrite of one page. payloads() gives each request as
// the hex text of its payload after the length byte ("03 02 82 87"), after checking
// the frame header, the length byte, the checksum and that the flag is the reply
// signature 35 82 module item of that payload; a request that fails a check shows
// as "bad frame ..." so that the comparison fails with the bytes in the message.
class PageSpy : public WidgetKit::WriteRecorder
{
public:
    explicit PageSpy(QObject *page)
        : WidgetKit::WriteRecorder(page)
    {
    }
    QStringList payloads() const;
};

// The payload text of a request the pages send: SetValue "mm ii vv cs", or for
// two-byte values SetValue16 "mm ii hh ll cs".
QString setValuePayload(int module, int item, int value);
QString setValue16Payload(int module, int item, int value);

// Installs a compiled catalogue (":/language/<lang>.qm", lang = en, ch, ft) for the
// lifetime of the object.
class Catalogue
{
public:
    explicit Catalogue(const QString &lang);
    ~Catalogue();
    Catalogue(const Catalogue &) = delete;
    Catalogue &operator=(const Catalogue &) = delete;
    bool isLoaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

// Puts a fresh chart into AllData::Charts[channel] for the lifetime of the object, as
// the chart stack would, and takes it out again (what was there before is put back).
class ChartScope
{
public:
    explicit ChartScope(int channel);
    ~ChartScope();
    ChartScope(const ChartScope &) = delete;
    ChartScope &operator=(const ChartScope &) = delete;
    Chartview *chart() const { return m_chart; }

private:
    int m_channel;
    Chartview *m_chart;
    Chartview *m_previous;
};

// The frequency of the high-pass (filter 0) or low-pass (filter 1) handle of
// AllData::Charts[channel], or -1 while there is no chart.
int chartFilterFreq(int channel, int filter);

// When the environment names a directory in SONVERA_PAGE_SHOTS, saves widget as
// <dir>/<name>.png and returns the path; otherwise does nothing and returns "".
QString saveShot(QWidget *widget, const QString &name);

} // namespace PageKit
