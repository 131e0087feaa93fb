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

} // namespace TestSupport
