#pragma once

#include <QByteArray>
#include <QClipboard>
#include <QObject>
#include <QString>
#include <memory>

#include "clipboard/background_clipboard_reader.h"
#include "clipboard/x11_clipboard_reader.h"

class QMimeData;

namespace tavro {

// Turns every change of the system clipboard into at most one capture. It holds no widgets.
// Content that offers no text, content marked secret by a password manager, content whose
// owner stops answering and the program's own copies produce none.
class ClipboardWatcher : public QObject {
    Q_OBJECT

  public:
    // `x11Reader`, when given, reads the clipboard in place of the toolkit, on a thread of its
    // own (see X11ClipboardReader): textCaptured then follows clipboardChanged a little later,
    // and an owner that keeps it waiting never holds up the user-interface thread.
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

    // Whether every change announced so far has been looked at (see clipboardSettled).
    [[nodiscard]] bool settled() const { return x11Reader_ == nullptr || x11Reader_->caughtUp(); }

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
    void onChanged(QClipboard::Mode mode);
    void onContentRead(const ClipboardContent& content);
    void readThroughToolkit();
    void capture(const QByteArray& text);

    QClipboard* clipboard_;
    BackgroundClipboardReader* x11Reader_ = nullptr;
    QMetaObject::Connection connection_;
    QByteArray ownCopy_;  // what writeOwnText put on the clipboard last, in UTF-8
};

}  // namespace tavro
