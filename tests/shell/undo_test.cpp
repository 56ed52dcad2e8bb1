// Undo, Save List As and the Delete key: the undo steps on their own, then the window driven
// as the user drives it, offscreen.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "harvest/result_list.h"
#include "shell/frm_main.h"
#include "shell/spilled_list.h"
#include "shell/undo_history.h"
#include "tests/shell/main_window_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using tavro::ResultList;
using tavro::UndoHistory;
using tavro::UndoStep;
using tavro::test::Strings;

// Appends the addresses as one pass does: those listed already (in any letter case) are skipped.
void harvest(ResultList& list, const Strings& addresses) {
    list.beginPass();
    for (const std::string& address : addresses) {
        list.append(address);
    }
    list.endPass();
}

// One pass over `addresses`, so any repeats among them, in any letter case, are already dropped in
// the returned list.
ResultList listOf(const Strings& addresses) {
    ResultList list;
    harvest(list, addresses);
    return list;
}

Strings itemsOf(const ResultList& list) {
    Strings items;
    for (std::size_t i = 0; i < list.size(); ++i) {
        items.emplace_back(list[i]);
    }
    return items;
}

// Removes the rows as Remove from List does and returns its step; no rows is a Reset.
UndoStep removeRows(ResultList& list, const std::vector<std::size_t>& rows) {
    // No rows means a Reset: the whole list moves into the step, and `list` is then assigned a
    // fresh empty list so the caller does not rely on what the move left behind.
    if (rows.empty()) {
        UndoStep step = UndoStep::ofWholeList(std::move(list));
        list = ResultList();
        return step;
    }
    // Each row must be below `list.size()`; a row given twice just sets the same flag again.
    std::vector<bool> doomed(list.size(), false);
    for (const std::size_t row : rows) {
        doomed[row] = true;
    }
    // The step is taken before the removal because `ofRows` reads the doomed rows from the list as
    // it still is; after `remove_if` they would be gone.
    UndoStep step = UndoStep::ofRows(list, doomed);
    list.remove_if([&](std::size_t row) { return doomed[row]; });
    return step;
}

// The address "u<i>@<domain>".
std::string numbered(std::size_t i, const char* domain) {
    std::ostringstream address;
    address << 'u' << i << '@' << domain;
    return address.str();
}

// The list each UndoOneStep case starts from, harvested in this order.
const Strings kFive = {"a@x.org", "b@x.org", "c@x.org", "d@x.org", "e@x.org"};

// One parameterised undo case: rows removed from kFive, then a pass of `harvestedSince`, then the
// list the single undo must give.
struct UndoCase {
    const char* name;
    std::vector<std::size_t> removedRows;  // none: a Reset
    Strings harvestedSince;
    Strings expected;
};

class UndoOneStep : public testing::TestWithParam<UndoCase> {};

// Trace of RemoveThenHarvest: removing row 2 leaves a, b, d, e; the pass makes it a, b, d, e, f,
// g; the undo puts c back at row 2, giving a to g.
TEST_P(UndoOneStep, PutsTheAddressesBackAtTheirRowsAndTheNewOnesAfter) {
    const UndoCase& c = GetParam();
    ResultList list = listOf(kFive);
    UndoStep step = removeRows(list, c.removedRows);
    harvest(list, c.harvestedSince);
    EXPECT_EQ(itemsOf(step.undo(list)), c.expected);
}

// The last argument names each instance after UndoCase::name, so those names must stay distinct
// and usable as test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, UndoOneStep,
    testing::Values(
        UndoCase{"RemoveFromTheMiddle", {1, 3}, {}, kFive},
        UndoCase{"RemoveTheStart", {0, 1}, {}, kFive}, UndoCase{"RemoveTheEnd", {4}, {}, kFive},
        UndoCase{"RemoveAll", {0, 1, 2, 3, 4}, {}, kFive}, UndoCase{"Reset", {}, {}, kFive},
        UndoCase{"RemoveThenHarvest",
                 {2},
                 {"f@x.org", "g@x.org"},
                 {"a@x.org", "b@x.org", "c@x.org", "d@x.org", "e@x.org", "f@x.org", "g@x.org"}},
        UndoCase{"RemoveThenHarvestAReturningOneInOtherLetters",
                 {0, 2},
                 {"f@x.org", "C@X.ORG", "A@x.org", "g@x.org"},
                 {"a@x.org", "b@x.org", "c@x.org", "d@x.org", "e@x.org", "f@x.org", "g@x.org"}},
        UndoCase{"ResetThenHarvest",
                 {},
                 {"B@X.Org", "f@x.org"},
                 {"a@x.org", "b@x.org", "c@x.org", "d@x.org", "e@x.org", "f@x.org"}}),
    [](const testing::TestParamInfo<UndoCase>& param) { return param.param.name; });

