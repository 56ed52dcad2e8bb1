/*
 * Reads the toolkit clipboard into a ClipboardContent. Missing data, or no plain-text form, gives
 * NoText. A password-manager hint of "secret" gives Secret without reading the text. Otherwise the
 * UTF-8 form is taken as it is.
 */
#include "clipboard/toolkit_clipboard_reader.h"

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
    // A hint with any other value still lets the text be read.
    return data.hasFormat(kPasswordHint) && data.data(kPasswordHint) == "secret";
}

}  // namespace

ClipboardContent readToolkitClipboard(const QClipboard& clipboard) {
    using Kind = ClipboardContent::Kind;
    const QMimeData* data = clipboard.mimeData(QClipboard::Clipboard);
    if (data == nullptr || !offersText(*data)) {
        return {Kind::NoText, {}};
    }
    if (isMarkedSecret(*data)) {
        return {Kind::Secret, {}};
    }
    try {
        // When only text/plain is offered, the toolkit's decoded text is converted back into
        // UTF-8.
        return {Kind::Text,
                data->hasFormat(kUtf8Text) ? data->data(kUtf8Text) : data->text().toUtf8()};
    } catch (const std::bad_alloc&) {
        return {Kind::NoText, {}};  // a text too large for memory is left alone
    }
}

}  // namespace tavro
