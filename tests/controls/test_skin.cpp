#include "tests/controls/test_skin.h"

#include <QImage>

namespace tavro::test {
namespace {

// The face pieces of the button picture, by their first source column.
constexpr int kButtonPieces[] = {0, 15, 55, 72, 83, 128, 144, 159, 202};

}  // namespace

QRgb TestSkin::buttonPiece(int sourceX) {
    for (int i = 0; i < static_cast<int>(std::size(kButtonPieces)); ++i) {
        if (kButtonPieces[i] == sourceX) {
            return QColor::fromHsv(i * 40, 255, 200).rgb();
        }
    }
    return QColor(Qt::black).rgb();
}

QRgb TestSkin::panelBlock(int sourceX, int band) {
    const int block = sourceX >= 63 ? 6 : sourceX >= 53 ? 5 : sourceX >= 40 ? 4 : sourceX / 10;
    return qRgb(block * 36, 60 + band * 80, 255 - block * 30);
}

QRgb TestSkin::listPiece(int sourceX, int sourceY) {
    const int piece = sourceX >= 44 ? 3 : sourceX >= 23 ? 2 : sourceX >= 20 ? 1 : 0;
    const int band = sourceY / 24;
    const bool firstRow = sourceY % 24 == 0;
    return QColor::fromHsv((band * 4 + piece) * 18, 255 - 2 * sourceX, firstRow ? 140 : 230).rgb();
}

TestSkin::TestSkin() {
    QImage buttons(218, 24, QImage::Format_RGB32);
    buttons.fill(Qt::black);
    for (int x = 0; x < buttons.width(); ++x) {
        int start = 0;
        for (const int piece : kButtonPieces) {
            if (piece <= x) {
                start = piece;
            }
        }
        for (int y = 0; y < buttons.height(); ++y) {
            buttons.setPixel(x, y, buttonPiece(start));
        }
    }
    buttons.save(path() + "/img_Buttons.bmp");

    QImage panel(73, 75, QImage::Format_RGB32);
    panel.fill(Qt::black);
    for (int y = 0; y < panel.height(); ++y) {
        const int band = y < 10 ? 0 : y < 20 ? 1 : y >= 65 ? 2 : -1;
        for (int x = 0; x < panel.width() && band >= 0; ++x) {
            panel.setPixel(x, y, panelBlock(x, band));
        }
    }
    panel.save(path() + "/img_Panel.bmp");

    QImage list(67, 120, QImage::Format_RGB32);
    for (int y = 0; y < list.height(); ++y) {
        for (int x = 0; x < list.width(); ++x) {
            list.setPixel(x, y, listPiece(x, y));
        }
    }
    list.save(path() + "/img_ListObject.bmp");
}

}  // namespace tavro::test