// Each undo leaves the list as it was right before its step, plus what was harvested since.
TEST(UndoHistoryTest, TakesSeveralStepsBackNewestFirst) {
    UndoHistory history;
    ResultList list = listOf(kFive);
    history.push(removeRows(list, {1}));  // b
    harvest(list, {"f@x.org"});
    history.push(removeRows(list, {0, 4}));  // a and f
    history.push(removeRows(list, {}));      // the rest: c, d, e
    harvest(list, {"g@x.org", "A@X.ORG"});

    list = history.pop().undo(list);
    EXPECT_EQ(itemsOf(list), (Strings{"c@x.org", "d@x.org", "e@x.org", "g@x.org", "A@X.ORG"}));
    list = history.pop().undo(list);
    EXPECT_EQ(itemsOf(list),
              (Strings{"a@x.org", "c@x.org", "d@x.org", "e@x.org", "f@x.org", "g@x.org"}));
    list = history.pop().undo(list);
    EXPECT_EQ(itemsOf(list), (Strings{"a@x.org", "b@x.org", "c@x.org", "d@x.org", "e@x.org",
                                      "f@x.org", "g@x.org"}));
    EXPECT_TRUE(history.empty());
}

// With kDepth + 1 steps pushed, the oldest step, the removal of u0, is dropped, so after kDepth
// undos the history is empty and the list holds every address but u0.
TEST(UndoHistoryTest, KeepsTheNewestFiftySteps) {
    Strings addresses;
    // `<=` makes kDepth + 1 addresses, one more than the history keeps steps for.
    for (std::size_t i = 0; i <= UndoHistory::kDepth; ++i) {
        addresses.push_back(numbered(i, "x.org"));
    }
    ResultList list = listOf(addresses);
    UndoHistory history;
    for (std::size_t i = 0; i <= UndoHistory::kDepth; ++i) {
        history.push(removeRows(list, {0}));
    }
    ASSERT_TRUE(list.empty());
    for (std::size_t i = 0; i < UndoHistory::kDepth; ++i) {
        ASSERT_FALSE(history.empty());
        list = history.pop().undo(list);
    }
    EXPECT_TRUE(history.empty());
    EXPECT_EQ(itemsOf(list), Strings(addresses.begin() + 1, addresses.end()));
}

// Enough addresses for a Reset's step to go to a file.
constexpr int kManyRows = 100'000;

Strings manyAddresses() {
    Strings addresses;
    for (int i = 0; i < kManyRows; ++i) {
        addresses.push_back(numbered(i, "example.org"));
    }
    return addresses;
}

// Masks st_mode down to the permission bits, so 0600 or 0700 can be compared directly; if stat
// fails, the failure is recorded and the zeroed struct gives 0.
mode_t permissionsOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
}

TEST(SpilledUndoStepTest, KeepsALargeResetInAFileOfTheUsersAloneUntilUndone) {
    const Strings addresses = manyAddresses();
    ResultList list = listOf(addresses);
    UndoStep step = removeRows(list, {});
    ASSERT_TRUE(step.worthSpilling());
    const tavro::test::ScratchDir dir;
    step.spill(dir / "step");
    EXPECT_EQ(permissionsOf(dir / "step"), 0600u);
    EXPECT_EQ(step.size(), addresses.size());

    harvest(list, {"new@example.org", "U7@EXAMPLE.ORG"});
    Strings expected = addresses;
    expected.push_back("new@example.org");
    EXPECT_EQ(itemsOf(step.undo(list)), expected);
    EXPECT_FALSE(fs::exists(dir / "step"));
}

// A parent folder that does not exist makes `spill` throw a runtime_error naming the path and the
// system's reason; the step must still undo from memory afterwards.
TEST(SpilledUndoStepTest, AStepThatCannotBeWrittenStaysInMemory) {
    const Strings addresses = manyAddresses();
    ResultList list = listOf(addresses);
    UndoStep step = removeRows(list, {});
    const tavro::test::ScratchDir dir;
    const fs::path path = dir / "missing" / "step";
    try {
        step.spill(path);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot write " + path.string() + ": No such file or directory");
    }
    EXPECT_EQ(itemsOf(step.undo(list)), addresses);
}

