#pragma once

#include <QByteArray>
#include <QClipboard>
#include <QObject>
#include <QString>
#include <memory>

#include "harvest/qt/x11_clipboard_reader.h"

class QMimeData;

namespace tavro {

// Turns every change of the system clipboard into at most one signal. It holds no widgets.
// Content that offers no text, content marked secret by a password manager and the
// program's own copies produce no signal.
class ClipboardWatcher : public QObject {
    Q_OBJECT

  public:
    // `x11Reader`, when given, reads the text in place of the toolkit (see X11ClipboardReader).
    explicit ClipboardWatcher(QClipboard* clipboard,
                              std::unique_ptr<X11ClipboardReader> x11Reader = nullptr,
                              QObject* parent = nullptr);
    ~ClipboardWatcher() override;

    // Starts listening to changes; calling it again changes nothing.
    void InstallClipboardHook();
    // Stops listening until the next InstallClipboardHook.
    void RemoveClipboardHook();

    // Replaces what the clipboard holds by `text`, as plain text. Neither the notifications that
    // this write causes nor the same text handed back later by a clipboard manager are
    // harvested.
    void writeOwnText(const QString& text);

  signals:
    // The clipboard has changed; what it holds is being looked at.
    void clipboardChanged();
    // The clipboard now holds this text, in UTF-8.
    void textCaptured(const QByteArray& utf8);
    // The clipboard now holds an empty text.
    void emptyTextCaptured();

  private:
    void onChanged(QClipboard::Mode mode);
    [[nodiscard]] QByteArray textOf(const QMimeData& data);

    QClipboard* clipboard_;
    std::unique_ptr<X11ClipboardReader> x11Reader_;
    QMetaObject::Connection connection_;
    QByteArray ownCopy_;  // what writeOwnText put on the clipboard last, in UTF-8
};

}  // namespace tavro
