#pragma once

#include "data/protocol.h"

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QtGlobal>

class Form1RowAccess;
class MapperConnector;
class Chartview;
class QFile;

namespace Wire {
class ByteReader;
}

// The EQ state of one channel: 133 32-bit words.
struct EqChannel
{
    float freq[31];        // band centre frequency in Hz
    float gain[31];        // band gain in tenths of a dB (-120..120)
    float q[31];           // band Q (0.3..15)
    float hpfFreq;         // high-pass handle frequency in Hz
    float lpfFreq;         // low-pass handle frequency in Hz
    qint32 spareA;
    qint32 spareB;
    qint32 bandCount;      // bands shown and edited
    quint8 handleFlags[4]; // HP pickable, LP pickable, HP shown, LP shown
    qint32 channelIndex;   // the record's own channel
    qint32 bypass;         // 0 off, 255 on
    qint32 eqMode;         // non-zero parametric, 0 graphic
    qint32 reserved[31];
};
static_assert(sizeof(EqChannel) == 133 * 4, "EqChannel is 133 32-bit words");

// The program's parameter store: static members only, never instantiated.
class AllData
{
public:
    AllData() {}

    // --- EQ ---
    static EqChannel EqChannels[Channel::Count];

    // --- Music ---
    static int MusicOutLimit;      // 0..6
    static int MusicVolume;        // 0..80
    static int MusicMaxVolume;     // 0..80
    static int MusicPowerOnVolume; // 0..80
    static int MusicInput;         // 1..9
    static int MusicKey;           // 0..10, 5 normal
    static int Exciter;            // 0 / 255

    // --- Microphone ---
    static int MicHpfCode;       // 0..155
    static int MicGain;
    static int MicFeedback;      // 0..3
    static int MicVolume;        // 0..80
    static int MicMaxVolume;     // 0..80
    static int MicPowerOnVolume; // 0..80

    // --- Effect ---
    static int EffectMode;          // 0 Echo+Echo, 4 Echo+Rev
    static int EchoEchoParams[10];
    static int EchoRevParams[10];
    static int EchoHpfCode;         // 0..472
    static int EchoLpfPos;          // 0..1400 (kHz = position / 100 + 4)
    static int ReverbHpfCode;       // 0..472
    static int ReverbLpfPos;        // 0..1400
    static int EffectVolume;        // 0..80
    static int EffectMaxVolume;     // 0..80
    static int EffectPowerOnVolume; // 0..80

    // --- Centre output ---
    static int CentreMusicVolume; // 0..80
    static int CentreMicVolume;   // 0..80
    static int EffInC;            // 0 / 71

    // --- Subwoofer output ---
    static int SubHpfCode;     // 0..255
    static int SubLpfCode;     // 0..255
    static int SubVolume;      // 0..80
    static int SubMicOnVolume; // 0..80
    static int SubInvert;      // 0 / 255

    // --- System ---
    static int Mute;      // 0 / 255
    static int PanelLock; // 0 locked, 255 unlocked
    static int Block5Byte12;
    static int Block5Byte13;
    static int Block5Byte14;
    static int Block5Byte15;
    static int Block5Byte16;
    static int Block5Byte17;

    // --- Shared state ---
    static int CurrentChannel;
    static int CurrentMode; // 0 none, 1..8
    static int WindowState; // 2 maximised, 3 normal
    static bool Busy;
    static bool Restoring;
    static int Language;    // 0 Chinese, 1 English, 2 traditional Chinese

    // --- Settings of the TCP transport ---
    static QString DeviceAddress;
    static QString DevicePort;

    // --- Data ---
    static QByteArray ParameterFileData; // the parameter file last loaded
    static QString Version;

    // --- Shared style sheets and fonts ---
    static QString EditOnStyle;
    static QString EditOffStyle;
    static QString ModeOnStyle;
    static QString ModeOffStyle;
    static QFont IconFont;

    // --- Shared objects of other subsystems (defined in alldataobjects.cpp) ---
    static Form1RowAccess RowAccess;      // band widgets of an EQ band table by index
    static MapperConnector MapperConnect; // wiring of widgets into signal mappers
    static Chartview *Charts[Channel::Count]; // the EQ chart of each channel; not owned, null until built

    // --- EQ chart bridge (store values onto the charts; defined in src/eq/chartbridge.cpp) ---
    // Hands channel's whole EQ record to its chart: bands, handle switches, bypass banner.
    static void refreshChart(int channel);
    // Select band on channel's chart (unless it is already the shared selection) and,
    // when apply, set the selected band's Q, frequency or gain (dB) there.
    static void setChartQ(int band, float q, int channel, bool apply);
    static void setChartFreq(int band, int hz, int channel, bool apply);
    static void setChartGain(int band, float db, int channel, bool apply);

    // Fills the five EQ records with their start values and loads the icon font.
    static void initDefaults();
    // Restores one channel's default bands (-1 = CurrentChannel); other values do nothing.
    static void resetEqDefaults(int channel);

    // --- Frequency and gain conversions ---
    static int stepToHz(int code);
    static int hzToStep(int hz);
    static int gainFromWire(int byte);
    static int gainToWire(int gain10);

    // --- Command frames and reply signatures ---
    static const char FrameHeader[6];
    static QByteArray buildCommand(int type, int a = -1, int b = -1, float c = -1.0f, float d = -1.0f,
                                   int e = -1, int f = -1, int g = -1, int h = -1);
    static QByteArray buildSignature(int n, int kind, int a = -1, int b = -1);
    static QByteArray buildFrame(int length, const char *payload);
    static QByteArray buildBlockRead(int n);
    static QByteArray buildReadFrame(int a, int b, int c);

    // --- Parameter blob (213 bytes) ---
    static constexpr int BlobSize = 213;
    static QByteArray packParameters();
    static void unpackParameters(QByteArray data);
    // Stores a whole blob as unpackParameters does when the store it gives packs back
    // into the blob's own bytes, field by field (the bytes of no field are not looked
    // at): true. Anything else, a blob of another size too, changes nothing: false.
    static bool takeParameters(const QByteArray &blob);
    // blob with every byte that no field holds set to zero (41..53, 86..87, 171..212 and
    // any past the blob's end), as packParameters writes them.
    static QByteArray clearUnheldBytes(QByteArray blob);
    // Decodes the blob fields that lie wholly in [first, last] (blob offsets) from a
    // reader positioned on the blob; shared by the file loader and the reply reader.
    static void unpackBlobRange(const Wire::ByteReader &reader, int first, int last);
    static QByteArray buildSaveFrame();

    // --- Settings file and data files ---
    static bool readConfig(const QString &file, const QString &key, QString &value);
    static bool writeConfig(const QString &file, const QString &key, const QString &value);
    static QFile *openDataFile(const QString &path, bool truncate);
};
