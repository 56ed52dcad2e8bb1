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
    // The colour of the list picture at (sourceX, sourceY): a hue for each piece (columns
    // 0-19, 20-22, 23-43, 44-66) of each band (24 rows each), paler from column to column, and
    // darker in each band's first row, so that a test sees where a band starts.
    [[nodiscard]] static QRgb listPiece(int sourceX, int sourceY);

  private:
    QTemporaryDir dir_;
};

}  // namespace tavro::test
