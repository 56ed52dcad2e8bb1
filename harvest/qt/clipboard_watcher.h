#pragma once

#include <QByteArray>
#include <QClipboard>
#include <QObject>
#include <QString>

namespace tavro {

// Turns every change of the system clipboard into at most one signal. It holds no widgets.
// Content that offers no text, content marked secret by a password manager and the
// program's own copies produce no signal.
class ClipboardWatcher : public QObject {
    Q_OBJECT

  public:
    explicit ClipboardWatcher(QClipboard* clipboard, QObject* parent = nullptr);

    // Starts listening to changes; calling it again changes nothing.
    void InstallClipboardHook();
    // Stops listening until the next InstallClipboardHook.
    void RemoveClipboardHook();

    // Replaces what the clipboard holds by `text`, as plain text. Neither the notifications that
    // this write causes nor the same text handed back later by a clipboard manager are
    // harvested.
    void writeOwnText(const QString& text);

  signals:
    // The clipboard now holds this text, in UTF-8.
    void textCaptured(const QByteArray& utf8);
    // The clipboard now holds an empty text.
    void emptyTextCaptured();

  private:
    void onChanged(QClipboard::Mode mode);

    QClipboard* clipboard_;
    QMetaObject::Connection connection_;
    QByteArray ownCopy_;  // what writeOwnText put on the clipboard last, in UTF-8
};

}  // namespace tavro
