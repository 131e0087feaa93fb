#pragma once

#include <QByteArray>
#include <QVector>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares. A target is one file fuzz/fuzz_<name>.cpp with two
// functions, named to libFuzzer by SONVERA_FUZZ_TARGET:
//
//     QVector<QByteArray> seeds();          // inputs the corpus starts from
//     void fuzzOne(const QByteArray &in);   // one run; FUZZ_CHECK every rule it knows
//
// Started with SONVERA_FUZZ_SEEDS=<dir> in the environment, a target writes its seeds
// into <dir> and exits, so that tools/fuzz.sh builds every corpus from the program's own
// frames and blobs instead of committed files.
namespace FuzzTarget {

// Silences the program's diagnostics (they would slow every run down) and, when asked
// for, writes the seeds and exits.
int initialize(QVector<QByteArray> (*seeds)());

// Prints the broken rule and aborts: libFuzzer keeps the input as a crash.
[[noreturn]] void fail(const char *rule, const char *file, int line);

// Reads little pieces of a fuzz input in turn; past its end everything reads as 0.
class Input
{
public:
    explicit Input(const QByteArray &bytes) : m_bytes(bytes) {}
    quint8 byte();
    qint32 int32();
    QByteArray take(int count); // at most count bytes
    QByteArray rest();
    bool atEnd() const { return m_at >= m_bytes.size(); }

private:
    QByteArray m_bytes;
    int m_at = 0;
};

} // namespace FuzzTarget

#define FUZZ_CHECK(rule)                                   \
    do {                                                   \
        if (!(rule))                                       \
            FuzzTarget::fail(#rule, __FILE__, __LINE__);   \
    } while (false)

#define SONVERA_FUZZ_TARGET(seedsFunction, runFunction)                                 \
    extern "C" int LLVMFuzzerInitialize(int *, char ***)                               \
    {                                                                                   \
        return FuzzTarget::initialize(seedsFunction);                                   \
    }                                                                                   \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)  \
    {                                                                                   \
        runFunction(QByteArray(reinterpret_cast<const char *>(data), int(size)));      \
        return 0;                                                                       \
    }
