#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "controls/shape/outline_file.h"
#include "controls/shape/transparent_form.h"
#include "tests/support/scratch_dir.h"

namespace {

using tavro::OutlinePoint;
using tavro::ShapeError;
using Points = std::vector<OutlinePoint>;

std::string outlineFile(const std::string& count, const Points& points) {
    std::string text = "[TRANAPARENY]\nPtsCount=" + count + "\n";
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string index = std::to_string(i + 1);
        text += "X(" + index + ")=" + std::to_string(points[i].x) + "\n";
        text += "Y(" + index + ")=" + std::to_string(points[i].y) + "\n";
    }
    return text;
}

const Points kSquare{{1, 2}, {3, 4}, {5, 6}, {7, 8}};

struct Failure {
    std::string key;
    std::string value;
};

struct OutlineCase {
    int line;
    std::string file;
    Points points;                 // when it reads
    std::optional<Failure> error;  // when it fails
};

const std::string kBlanks252(252, ' ');

const OutlineCase kOutlineCases[] = {
    {__LINE__, outlineFile("4", kSquare), kSquare, {}},
    {__LINE__, outlineFile("3.5", kSquare), kSquare, {}},
    {__LINE__, outlineFile("2.5", kSquare), {{1, 2}, {3, 4}}, {}},
    {__LINE__, outlineFile("1.5", kSquare), {{1, 2}, {3, 4}}, {}},
    {__LINE__, outlineFile("4 points", kSquare), kSquare, {}},
    {__LINE__, "[TRANAPARENY]\nPtsCount=1\nX(1)=120 and letters\nY(1)=7", {{120, 7}}, {}},
    {__LINE__,
     "[TRANAPARENY]\nPtsCount=2\nX(1)=3.5\nY(1)=2.5\nX(2)=-2.5\nY(2)=-3.5",
     {{4, 2}, {-2, -4}},
     {}},
    // Missing coordinates are 0.
    {__LINE__, "[TRANAPARENY]\nPtsCount=3\nX(1)=5\nY(3)=9\n", {{5, 0}, {0, 0}, {0, 9}}, {}},
    {__LINE__, "[TRANAPARENY]\nPtsCount=1\nX(01)=5\nX( 1 )=6\nY(1)=x7\n", {{0, 0}}, {}},
    // Names in any case, blanks around names and values, quotes, Windows line ends.
    {__LINE__, "[tranapareny]\nPTSCOUNT=1\nx(1)=4\ny(1)=5\n", {{4, 5}}, {}},
    {__LINE__,
     "  [ TRANAPARENY ]\r\n  PtsCount  =  1  \r\n X(1) = 7 \r\n Y(1)=\"8\"\r\n",
     {{7, 8}},
     {}},
    // A value is cut to 254 characters before it is read as a number.
    {__LINE__,
     "[TRANAPARENY]\nPtsCount=1\nX(1)=1" + kBlanks252 + "2\nY(1)=1 " + kBlanks252 + "2",
     {{12, 1}},
     {}},
    {__LINE__,
     "[TRANAPARENY]\nPtsCount=1\nX(1)=-2147483648.5\nY(1)=2147483647.4",
     {{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}},
     {}},
    {__LINE__, "", {}, Failure{"PtsCount", ""}},
    {__LINE__, "[Other]\nPtsCount=4\n", {}, Failure{"PtsCount", ""}},
    {__LINE__, outlineFile("", kSquare), {}, Failure{"PtsCount", ""}},
    {__LINE__, outlineFile("0", kSquare), {}, Failure{"PtsCount", "0"}},
    {__LINE__, outlineFile("0.5", kSquare), {}, Failure{"PtsCount", "0.5"}},
    {__LINE__, outlineFile("-3", kSquare), {}, Failure{"PtsCount", "-3"}},
    {__LINE__, outlineFile("four", kSquare), {}, Failure{"PtsCount", "four"}},
    {__LINE__, outlineFile("32767.5", kSquare), {}, Failure{"PtsCount", "32767.5"}},
    {__LINE__, outlineFile("32768", kSquare), {}, Failure{"PtsCount", "32768"}},
    {__LINE__, outlineFile("4e9", kSquare), {}, Failure{"PtsCount", "4e9"}},
    {__LINE__, outlineFile("1e999", kSquare), {}, Failure{"PtsCount", "1e999"}},
    {__LINE__,
     "[TRANAPARENY]\nPtsCount=2\nX(1)=1\nY(1)=1\nX(2)=2147483647.5\n",
     {},
     Failure{"X(2)", "2147483647.5"}},
    {__LINE__, "[TRANAPARENY]\nPtsCount=1\nX(1)=1\nY(1)=-1e30\n", {}, Failure{"Y(1)", "-1e30"}},
};

