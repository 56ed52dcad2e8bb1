#include "clipboard/clipboard_watcher.h"

#include <QMimeData>
#include <new>

namespace tavro {
namespace {

const QString kUtf8Text = QStringLiteral("text/plain;charset=utf-8");
const QString kPlainText = QStringLiteral("text/plain");
const QString kPasswordHint = QStringLiteral("x-kde-passwordManagerHint");

bool offersText(const QMimeData& data) {
    return data.hasFormat(kUtf8Text) || data.hasFormat(kPlainText);
}

bool isMarkedSecret(const QMimeData& data) {
    return data.hasFormat(kPasswordHint) && data.data(kPasswordHint) == "secret";
}

// How long the owner of the clipboard may keep the reading thread waiting at any step of a
// transfer. The window goes on meanwhile; a change that comes meanwhile is read after it.
constexpr std::chrono::milliseconds kOwnerPatience(5000);

}  // namespace

ClipboardWatcher::ClipboardWatcher(QClipboard* clipboard,
                                   std::unique_ptr<X11ClipboardReader> x11Reader, QObject* parent)
    : QObject(parent), clipboard_(clipboard) {
    if (x11Reader != nullptr) {
        x11Reader_ = new BackgroundClipboardReader(std::move(x11Reader), kOwnerPatience, this);
        connect(x11Reader_, &BackgroundClipboardReader::contentRead, this,
                &ClipboardWatcher::onContentRead);
    }
}

ClipboardWatcher::~ClipboardWatcher() = default;

void ClipboardWatcher::InstallClipboardHook() {
    if (!connection_) {
        connection_ = connect(clipboard_, &QClipboard::changed, this, &ClipboardWatcher::onChanged);
    }
}

void ClipboardWatcher::RemoveClipboardHook() {
    disconnect(connection_);
    connection_ = {};
}

void ClipboardWatcher::writeOwnText(const QString& text) {
    const bool hooked = static_cast<bool>(connection_);
    RemoveClipboardHook();
    ownCopy_ = text.toUtf8();
    // New content replaces every format the clipboard held, in one step: clearing it first
    // would let a clipboard manager restore the old text in between.
    clipboard_->setText(text, QClipboard::Clipboard);
    if (hooked) {
        InstallClipboardHook();
    }
}

void ClipboardWatcher::onChanged(QClipboard::Mode mode) {
    // While the program owns the clipboard, what it holds is the program's own copy.
    if (mode != QClipboard::Clipboard || clipboard_->ownsClipboard()) {
        return;
    }
    emit clipboardChanged();
    if (x11Reader_ != nullptr) {
        x11Reader_->request();
    } else {
        readThroughToolkit();
        emit clipboardSettled();
    }
}

void ClipboardWatcher::onContentRead(const ClipboardContent& content) {
    switch (content.kind) {
        case ClipboardContent::Kind::Text:
            capture(content.text);
            break;
        case ClipboardContent::Kind::OtherText:
            readThroughToolkit();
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

// The clipboard's text as the toolkit gives it, taken in UTF-8 when the owner offers that, so
// that nothing is converted twice.
void ClipboardWatcher::readThroughToolkit() {
    const QMimeData* data = clipboard_->mimeData(QClipboard::Clipboard);
    if (data == nullptr || !offersText(*data) || isMarkedSecret(*data)) {
        return;
    }
    QByteArray text;
    try {
        text = data->hasFormat(kUtf8Text) ? data->data(kUtf8Text) : data->text().toUtf8();
    } catch (const std::bad_alloc&) {
        return;  // a text too large for memory is left alone; the list stays as it is
    }
    capture(text);
}

void ClipboardWatcher::capture(const QByteArray& text) {
    if (!ownCopy_.isEmpty() && text == ownCopy_) {
        return;  // a clipboard manager handing back the program's own copy
    }
    ownCopy_.clear();
    if (text.isEmpty()) {
        emit emptyTextCaptured();
    } else {
        emit textCaptured(text);
    }
}

}  // namespace tavro
