// The program's own clipboard reader against owners of the test's own on a private X server:
// what it makes of each kind of content and of owners that quit, stop answering or trickle,
// and how its background thread copes with changes that come during a read and with a
// connection that is killed.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

#include "clipboard/background_clipboard_reader.h"
#include "clipboard/x11_clipboard_reader.h"
#include "tests/hostile/clipboard_owner.h"
#include "tests/hostile/session_test.h"
#include "tests/support/scoped_environment.h"

namespace {

using namespace std::chrono_literals;
using namespace tavro::hostile;
using tavro::BackgroundClipboardReader;
using tavro::ClipboardContent;
using tavro::X11ClipboardReader;
using tavro::desktop::eventually;
using Kind = ClipboardContent::Kind;
using Clock = std::chrono::steady_clock;
using tavro::test::ScopedVariable;

std::string piecewise() {
    std::string text(3u << 20, 'x');
    return "first@example.com " + text + " last@example.com\n";
}

// Latin-1 in several pieces, and the same in UTF-8: every letter of the filler is u-umlaut.
constexpr std::size_t kUmlauts = 600u << 10;
std::string piecewiseLatin1() {
    return "m\xfcller@example.com " + std::string(kUmlauts, '\xfc') + "\n";
}
std::string piecewiseLatin1InUtf8() {
    std::string filler;
    for (std::size_t i = 0; i < kUmlauts; ++i) {
        filler += "\xc3\xbc";
    }
    return "m\xc3\xbcller@example.com " + filler + "\n";
}

// A display whose server has gone: whatever connects to it is cut off at once. Counts the
// attempts.
class VanishedDisplay {
  public:
    VanishedDisplay() {
        for (int number = 900; number < 1000 && name_.empty(); ++number) {
            path_ = "/tmp/.X11-unix/X" + std::to_string(number);
            if (!std::filesystem::exists(path_) && listen()) {
                name_ = ":" + std::to_string(number);
            }
        }
        if (name_.empty()) {
            throw std::runtime_error("no free display number for a vanished display");
        }
        thread_ = std::thread([this] { run(); });
    }
    VanishedDisplay(const VanishedDisplay&) = delete;
    VanishedDisplay& operator=(const VanishedDisplay&) = delete;
    ~VanishedDisplay() {
        stopping_ = true;
        thread_.join();
        ::close(socket_);
        std::filesystem::remove(path_);
    }

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int attempts() const { return attempts_.load(); }

  private:
    bool listen() {
        std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
        socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
        if (::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(socket_, 16) == 0) {
            return true;
        }
        ::close(socket_);
        return false;
    }
    void run() {
        while (!stopping_) {
            pollfd listening{socket_, POLLIN, 0};
            if (::poll(&listening, 1, 50) > 0) {
                const int client = ::accept(socket_, nullptr, nullptr);
                if (client >= 0) {
                    ++attempts_;
                    ::close(client);
                }
            }
        }
    }

