// Harvesting files picked or dropped, dropped text, and pausing the clipboard watch, driven
// in-process: each file is one pass over its whole text with the engine's own rules.

#include <sys/stat.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "harvest/harvest.h"
#include "shell/frm_menu.h"
#include "tests/shell/main_window_fixture.h"
#include "tests/support/scratch_dir.h"

namespace tavro::test {
namespace {

namespace fs = std::filesystem;

class HarvestFileTest : public MainWindowFixture {
  protected:
    fs::path write(const std::string& name, const std::string& bytes) {
        const fs::path path = scratch_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static QString q(const fs::path& path) { return QString::fromStdString(path.string()); }
    // A status too long for its line is shortened there and shown whole as its tool tip.
    [[nodiscard]] std::string wholeStatus() const {
        const auto* line = window_->findChild<QLabel*>("lbl_Statusbar1");
        return (line->toolTip().isEmpty() ? line->text() : line->toolTip()).toStdString();
    }

    // Until the queue has run empty: every file read and its pass over.
    bool harvested(const QString& lastStatus) {
        return QTest::qWaitFor([&] { return status().startsWith(lastStatus); }, 5000);
    }

    ScratchDir scratch_;
};

// What the engine lists for `text` in one pass.
Strings engineList(const std::string& text) {
    ResultList list;
    emailExtract(text, list);
    Strings items;
    for (std::size_t i = 0; i < list.size(); ++i) {
        items.emplace_back(list[i]);
    }
    return items;
}

TEST_F(HarvestFileTest, EachFileIsOnePassInTheOrderPickedWithTheEnginesRules) {
    // CR LF lines, a byte that is not UTF-8 next to an address, a repeat in another case.
    const std::string first =
        "To: ann@example.org\r\nCc: Bob <bob@example.net>\r\n\xff"
        "carl@example.com\r\n";
    const std::string second = "ANN@example.org, dora@example.org";
    window_->harvestFiles({q(write("first.txt", first)), q(write("second.csv", second))});
    ASSERT_TRUE(harvested(" Harvested second.csv")) << status().toStdString();

    Strings expected = engineList(first);
    ASSERT_FALSE(expected.empty());
    expected.push_back("dora@example.org");
    EXPECT_EQ(rows(), expected);
    const QString count = QString::number(expected.size());
    EXPECT_EQ(countLine(), "mail id's : " + count);
    EXPECT_EQ(toolTip(), "TAVRO - mail id's : " + count);
}

struct UnreadableCase {
    const char* name;
    const char* reason;
};

class UnreadableFileTest : public HarvestFileTest,
                           public testing::WithParamInterface<UnreadableCase> {
  protected:
    fs::path unreadable() {
        const fs::path path = scratch_ / "bad";
        if (std::string(GetParam().name) == "AFolder") {
            fs::create_directory(path);
        } else if (std::string(GetParam().name) == "APipe") {
            ::mkfifo(path.c_str(), 0600);  // would keep a reader waiting for ever
        }
        return path;
    }
};

TEST_P(UnreadableFileTest, IsNamedWithItsReasonAndTheOthersAreStillHarvested) {
    const fs::path bad = unreadable();
    window_->harvestFiles({q(bad), q(write("good.txt", "eve@example.org"))});
    const std::string expected = " Cannot read " + bad.string() + ": " + GetParam().reason;
    ASSERT_TRUE(QTest::qWaitFor([&] { return wholeStatus() == expected; }, 5000))
        << wholeStatus();
    EXPECT_EQ(rows(), Strings{"eve@example.org"});
}

const UnreadableCase kUnreadable[] = {
    {"Missing", "No such file or directory"},
    {"AFolder", "Is a directory"},
    {"APipe", "not a regular file"},
};

INSTANTIATE_TEST_SUITE_P(Files, UnreadableFileTest, testing::ValuesIn(kUnreadable),
                         [](const testing::TestParamInfo<UnreadableCase>& row) {
                             return std::string(row.param.name);
                         });

// The toolkit's own drag events, as a file manager's or a browser's drag would send them.
class DropTest : public HarvestFileTest {
  protected:
    bool dragOver(QMimeData& data) {
        const QPoint middle = list().geometry().center();
        QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window_.get(), &enter);
        return enter.isAccepted();
    }
    void drop(QMimeData& data) {
        QDropEvent event(list().geometry().center(), Qt::CopyAction, &data, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(window_.get(), &event);
    }
    [[nodiscard]] bool hintShown() const {
        return window_->findChild<QLabel*>("dropHint")->isVisible();
    }
};

TEST_F(DropTest, DroppedFilesAreHarvestedAndTheWindowShowsItTakesThem) {
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(q(write("a.txt", "fay@example.org"))),
                   QUrl::fromLocalFile(q(write("b.txt", "gus@example.org")))});
    ASSERT_TRUE(dragOver(files));
    EXPECT_TRUE(hintShown());
    drop(files);
    EXPECT_FALSE(hintShown());
    ASSERT_TRUE(harvested(" Harvested b.txt")) << status().toStdString();
    EXPECT_EQ(rows(), (Strings{"fay@example.org", "gus@example.org"}));
}

TEST_F(DropTest, DroppedTextIsOnePassAsItsCopyWouldBe) {
    QMimeData text;
    text.setText(QStringLiteral("Write to hal@example.org or HAL@example.org, ivy@example.org"));
    ASSERT_TRUE(dragOver(text));
    drop(text);
    ASSERT_TRUE(harvested(" Harvested the dropped text")) << status().toStdString();
    EXPECT_EQ(rows(), engineList(text.text().toStdString()));
    EXPECT_EQ(rows(), (Strings{"hal@example.org", "ivy@example.org"}));
}

TEST_F(DropTest, WhatCannotBeHarvestedIsRefusedAndLeavesNoHint) {
    QMimeData picture;
    picture.setData(QStringLiteral("image/png"), QByteArray("\x89PNG"));
    EXPECT_FALSE(dragOver(picture));
    EXPECT_FALSE(hintShown());
    QDragLeaveEvent leave;
    QMimeData text;
    text.setText(QStringLiteral("x"));
    ASSERT_TRUE(dragOver(text));
    QCoreApplication::sendEvent(window_.get(), &leave);
    EXPECT_FALSE(hintShown());
}

class PauseTest : public MainWindowFixture {
  protected:
    QAction& pauseItem() { return *window_->menus().ppi_PauseWatching; }
};

TEST_F(PauseTest, CopiesWhilePausedAreNotHarvestedAndResumingTakesOnlyLaterOnes) {
    copy(QStringLiteral("jo@example.org"));
    pauseItem().trigger();
    EXPECT_EQ(pauseItem().text(), "Resume &Watching");
    EXPECT_EQ(countLine(), "mail id's : 1 (paused)");
    EXPECT_EQ(toolTip(), "TAVRO - mail id's : 1 (paused)");
    copy(QStringLiteral("kim@example.org"));
    EXPECT_EQ(rows(), Strings{"jo@example.org"});

    pauseItem().trigger();
    EXPECT_EQ(pauseItem().text(), "&Pause Watching");
    EXPECT_EQ(countLine(), "mail id's : 1");
    waitForPass();
    EXPECT_EQ(rows(), Strings{"jo@example.org"});  // the copy made while paused stays unharvested
    copy(QStringLiteral("lee@example.org"));
    EXPECT_EQ(rows(), (Strings{"jo@example.org", "lee@example.org"}));
}

TEST_F(PauseTest, TheTrayMenuOffersTheSameItemBeforeQuit) {
    Strings items;
    for (const QAction* action : window_->menus().menu_tray.actions()) {
        items.push_back(action->text().toStdString());
    }
    EXPECT_EQ(items, (Strings{"Show / &Open", "&Pause Watching", "&Quit TAVRO"}));
    pauseItem().trigger();
    EXPECT_EQ(window_->menus().menu_tray.actions().at(1)->text(), "Resume &Watching");
}

TEST_F(PauseTest, FilesAreStillHarvestedWhilePaused) {
    ScratchDir scratch;
    const fs::path file = scratch / "m.txt";
    std::ofstream(file) << "max@example.org";
    pauseItem().trigger();
    window_->harvestFiles({QString::fromStdString(file.string())});
    ASSERT_TRUE(QTest::qWaitFor([&] { return status().startsWith(" Harvested m.txt"); }, 5000));
    EXPECT_EQ(countLine(), "mail id's : 1 (paused)");
}

}  // namespace
}  // namespace tavro::test