TEST(OutlineFileTest, ReadsTheCountAndThePointsOrNamesWhatStandsInTheWay) {
    for (const OutlineCase& c : kOutlineCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        std::istringstream text(c.file);
        try {
            EXPECT_EQ(tavro::readOutline(text, "skin/Transparency.ini"), c.points);
            EXPECT_FALSE(c.error) << "no error";
        } catch (const ShapeError& error) {
            ASSERT_TRUE(c.error) << error.what();
            EXPECT_EQ(error.path(), "skin/Transparency.ini");
            EXPECT_EQ(error.key(), c.error->key);
            EXPECT_EQ(error.value(), c.error->value);
            EXPECT_NE(std::string(error.what()).find("skin/Transparency.ini: "), std::string::npos);
        }
    }
}

TEST(OutlineFileTest, TakesTheLargestCountAndNoMore) {
    std::string text = "[TRANAPARENY]\nPtsCount=32767\nX(32767)=5\nY(32767)=6\nX(32768)=7\n";
    std::istringstream in(text);
    const Points points = tavro::readOutline(in, "Transparency.ini");
    ASSERT_EQ(points.size(), 32767u);
    EXPECT_EQ(points.back(), (OutlinePoint{5, 6}));
}

TEST(OutlineFileTest, AMissingFileHasNoCount) {
    const tavro::test::ScratchDir dir;
    const std::string path = (dir / "Transparency.ini").string();
    try {
        (void)tavro::readOutline(path);
        FAIL() << "no error";
    } catch (const ShapeError& error) {
        EXPECT_EQ(error.path(), path);
        EXPECT_EQ(error.key(), "PtsCount");
        EXPECT_EQ(error.value(), "");
        EXPECT_NE(std::string(error.what()).find("cannot be read"), std::string::npos);
    }
    std::filesystem::create_directory(path);
    EXPECT_THROW((void)tavro::readOutline(path), ShapeError);
}

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kGreen = qRgb(0, 160, 0);
const QRgb kBlue = qRgb(0, 0, 200);

QWidget* colouredChild(QWidget& parent, const QRect& geometry, QRgb colour) {
    auto* child = new QWidget(&parent);
    child->setGeometry(geometry);
    QPalette palette = child->palette();
    palette.setColor(QPalette::Window, QColor(colour));
    child->setPalette(palette);
    child->setAutoFillBackground(true);
    child->show();
    return child;
}

// A 300 x 200 window filled by a green child, and a folder for its outline file.
class ShapeFormTest : public testing::Test {
  protected:
    ShapeFormTest() {
        window_.resize(300, 200);
        content_ = colouredChild(window_, window_.rect(), kGreen);
        window_.show();
    }

    void writeOutline(const std::string& text) {
        std::ofstream(dir_ / "Transparency.ini", std::ios::binary) << text;
    }
    [[nodiscard]] QString folder() const { return QString::fromStdString(dir_.path().string()); }
    void shape(const Points& points) {
        writeOutline(outlineFile(std::to_string(points.size()), points));
        form_.ShapeForm(window_, folder(), tavro::FormShape::SkinPolygon);
    }
    [[nodiscard]] QRgb pixel(int x, int y) {
        QApplication::processEvents();
        return window_.grab().toImage().pixel(x, y);
    }

    tavro::test::ScratchDir dir_;
    QWidget window_;
    QWidget* content_;
    tavro::ctrl_TransparetForm form_;
};

const Points kRectangle{{0, 0}, {200, 0}, {200, 100}, {0, 100}};
const Points kTriangle{{0, 0}, {300, 0}, {0, 200}};

TEST_F(ShapeFormTest, ARectangleCutsTheWindowToItAndIsOutlinedInBlack) {
    shape(kRectangle);
    EXPECT_EQ(window_.mask().boundingRect(), QRect(0, 0, 200, 100));
    EXPECT_EQ(window_.mask().rectCount(), 1);
    for (const QPoint inside : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 99), QPoint(199, 99)}) {
        EXPECT_TRUE(window_.mask().contains(inside)) << inside.x() << ", " << inside.y();
    }
    for (const QPoint outside : {QPoint(200, 50), QPoint(50, 100), QPoint(250, 150)}) {
        EXPECT_FALSE(window_.mask().contains(outside)) << outside.x() << ", " << outside.y();
    }
    // The 2-pixel line is centred on the edges; the window keeps its inner pixel, over the
    // window's children.
    for (const QPoint edge : {QPoint(0, 50), QPoint(199, 50), QPoint(100, 0), QPoint(100, 99)}) {
        EXPECT_EQ(pixel(edge.x(), edge.y()), kBlack) << edge.x() << ", " << edge.y();
    }
    for (const QPoint within : {QPoint(1, 50), QPoint(198, 50), QPoint(100, 1), QPoint(100, 98)}) {
        EXPECT_EQ(pixel(within.x(), within.y()), kGreen) << within.x() << ", " << within.y();
    }
}