    std::string path_;
    std::string name_;
    int socket_ = -1;
    std::atomic<int> attempts_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// Kills the X client that owns `window`, as xkill does.
void killClientOf(const std::string& display, xcb_window_t window) {
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    xcb_kill_client(c, window);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // done by now
    xcb_disconnect(c);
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
    std::string utf8{};  // the text read, when it differs from what the owner holds
};

void PrintTo(const ReadCase& row, std::ostream* out) {
    *out << row.name;
}

class X11ClipboardReaderContentTest : public ReaderTest<testing::TestWithParam<ReadCase>> {};

TEST_P(X11ClipboardReaderContentTest, TellsWhatTheClipboardHolds) {
    const ReadCase& row = GetParam();
    owner_.own(row.text, row.conduct, row.marking, row.form);
    const ClipboardContent content = reader_->read(500ms);
    EXPECT_EQ(content.kind, row.kind);
    if (row.kind == Kind::Text) {
        const std::string& expected = row.utf8.empty() ? row.text : row.utf8;
        EXPECT_EQ(content.text.size(), expected.size());
        EXPECT_TRUE(content.text.toStdString() == expected)
            << "read: " << content.text.left(40).toStdString() << "...";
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
        ReadCase{"ATextMarkedSecretOnlyInLatin1", "hidden@example.com", Conduct::Serve,
                 Marking::Secret, TextForm::Latin1, Kind::Secret},
        ReadCase{"ATextOnlyInLatin1", "Jos\xe9 <a@bc.de>", Conduct::Serve, Marking::Plain,
                 TextForm::Latin1, Kind::Text, "Jos\xc3\xa9 <a@bc.de>"},
        ReadCase{"ALatin1TextInPieces", piecewiseLatin1(), Conduct::Serve, Marking::Plain,
                 TextForm::Latin1, Kind::Text, piecewiseLatin1InUtf8()},
        ReadCase{"ATextAnsweredInLatin1", "Jos\xe9 <a@bc.de>", Conduct::Serve, Marking::Plain,
                 TextForm::TextAsLatin1, Kind::Text, "Jos\xc3\xa9 <a@bc.de>"},
        ReadCase{"ATextAnsweredInUtf8", "Jos\xc3\xa9 <a@bc.de>", Conduct::Serve, Marking::Plain,
                 TextForm::TextAsUtf8, Kind::Text},
        ReadCase{"AUtf8PlainText", "Jos\xc3\xa9 <a@bc.de>", Conduct::Serve, Marking::Plain,
                 TextForm::MimeUtf8, Kind::Text},
        ReadCase{"APlainTextWithoutCharset", "Jos\xc3\xa9 <a@bc.de>", Conduct::Serve,
                 Marking::Plain, TextForm::MimePlain, Kind::Text},
        ReadCase{"AnOwnerThatRefusesUtf8ButGivesLatin1", "Jos\xe9 <a@bc.de>", Conduct::Serve,
                 Marking::Plain, TextForm::RefusesUtf8ForLatin1, Kind::Text,
                 "Jos\xc3\xa9 <a@bc.de>"},
        ReadCase{"ALatin1OwnerThatNeverSendsItsPieces", "Jos\xe9 <a@bc.de>", Conduct::AnnounceOnly,
                 Marking::Plain, TextForm::Latin1, Kind::Unanswered},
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
    // xclip takes the clipboard only once it runs in the background.
    ASSERT_TRUE(eventually([&] {
        return session_->run("xclip -selection clipboard -o -t TARGETS").find("image/png") !=
               std::string::npos;
    }));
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

TEST_F(X11ClipboardReaderTest, InterruptEndsAReadUnderWayAndLaterOnesUntilResumed) {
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
    reader_->resume();
    const ClipboardContent content = reader_->read(60s);
    EXPECT_EQ(content.kind, Kind::Text);
    EXPECT_EQ(content.text.toStdString(), "jo@example.com");
}

// Each byte comes well within the patience for one step; only the limit on the whole read ends
// the transfer.
TEST_F(X11ClipboardReaderTest, GivesUpOnATricklingOwnerOnceTheWholeReadTakesTooLong) {
    owner_.own("dripping@example.com", Conduct::Drip);
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(reader_->read(60s, 1500ms).kind, Kind::Unanswered);
    EXPECT_LT(Clock::now() - start, kDripPause);
}

TEST_F(X11ClipboardReaderTest, AKilledConnectionEndsTheReadAndSaysWhy) {
    owner_.own("jo@example.com", Conduct::NeverAnswer);
    EXPECT_FALSE(reader_->broken());
    std::thread killer([&] {
        xcb_window_t window = XCB_WINDOW_NONE;
        if (eventually(
                [&] {
                    return (window = owner_.requestorUsing("TAVRO_CLIPBOARD_TEXT")) !=
                           XCB_WINDOW_NONE;
                },
                10s)) {
            killClientOf(display(), window);
        }
    });
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(reader_->read(60s).kind, Kind::Unanswered);
    killer.join();
    EXPECT_LT(Clock::now() - start, 30s);
    EXPECT_TRUE(reader_->broken());
    EXPECT_STRNE(reader_->fault(), "");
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

// The reader on its thread, as the watcher drives it: contentRead comes through the event loop.
class BackgroundClipboardReaderTest : public SessionTest<> {
  protected:
    // Longer than any test here waits: an answer that comes at all came from a read given up.
    static constexpr auto kPatience = 60s;
    // An answer that a given-up read does not hold up comes well within this.
    static constexpr auto kPrompt = 5s;

    // The queued answers need an application object; it serves every later test of the binary.
    static void SetUpTestSuite() {
        SessionTest<>::SetUpTestSuite();
        static int argc = 1;
        static char name[] = "hostile_tests";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr) {
            new QCoreApplication(argc, argv);
        }
    }

    void SetUp() override {
        SessionTest<>::SetUp();
        auto reader = X11ClipboardReader::open();
        ASSERT_NE(reader, nullptr);
        background_ = std::make_unique<BackgroundClipboardReader>(std::move(reader), kPatience);
        QObject::connect(background_.get(), &BackgroundClipboardReader::contentRead,
                         [this](const ClipboardContent& content) { read_.push_back(content); });
    }
    void TearDown() override { background_.reset(); }

    // Runs the event loop until `count` answers have come; false after `timeout`.
    bool answered(std::size_t count, std::chrono::milliseconds timeout) {
        const Clock::time_point deadline = Clock::now() + timeout;
        while (read_.size() < count) {
            if (Clock::now() > deadline) {
                return false;
            }
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }
    // Waits until the reader has asked `owner` for anything; returns the window it asked with.
    xcb_window_t readerAsking(ClipboardOwner& owner) {
        xcb_window_t window = XCB_WINDOW_NONE;
        eventually(
            [&] {
                return (window = owner.requestorUsing("TAVRO_CLIPBOARD_TEXT")) != XCB_WINDOW_NONE;
            },
            kPrompt);
        return window;
    }
    void expectLastText(const std::string& text) {
        ASSERT_FALSE(read_.empty());
        EXPECT_EQ(read_.back().kind, Kind::Text);
        EXPECT_EQ(read_.back().text.toStdString(), text);
    }

    ScopedVariable display_{"DISPLAY", SessionTest<>::display()};
    ClipboardOwner silent_{SessionTest<>::display()};
    ClipboardOwner owner_{SessionTest<>::display()};
    std::unique_ptr<BackgroundClipboardReader> background_;
    std::vector<ClipboardContent> read_;
};

// The read of an owner that never answers is given up for the change after it; only that
// change is answered, and the interrupt does not cut short the reads after it.
TEST_F(BackgroundClipboardReaderTest, ANewerChangeGivesUpTheReadUnderWay) {
    silent_.own("unanswered@example.com", Conduct::NeverAnswer);
    background_->request();
    ASSERT_NE(readerAsking(silent_), XCB_WINDOW_NONE);
    owner_.own("newer@example.com");
    background_->request();
    ASSERT_TRUE(answered(1, kPrompt));
    expectLastText("newer@example.com");
    EXPECT_TRUE(background_->caughtUp());
    for (const char* text : {"next@example.com", "last@example.com"}) {
        owner_.own(text);
        background_->request();
        ASSERT_TRUE(answered(read_.size() + 1, kPrompt)) << text;
        expectLastText(text);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(read_.size(), 3u) << "an answer to a change that a newer one replaced";
}

TEST_F(BackgroundClipboardReaderTest, AReaderWhoseConnectionIsKilledIsReplaced) {
    silent_.own("unanswered@example.com", Conduct::NeverAnswer);
    background_->request();
    const xcb_window_t window = readerAsking(silent_);
    ASSERT_NE(window, XCB_WINDOW_NONE);
    killClientOf(display(), window);
    owner_.own("after@example.com");
    background_->request();
    ASSERT_TRUE(answered(1, kPrompt));
    expectLastText("after@example.com");
    owner_.own("again@example.com");
    background_->request();
    ASSERT_TRUE(answered(2, kPrompt));
    expectLastText("again@example.com");
}

// With the display gone, every new connection fails at once: the reader keeps trying, without
// spinning, and its end is not held up.
TEST(BackgroundClipboardReaderWithoutDisplay, TriesToConnectAgainAtACalmPace) {
    VanishedDisplay vanished;
    ScopedVariable display("DISPLAY", vanished.name());
    const auto waited = 3500ms;  // room for four attempts, one a second
    {
        BackgroundClipboardReader reader(nullptr, 5s);
        reader.request();
        std::this_thread::sleep_for(waited);
        EXPECT_FALSE(reader.caughtUp());
    }
    const int attempts = vanished.attempts();
    EXPECT_GE(attempts, 2) << "it stopped trying";
    EXPECT_LE(attempts, 5) << "it tried " << attempts << " times in " << waited.count() << " ms";
}

}  // namespace
