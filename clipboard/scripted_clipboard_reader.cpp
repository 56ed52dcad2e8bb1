/*
 * Marks all requests as answered except the newest `pending`, capped at the count, then emits
 * once.
 */
#include "clipboard/scripted_clipboard_reader.h"

#include <algorithm>

namespace tavro {

void ScriptedClipboardReader::answerAllBut(std::uint64_t pending, const ClipboardContent& content) {
    answered_ = requested_ - std::min(pending, requested_);
    emit contentRead(content);
}

}  // namespace tavro
