#include "controls/skin/skin_picture.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <cstdlib>

namespace tavro {

SkinError::SkinError(const QString& path, const QString& reason)
    : std::runtime_error((path + QStringLiteral(": ") + reason).toStdString()),
      path_(path),
      reason_(reason) {}

namespace {

// The bytes an uncompressed Windows bitmap needs, from its header; 0 when the file is not one
// or its size cannot be told. The toolkit's reader draws a cut-off bitmap as far as it goes,
// which would put a half picture on the screen.
qint64 bitmapBytesNeeded(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray header = file.read(30);
    if (header.size() < 26 || !header.startsWith("BM")) {
        return 0;
    }
    const auto* bytes = reinterpret_cast<const uchar*>(header.constData());
    const qint64 pixelsAt = qFromLittleEndian<quint32>(bytes + 10);
    const quint32 infoSize = qFromLittleEndian<quint32>(bytes + 14);
    qint64 width = 0, height = 0, bitsPerPixel = 0;
    if (infoSize == 12) {
        width = qFromLittleEndian<quint16>(bytes + 18);
        height = qFromLittleEndian<quint16>(bytes + 20);
        bitsPerPixel = qFromLittleEndian<quint16>(bytes + 24);
    } else if (infoSize >= 40 && header.size() >= 30) {
        const QByteArray more = file.read(4);  // the compression
        if (more.size() < 4 ||
            qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(more.constData())) != 0) {
            return 0;
        }
        width = qFromLittleEndian<qint32>(bytes + 18);
        height = std::abs(qFromLittleEndian<qint32>(bytes + 22));
        bitsPerPixel = qFromLittleEndian<quint16>(bytes + 28);
    } else {
        return 0;
    }
    const qint64 rowBytes = (bitsPerPixel * width + 31) / 32 * 4;
    return pixelsAt + rowBytes * height;
}

}  // namespace

QString defaultSkinPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Skins/Titanium");
}

QImage loadSkinPicture(const QString& skinPath, const QString& fileName, QSize minimum) {
    const QString path = skinPath + fileName;
    if (!QFileInfo::exists(path)) {
        throw SkinError(path, QStringLiteral("file not found"));
    }
    const qint64 needed = bitmapBytesNeeded(path);
    const qint64 size = QFileInfo(path).size();
    if (size < needed) {
        throw SkinError(path,
                        QStringLiteral("file is cut off (%1 of %2 bytes)").arg(size).arg(needed));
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