// Two `newFile` calls give different paths in one folder, which is created with mode 0700; leaving
// the scope removes the folder even though a file was written in it.
TEST(SpillFolderTest, IsTheUsersAloneAndGoesWithItsFiles) {
    fs::path folder;
    {
        tavro::SpillFolder spill;
        const fs::path first = spill.newFile();
        folder = first.parent_path();
        EXPECT_NE(spill.newFile(), first);
        EXPECT_EQ(permissionsOf(folder), 0700u);
        std::ofstream(first) << "x";
    }
    EXPECT_FALSE(fs::exists(folder));
}

}  // namespace

namespace {

using tavro::test::clipboard;

// Runs `answer` on the first modal window of type Window once it opens, polling until `owner`
// goes: the test's stand-in for the user, since a command waits in that window's event loop.
template <class Window>
void whenModalOpens(QObject& owner, std::function<void(Window&)> answer) {
    // The timer is owned by `owner`, so destroying the owner ends the polling. It stops itself
    // before answering, so `answer` runs at most once, for the first matching modal window; a
    // modal window of another type is passed over.
    auto* poll = new QTimer(&owner);
    QObject::connect(poll, &QTimer::timeout, [poll, answer = std::move(answer)] {
        if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget())) {
            poll->stop();
            answer(*window);
        }
    });
    poll->start(10);
}

// The interval of the repeating `unanswered_` timer: every 10 s it closes whatever modal window is
// open and records a failure.
constexpr int kDialogPatienceMs = 10'000;

// The main window with a settings folder of the test's own, active, so that its shortcuts work.
class SaveUndoWindowTest : public tavro::test::MainWindowFixture {
  protected:
    // The folder, XDG_CONFIG_HOME and the QSettings path are set before the base SetUp, so
    // anything it creates reads and writes settings under this test's own folder.
    void SetUp() override {
        fs::create_directories(config());
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config().string()));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(config().string()));
        MainWindowFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(activate());
        // A dialog that no answer reaches would hold the test for ever.
        QObject::connect(&unanswered_, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a dialog stayed open: " << modal->objectName().toStdString();
                modal->close();
            }
        });
        unanswered_.start(kDialogPatienceMs);
    }

    // The window's shortcuts work while it is the active window, which a closed dialog leaves
    // to chance.
    void activate() {
        // A modal dialog closing does not reliably hand activation back, so every key press
        // through pressOnWindow calls this first.
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    void pressOnWindow(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        ASSERT_NO_FATAL_FAILURE(activate());
        QTest::keyClick(window_.get(), key, modifiers);
    }

    // The window goes before the folder that holds its settings.
    void TearDown() override { window_.reset(); }

    // Under dir_, so each test starts with no settings from an earlier run.
    fs::path config() const { return dir_ / "config"; }

    // The status line before a long one lost its middle to fit.
    QString wholeStatus() const {
        // When the status text was shortened to fit, the label's tooltip carries the whole text;
        // an empty tooltip means the text is already whole.
        const auto* line = window_->findChild<QLabel*>("lbl_Statusbar1");
        return line->toolTip().isEmpty() ? line->text() : line->toolTip();
    }

    // Ctrl+Z, then waits until the status line says `done`.
    void pressUndo(const QString& done) {
        // The undo's outcome is checked through the status line, since the undo may not finish
        // inside the key press; see the test where it waits for a running pass.
        ASSERT_NO_FATAL_FAILURE(pressOnWindow(Qt::Key_Z, Qt::ControlModifier));
        ASSERT_TRUE(QTest::qWaitFor([&] { return status() == done; })) << status().toStdString();
    }

    // Ctrl+S, typing `path` into the dialog and Return, as the user does.
    void saveWithCtrlS(const fs::path& path) {
        // The answer is set up before Ctrl+S because the dialog runs its own event loop; the
        // polling timer fires inside that loop while the key press has not yet returned.
        whenModalOpens<QFileDialog>(answers_, [path](QFileDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("saveListDialog"));
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            // Pasted in one go: typed a key at a time, the name passes through folders, and the
            // dialog's button may still say Open when Return comes (the desktop tests type).
            name->setText(QString::fromStdString(path.string()));
            QTest::keyClick(name, Qt::Key_Return);
        });
        ASSERT_NO_FATAL_FAILURE(pressOnWindow(Qt::Key_S, Qt::ControlModifier));
    }

    tavro::test::ScratchDir dir_;
    // Parent of every polling timer from whenModalOpens; member objects are destroyed in reverse
    // order, so answers_ and unanswered_ go before dir_.
    QObject answers_;  // the pending answers to dialogs
    QTimer unanswered_;
};

