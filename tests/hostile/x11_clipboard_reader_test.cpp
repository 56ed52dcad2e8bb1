// The program's own clipboard reader against owners of the test's own on a private X server:
// what it makes of each kind of content and of owners that quit or stop answering.

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "clipboard/x11_clipboard_reader.h"
#include "tests/hostile/clipboard_owner.h"
#include "tests/hostile/session_test.h"

namespace {

using namespace std::chrono_literals;
using namespace tavro::hostile;
using tavro::ClipboardContent;
using tavro::X11ClipboardReader;
using Kind = ClipboardContent::Kind;
using Clock = std::chrono::steady_clock;

// Sets an environment variable for as long as it lives.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

std::string piecewise() {
    std::string text(3u << 20, 'x');
    return "first@example.com " + text + " last@example.com\n";
}

template <class Base>
class ReaderTest : public SessionTest<Base> {
  protected:
    void SetUp() override {
        SessionTest<Base>::SetUp();
        reader_ = X11ClipboardReader::open();
        ASSERT_NE(reader_, nullptr);
    }
    // The reader connects to the display that DISPLAY names, as the program does.
    ScopedVariable display_{"DISPLAY", SessionTest<Base>::display()};
    ClipboardOwner owner_{SessionTest<Base>::display()};
    std::unique_ptr<X11ClipboardReader> reader_;
};

struct ReadCase {
    const char* name;
    std::string text;
    Conduct conduct;
    Marking marking;
    TextForm form;
    Kind kind;
};

class X11ClipboardReaderContentTest : public ReaderTest<testing::TestWithParam<ReadCase>> {};

TEST_P(X11ClipboardReaderContentTest, TellsWhatTheClipboardHolds) {
    const ReadCase& row = GetParam();
    owner_.own(row.text, row.conduct, row.marking, row.form);
    const ClipboardContent content = reader_->read(500ms);
    EXPECT_EQ(content.kind, row.kind);
    if (row.kind == Kind::Text) {
        EXPECT_EQ(content.text.toStdString(), row.text);
    } else {
        EXPECT_TRUE(content.text.isEmpty());
    }
    if (row.marking == Marking::Secret) {
        EXPECT_EQ(owner_.asked(), 0) << "the secret text itself was asked for";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Owners, X11ClipboardReaderContentTest,
    testing::Values(
        ReadCase{"ASmallText", "Jo <jo@example.com>", Conduct::Serve, Marking::Plain,
                 TextForm::Utf8, Kind::Text},
        ReadCase{"AnEmptyText", "", Conduct::Serve, Marking::Plain, TextForm::Utf8, Kind::Text},
        ReadCase{"ATextInPieces", piecewise(), Conduct::Serve, Marking::Plain, TextForm::Utf8,
                 Kind::Text},
        ReadCase{"ATextMarkedSecret", "hidden@example.com", Conduct::Serve, Marking::Secret,
                 TextForm::Utf8, Kind::Secret},
        ReadCase{"ATextOnlyInLatin1", "caf\xe9@example.com", Conduct::Serve, Marking::Plain,
                 TextForm::Latin1, Kind::OtherText},
        ReadCase{"AnOwnerThatNeverAnswers", "jo@example.com", Conduct::NeverAnswer, Marking::Plain,
                 TextForm::Utf8, Kind::Unanswered},
        ReadCase{"AnOwnerSilentAfterOnePiece", piecewise(), Conduct::OnePieceThenSilent,
                 Marking::Plain, TextForm::Utf8, Kind::Unanswered},
        ReadCase{"AnOwnerThatQuitsAfterOnePiece", piecewise(), Conduct::OnePieceThenQuit,
                 Marking::Plain, TextForm::Utf8, Kind::Unanswered}),
    [](const testing::TestParamInfo<ReadCase>& row) { return row.param.name; });

using X11ClipboardReaderTest = ReaderTest<testing::Test>;

TEST_F(X11ClipboardReaderTest, APictureIsNoText) {
    const auto picture = writeFile("picture.png", "\x89PNG\r\n\x1a\n");
    session_->run("xclip -selection clipboard -t image/png -i '" + picture.string() +
                  "' > /dev/null");
    EXPECT_EQ(reader_->read(2s).kind, Kind::NoText);
}

TEST_F(X11ClipboardReaderTest, AClipboardWhoseOwnerHasQuitHoldsNoText) {
    owner_.own("gone@example.com");
    owner_.quit();
    EXPECT_EQ(reader_->read(2s).kind, Kind::NoText);
}

// A program that has quit never answers: the reader does not wait out its patience for it.
TEST_F(X11ClipboardReaderTest, GivesUpOnAnOwnerThatQuitsMidwayWithoutWaitingOutItsPatience) {
    owner_.own(piecewise(), Conduct::OnePieceThenQuit);
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(reader_->read(60s).kind, Kind::Unanswered);
    EXPECT_LT(Clock::now() - start, 30s);
}

TEST_F(X11ClipboardReaderTest, InterruptEndsAReadUnderWayAndEveryLaterOne) {
    owner_.own("jo@example.com", Conduct::NeverAnswer);
    const Clock::time_point start = Clock::now();
    std::thread interrupter([&] {
        std::this_thread::sleep_for(200ms);
        reader_->interrupt();
    });
    EXPECT_EQ(reader_->read(60s).kind, Kind::Unanswered);
    interrupter.join();
    EXPECT_LT(Clock::now() - start, 30s);
    owner_.own("jo@example.com");
    EXPECT_EQ(reader_->read(60s).kind, Kind::Unanswered);
}

// Each read has a window of its own, so what an abandoned read left behind changes nothing.
TEST_F(X11ClipboardReaderTest, AReadAfterOneThatGaveUpGetsTheNewText) {
    owner_.own(piecewise(), Conduct::OnePieceThenSilent);
    ASSERT_EQ(reader_->read(300ms).kind, Kind::Unanswered);
    owner_.own("new@example.com");
    const ClipboardContent content = reader_->read(5s);
    EXPECT_EQ(content.kind, Kind::Text);
    EXPECT_EQ(content.text.toStdString(), "new@example.com");
}

}  // namespace
