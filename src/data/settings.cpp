#include "data/alldata.h"

#include <QFile>
#include <QSettings>

namespace {
const QString kGroup = QStringLiteral("config");
}

bool AllData::readConfig(const QString &file, const QString &key, QString &value)
{
    value.clear();
    if (file.isEmpty() || key.isEmpty())
        return false;
    QSettings settings(file, QSettings::IniFormat);
    value = settings.value(kGroup + QLatin1Char('/') + key, QVariant()).toString();
    return true;
}

bool AllData::writeConfig(const QString &file, const QString &key, const QString &value)
{
    if (file.isEmpty() || key.isEmpty())
        return false;
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    settings.setValue(key, value);
    settings.endGroup();
    // Write now, so that a failed write is reported instead of lost at exit.
    settings.sync();
    // An existing file QSettings cannot parse reports a format error, yet the file is
    // rewritten with the new value: only a failed write is a failure.
    return settings.status() != QSettings::AccessError;
}

QFile *AllData::openDataFile(const QString &path, bool truncate)
{
    auto *file = new QFile(path);
    QIODevice::OpenMode mode = QIODevice::ReadWrite;
    // Truncate on open: removing first is not enough when the file can't be removed,
    // and a save must never leave old bytes behind its 213 new ones.
    if (truncate)
        mode |= QIODevice::Truncate;
    file->open(mode);
    return file;
}