struct SaveCase {
    const char* name;
    const char* file;
    std::string expected;
};

// The file name's extension picks the format: ".txt" writes one address per line with "\n", and
// ".csv" writes an "email" header and then each address, all with "\r\n".
class SaveListAs : public SaveUndoWindowTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(SaveListAs, WritesTheWholeListInTheFormOfTheName) {
    // Three addresses in one copy, separated by a comma and spaces; the list keeps their letter
    // case.
    copy(QStringLiteral("jo@example.com, Ann@Example.org b2@example.net"));
    select({1});  // the selection does not matter: the whole list is saved
    const fs::path path = dir_ / GetParam().file;
    saveWithCtrlS(path);
    const QString saved = QStringLiteral(" Saved 3 addresses to ") + QString::fromStdString(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wholeStatus() == saved; }))
        << wholeStatus().toStdString();
    EXPECT_EQ(tavro::test::readFile(path), GetParam().expected);
    EXPECT_EQ(rows(), (Strings{"jo@example.com", "Ann@Example.org", "b2@example.net"}));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SaveListAs,
    testing::Values(SaveCase{"Text", "list.txt",
                             "jo@example.com\nAnn@Example.org\nb2@example.net\n"},
                    SaveCase{"Csv", "list.csv",
                             "email\r\njo@example.com\r\nAnn@Example.org\r\nb2@example.net\r\n"}),
    [](const testing::TestParamInfo<SaveCase>& param) { return param.param.name; });

// A target whose folder part cannot be used, with the system's reason text the message box must
// show.
struct FailedSaveCase {
    const char* name;
    const char* file;  // under the test's folder, where a regular file "plain" lies
    const char* reason;
};

class FailedSaveListAs : public SaveUndoWindowTest,
                         public testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSaveListAs, NamesTheFileAndTheReasonAndKeepsTheList) {
    // Written first so that "plain/list.csv" fails with "Not a directory".
    std::ofstream(dir_ / "plain") << "not a folder";
    copy(QStringLiteral("jo@example.com ann@example.org"));
    const fs::path path = dir_ / GetParam().file;
    QString shown;
    // The message box's text is read and the box accepted, which lets the save command return; the
    // wait below ends once the text is seen.
    whenModalOpens<QMessageBox>(answers_, [&shown](QMessageBox& box) {
        shown = box.text();
        box.accept();
    });
    saveWithCtrlS(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown, QStringLiteral("Cannot save %1: %2")
                         .arg(QString::fromStdString(path.string()),
                              QString::fromLatin1(GetParam().reason)));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(rows(), (Strings{"jo@example.com", "ann@example.org"}));
    EXPECT_EQ(status(), QStringLiteral(" The list was not saved"));
}

INSTANTIATE_TEST_SUITE_P(
    Places, FailedSaveListAs,
    testing::Values(FailedSaveCase{"MissingFolder", "missing/list.txt",
                                   "No such file or directory"},
                    FailedSaveCase{"UnderAFile", "plain/list.csv", "Not a directory"}),
    [](const testing::TestParamInfo<FailedSaveCase>& param) { return param.param.name; });

