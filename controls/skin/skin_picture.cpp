/*
 * Loads skin pictures. It reads the file's bytes and rejects a cut-off bitmap before the image
 * reader can draw part of it. It then decodes the bytes from memory, checks the minimum size and
 * converts the result to opaque 32-bit RGB. Every failure becomes a SkinError that carries the
 * path and the reason.
 */
#include "controls/skin/skin_picture.h"

#include <QBuffer>
#include <QImageReader>

#include "controls/skin/bitmap_extent.h"
#include "controls/skin/local_path.h"
#include "controls/skin/skin_file.h"

namespace tavro {

// The what() text reads "path: reason", while path() and reason() keep both parts apart for
// callers.
SkinError::SkinError(const QString& path, const QString& reason)
    : std::runtime_error((path + QStringLiteral(": ") + reason).toStdString()),
      path_(path),
      reason_(reason) {}

QString defaultSkinPath() {
    return applicationFolder() + QStringLiteral("/Skins/Titanium");
}

QImage loadSkinPicture(const QString& skinPath, const QString& fileName, QSize minimum) {
    const QString path = skinPath + fileName;
    QByteArray contents = readSkinFile(path);
    if (const QString cutOff = bitmapCutOff(contents); !cutOff.isEmpty()) {
        throw SkinError(path, cutOff);
    }
    // Decoding the bytes already in memory ensures that the picture comes from the same content
    // that bitmapCutOff approved.
    QBuffer buffer(&contents);
    QImageReader reader(&buffer);  // tells the format from the content, as for any file name
    QImage picture = reader.read();
    if (picture.isNull()) {
        throw SkinError(path, QStringLiteral("not a readable picture (") + reader.errorString() +
                                  QStringLiteral(")"));
    }
    if (picture.width() < minimum.width() || picture.height() < minimum.height()) {
        throw SkinError(path, QStringLiteral("picture is %1 x %2 pixels, at least %3 x %4 needed")
                                  .arg(picture.width())
                                  .arg(picture.height())
                                  .arg(minimum.width())
                                  .arg(minimum.height()));
    }
    return picture.convertToFormat(QImage::Format_RGB32);
}

}  // namespace tavro
