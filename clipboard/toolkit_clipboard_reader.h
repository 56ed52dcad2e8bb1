#pragma once

#include <QClipboard>

#include "clipboard/clipboard_reader.h"

namespace tavro {

// What the toolkit's clipboard holds, read on the caller's thread: the reader for platforms
// without X11 (and the offscreen platform of the widget tests). The text is taken in UTF-8 when
// the owner offers that, so that nothing is converted twice.
[[nodiscard]] ClipboardContent readToolkitClipboard(const QClipboard& clipboard);

// Answers every request at once, before `request` returns: it is always caught up.
class ToolkitClipboardReader : public ClipboardReader {
    Q_OBJECT

  public:
    explicit ToolkitClipboardReader(QClipboard* clipboard, QObject* parent = nullptr)
        : ClipboardReader(parent), clipboard_(clipboard) {}

    void request() override { emit contentRead(readToolkitClipboard(*clipboard_)); }
    [[nodiscard]] bool caughtUp() const override { return true; }

  private:
    QClipboard* clipboard_;
};

}  // namespace tavro
