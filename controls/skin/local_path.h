#pragma once

#include <QByteArray>
#include <QString>

namespace tavro {

// A file name as the file system holds it, bytes that need not be UTF-8, carried in a QString
// without loss: the toolkit's own conversion turns every byte that is not UTF-8 into U+FFFD, and
// a folder named so is lost. Here each such byte becomes one of the code points U+DC80 to U+DCFF,
// lone surrogates that no decoded UTF-8 text holds, and turns back into itself.
[[nodiscard]] QString localPathFromBytes(const QByteArray& bytes);
[[nodiscard]] QByteArray localPathToBytes(const QString& path);

// The folder that holds the running program's executable, from /proc/self/exe as bytes; without
// /proc, the toolkit's answer.
[[nodiscard]] QString applicationFolder();

}  // namespace tavro