// Two 60-character folder names make the path too long for the label. The shortened text keeps its
// start and the file name, fits the label's width, and the tooltip holds the whole text.
TEST_F(SaveUndoWindowTest, ASaveDeepInFoldersNamesTheFileWithinTheStatusLine) {
    const fs::path folder = dir_ / std::string(60, 'f') / std::string(60, 'g');
    fs::create_directories(folder);
    copy(QStringLiteral("jo@example.com"));
    saveWithCtrlS(folder / "deep-list.txt");
    const QString whole = QStringLiteral(" Saved 1 address to ") +
                          QString::fromStdString((folder / "deep-list.txt").string());
    const auto* line = window_->findChild<QLabel*>("lbl_Statusbar1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return wholeStatus() == whole; }))
        << wholeStatus().toStdString();
    EXPECT_EQ(line->toolTip(), whole);
    EXPECT_TRUE(status().startsWith(QStringLiteral(" Saved 1 address to /")));
    EXPECT_TRUE(status().endsWith(QStringLiteral("deep-list.txt"))) << status().toStdString();
    EXPECT_LE(line->fontMetrics().horizontalAdvance(status()), line->width());
}

// With nothing listed, Ctrl+S only sets the status. The 100 ms wait gives a dialog time to appear;
// if one did, the poller would record that and reject it.
TEST_F(SaveUndoWindowTest, SaveOfAnEmptyListSaysSoAndOpensNoDialog) {
    bool opened = false;
    whenModalOpens<QFileDialog>(answers_, [&opened](QFileDialog& dialog) {
        opened = true;
        dialog.reject();
    });
    ASSERT_NO_FATAL_FAILURE(pressOnWindow(Qt::Key_S, Qt::ControlModifier));
    QTest::qWait(100);
    EXPECT_FALSE(opened);
    EXPECT_EQ(status(), QStringLiteral(" No mail ids found!!!!"));
}

// The second Ctrl+S's dialog is only read and rejected; its folder must be the one the first save
// went to.
TEST_F(SaveUndoWindowTest, TheDialogOpensWhereTheLastSaveWent) {
    fs::create_directories(dir_ / "lists");
    copy(QStringLiteral("jo@example.com"));
    saveWithCtrlS(dir_ / "lists" / "one.txt");
    ASSERT_TRUE(QTest::qWaitFor([this] { return status().startsWith(" Saved 1 address to"); }));
    QString folder;
    whenModalOpens<QFileDialog>(answers_, [&folder](QFileDialog& dialog) {
        folder = dialog.directory().absolutePath();
        dialog.reject();
    });
    ASSERT_NO_FATAL_FAILURE(pressOnWindow(Qt::Key_S, Qt::ControlModifier));
    EXPECT_EQ(folder, QString::fromStdString((dir_ / "lists").string()));
}

TEST_F(SaveUndoWindowTest, UndoBringsBackWhatResetAndRemoveTook) {
    copy(QStringLiteral("a1@example.com b2@example.com c3@example.com d4@example.com"));
    select({1});
    window_->listRemove_Click();
    ASSERT_EQ(rows(), (Strings{"a1@example.com", "c3@example.com", "d4@example.com"}));
    window_->ctrl_btn_Reset_Click();
    ASSERT_EQ(rows(), Strings{});
    copy(QStringLiteral("e5@example.com A1@EXAMPLE.COM"));

    ASSERT_NO_FATAL_FAILURE(pressUndo(QStringLiteral(" Addresses back: 3")));
    EXPECT_EQ(rows(),
              (Strings{"a1@example.com", "c3@example.com", "d4@example.com", "e5@example.com"}));
    EXPECT_EQ(countLine(), QStringLiteral("mail id's : 4"));
    // The count line and the tray tooltip are both checked, since an undo must update each of
    // them.
    EXPECT_EQ(window_->sysTray().ToolTip(), QStringLiteral("TAVRO - mail id's : 4"));

    ASSERT_NO_FATAL_FAILURE(pressUndo(QStringLiteral(" Addresses back: 1")));
    EXPECT_EQ(rows(), (Strings{"a1@example.com", "b2@example.com", "c3@example.com",
                               "d4@example.com", "e5@example.com"}));
    EXPECT_EQ(countLine(), QStringLiteral("mail id's : 5"));

    ASSERT_NO_FATAL_FAILURE(pressUndo(QStringLiteral(" Nothing to undo")));
    EXPECT_EQ(rows().size(), 5u);
}

// A Reset of many addresses sends them to a file meanwhile; harvesting goes on after that.
TEST_F(SaveUndoWindowTest, UndoAfterAResetOfManyAddressesBringsThemAllBack) {
    // One address per line, 100,000 in all; the wait below lets the whole pass reach the list
    // model before the Reset.
    const Strings addresses = manyAddresses();
    QString text;
    for (const std::string& address : addresses) {
        text += QString::fromStdString(address) + QLatin1Char('\n');
    }
    copy(text);
    ASSERT_TRUE(QTest::qWaitFor([this] { return list().model()->rowCount() == kManyRows; }));
    window_->ctrl_btn_Reset_Click();
    EXPECT_EQ(countLine(), QStringLiteral("mail id's : 0"));
    copy(QStringLiteral("later@example.org U1@EXAMPLE.ORG"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return list().model()->rowCount() == 2; }));

    ASSERT_NO_FATAL_FAILURE(pressUndo(QStringLiteral(" Addresses back: %1").arg(kManyRows)));
    Strings expected = addresses;
    expected.push_back("later@example.org");
    EXPECT_EQ(rows(), expected);
}

