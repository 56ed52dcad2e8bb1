#include "controls/skin/skin_picture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

namespace tavro {

SkinError::SkinError(const QString& path, const QString& reason)
    : std::runtime_error((path + QStringLiteral(": ") + reason).toStdString()),
      path_(path),
      reason_(reason) {}

QString defaultSkinPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Skins/Titanium");
}

QImage loadSkinPicture(const QString& skinPath, const QString& fileName, QSize minimum) {
    const QString path = skinPath + fileName;
    if (!QFileInfo::exists(path)) {
        throw SkinError(path, QStringLiteral("file not found"));
    }
    QImageReader reader(path);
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
