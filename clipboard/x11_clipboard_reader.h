#pragma once

#include <QByteArray>
#include <chrono>
#include <memory>

#include "clipboard/clipboard_reader.h"

namespace tavro {

// Reads the X11 clipboard on a display connection of its own: the forms the owner offers, the
// password manager's mark and the text, each piece of it copied into one growing buffer as it
// arrives and converted to UTF-8 on the way. The toolkit's own transfer of a large text is
// several times slower and holds it several times over; a text of hundreds of megabytes comes
// through here in about the time `xclip -o` takes. A read blocks its caller while the owner
// answers; only `interrupt` may be called from another thread meanwhile.
class X11ClipboardReader {
  public:
    // How long a whole read may take, however busy the owner keeps it. A gibibyte from a healthy
    // owner comes through in 2 to 3 s on a two-core machine, and a gibibyte of Latin-1 that
    // doubles in UTF-8 in about 6 s (`xclip -o` takes about 5 s for the same gibibyte): two
    // minutes leave room for a loaded machine, a sanitizer build and an owner that has to make
    // its text first, while a trickling owner lets the reader go within two minutes.
    static constexpr std::chrono::seconds kWholeReadLimit{120};

    // A reader for the display the program runs on, or none when it cannot connect.
    static std::unique_ptr<X11ClipboardReader> open();
    ~X11ClipboardReader();
    X11ClipboardReader(const X11ClipboardReader&) = delete;
    X11ClipboardReader& operator=(const X11ClipboardReader&) = delete;

    // What the clipboard holds now. An owner may keep it waiting for `patience` at each step of
    // the transfer, and for `limit` in all.
    [[nodiscard]] ClipboardContent read(std::chrono::milliseconds patience,
                                        std::chrono::milliseconds limit = kWholeReadLimit);
    // Makes the read under way give up at once, and every later one until `resume`.
    void interrupt();
    // Lets reads run again after `interrupt`.
    void resume();
    // Whether the connection to the X server has broken (the server went away, or the reader's
    // client was killed): every read then gives up at once, and only a new reader helps.
    [[nodiscard]] bool broken() const;
    // What broke the connection, for the user; empty while it holds.
    [[nodiscard]] const char* fault() const;

  private:
    struct Connection;
    class Transfer;
    explicit X11ClipboardReader(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> connection_;
};

}  // namespace tavro
