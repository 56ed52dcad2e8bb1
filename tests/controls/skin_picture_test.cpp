// The skin picture loader: bitmaps whose pixel data is cut off are named, whatever their
// compression, and a folder named in bytes that are not UTF-8 keeps its name.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>

#include "controls/skin/local_path.h"
#include "controls/skin/skin_picture.h"
#include "tests/controls/bitmap_files.h"

namespace {

using tavro::test::BitmapCompression;

// 37 pixels at 3 bytes each makes 111 bytes, which are padded to 112 per row.
constexpr int kWidth = 37;  // rows of 24-bit pixels then need padding
constexpr int kHeight = 11;

// Where the bitmap file is truncated: not at all, halfway through its pixel data, before its last
// two bytes, or within its headers.
enum class Cut { None, HalfThePixels, EndOfBitmapMark, InsideTheHeader };

// `reason` is a prefix that the SkinError reason must start with.
struct CutCase {
    int line;
    BitmapCompression compression;
    Cut cut;
    const char* reason;  // how the reason begins; empty when the picture loads
};

// Uncompressed bitmaps only need to be named as cut off. RLE bitmaps cut halfway must give the
// full reason about the missing end-of-bitmap mark. A cut inside the headers reports 20 of the 54
// bytes that the headers need.
constexpr CutCase kCutCases[] = {
    {__LINE__, BitmapCompression::Rgb, Cut::None, ""},
    {__LINE__, BitmapCompression::BitFields, Cut::None, ""},
    {__LINE__, BitmapCompression::Rle8, Cut::None, ""},
    {__LINE__, BitmapCompression::Rle4, Cut::None, ""},
    {__LINE__, BitmapCompression::Rgb, Cut::HalfThePixels, "file is cut off ("},
    {__LINE__, BitmapCompression::BitFields, Cut::HalfThePixels, "file is cut off ("},
    {__LINE__, BitmapCompression::Rle8, Cut::HalfThePixels,
     "file is cut off (its RLE8 pixel data ends before its end-of-bitmap mark)"},
    {__LINE__, BitmapCompression::Rle4, Cut::HalfThePixels,
     "file is cut off (its RLE4 pixel data ends before its end-of-bitmap mark)"},
    {__LINE__, BitmapCompression::Rle8, Cut::EndOfBitmapMark, "file is cut off (its RLE8"},
    {__LINE__, BitmapCompression::Rle4, Cut::EndOfBitmapMark, "file is cut off (its RLE4"},
    {__LINE__, BitmapCompression::Rgb, Cut::InsideTheHeader, "file is cut off (20 of 54 bytes)"},
    {__LINE__, BitmapCompression::Rle8, Cut::InsideTheHeader, "file is cut off (20 of 54 bytes)"},
};

// HalfThePixels keeps the headers and palette, then half the bytes after `pixelsAt`, rounded down.
std::string cutBitmap(const tavro::test::BitmapFile& file, Cut cut) {
    constexpr std::size_t kInsideTheHeader = 20;
    // The RLE end-of-bitmap mark is two bytes long, so dropping the last two bytes removes just
    // that mark. It is only used with RLE cases.
    constexpr std::size_t kEndOfBitmapMark = 2;
    switch (cut) {
        case Cut::None:
            return file.bytes;
        case Cut::HalfThePixels:
            return file.bytes.substr(0, file.pixelsAt + (file.bytes.size() - file.pixelsAt) / 2);
        case Cut::EndOfBitmapMark:
            return file.bytes.substr(0, file.bytes.size() - kEndOfBitmapMark);
        case Cut::InsideTheHeader:
            return file.bytes.substr(0, kInsideTheHeader);
    }
    // Reached only for a value outside the enumeration.
    return {};
}

// Masking with 0xFFFFFF compares only the red, green and blue of each pixel, ignoring alpha. Each
// pixel is checked against the colour of the index the test bitmaps place there.
void expectTheDrawnPicture(const QImage& picture) {
    ASSERT_EQ(picture.size(), QSize(kWidth, kHeight));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            ASSERT_EQ(picture.pixel(x, y) & 0xFFFFFFu,
                      tavro::test::bitmapColour(tavro::test::bitmapIndexAt(x, y)))
                << "at " << x << ", " << y;
        }
    }
}

