#include "controls/skin/bitmap_extent.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

namespace tavro {

namespace {

constexpr qint64 kFileHeaderSize = 14;
constexpr qint64 kPixelsAtOffset = 10;
constexpr qint64 kInfoSizeOffset = 14;
constexpr qint64 kCoreHeaderSize = 12;  // the oldest header: 16-bit sizes, never compressed
constexpr qint64 kInfoHeaderSize = 40;  // and every later header, which begins like it

// Where the header fields lie in the file, for the oldest header and for the later ones.
constexpr qint64 kCoreWidthAt = 18, kCoreHeightAt = 20, kCoreBitsAt = 24;
constexpr qint64 kWidthAt = 18, kHeightAt = 22, kBitsAt = 28, kCompressionAt = 30;

enum Compression : quint32 { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6 };

// Codes that follow a zero count in run-length encoded data.
constexpr uchar kEndOfLine = 0;
constexpr uchar kEndOfBitmap = 1;
constexpr uchar kDelta = 2;  // two more bytes: how far to move right and down

struct BitmapHeader {
    qint64 pixelsAt = 0;
    qint64 width = 0;
    qint64 height = 0;
    qint64 bitsPerPixel = 0;
    quint32 compression = Rgb;
};

class LittleEndianReader {
  public:
    explicit LittleEndianReader(const QByteArray& bytes) : bytes_(bytes) {}
    [[nodiscard]] bool has(qint64 end) const { return end <= bytes_.size(); }
    // Byte by byte, so that no copy reaches past what has() allowed.
    template <class T>
    [[nodiscard]] T at(qint64 offset) const {
        quint64 value = 0;
        for (qint64 i = qint64{sizeof(T)} - 1; i >= 0; --i) {
            value = value << 8 | static_cast<uchar>(bytes_[offset + i]);
        }
        return static_cast<T>(value);
    }

  private:
    const QByteArray& bytes_;
};

QString cutOffAt(qint64 size, qint64 needed) {
    return QStringLiteral("file is cut off (%1 of %2 bytes)").arg(size).arg(needed);
}

// The header of the bitmap in `contents`, or the reason it is cut off.
std::optional<BitmapHeader> readHeader(const QByteArray& contents, QString& cutOff) {
    const LittleEndianReader read(contents);
    const qint64 infoSizeEnd = kInfoSizeOffset + 4;
    if (!read.has(infoSizeEnd)) {
        cutOff = cutOffAt(contents.size(), infoSizeEnd);
        return std::nullopt;
    }
    const qint64 infoSize = read.at<quint32>(kInfoSizeOffset);
    if (infoSize != kCoreHeaderSize && infoSize < kInfoHeaderSize) {
        return std::nullopt;  // not a header the reader knows; it will say so
    }
    const qint64 headerEnd = kFileHeaderSize + std::min(infoSize, kInfoHeaderSize);
    if (!read.has(headerEnd)) {
        cutOff = cutOffAt(contents.size(), headerEnd);
        return std::nullopt;
    }
    BitmapHeader header;
    header.pixelsAt = read.at<quint32>(kPixelsAtOffset);
    if (infoSize == kCoreHeaderSize) {
        header.width = read.at<quint16>(kCoreWidthAt);
        header.height = read.at<quint16>(kCoreHeightAt);
        header.bitsPerPixel = read.at<quint16>(kCoreBitsAt);
    } else {
        header.width = std::abs(qint64{read.at<qint32>(kWidthAt)});
        header.height = std::abs(qint64{read.at<qint32>(kHeightAt)});  // negative: top down
        header.bitsPerPixel = read.at<quint16>(kBitsAt);
        header.compression = read.at<quint32>(kCompressionAt);
    }
    return header;
}

// The bytes that every row of an uncompressed or bit-field bitmap takes, saturated.
qint64 rowsEnd(const BitmapHeader& header) {
    const qint64 rowBytes = (header.bitsPerPixel * header.width + 31) / 32 * 4;  // whole 32 bits
    qint64 pixelBytes = 0, end = 0;
    if (__builtin_mul_overflow(rowBytes, header.height, &pixelBytes) ||
        __builtin_add_overflow(header.pixelsAt, pixelBytes, &end)) {
        return std::numeric_limits<qint64>::max();
    }
    return end;
}

// Whether the run-length encoded data from `from` reaches its end-of-bitmap mark. An absolute
// run of n pixels holds n bytes (RLE8) or n nibbles (RLE4), padded to an even count of bytes.
bool reachesEndOfBitmap(const QByteArray& contents, qint64 from, bool fourBit) {
    const auto byteAt = [&](qint64 at) { return static_cast<uchar>(contents[at]); };
    qint64 at = from;
    while (at + 2 <= contents.size()) {
        const uchar count = byteAt(at);
        const uchar code = byteAt(at + 1);
        at += 2;
        if (count != 0 || code == kEndOfLine) {
            continue;
        }
        if (code == kEndOfBitmap) {
            return true;
        }
        if (code == kDelta) {
            at += 2;
            continue;
        }
        const qint64 absoluteBytes = fourBit ? (code + 1) / 2 : code;
        at += (absoluteBytes + 1) / 2 * 2;
    }
    return false;
}

}  // namespace

QString bitmapCutOff(const QByteArray& contents) {
    if (!contents.startsWith("BM")) {
        return {};
    }
    QString cutOff;
    const std::optional<BitmapHeader> header = readHeader(contents, cutOff);
    if (!header) {
        return cutOff;
    }
    switch (header->compression) {
        case Rgb:
        case BitFields:
        case AlphaBitFields: {
            const qint64 needed = rowsEnd(*header);
            return contents.size() < needed ? cutOffAt(contents.size(), needed) : QString();
        }
        case Rle8:
        case Rle4: {
            const bool fourBit = header->compression == Rle4;
            if (reachesEndOfBitmap(contents, header->pixelsAt, fourBit)) {
                return {};
            }
            return QStringLiteral(
                       "file is cut off (its %1 pixel data ends before its "
                       "end-of-bitmap mark)")
                .arg(fourBit ? QStringLiteral("RLE4") : QStringLiteral("RLE8"));
        }
        default:
            return {};  // JPEG or PNG inside: their own reader tells a cut-off file
    }
}

}  // namespace tavro
