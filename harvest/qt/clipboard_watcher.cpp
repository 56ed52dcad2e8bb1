#include "harvest/qt/clipboard_watcher.h"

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

// How long the owner of the clipboard may keep the program waiting at any step of a transfer.
constexpr std::chrono::milliseconds kOwnerPatience(5000);

}  // namespace

ClipboardWatcher::ClipboardWatcher(QClipboard* clipboard,
                                   std::unique_ptr<X11ClipboardReader> x11Reader, QObject* parent)
    : QObject(parent), clipboard_(clipboard), x11Reader_(std::move(x11Reader)) {}

ClipboardWatcher::~ClipboardWatcher() = default;

// The clipboard's text in UTF-8, taken as the owner sends it when it offers UTF-8, so that
// nothing is converted twice.
QByteArray ClipboardWatcher::textOf(const QMimeData& data) {
    if (x11Reader_ != nullptr) {
        if (std::optional<QByteArray> text = x11Reader_->readUtf8Text(kOwnerPatience)) {
            return *std::move(text);
        }
    }
    if (data.hasFormat(kUtf8Text)) {
        return data.data(kUtf8Text);
    }
    return data.text().toUtf8();
}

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
    const QMimeData* data = clipboard_->mimeData(QClipboard::Clipboard);
    if (data == nullptr || !offersText(*data) || isMarkedSecret(*data)) {
        return;
    }
    QByteArray text;
    try {
        text = textOf(*data);
    } catch (const std::bad_alloc&) {
        return;  // a text too large for memory is left alone; the list stays as it is
    }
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
