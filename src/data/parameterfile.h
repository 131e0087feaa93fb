#pragma once

#include <QString>

class QIODevice;

// Loading a parameter file (exactly one 213-byte parameter blob) into the store, and
// the name a parameter file is saved under.
namespace ParameterFile {

// Reads the file from device (open for reading), at most one byte more than a blob so
// that a longer file is told from a good one without reading all of it. Exactly a blob
// that the store takes (AllData::takeParameters: the store it gives packs back into the
// file's bytes, so every file the editor saves loads again): the store holds it and the
// bytes as read become AllData::ParameterFileData; true. Anything else:
// AllData::ParameterFileData is cleared, the store keeps every value; false.
bool load(QIODevice &device);

// The same for the file at path, which must be a regular file after following links:
// a directory, a device or a named pipe is refused without waiting on it.
bool load(const QString &path);

// The name a file chosen as name is saved under: name itself when it ends in ".nb" (in
// any case), else name with ".nb" added, whatever dots it holds ("2024.05.01" becomes
// "2024.05.01.nb"), so that the load's "*.nb" filter lists it.
QString withSuffix(const QString &name);

} // namespace ParameterFile