// Truncate makes a shorter cut-off file fully replace a longer one written for an earlier case at
// the same path.
void writeFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// If the picture loads, the case must expect no reason and the picture must match. If it throws,
// the reason must start with the expected prefix, and that prefix must not be empty, so an
// unexpected failure is reported too.
TEST(SkinPictureCutOffTest, EveryCompressionLoadsWholeAndIsNamedCutOff) {
    const QTemporaryDir dir;
    for (const CutCase& c : kCutCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << ", " << nameOf(c.compression));
        writeFile(dir.path() + "/img_Cut.bmp",
                  cutBitmap(tavro::test::bitmapFile(c.compression, kWidth, kHeight), c.cut));
        try {
            const QImage picture = tavro::loadSkinPicture(dir.path(), "/img_Cut.bmp");
            EXPECT_EQ(c.reason, std::string()) << "loaded a cut-off bitmap";
            expectTheDrawnPicture(picture);
        } catch (const tavro::SkinError& error) {
            EXPECT_TRUE(error.reason().startsWith(QLatin1String(c.reason)) && *c.reason != '\0')
                << error.reason().toStdString();
        }
    }
}

// A negative height stores the rows top down; the rows needed are as many.
TEST(SkinPictureCutOffTest, ATopDownBitmapLoadsWholeAndIsNamedCutOff) {
    // Only the uncompressed forms are tried top down.
    const QTemporaryDir dir;
    for (const BitmapCompression compression :
         {BitmapCompression::Rgb, BitmapCompression::BitFields}) {
        for (const Cut cut : {Cut::None, Cut::HalfThePixels}) {
            SCOPED_TRACE(testing::Message()
                         << nameOf(compression) << (cut == Cut::None ? ", whole" : ", cut off"));
            writeFile(dir.path() + "/img_TopDown.bmp",
                      cutBitmap(tavro::test::bitmapFile(compression, kWidth, kHeight,
                                                        tavro::test::RowOrder::TopDown),
                                cut));
            try {
                expectTheDrawnPicture(tavro::loadSkinPicture(dir.path(), "/img_TopDown.bmp"));
                EXPECT_EQ(cut, Cut::None) << "loaded a cut-off bitmap";
            } catch (const tavro::SkinError& error) {
                EXPECT_TRUE(cut != Cut::None &&
                            error.reason().startsWith(QLatin1String("file is cut off (")))
                    << error.reason().toStdString();
            }
        }
    }
}

// `file` with other pixel data behind its headers and palette.
std::string withPixelData(const tavro::test::BitmapFile& file, const std::string& data) {
    // Offset 2 holds the file size in the file header. Offset 34 holds the pixel-data size in the
    // info header, at 14 + 20. Both are written as little-endian 32-bit values by `put32`.
    constexpr std::size_t kFileSizeAt = 2, kPixelBytesAt = 34;
    std::string bytes = file.bytes.substr(0, file.pixelsAt) + data;
    const auto put32 = [&bytes](std::size_t at, std::size_t value) {
        for (std::size_t i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
        }
    };
    put32(kFileSizeAt, bytes.size());
    put32(kPixelBytesAt, data.size());
    return bytes;
}

TEST(SkinPictureCutOffTest, TheEndMarkIsNotMistakenInADeltasOffsets) {
    // 4 x 2 pixels: two pixels, a move 0 right and 1 down (its offsets read 0 1, like an end of
    // bitmap), two more pixels, then the end of bitmap, which the cut-off copy lacks.
    const std::string whole("\x02\x03\x00\x02\x00\x01\x02\x05\x00\x01", 10);
    const tavro::test::BitmapFile layout = tavro::test::bitmapFile(BitmapCompression::Rle8, 4, 2);
    const QTemporaryDir dir;
    // The whole data must load at 4 by 2. The copy missing its last two bytes must fail with the
    // RLE8 reason, even though the delta's offsets look like an end mark.
    for (const bool cutOff : {false, true}) {
        SCOPED_TRACE(cutOff ? "cut off" : "whole");
        const std::string bytes =
            withPixelData(layout, cutOff ? whole.substr(0, whole.size() - 2) : whole);
        writeFile(dir.path() + "/img_Delta.bmp", bytes);
        try {
            EXPECT_EQ(tavro::loadSkinPicture(dir.path(), "/img_Delta.bmp").size(), QSize(4, 2));
            EXPECT_FALSE(cutOff) << "loaded a cut-off bitmap";
        } catch (const tavro::SkinError& error) {
            EXPECT_TRUE(cutOff) << error.reason().toStdString();
            EXPECT_TRUE(error.reason().startsWith(QLatin1String("file is cut off (its RLE8")))
                << error.reason().toStdString();
        }
    }
}

