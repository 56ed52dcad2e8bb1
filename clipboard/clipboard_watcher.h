#pragma once

#include <QByteArray>
#include <QClipboard>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "clipboard/clipboard_reader.h"
#include "clipboard/pass_timer.h"

namespace tavro {

// A text known by its size and a hash of its content (of samples of a long one), without
// keeping it.
struct TextFingerprint {
    std::size_t size = 0;
    std::size_t hash = 0;

    [[nodiscard]] static TextFingerprint of(std::string_view utf8);
    friend bool operator==(const TextFingerprint&, const TextFingerprint&) = default;
};

// Turns every change of the system clipboard into at most one capture. It holds no widgets.
// Content that offers no text, content marked secret by a password manager, content whose
// owner stops answering and the program's own copies produce none.
class ClipboardWatcher : public QObject {
    Q_OBJECT

  public:
    // Hears of changes from `clipboard` and looks at each through `reader`, which it keeps.
    // Without a clipboard (in tests) the caller tells of changes through noticeChange. `clock`
    // times how long a text taken off the clipboard may come back unharvested.
    ClipboardWatcher(QClipboard* clipboard, std::unique_ptr<ClipboardReader> reader,
                     const SteadyClock& clock, QObject* parent = nullptr);
    ~ClipboardWatcher() override;

    // Looks at what the clipboard holds, empties it, then starts listening: nothing copied
    // before the program started is harvested, not even when a clipboard manager that refuses
    // an empty clipboard puts that text back right after.
    void startWithEmptyClipboard();
    // Starts listening to changes; calling it again changes nothing.
    void InstallClipboardHook();
    // Stops listening until the next InstallClipboardHook.
    void RemoveClipboardHook();

    // Replaces what the clipboard holds by `text`, as plain text. Neither the notifications that
    // this write causes nor the same text handed back a moment later by a clipboard manager are
    // harvested; the same text copied later by another program is.
    void writeOwnText(const QString& text);
    // The same, for a caller that has the text's fingerprint in UTF-8 already (a long text's
    // is worth taking away from the window's thread).
    void writeOwnText(const QString& text, TextFingerprint utf8);

    // Another program has changed the clipboard. Ignored while the watcher does not listen.
    void noticeChange();

    // While paused, changes are not even read (the user may be copying a password), and a read
    // that was under way captures nothing; resuming captures only changes made after it.
    void setPaused(bool paused) { paused_ = paused; }
    [[nodiscard]] bool paused() const { return paused_; }

    // Whether every change announced so far has been looked at (see clipboardSettled).
    [[nodiscard]] bool settled() const { return reader_->caughtUp(); }

  signals:
    // The clipboard has changed; what it holds is being looked at.
    void clipboardChanged();
    // The clipboard now holds this text, in UTF-8.
    void textCaptured(const QByteArray& utf8);
    // The clipboard now holds an empty text.
    void emptyTextCaptured();
    // Every change announced so far has been looked at: no capture is still to come.
    void clipboardSettled();

  private:
    // A text the program took off the clipboard or put there itself, which a clipboard manager
    // may hand back until `untilMs`.
    struct ReturningText {
        TextFingerprint text;
        std::int64_t untilMs;
    };

    void onContentRead(const ClipboardContent& content);
    void finishStartUp(const ClipboardContent& found);
    void expectBack(TextFingerprint text);
    [[nodiscard]] bool comesBack(const QByteArray& text);
    void capture(const QByteArray& text);

    QClipboard* clipboard_;
    std::unique_ptr<ClipboardReader> reader_;
    const SteadyClock& clock_;
    QMetaObject::Connection connection_;
    bool listening_ = false;
    bool startingUp_ = false;
    bool paused_ = false;
    std::int64_t lastChangeAtMs_ = 0;
    std::vector<ReturningText> returning_;
};

}  // namespace tavro
