/*
 * Writes small, distinctly coloured window-frame pictures into a folder. The two flat caption ends
 * are saved as BMP, and the four flat 19-pixel buttons are written as hand-built GIFs. The caption
 * middle is coloured per column, and the border strip is split into five bands. centerColumn and
 * borderColumn give the colour of any column, so a test can predict each pixel it reads back.
 */
#include "tests/controls/frame_skin.h"

#include <QFile>
#include <QImage>

namespace tavro::test {
namespace {

void writeFilled(const QString& path, int width, int height, QRgb colour) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    picture.save(path);
}

// The toolkit reads GIF files but does not write them: a one-colour GIF, its pixel codes written
// three bits each with a clear code before every pair, so the code size never grows.
void writeGif(const QString& path, int width, int height, QRgb colour) {
    QByteArray gif("GIF89a");
    // Appends a 16-bit value low byte first, which is the byte order GIF uses.
    const auto word = [&gif](int value) {
        gif.append(char(value & 0xFF));
        gif.append(char(value >> 8));
    };
    word(width);
    word(height);
    gif.append(char(0x80)).append(char(0)).append(char(0));  // a table of two colours
    gif.append(char(qRed(colour))).append(char(qGreen(colour))).append(char(qBlue(colour)));
    gif.append(3, char(0));
    gif.append(',');
    word(0);
    word(0);
    word(width);
    word(height);
    gif.append(char(0)).append(char(2));  // no local table; codes start at two bits plus one

    QByteArray data;
    unsigned bits = 0;
    int used = 0;
    // Packs each 3-bit code starting at the lowest free bit of `bits`, and moves every full byte
    // to `data`.
    const auto code = [&](unsigned value) {
        bits |= value << used;
        used += 3;
        while (used >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            used -= 8;
        }
    };
    // A 19 x 19 button needs 181 clears, 361 pixel codes and the end code: 543 codes, or 1629
    // bits, so 204 bytes.
    for (int pixel = 0; pixel < width * height; ++pixel) {
        if (pixel % 2 == 0) {
            code(4);  // clear
        }
        code(0);
    }
    code(5);  // end
    if (used > 0) {
        data.append(char(bits & 0xFF));
    }
    // Sub-blocks hold at most 255 bytes and each is led by its length; a button's 204 bytes fit in
    // one.
    for (int at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif.append(char(block.size())).append(block);
    }
    gif.append(char(0)).append(';');
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(gif);
}

}  // namespace

QRgb centerColumn(int x) {
    // Red follows the column, so all 120 columns of the middle picture differ.
    return qRgb(x, 255 - x, 128);
}

QRgb borderColumn(int x) {
    if (x == 29) {
        return qRgb(255, 255, 255);  // never read
    }
    // Columns 0-9, 10-19, ..., 40-49 take hues 0, 60, 120, 180 and 240, one band per border piece.
    return QColor::fromHsv((x / 10) * 60, 255, 220).rgb();
}

void writeFrameSkin(const QString& folder) {
    writeFilled(folder + "/img_Caption_Left.bmp", 80, 48, kLeftCaptionColour);
    writeFilled(folder + "/img_Caption_Right.bmp", 96, 48, kRightCaptionColour);
    writeGif(folder + "/img_Button_Close.gif", 19, 19, kCloseColour);
    writeGif(folder + "/img_Button_Restore.gif", 19, 19, kRestoreColour);
    writeGif(folder + "/img_Button_Maximize.gif", 19, 19, kMaximizeColour);
    writeGif(folder + "/img_Button_Minimize.gif", 19, 19, kMinimizeColour);

    QImage center(120, 48, QImage::Format_RGB32);
    for (int x = 0; x < center.width(); ++x) {
        for (int y = 0; y < center.height(); ++y) {
            center.setPixel(x, y, centerColumn(x));
        }
    }
    center.save(folder + "/img_Caption_Center.bmp");

    QImage borders(50, 10, QImage::Format_RGB32);
    for (int x = 0; x < borders.width(); ++x) {
        for (int y = 0; y < borders.height(); ++y) {
            borders.setPixel(x, y, borderColumn(x));
        }
    }
    borders.save(folder + "/img_Borders.bmp");
}

}  // namespace tavro::test