// `utf8` says whether the bytes form valid UTF-8. In that case, the path must also equal their
// plain UTF-8 decoding.
struct NameCase {
    int line;
    const char* bytes;
    bool utf8;
};

constexpr NameCase kNameCases[] = {
    {__LINE__, "/tmp/plain", true},
    {__LINE__, "/tmp/caf\xc3\xa9", true},
    {__LINE__, "/tmp/\xf0\x90\x82\x80", true},  // U+10080: its low surrogate is U+DC80
    {__LINE__,
     "/tmp/\xff"
     "dir",
     false},                                          // a byte that never starts UTF-8
    {__LINE__, "/tmp/caf\xc3\xa9/\xe9t\xe9", false},  // UTF-8, then Latin-1
    {__LINE__, "/tmp/\xed\xb2\x80", false},           // an encoded surrogate is no UTF-8
    {__LINE__, "/tmp/\xc0\xaf", false},               // nor is an overlong '/'
    {__LINE__, "/tmp/cut\xe2\x82", false},            // a sequence cut short at the end
    {__LINE__, "/tmp/\x80\x81\xfe", false},
};

// Bytes turned into a path and back must come out the same. Appending "/Skins" as text must keep
// the earlier bytes, so a name that is not UTF-8 survives being joined.
TEST(LocalPathTest, FileNameBytesComeBackUnchanged) {
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        const QByteArray bytes(c.bytes);
        const QString path = tavro::localPathFromBytes(bytes);
        EXPECT_EQ(tavro::localPathToBytes(path), bytes);
        EXPECT_EQ(tavro::localPathToBytes(path + "/Skins"), bytes + "/Skins");
        if (c.utf8) {
            EXPECT_EQ(path, QString::fromUtf8(bytes));
        }
    }
}

// A folder of bytes that are not UTF-8, removed with the object; the toolkit's own file names
// cannot reach it.
class ForeignFolder {
  public:
    // The process id keeps concurrent test runs apart. The bytes after it are not UTF-8.
    ForeignFolder()
        : path_(std::filesystem::temp_directory_path() / ("tavro-" + std::to_string(::getpid()) +
                                                          "-\xff\xfe"
                                                          "dir")) {
        std::filesystem::create_directories(path_);
    }
    // Copying is removed, so only one object deletes the folder.
    ForeignFolder(const ForeignFolder&) = delete;
    ForeignFolder& operator=(const ForeignFolder&) = delete;
    // remove_all takes the bitmap written inside along with the folder.
    ~ForeignFolder() { std::filesystem::remove_all(path_); }
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

TEST(LocalPathTest, ThePictureIsFoundInAFolderNamedInOtherBytes) {
    const ForeignFolder folder;
    const std::string bitmap =
        tavro::test::bitmapFile(BitmapCompression::Rle4, kWidth, kHeight).bytes;
    // The file is written through a std::filesystem path in binary mode, so both its name and its
    // bytes are kept as given.
    std::ofstream(folder.path() / "img_Name.bmp", std::ios::binary) << bitmap;
    // The skin folder reaches the loader only through localPathFromBytes. The picture must be
    // found there and match the drawn pattern.
    const QString skinPath = tavro::localPathFromBytes(QByteArray::fromStdString(folder.path()));
    expectTheDrawnPicture(tavro::loadSkinPicture(skinPath, "/img_Name.bmp"));
}

}  // namespace
