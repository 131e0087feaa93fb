/*
 * Loads a parameter file into the store through AllData::takeParameters, and keeps the raw bytes
 * in AllData::ParameterFileData only when they are taken. Every refusal goes through refuse(), so
 * the kept bytes never belong to a refused file.
 */
#include "data/parameterfile.h"

#include "data/alldata.h"
#include "data/regularfile.h"

#include <QFile>
#include <QFileInfo>

namespace ParameterFile {

namespace {

bool refuse()
{
    AllData::ParameterFileData.clear();
    return false;
}

} // namespace

bool load(QIODevice &device)
{
    const QByteArray data = device.read(AllData::BlobSize + 1);
    if (!AllData::takeParameters(data))
        return refuse();
    AllData::ParameterFileData = data;
    return true;
}

bool load(const QString &path)
{
    // Checked by name first, and RegularFile::open checks again on the opened descriptor.
    if (!QFileInfo(path).isFile())
        return refuse();
    QFile file;
    if (!RegularFile::open(file, path))
        return refuse();
    return load(file);
}

QString withSuffix(const QString &name)
{
    const QString suffix = QStringLiteral(".nb");
    return name.endsWith(suffix, Qt::CaseInsensitive) ? name : name + suffix;
}

} // namespace ParameterFile
