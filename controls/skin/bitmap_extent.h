#pragma once

#include <QByteArray>
#include <QString>

namespace tavro {

// Why the pixel data of the Windows bitmap in `contents` is cut off, or nothing when it is whole
// or `contents` is no bitmap. The toolkit's reader draws a cut-off bitmap as far as its data
// goes, which would put part of a picture on the screen. Uncompressed and bit-field bitmaps need
// every row; run-length encoded ones (RLE8, RLE4) need their data up to the end-of-bitmap mark.
[[nodiscard]] QString bitmapCutOff(const QByteArray& contents);

}  // namespace tavro
