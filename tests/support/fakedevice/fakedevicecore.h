#pragma once

#include <QByteArray>
#include <mutex>
#include <QVector>

// The protocol side of the fake amplifier, without any transport: it takes the bytes
// the link sends, cuts them into probes and frames, records each one, keeps the
// device's parameters and decides what to answer and when. The transports of
// FakeDevice carry its answers out.
namespace FakeProtocol {

// The kinds of request the device tells apart; each has its own knobs.
enum Request : int {
    Probe,        // the one-byte probe of the transport
    Connection,   // 01 7F open, 01 00 close
    ReadBlock,    // 00 00 10 n 08
    SetValue,     // module item value sum, and module item high low sum
    EqBand,       // module 01 band Q gain freq-high freq-low sum
    EffectMode,   // 04 1B mode sum
    RecallMode,   // 09 mode 10 01 08
    FactoryReset, // 08 FF 07
    Upload,       // 13 + the 213-byte image (the length byte says D5)
    SaveToMode,   // 12 position
    Other,        // any other frame with a checksum
    RequestKinds
};
const char *requestName(Request kind);

// How the device answers one kind of request. The default answers at once.
struct Knobs
{
    bool silent = false;  // never answer
    int answerFrom = 1;   // answer only from the Nth copy of the same frame received in a row
    int answerCopies = 0; // > 0: answer only the first this many copies in a row; the re-sends
                          // after them go unanswered, so no answer can run into another
    int answerLimit = -1; // >= 0: answer the first N requests (with their re-sends), then fall
                          // silent until the knobs are set again
    int delayMs = 0;      // answer this long after the request arrived ...
    bool inTurn = false;  // ... or, true, after the answer before it went out: a device that
                          // works through its requests one at a time, each taking delayMs
    int splitAt = 0;      // > 0: write the first splitAt bytes, the rest splitGapMs later
    int splitGapMs = 0;
    int splitFromCopy = 0; // > 0: split only the Nth copy in a row and those after it (the
                           // re-sends' answers), so a first copy cut short goes whole
    int times = 1;        // > 1: the answer goes out this many times in one write, as from a
                          // device that repeats itself (padding and cut copy come once)
    QByteArray before;    // garbage written in front of the answer
    QByteArray after;     // extra bytes written after the answer ...
    int afterOwn = 0;     // > 0: the answer's own first afterOwn bytes follow it, after the
                          // extra bytes (padding that looks like the start of an answer)
    int afterCopies = 0;  // ... > 0: the extra and own bytes only after the first this many
                          // copies in a row
    int truncateTo = -1;  // >= 0: the answer itself is cut to this many bytes ...
    int truncateCopies = 0; // ... > 0: only for the first this many copies in a row
    int cutCopyBefore = 0; // > 0: a copy of the answer cut to this many bytes goes first, in
                           // the same write (as from a device that cut an earlier answer)
    bool drop = false;    // drop the connection instead of answering
    QByteArray onlyFor;   // non-empty: only frames holding these bytes (one block's read,
                          // say) follow these knobs; the others are answered plainly
};

// One probe or frame as received.
struct Frame
{
    qint64 at;         // now() when it was complete
    Request kind;
    QByteArray bytes;  // the whole frame, header included (the probe: its one byte)
    bool checksumOk;   // false only for a checksummed frame whose sum is wrong
};

// One step for the transport: after delayMs, write bytes, or drop the connection.
struct Output
{
    int delayMs;
    QByteArray bytes;
    bool drop;
    bool inTurn = false; // delayMs counts from the output before it, not from now
};

// Milliseconds on a monotonic clock shared by every thread of the process.
qint64 now();

inline constexpr int ImageSize = 213;
inline constexpr int SystemSize = 30;
inline constexpr int ModeCount = 8;

// The start image (channel parameters in the parameter-file layout) and system bytes
// of a fresh device; see fakedevicecore.cpp for the values.
QByteArray defaultImage();
QByteArray defaultSystemBytes();

class Core
{
public:
    // probeRequest / probeAnswer: the probe exchange of the transport the core serves.
    Core(char probeRequest, const QByteArray &probeAnswer, const QByteArray &image);

    // Bytes from the link. Returns what to write back, in order.
    QVector<Output> receive(const QByteArray &bytes);
    // A new connection: partial input of the old one is forgotten.
    void resetInput();

    void setKnobs(Request kind, const Knobs &knobs);
    void resetKnobs();
    void setVerbose(bool verbose);
    // The next arrival of exactly this frame is lost on the line: the device neither
    // records, applies nor answers it. Later copies arrive as usual.
    void loseOnce(const QByteArray &frame);

    QVector<Frame> frames() const;
    void clearFrames();

    // The live parameters (what block reads and set-values use) ...
    QByteArray image() const;
    void setImage(const QByteArray &image);
    // ... the stored user modes 1..8 (a recall makes one the live image) ...
    QByteArray modeImage(int mode) const;
    void setModeImage(int mode, const QByteArray &image);
    // ... and the system bytes: byte i is byte i + 2 of the block-5 answer.
    QByteArray systemBytes() const;
    void setSystemBytes(const QByteArray &bytes);

    // The answer to a read of block n as the device gives it now (empty for n outside 1..5).
    QByteArray blockAnswer(int block) const;

private:
    struct Reply
    {
        Request kind;
        bool checksumOk;
        QByteArray answer; // empty: the device does not answer
    };
    Reply handleFrame(const QByteArray &frame);
    QByteArray blockAnswerLocked(int block) const;
    QByteArray effectParameters(int mode) const;
    void applySetValue(int module, int item, const QByteArray &value);
    void applyEqBand(const QByteArray &payload);
    void respond(const Reply &reply, const QByteArray &frame, QVector<Output> &out);

    mutable std::mutex m_mutex; // the standard one, which thread checkers can see
    const char m_probeRequest;
    const QByteArray m_probeAnswer;
    const QByteArray m_factoryImage;
    const QByteArray m_factorySystem;
    QByteArray m_image;
    QByteArray m_modes[ModeCount];
    QByteArray m_system;
    QByteArray m_block4;
    QByteArray m_input;
    QByteArray m_lastFrame;
    int m_copies = 0;
    Knobs m_knobs[RequestKinds];
    int m_requests[RequestKinds] = {}; // requests (not re-sends) since the kind's knobs were set
    bool m_overLimit = false;          // the last frame came after its kind's answer limit
    QVector<QByteArray> m_toLose;      // frames to lose at their next arrival
    QVector<Frame> m_frames;
    bool m_verbose = false;
};

} // namespace FakeProtocol
