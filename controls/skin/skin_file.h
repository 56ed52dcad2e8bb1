#pragma once

#include <QByteArray>
#include <QString>

namespace tavro {

// The whole content of the skin file at `path`. Nothing but the disk is waited for: a FIFO or a
// device in the file's place would hold an ordinary open or read for ever, so the file is opened
// without blocking and must be a regular file. Throws SkinError with the reason ("file not
// found", "is a directory", "is not a regular file", or the system's own, such as "Permission
// denied").
[[nodiscard]] QByteArray readSkinFile(const QString& path);

}  // namespace tavro
