#include "data/alldata.h"

#include "data/filereplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace {

const QString kGroup = QStringLiteral("config");

// Sets key in the settings file at path and writes the file; false when it could not be
// written. (A file QSettings cannot parse reports a format error, yet it is rewritten
// with the new value: only a failed write is a failure.)
bool setConfigValue(const QString &path, const QString &key, const QString &value)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    settings.setValue(key, value);
    settings.endGroup();
    settings.sync();
    return settings.status() != QSettings::AccessError;
}

} // namespace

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
    // QSettings replaces its file through a buffered save file and misses a flush that
    // fails: on a full disk it leaves the file empty or cut short and reports success. So
    // the value is set on a copy in a folder of its own, the copy is read back under a new
    // name (for a name it has seen, QSettings answers from its cache), and only that
    // checked result is written over the file, by replaceFile().
    QByteArray content;
    QFile current(file);
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly))
            return false;
        content = current.readAll();
        current.close();
    }
    const QTemporaryDir work;
    if (!work.isValid())
        return false;
    const QString staged = work.filePath(QStringLiteral("staged.ini"));
    const QString checked = work.filePath(QStringLiteral("checked.ini"));
    if (!replaceFile(staged, content) || !setConfigValue(staged, key, value) || !QFile::rename(staged, checked))
        return false;
    QString stored;
    readConfig(checked, key, stored);
    QFile result(checked);
    if (stored != value || !result.open(QIODevice::ReadOnly))
        return false;
    // QSettings creates the folder of a new settings file; so does this.
    return QDir().mkpath(QFileInfo(file).absolutePath()) && replaceFile(file, result.readAll());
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
