#include "clipboard/clipboard_watcher.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace tavro {
namespace {

// How long after the program took a text off the clipboard, or put its own copy there, a
// clipboard manager may hand that text back: the manager reads the text first, so a long text
// gets longer.
constexpr std::int64_t kComeBackMs = 2000;
constexpr std::int64_t kComeBackBytesPerMs = 20'000;

std::string_view viewOf(const QByteArray& text) {
    return {text.constData(), static_cast<std::size_t>(text.size())};
}

}  // namespace

// A long text is known by evenly spread samples of it: hashing a gibibyte would hold up the
// window's thread, and a text that comes back has the same size and the same samples.
TextFingerprint TextFingerprint::of(std::string_view utf8) {
    constexpr std::size_t kWholeUpTo = std::size_t{1} << 20;
    constexpr std::size_t kSamples = 16;
    constexpr std::size_t kSampleSize = std::size_t{64} << 10;
    const std::hash<std::string_view> hash;
    if (utf8.size() <= kWholeUpTo) {
        return {utf8.size(), hash(utf8)};
    }
    std::size_t combined = 0;
    const std::size_t step = (utf8.size() - kSampleSize) / (kSamples - 1);
    for (std::size_t i = 0; i < kSamples; ++i) {
        combined = combined * 31 + hash(utf8.substr(i * step, kSampleSize));
    }
    return {utf8.size(), combined};
}

ClipboardWatcher::ClipboardWatcher(QClipboard* clipboard, std::unique_ptr<ClipboardReader> reader,
                                   const SteadyClock& clock, QObject* parent)
    : QObject(parent), clipboard_(clipboard), reader_(std::move(reader)), clock_(clock) {
    connect(reader_.get(), &ClipboardReader::contentRead, this, &ClipboardWatcher::onContentRead);
}

ClipboardWatcher::~ClipboardWatcher() = default;

void ClipboardWatcher::startWithEmptyClipboard() {
    startingUp_ = true;
    reader_->request();
}

void ClipboardWatcher::finishStartUp(const ClipboardContent& found) {
    startingUp_ = false;
    if (clipboard_ != nullptr) {
        clipboard_->clear(QClipboard::Clipboard);
    }
    if (found.kind == ClipboardContent::Kind::Text && !found.text.isEmpty()) {
        expectBack(TextFingerprint::of(viewOf(found.text)));
    }
    InstallClipboardHook();
}

void ClipboardWatcher::InstallClipboardHook() {
    listening_ = true;
    if (clipboard_ != nullptr && !connection_) {
        connection_ =
            connect(clipboard_, &QClipboard::changed, this, [this](QClipboard::Mode mode) {
                // While the program owns the clipboard, what it holds is the program's own copy.
                if (mode == QClipboard::Clipboard && !clipboard_->ownsClipboard()) {
                    noticeChange();
                }
            });
    }
}

void ClipboardWatcher::RemoveClipboardHook() {
    listening_ = false;
    disconnect(connection_);
    connection_ = {};
}

void ClipboardWatcher::writeOwnText(const QString& text) {
    writeOwnText(text, TextFingerprint::of(viewOf(text.toUtf8())));
}

void ClipboardWatcher::writeOwnText(const QString& text, TextFingerprint utf8) {
    const bool hooked = listening_;
    RemoveClipboardHook();
    expectBack(utf8);
    // New content replaces every format the clipboard held, in one step: clearing it first
    // would let a clipboard manager restore the old text in between.
    if (clipboard_ != nullptr) {
        clipboard_->setText(text, QClipboard::Clipboard);
    }
    if (hooked) {
        InstallClipboardHook();
    }
}

void ClipboardWatcher::noticeChange() {
    if (!listening_ || paused_) {
        return;
    }
    lastChangeAtMs_ = clock_.nowMs();
    emit clipboardChanged();
    reader_->request();
}

void ClipboardWatcher::onContentRead(const ClipboardContent& content) {
    if (startingUp_) {
        finishStartUp(content);
        return;
    }
    switch (content.kind) {
        case ClipboardContent::Kind::Text:
            if (!paused_) {
                capture(content.text);
            }
            break;
        case ClipboardContent::Kind::NoText:
        case ClipboardContent::Kind::Secret:
        case ClipboardContent::Kind::Unanswered:
            break;  // nothing to harvest; the list stays as it is
    }
    if (settled()) {
        emit clipboardSettled();
    }
}

void ClipboardWatcher::expectBack(TextFingerprint text) {
    const std::int64_t patience =
        kComeBackMs + static_cast<std::int64_t>(text.size) / kComeBackBytesPerMs;
    returning_.push_back({text, clock_.nowMs() + patience});
}

// Whether `text`, found after the latest change, is one the program expects back. A text that
// comes back late, or after another text, was copied anew.
bool ClipboardWatcher::comesBack(const QByteArray& text) {
    std::erase_if(returning_,
                  [this](const ReturningText& r) { return r.untilMs < lastChangeAtMs_; });
    const TextFingerprint found = TextFingerprint::of(viewOf(text));
    const bool back = std::any_of(returning_.begin(), returning_.end(),
                                  [&](const ReturningText& r) { return r.text == found; });
    if (!back && !text.isEmpty()) {
        returning_.clear();
    }
    return back;
}

void ClipboardWatcher::capture(const QByteArray& text) {
    if (comesBack(text)) {
        return;  // a clipboard manager handing back what the program put away
    }
    if (text.isEmpty()) {
        emit emptyTextCaptured();
    } else {
        emit textCaptured(text);
    }
}

}  // namespace tavro
