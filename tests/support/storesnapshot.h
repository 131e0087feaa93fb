#pragma once

#include "data/alldata.h"

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QVector>

namespace TestSupport {

// A copy of every value of the parameter store, taken at construction and put back
// by restore(), so that tests that change the store leave no trace for the next one.
class StoreSnapshot
{
public:
    StoreSnapshot();
    void restore() const;
    // The parameters, EQ channels and flags in which the two copies differ, by name
    // ("MusicVolume", "EqChannels[2]", "Busy"); empty when they hold the same store.
    QStringList differences(const StoreSnapshot &other) const;

private:
    QByteArray m_eq;
    QByteArray m_ints;
    QString m_deviceAddress;
    QString m_devicePort;
    QByteArray m_parameterFileData;
    QString m_version;
    QFont m_iconFont;
    bool m_busy;
    bool m_restoring;
};

// Every int static of the store, for tests that fill the store with sentinels.
// Each entry names the static and points at it.
struct StoreInt
{
    QByteArray name;
    int *value;
};
const QVector<StoreInt> &storeInts();

// The store against the device's own bytes, field by field. The bytes are decoded here
// from the device's byte layout (the parameter image and the block-5 system bytes), apart
// from the program's own field table, so a field read from the wrong byte shows. Each
// difference reads "Microphone band 3 Q (byte 101): store 0.8, device 0.9".
enum class EffectSets {
    Both,      // both ten-byte effect parameter sets (a user-mode answer carries both)
    ActiveOnly // only the set of the image's effect mode (a connect reads only that one)
};
// The fields of image bytes first..last (parameter image offsets; 0..170 carry fields).
// Bytes past the end of image read as 0.
QStringList imageDifferences(const QByteArray &image, int first = 0, int last = 170,
                             EffectSets sets = EffectSets::Both);
// The system values: system byte i is byte i + 2 of the block-5 answer.
QStringList systemDifferences(const QByteArray &system);
// Both: the whole store after a connect, a recall or a restore.
QStringList deviceDifferences(const QByteArray &image, const QByteArray &system, EffectSets sets);

} // namespace TestSupport
