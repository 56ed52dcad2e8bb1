#pragma once

#include <QImage>
#include <QString>
#include <stdexcept>

namespace tavro {

// A skin file that cannot be used, with the file's path and the reason.
class SkinError : public std::runtime_error {
  public:
    SkinError(const QString& path, const QString& reason);
    [[nodiscard]] const QString& path() const noexcept { return path_; }
    [[nodiscard]] const QString& reason() const noexcept { return reason_; }

  private:
    QString path_;
    QString reason_;
};

// The skin folder shipped beside the program: the program's own folder, whatever bytes name it
// (see local_path.h), followed by "/Skins/Titanium".
[[nodiscard]] QString defaultSkinPath();

// Loads `skinPath` followed by `fileName` (a name that begins with "/"), as it stands: a
// trailing separator on the folder doubles, an empty folder reads from the root. Throws
// SkinError when the file is missing, not a regular file, unreadable, cut off or smaller than
// `minimum`.
[[nodiscard]] QImage loadSkinPicture(const QString& skinPath, const QString& fileName,
                                     QSize minimum = {});

}  // namespace tavro
