#pragma once

#include <QByteArray>
#include <chrono>
#include <memory>

#include "clipboard/clipboard_reader.h"

namespace tavro {

// Reads the X11 clipboard on a display connection of its own: the forms the owner offers, the
// password manager's mark and the UTF-8 text, each piece of it copied into one growing buffer
// as it arrives. The toolkit's own transfer of a large text is several times slower and holds
// it several times over; a text of hundreds of megabytes comes through here in about the time
// `xclip -o` takes. A read blocks its caller while the owner answers; only `interrupt` may be
// called from another thread meanwhile.
class X11ClipboardReader {
  public:
    // A reader for the display the program runs on, or none when it cannot connect.
    static std::unique_ptr<X11ClipboardReader> open();
    ~X11ClipboardReader();
    X11ClipboardReader(const X11ClipboardReader&) = delete;
    X11ClipboardReader& operator=(const X11ClipboardReader&) = delete;

    // What the clipboard holds now. An owner may keep it waiting for `patience` at each step of
    // the transfer: an owner that keeps sending pieces of a large text keeps the read going.
    [[nodiscard]] ClipboardContent read(std::chrono::milliseconds patience);
    // Makes the read under way, and every later one, give up at once.
    void interrupt();

  private:
    struct Connection;
    class Transfer;
    explicit X11ClipboardReader(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> connection_;
};

}  // namespace tavro