// Undo given while a pass runs waits for it: the addresses come back ahead of the pass's.
TEST_F(SaveUndoWindowTest, UndoGivenDuringAPassRunsAfterIt) {
    // The Reset before the pass leaves a1 and b2 in the undo history, ready for Ctrl+Z during the
    // pass.
    constexpr int kPassAddresses = 500'000;  // a pass long enough to give a command during it
    copy(QStringLiteral("a1@example.com b2@example.com"));
    window_->ctrl_btn_Reset_Click();
    QString text;
    for (int i = 0; i < kPassAddresses; ++i) {
        text += QStringLiteral("u%1@example.org\n").arg(i);
    }
    // Setting the clipboard directly starts the pass without waiting for it to end; the test waits
    // only for the status that says extraction is under way.
    clipboard().setText(text);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return status() == QStringLiteral(" Extracting from clipboard... Wait"); }));
    // The undo is held back, not dropped: the list stays empty now, and after the pass a1 and b2
    // return to rows 0 and 1, ahead of u0 onward.
    ASSERT_NO_FATAL_FAILURE(pressOnWindow(Qt::Key_Z, Qt::ControlModifier));
    EXPECT_EQ(rows(), Strings{});  // as before the pass, which still runs

    // Up to 60 s, for a pass of half a million addresses followed by the held undo.
    ASSERT_TRUE(QTest::qWaitFor([this] { return status() == QStringLiteral(" Addresses back: 2"); },
                                60'000));
    const Strings listed = rows();
    ASSERT_EQ(listed.size(), static_cast<std::size_t>(kPassAddresses + 2));
    EXPECT_EQ(listed[0], "a1@example.com");
    EXPECT_EQ(listed[1], "b2@example.com");
    EXPECT_EQ(listed[2], "u0@example.org");
    EXPECT_EQ(countLine(), QStringLiteral("mail id's : %1").arg(kPassAddresses + 2));
}

// With the list focused, Delete removes rows 0 and 2 as a single step, and one undo returns both.
TEST_F(SaveUndoWindowTest, TheDeleteKeyRemovesTheSelectionAndUndoBringsItBack) {
    copy(QStringLiteral("a1@example.com b2@example.com c3@example.com"));
    select({0, 2});
    list().setFocus();
    QTest::keyClick(&list(), Qt::Key_Delete);
    EXPECT_EQ(rows(), Strings{"b2@example.com"});
    EXPECT_EQ(countLine(), QStringLiteral("mail id's : 1"));
    ASSERT_NO_FATAL_FAILURE(pressUndo(QStringLiteral(" Addresses back: 2")));
    EXPECT_EQ(rows(), (Strings{"a1@example.com", "b2@example.com", "c3@example.com"}));
}

// Searches every widget for a QMenu whose title matches exactly, the "&" included; the first match
// is returned, or null when none matches.
QMenu* menuTitled(const QString& title) {
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* menu = qobject_cast<QMenu*>(widget);
        if (menu != nullptr && menu->title() == title) {
            return menu;
        }
    }
    return nullptr;
}

// Each item is written as its text, "|" and its shortcut in portable form, with nothing after "|"
// when there is no shortcut, so both the order and the keys are checked.
TEST_F(SaveUndoWindowTest, TheFileMenuKeepsItsItemsAndAddsTheNewOnesBeforeExit) {
    const QMenu* file = menuTitled(QStringLiteral("&File"));
    ASSERT_NE(file, nullptr);
    Strings items;
    for (const QAction* action : file->actions()) {
        items.push_back((action->text() + QLatin1Char('|') +
                         action->shortcut().toString(QKeySequence::PortableText))
                            .toStdString());
    }
    EXPECT_EQ(items, (Strings{"&Copy|Ctrl+C", "&Clear Selection|", "&Reset|", "&Select All|",
                              "Save List As...|Ctrl+S", "&Undo|Ctrl+Z", "Restore &Last List|",
                              "Harvest File...|Ctrl+O", "&Pause Watching|", "E&xit|Ctrl+X"}));
}

}  // namespace
