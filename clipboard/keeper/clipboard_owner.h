#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clipboard/keeper/latin1.h"

namespace tavro::keeper {

// How long a requestor may take over each step of an incremental transfer before the keeper
// gives up on it.
inline constexpr std::chrono::milliseconds kStepPatience(5000);

// The most bytes put on a requestor's property at once; a longer text goes in pieces.
inline constexpr std::size_t kPieceSize = 256 << 10;

// Holds the CLIPBOARD selection with a text on a window of its own and hands the text to
// every program that asks, until another program takes the clipboard or the display closes.
class ClipboardOwner {
  public:
    // Connects to `display` and takes the clipboard. Throws std::runtime_error when the display
    // cannot be opened or the server does not make this window the owner.
    ClipboardOwner(const std::string& display, std::string text);
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    // Answers requests until the clipboard is lost or the connection ends.
    void serve();

  private:
    struct Atoms {
        xcb_atom_t clipboard, targets, timestamp, utf8, mimeUtf8, text, incr, pid;
    };
    // One text being handed over in pieces: the requestor deletes the property to ask for each
    // next one, and an empty piece ends it.
    struct Transfer {
        xcb_window_t requestor;
        xcb_atom_t property;
        xcb_atom_t type;
        std::string_view bytes;
        std::size_t sent = 0;
        std::chrono::steady_clock::time_point deadline;
    };
    // A form of the text: its bytes and the type they are handed over as.
    struct Form {
        std::string_view bytes;
        xcb_atom_t type;
    };

    void internAtoms();
    void createWindow();
    xcb_timestamp_t serverTime();
    void takeClipboard();

    // Returns false once the clipboard is lost.
    bool handle(const xcb_generic_event_t& event);
    void answer(const xcb_selection_request_event_t& request);
    [[nodiscard]] std::optional<Form> formFor(xcb_atom_t target);
    [[nodiscard]] const Latin1Text& latin1();
    void startTransfer(xcb_window_t requestor, xcb_atom_t property, const Form& form);
    void sendNextPiece(const xcb_property_notify_event_t& change);
    void forgetRequestor(xcb_window_t requestor);
    void dropStalledTransfers();
    void watch(xcb_window_t requestor, bool on);
    [[nodiscard]] int millisecondsToNextDeadline() const;
    void put(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, std::uint8_t format,
             std::uint32_t units, const void* data);
    void notify(const xcb_selection_request_event_t& request, xcb_atom_t property);

    struct Disconnect {
        void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
    };
    std::unique_ptr<xcb_connection_t, Disconnect> connectionHandle_;
    xcb_connection_t* connection_ = nullptr;  // connectionHandle_'s
    xcb_screen_t* screen_ = nullptr;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    Atoms atoms_{};
    xcb_timestamp_t ownedSince_ = XCB_CURRENT_TIME;
    std::size_t pieceSize_ = kPieceSize;
    std::string text_;
    std::optional<Latin1Text> latin1_;  // made when first asked for
    std::vector<Transfer> transfers_;
};

}  // namespace tavro::keeper
