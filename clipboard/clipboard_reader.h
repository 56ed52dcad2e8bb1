#pragma once

#include <QByteArray>
#include <QObject>

namespace tavro {

// What a look at the clipboard found.
struct ClipboardContent {
    enum class Kind {
        Text,        // `text` holds the clipboard's text in UTF-8
        NoText,      // no text at all (a picture, files, no owner), or too large for memory
        Secret,      // text that a password manager marked as secret
        Unanswered,  // the owner stopped answering, or the read was given up
    };
    Kind kind = Kind::NoText;
    QByteArray text;
};

// Looks at the system clipboard when asked and says what it found. The watcher knows readers
// only through this: the X11 reader on a thread of its own, the toolkit's clipboard where there
// is no X11, and a scripted fake in the tests.
class ClipboardReader : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    // Asks for a look at what the clipboard holds now, after a change. contentRead follows, in
    // this object's thread. A read of an older change still under way is given up: only the
    // newest change is answered.
    virtual void request() = 0;
    // Whether the last contentRead covers every request made so far, so that no other answer
    // is still to come.
    [[nodiscard]] virtual bool caughtUp() const = 0;

  signals:
    void contentRead(const tavro::ClipboardContent& content);
};

}  // namespace tavro
