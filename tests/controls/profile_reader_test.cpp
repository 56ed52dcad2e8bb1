// The pieces under the shaped window: the private-profile reader, the number reading and the
// polygon arithmetic.

#include <gtest/gtest.h>

#include <QPolygon>
#include <QRandomGenerator>
#include <QRegion>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "controls/shape/decimal_value.h"
#include "controls/shape/polygon_geometry.h"
#include "controls/shape/profile_reader.h"

namespace {

using tavro::OutlinePoint;
using tavro::PixelRect;
using tavro::ProfileSection;

// Reads the section named TRANAPARENY from the given text with a filter that accepts every key,
// then returns the value for `key`. The table expects an empty string when the key or the section
// is absent.
std::string valueIn(const std::string& file, const std::string& key) {
    std::istringstream in(file);
    const ProfileSection section(in, "TRANAPARENY", [](std::string_view) { return true; });
    return std::string(section.value(key));
}

// `line` is filled with `__LINE__`, so SCOPED_TRACE can report the row of the table that failed.
struct ProfileCase {
    int line;
    std::string file;
    std::string key;
    std::string value;
};

// 300 characters is longer than the 254 that the cases expect a value to be cut to, whether the
// value is bare or quoted.
const std::string k300(300, 'v');

// In these cases, section and key names match without regard to case, and blanks around names and
// values are trimmed. CR LF line ends and a leading UTF-8 byte order mark are accepted. A matched
// pair of quotes is stripped, while an unmatched quote stays. Only the first '=' splits the key
// from the value. A line without '=' or starting with ';' gives no entry.
const ProfileCase kProfileCases[] = {
    {__LINE__, "[TRANAPARENY]\nPtsCount=3\n", "PtsCount", "3"},
    {__LINE__, "[tranapareny]\nptscount=3\n", "PTSCOUNT", "3"},
    {__LINE__, "  [ TranApareny ]  trailing words\n  X(1)  =   7 px  \n", "x(1)", "7 px"},
    {__LINE__, "[TRANAPARENY]\r\nX(1)=7\r\nY(1)=8\r\n", "Y(1)", "8"},
    {__LINE__, "\xEF\xBB\xBF[TRANAPARENY]\nX(1)=7\n", "X(1)", "7"},
    {__LINE__, "[TRANAPARENY]\nX(1)=" + k300 + "\n", "X(1)", k300.substr(0, 254)},
    {__LINE__, "[TRANAPARENY]\nX(1)=\"" + k300 + "\"\n", "X(1)", k300.substr(0, 254)},
    {__LINE__, "[TRANAPARENY]\nX(1)=" + std::string(254, 'w') + "   \n", "X(1)",
     std::string(254, 'w')},
    // The limit applies after trimming: the blanks inside a long value stay.
    {__LINE__, "[TRANAPARENY]\nX(1)=" + std::string(250, 'w') + "     z\n", "X(1)",
     std::string(250, 'w') + "    "},
    {__LINE__, "[TRANAPARENY]\nX(1)=\"12\"\n", "X(1)", "12"},
    {__LINE__, "[TRANAPARENY]\nX(1)=' 12 '\n", "X(1)", " 12 "},
    {__LINE__, "[TRANAPARENY]\nX(1)=\"12'\n", "X(1)", "\"12'"},
    {__LINE__, "[TRANAPARENY]\nX(1)=\"\n", "X(1)", "\""},
    {__LINE__, "[TRANAPARENY]\nX(1)=a=b\n", "X(1)", "a=b"},
    // The first entry counts, also when the section comes twice.
    {__LINE__, "[TRANAPARENY]\nX(1)=1\nX(1)=2\n[Other]\nX(1)=3\n[TRANAPARENY]\nX(1)=4\n", "X(1)",
     "1"},
    {__LINE__, "[TRANAPARENY]\n[Other]\nX(1)=3\n[TRANAPARENY]\nX(1)=4\n", "X(1)", "4"},
    {__LINE__, "X(1)=5\n[TRANAPARENY]\n", "X(1)", ""},
    {__LINE__, "[TRANAPARENYX]\nX(1)=5\n", "X(1)", ""},
    {__LINE__, "[TRANAPARENY\nX(1)=5\n", "X(1)", ""},
    {__LINE__, "[TRANAPARENY]\nX(1)\nX(1)=6\n", "X(1)", "6"},
    {__LINE__, "[TRANAPARENY]\n;X(1)=5\n", "X(1)", ""},
    {__LINE__, "[TRANAPARENY]\nX(1)=5", "X(1)", "5"},
    {__LINE__, "[TRANAPARENY]\nX(1)=\n", "X(1)", ""},
    {__LINE__, "", "X(1)", ""},
};

// Each case is checked on its own, so one failure does not hide the others.
TEST(ProfileReaderTest, ReadsValuesByTheProfileRules) {
    for (const ProfileCase& c : kProfileCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        EXPECT_EQ(valueIn(c.file, c.key), c.value);
    }
}

// `value` gives an empty string both for an empty value and for a missing key, so `contains` is
// the only way to tell the two apart.
TEST(ProfileReaderTest, TellsAMissingKeyFromAnEmptyValue) {
    std::istringstream in("[TRANAPARENY]\nEmpty=\n");
    const ProfileSection section(in, "TRANAPARENY", [](std::string_view) { return true; });
    EXPECT_TRUE(section.contains("EMPTY"));
    EXPECT_FALSE(section.contains("Missing"));
}

// The filter is called with the key in lower case: "Drop" in the file is rejected by comparing it
// with "drop". A name longer than kLongestName is skipped, not shortened.
TEST(ProfileReaderTest, KeepsOnlyWantedKeysAndSkipsOverlongNames) {
    // One character over the limit, so the name must be dropped.
    const std::string longKey(ProfileSection::kLongestName + 1, 'k');
    std::istringstream in("[TRANAPARENY]\nkeep=1\nDrop=2\n" + longKey + "=3\n");
    const ProfileSection section(in, "TRANAPARENY",
                                 [](std::string_view key) { return key != "drop"; });
    EXPECT_EQ(section.value("Keep"), "1");
    EXPECT_FALSE(section.contains("drop"));
    EXPECT_FALSE(section.contains(longKey));
}

// A line of many megabytes is read through without being held: the value keeps its start, and
// its closing quote at the very end is still seen.
TEST(ProfileReaderTest, AVeryLongLineKeepsOnlyTheStartOfItsValue) {
    // 8 << 20 is 8,388,608 characters, far beyond the value limit.
    const std::string middle(8 << 20, 'm');
    std::istringstream in("[TRANAPARENY]\nX(1)=\"12" + middle + "\"\nY(1)=9\n");
    const ProfileSection section(in, "TRANAPARENY", [](std::string_view) { return true; });
    // The quotes are still recognised as a pair across the whole line, so neither quote is kept.
    // The result is 2 + 252 = 254 characters. The next line is read normally afterwards.
    EXPECT_EQ(section.value("X(1)"), "12" + middle.substr(0, 252));
    EXPECT_EQ(section.value("Y(1)"), "9");
}

// The expected value is compared exactly, so it must be the double that the text rounds to.
struct NumberCase {
    int line;
    std::string text;
    double value;
};

// decimalValue reads the number the text begins with. Blanks are skipped even between digits, so "
// -  1 2 . 5" gives -12.5. Only one sign is allowed. A comma ends the number. An exponent counts
// only when digits follow it. Hex forms and "inf" give 0. Overflow gives an infinity of the
// number's sign, and underflow gives 0. The last case needs all 30 digits for the correct
// rounding.
const NumberCase kNumberCases[] = {
    {__LINE__, "3.5", 3.5},
    {__LINE__, "120 and letters", 120},
    {__LINE__, "120east", 120},
    {__LINE__, "", 0},
    {__LINE__, "abc", 0},
    {__LINE__, "  -  1 2 . 5", -12.5},
    {__LINE__, "+7", 7},
    {__LINE__, "--5", 0},
    {__LINE__, ".5", 0.5},
    {__LINE__, "5.", 5},
    {__LINE__, ".", 0},
    {__LINE__, "1,5", 1},
    {__LINE__, "1e3", 1000},
    {__LINE__, "2.5E-1", 0.25},
    {__LINE__, "1e", 1},
    {__LINE__, "1e+x", 1},
    {__LINE__, "&H10", 0},
    {__LINE__, "0x10", 0},
    {__LINE__, "inf", 0},
    {__LINE__, "1e400", std::numeric_limits<double>::infinity()},
    {__LINE__, "-1e99999999999999999999", -std::numeric_limits<double>::infinity()},
    {__LINE__, "1e-400", 0},
    {__LINE__, "0.00000000000000000000000000000000000000001e350",
     std::numeric_limits<double>::infinity()},
    {__LINE__, "0.00000000000000000000000000000000000000001e-300", 0},
    {__LINE__, "1" + std::string(400, '0'), std::numeric_limits<double>::infinity()},
    {__LINE__, "0." + std::string(400, '0') + "1", 0},
    {__LINE__, "123456789012345678901234567890e-29", 1.2345678901234568},
};

// EXPECT_EQ on doubles is exact, so 2.5E-1 must come out as exactly 0.25.
TEST(DecimalValueTest, ReadsTheNumberATextBeginsWith) {
    for (const NumberCase& c : kNumberCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        EXPECT_EQ(tavro::decimalValue(c.text), c.value);
    }
}

// nearestWhole rounds halves to even and then checks the result against [lo, hi], giving nullopt
// outside that range. For example, 0.5 rounds to 0, which is below 1. 32767.5 rounds to 32768,
// which is above 32767. -2147483648.5 rounds to the even -2147483648, which is exactly kMin.
// Infinity and NaN give nullopt.
TEST(DecimalValueTest, RoundsHalvesToEvenWithinTheGivenRange) {
    using tavro::nearestWhole;
    EXPECT_EQ(nearestWhole(3.5, 1, 32767), 4);
    EXPECT_EQ(nearestWhole(2.5, 1, 32767), 2);
    EXPECT_EQ(nearestWhole(-2.5, -10, 10), -2);
    EXPECT_EQ(nearestWhole(1.5, 1, 32767), 2);
    EXPECT_EQ(nearestWhole(0.5, 1, 32767), std::nullopt);
    EXPECT_EQ(nearestWhole(32767.5, 1, 32767), std::nullopt);
    EXPECT_EQ(nearestWhole(32767.49, 1, 32767), 32767);
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(nearestWhole(-2147483648.5, kMin, kMax), kMin);
    EXPECT_EQ(nearestWhole(2147483647.5, kMin, kMax), std::nullopt);
    EXPECT_EQ(nearestWhole(std::numeric_limits<double>::infinity(), kMin, kMax), std::nullopt);
    EXPECT_EQ(nearestWhole(std::nan(""), kMin, kMax), std::nullopt);
}

// Merging the rectangles into a QRegion compares the covered pixels, whatever way windingFill
// splits them into rectangles.
QRegion regionOf(const std::vector<PixelRect>& rects) {
    QRegion region;
    for (const PixelRect& r : rects) {
        region += QRect(r.x, r.y, r.width, r.height);
    }
    return region;
}

// Corners at 200 and 100 cover columns 0 to 199 and rows 0 to 99, which is one 200 by 100
// rectangle.
TEST(WindingFillTest, ARectangleFillsExactlyItsPixels) {
    const std::vector<OutlinePoint> rectangle{{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    EXPECT_EQ(tavro::windingFill(rectangle, 300, 200), (std::vector<PixelRect>{{0, 0, 200, 100}}));
    // Only the part within the area counts.
    EXPECT_EQ(tavro::windingFill(rectangle, 150, 50), (std::vector<PixelRect>{{0, 0, 150, 50}}));
}

// The centre of a pentagram is wound around twice: non-zero winding fills it, even-odd would not.
TEST(WindingFillTest, ThePolygonFillsWhereverItWindsAroundAPixel) {
    // (100, 20) lies in the top point of the star. (10, 10) lies outside it. (100, 180) lies
    // between the two lower points, outside the outline.
    const std::vector<OutlinePoint> star{{100, 0}, {160, 190}, {5, 70}, {195, 70}, {40, 190}};
    const QRegion filled = regionOf(tavro::windingFill(star, 200, 200));
    EXPECT_TRUE(filled.contains(QPoint(100, 100)));
    EXPECT_TRUE(filled.contains(QPoint(100, 20)));
    EXPECT_FALSE(filled.contains(QPoint(10, 10)));
    EXPECT_FALSE(filled.contains(QPoint(100, 180)));
}

// Against the toolkit's own polygon region, on coordinates small enough for it. Every other
// polygon has its points on a coarse grid, for many horizontal edges and shared vertices.
TEST(WindingFillTest, AgreesWithTheToolkitsPolygonRegion) {
    // A fixed seed makes every run draw the same 600 polygons.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 600; ++round) {
        const bool onGrid = round % 2 == 0;
        std::vector<OutlinePoint> points;
        QPolygon polygon;
        // bounded's upper limit is exclusive, so each polygon has 1 to 12 points, including
        // degenerate ones.
        const int count = random.bounded(1, 13);
        for (int i = 0; i < count; ++i) {
            // Grid points run from -24 to 72 in steps of 8, and free points run from -20 to 79.
            // Either way, the polygons cross the 64 by 48 area's borders.
            const int x = onGrid ? 8 * random.bounded(-3, 10) : random.bounded(-20, 80);
            const int y = onGrid ? 8 * random.bounded(-3, 10) : random.bounded(-20, 80);
            points.push_back({x, y});
            polygon << QPoint(x, y);
        }
        SCOPED_TRACE(testing::Message() << "round " << round);
        // The toolkit's region is clipped to the same area. An empty symmetric difference means
        // both cover the same pixels.
        const QRegion expected = QRegion(polygon, Qt::WindingFill) & QRect(0, 0, 64, 48);
        const QRegion actual = regionOf(tavro::windingFill(points, 64, 48));
        ASSERT_TRUE((expected ^ actual).isEmpty());
    }
}

// Coordinates near plus or minus 2e9 make products that overflow 32 bits. The triangle still
// covers the whole area as one rectangle.
TEST(WindingFillTest, FarOffPointsStillGiveTheirPartOfTheArea) {
    const std::vector<OutlinePoint> wide{
        {-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}};
    EXPECT_EQ(tavro::windingFill(wide, 64, 48), (std::vector<PixelRect>{{0, 0, 64, 48}}));
    // One edge is vertical at x = 32. The slanted edge crosses rows 0 to 47 about 1e9 to the
    // right, so the fill starts at 32.
    const std::vector<OutlinePoint> halfPlane{
        {32, -2147483647 - 1}, {2147483647, 2147483647}, {32, 2147483647}};
    const std::vector<PixelRect> rects = tavro::windingFill(halfPlane, 64, 48);
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects.front().x, 32);
}

TEST(WindingFillTest, RowsWithTheSameSpansShareOneBand) {
    // The two bars cover columns 0 to 9 and 20 to 29 in rows 0 to 19, and the joined base covers
    // columns 0 to 29 in rows 20 to 39. The expected three rectangles show that rows with equal
    // spans are merged into one band 20 rows high.
    const std::vector<OutlinePoint> twoBars{{0, 0},  {10, 0}, {10, 20}, {20, 20},
                                            {20, 0}, {30, 0}, {30, 40}, {0, 40}};
    EXPECT_EQ(tavro::windingFill(twoBars, 64, 48),
              (std::vector<PixelRect>{{0, 0, 10, 20}, {20, 0, 10, 20}, {0, 20, 30, 20}}));
}

TEST(ClipPolygonTest, KeepsEdgesInsideAndBringsFarPointsToTheBorder) {
    const std::vector<OutlinePoint> inside{{1, 1}, {9, 1}, {5, 8}};
    // The same closed polygon, from its second point on.
    EXPECT_EQ(tavro::clipPolygon(inside, 0, 0, 10, 10),
              (std::vector<tavro::PointF>{{9, 1}, {5, 8}, {1, 1}}));

    // Edges running about 2e9 past the 10 by 10 box must still produce points on or inside its
    // border.
    const std::vector<OutlinePoint> farOff{{5, 5}, {2000000005, 5}, {5, 2000000005}};
    for (const tavro::PointF& point : tavro::clipPolygon(farOff, 0, 0, 10, 10)) {
        EXPECT_TRUE(point.x >= 0 && point.x <= 10 && point.y >= 0 && point.y <= 10)
            << point.x << ", " << point.y;
    }
    // A polygon wholly outside the box leaves nothing.
    const std::vector<OutlinePoint> outside{{20, 20}, {30, 20}, {25, 30}};
    EXPECT_TRUE(tavro::clipPolygon(outside, 0, 0, 10, 10).empty());
}

}  // namespace
