#pragma once

#include <QColor>
#include <QString>
#include <QTemporaryDir>

namespace tavro::test {

// A skin folder whose pictures have a colour of their own for every piece a control cuts, so
// that a test reads the pixels of a drawn control and sees which piece landed where.
class TestSkin {
  public:
    TestSkin();
    [[nodiscard]] QString path() const { return dir_.path(); }

    // The colour of the face piece that starts at column `sourceX` of the button picture.
    [[nodiscard]] static QRgb buttonPiece(int sourceX);
    // The colour of the panel picture's 10-column block that holds `sourceX`, in row band
    // `band` (0: top edge, 1: side edges, 2: bottom edge).
    [[nodiscard]] static QRgb panelBlock(int sourceX, int band);

  private:
    QTemporaryDir dir_;
};

}  // namespace tavro::test
