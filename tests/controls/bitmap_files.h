#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Windows bitmaps written byte by byte in each compression the skin may hold, so that a test
// knows where their pixel data starts and ends and can cut them anywhere.

namespace tavro::test {

enum class BitmapCompression { Rgb, BitFields, Rle8, Rle4 };

inline const char* nameOf(BitmapCompression compression) {
    switch (compression) {
        case BitmapCompression::Rgb:
            return "BI_RGB";
        case BitmapCompression::BitFields:
            return "BI_BITFIELDS";
        case BitmapCompression::Rle8:
            return "BI_RLE8";
        case BitmapCompression::Rle4:
            return "BI_RLE4";
    }
    return "";
}

struct BitmapFile {
    std::string bytes;
    std::size_t pixelsAt = 0;  // where the pixel data starts
};

// The palette index of pixel (x, y), top row 0. The first five pixels of a row alternate 0 and 1,
// which run-length encoding stores as an absolute run whose bytes look like an end-of-bitmap
// mark; the rest of the row changes every eight pixels.
inline int bitmapIndexAt(int x, int y) {
    constexpr int kAbsoluteRun = 5;
    return x < kAbsoluteRun ? x % 2 : (x / 8 + y) % 16;
}

// The colour (0xRRGGBB) of palette index `index`.
inline std::uint32_t bitmapColour(int index) {
    const auto level = static_cast<std::uint32_t>(index * 16);
    return level << 16 | (255 - level) << 8 | (level * 3 % 256);
}

namespace bitmap_detail {

inline void put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}
inline void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Rows bottom up or top down, each padded to four bytes, 24 or 32 bits a pixel.
inline std::string plainRows(int width, int height, int bytesPerPixel, bool topDown) {
    std::string rows;
    for (int row = 0; row < height; ++row) {
        const int y = topDown ? row : height - 1 - row;
        const std::size_t rowStart = rows.size();
        for (int x = 0; x < width; ++x) {
            const std::uint32_t colour = bitmapColour(bitmapIndexAt(x, y));
            rows += static_cast<char>(colour & 0xFF);
            rows += static_cast<char>(colour >> 8 & 0xFF);
            rows += static_cast<char>(colour >> 16 & 0xFF);
            if (bytesPerPixel == 4) {
                rows += '\0';
            }
        }
        rows.append((4 - (rows.size() - rowStart) % 4) % 4, '\0');
    }
    return rows;
}

// Each row bottom up: its first pixels as one absolute run, the rest as encoded runs, then an
// end of line; an end-of-bitmap mark closes the data.
inline std::string runLengthRows(int width, int height, bool fourBit) {
    constexpr int kAbsoluteRun = 5;
    const auto packed = [fourBit](int first, int second) {
        return static_cast<char>(fourBit ? first << 4 | second : first);
    };
    std::string rows;
    for (int y = height - 1; y >= 0; --y) {
        const int absolute = width < kAbsoluteRun ? width : kAbsoluteRun;
        rows += '\0';
        rows += static_cast<char>(absolute);
        const std::size_t runStart = rows.size();
        for (int x = 0; x < absolute; x += fourBit ? 2 : 1) {
            const int next = x + 1 < absolute ? bitmapIndexAt(x + 1, y) : 0;
            rows += packed(bitmapIndexAt(x, y), next);
        }
        rows.append((rows.size() - runStart) % 2, '\0');
        for (int x = absolute; x < width;) {
            int count = 1;
            while (x + count < width && count < 255 &&
                   bitmapIndexAt(x + count, y) == bitmapIndexAt(x, y)) {
                ++count;
            }
            rows += static_cast<char>(count);
            rows += packed(bitmapIndexAt(x, y), bitmapIndexAt(x, y));
            x += count;
        }
        rows += std::string("\0\0", 2);
    }
    return rows + std::string("\0\1", 2);
}

}  // namespace bitmap_detail

enum class RowOrder { BottomUp, TopDown };  // top down only for BI_RGB and BI_BITFIELDS

// A width x height bitmap with a 40-byte header: 24 bits a pixel (BI_RGB), 32 with masks
// (BI_BITFIELDS), or a 16-colour palette (BI_RLE8, BI_RLE4).
inline BitmapFile bitmapFile(BitmapCompression compression, int width, int height,
                             RowOrder order = RowOrder::BottomUp) {
    using namespace bitmap_detail;
    constexpr std::size_t kHeaders = 14 + 40;
    constexpr std::uint32_t kPaletteColours = 16;
    constexpr std::uint32_t kPixelsPerMetre = 2835;
    std::string pixels, extra;
    std::uint32_t bits = 0, code = 0, colours = 0;
    switch (compression) {
        case BitmapCompression::Rgb:
            bits = 24;
            pixels = plainRows(width, height, 3, order == RowOrder::TopDown);
            break;
        case BitmapCompression::BitFields:
            bits = 32;
            code = 3;
            put32(extra, 0x00FF0000);
            put32(extra, 0x0000FF00);
            put32(extra, 0x000000FF);
            pixels = plainRows(width, height, 4, order == RowOrder::TopDown);
            break;
        case BitmapCompression::Rle8:
        case BitmapCompression::Rle4: {
            const bool fourBit = compression == BitmapCompression::Rle4;
            bits = fourBit ? 4 : 8;
            code = fourBit ? 2 : 1;
            colours = kPaletteColours;
            for (std::uint32_t i = 0; i < colours; ++i) {
                put32(extra, bitmapColour(static_cast<int>(i)));
            }
            pixels = runLengthRows(width, height, fourBit);
            break;
        }
    }
    BitmapFile file;
    file.pixelsAt = kHeaders + extra.size();
    std::string& out = file.bytes;
    out = "BM";
    put32(out, static_cast<std::uint32_t>(file.pixelsAt + pixels.size()));
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(file.pixelsAt));
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(order == RowOrder::TopDown ? -height : height));
    put16(out, 1);
    put16(out, bits);
    put32(out, code);
    put32(out, static_cast<std::uint32_t>(pixels.size()));
    put32(out, kPixelsPerMetre);
    put32(out, kPixelsPerMetre);
    put32(out, colours);
    put32(out, 0);
    out += extra + pixels;
    return file;
}

}  // namespace tavro::test
