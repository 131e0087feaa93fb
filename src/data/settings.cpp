#include "data/alldata.h"

#include "data/filereplace.h"
#include "data/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString kGroup = QStringLiteral("config");

// More than any settings file of the program holds: a larger file is not read, nor is
// something that reads without end (a link to a device) read past it.
constexpr qint64 kMaxSettingsBytes = 1 << 20;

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

// The settings file at path, with key set to value: true when content holds it.
bool withValue(const QString &path, const QByteArray &old, const QString &key, const QString &value,
               QByteArray *content)
{
    // QSettings writes its file through a save file that ignores a failed sync or close,
    // and on a full disk or a share over its quota it leaves the file empty or cut short
    // and reports success. So the value is set on a copy beside the file, on the same
    // disk, and the copy is read back under a new name (for a name it has seen, QSettings
    // answers from its cache): only a copy that holds the value is used.
    QString staged = writeFileBeside(path, old);
    // A folder that takes no new file may still hold a settings file the user may write
    // (replaceFile then rewrites it in place): the copy is made in the temporary folder.
    if (staged.isEmpty() && QFileInfo::exists(path))
        staged = writeFileBeside(QDir::temp().filePath(QFileInfo(path).fileName()), old);
    if (staged.isEmpty())
        return false;
    // The staged name leaves room for this suffix and for QSettings' own temporary file.
    static_assert(sizeof ".check" - 1 <= BesideNameRoom, "the staged name leaves room for the suffix");
    const QString checked = staged + QStringLiteral(".check");
    bool ok = setConfigValue(staged, key, value) && QFile::rename(staged, checked);
    if (ok) {
        QString stored;
        AllData::readConfig(checked, key, stored);
        ok = stored == value && RegularFile::read(checked, kMaxSettingsBytes, content) == RegularFile::Read::Done;
    }
    QFile::remove(staged);
    QFile::remove(checked);
    return ok;
}

} // namespace

bool AllData::readConfig(const QString &file, const QString &key, QString &value)
{
    value.clear();
    if (file.isEmpty() || key.isEmpty())
        return false;
    // QSettings would wait for a writer of a pipe and read a device without end.
    if (!RegularFile::mayRead(file, kMaxSettingsBytes))
        return true;
    QSettings settings(file, QSettings::IniFormat);
    value = settings.value(kGroup + QLatin1Char('/') + key, QVariant()).toString();
    return true;
}

bool AllData::writeConfig(const QString &file, const QString &key, const QString &value)
{
    if (file.isEmpty() || key.isEmpty())
        return false;
    // Only a regular file is taken over; anything else in its place is left alone.
    QByteArray old;
    if (RegularFile::read(file, kMaxSettingsBytes, &old) == RegularFile::Read::Refused)
        return false;
    // QSettings creates the folder of a new settings file; so does this.
    QByteArray content;
    return QDir().mkpath(QFileInfo(file).absolutePath()) && withValue(file, old, key, value, &content) &&
           replaceFile(file, content);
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