TEST_F(ShapeFormTest, ATriangleLeavesItsCutOffCornerOutAndLetsTheMouseReachTheContent) {
    shape(kTriangle);
    EXPECT_TRUE(window_.mask().contains(QPoint(10, 10)));
    EXPECT_TRUE(window_.mask().contains(QPoint(148, 100)));
    EXPECT_FALSE(window_.mask().contains(QPoint(152, 100)));
    EXPECT_FALSE(window_.mask().contains(QPoint(290, 190)));
    EXPECT_EQ(pixel(150, 0), kBlack);
    EXPECT_EQ(pixel(0, 100), kBlack);
    EXPECT_EQ(pixel(150, 50), kGreen);
    // The outline does not take the mouse.
    EXPECT_EQ(window_.childAt(0, 100), content_);
    EXPECT_EQ(window_.childAt(10, 10), content_);
}

TEST_F(ShapeFormTest, TheWholeRectangleComesBackWithoutReadingAFile) {
    shape(kTriangle);
    writeOutline(outlineFile("0", {}));
    EXPECT_NO_THROW(form_.ShapeForm(window_, folder(), tavro::FormShape::WholeRectangle));
    EXPECT_TRUE(window_.mask().isEmpty());
    EXPECT_EQ(pixel(0, 100), kGreen);
    EXPECT_EQ(pixel(150, 0), kGreen);
    EXPECT_NO_THROW(
        form_.ShapeForm(window_, folder() + "/missing", tavro::FormShape::WholeRectangle));
}

TEST_F(ShapeFormTest, ANewShapeReplacesTheOldOutline) {
    shape(kTriangle);
    shape(kRectangle);
    EXPECT_EQ(window_.mask().boundingRect(), QRect(0, 0, 200, 100));
    EXPECT_EQ(pixel(100, 0), kBlack);
    EXPECT_EQ(pixel(0, 50), kBlack);
    EXPECT_EQ(pixel(180, 79), kGreen);  // where the triangle's long edge ran
}

TEST_F(ShapeFormTest, AFailingCallLeavesTheWindowAsItWas) {
    shape(kTriangle);
    const QRegion before = window_.mask();
    for (const std::string& file : {std::string(), outlineFile("40000", kRectangle)}) {
        std::filesystem::remove(dir_ / "Transparency.ini");
        if (!file.empty()) {
            writeOutline(file);
        }
        try {
            form_.ShapeForm(window_, folder(), tavro::FormShape::SkinPolygon);
            ADD_FAILURE() << "no error";
        } catch (const ShapeError& error) {
            EXPECT_EQ(error.path(), (dir_ / "Transparency.ini").string());
            EXPECT_EQ(error.key(), "PtsCount");
            EXPECT_EQ(error.value(), file.empty() ? "" : "40000");
        }
        EXPECT_EQ(window_.mask(), before);
        EXPECT_EQ(pixel(0, 100), kBlack);
    }
}

TEST_F(ShapeFormTest, APolygonThatEnclosesNoPixelCutsTheWholeWindowAway) {
    shape({{10, 10}, {200, 150}});
    EXPECT_FALSE(window_.mask().isEmpty());
    EXPECT_TRUE(window_.mask().intersected(window_.rect()).isEmpty());
    shape({{-100, -100}, {-10, -100}, {-10, -10}});
    EXPECT_TRUE(window_.mask().intersected(window_.rect()).isEmpty());
}

TEST_F(ShapeFormTest, TheOutlineStaysAboveChildrenAddedLater) {
    shape(kRectangle);
    colouredChild(window_, QRect(0, 0, 50, 200), kBlue);
    EXPECT_EQ(pixel(0, 50), kBlack);
    EXPECT_EQ(pixel(10, 0), kBlack);
    EXPECT_EQ(pixel(10, 50), kBlue);
}

TEST_F(ShapeFormTest, AWindowThatGrowsShowsMoreOfThePolygon) {
    shape({{0, 0}, {400, 0}, {0, 300}});
    window_.resize(400, 300);
    QApplication::processEvents();
    EXPECT_TRUE(window_.mask().contains(QPoint(320, 10)));
    EXPECT_TRUE(window_.mask().contains(QPoint(10, 250)));
    EXPECT_FALSE(window_.mask().contains(QPoint(390, 290)));
    window_.resize(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(window_.mask().boundingRect(), window_.rect());
}

TEST_F(ShapeFormTest, FarOffPointsAreCutAtTheWindow) {
    shape({{0, 0}, {2000000000, 0}, {0, 2000000000}});
    EXPECT_EQ(window_.mask().boundingRect(), window_.rect());
    EXPECT_EQ(pixel(0, 100), kBlack);
    EXPECT_EQ(pixel(150, 0), kBlack);
    EXPECT_EQ(pixel(299, 199), kGreen);
}

}  // namespace
