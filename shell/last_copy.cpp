#include "shell/last_copy.h"

#include <xcb/xcb.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "clipboard/clipboard_watcher.h"
#include "shell/keeper_launch.h"
#include "shell/trace.h"

namespace tavro {
namespace {

// How long the end of the program may wait for the keeper to read the text and take the
// clipboard: the user is waiting for the window to go.
constexpr std::chrono::milliseconds kKeeperPatience(3000);
constexpr char kKeeperName[] = "tavro-clipboard-keeper";

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// The window that owns the selection `name` on the server now; none when nobody does.
xcb_window_t selectionOwner(xcb_connection_t* connection, std::string_view name) {
    const Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    if (atom == nullptr || atom->atom == XCB_ATOM_NONE) {
        return XCB_WINDOW_NONE;  // a selection nobody ever named has no owner
    }
    const Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, atom->atom), nullptr));
    if (owner == nullptr) {
        return XCB_WINDOW_NONE;
    }
    return owner->owner;
}

// Whether `window` belongs to this program's connection: the server hands each client a range
// of resource ids of its own.
bool ownWindow(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    return window != XCB_WINDOW_NONE &&
           (window & ~setup->resource_id_mask) == setup->resource_id_base;
}

}  // namespace

void keepLastCopyAfterTheEnd(ClipboardWatcher& watcher) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return;  // only an X11 clipboard ends with the program that owns it
    }
    xcb_connection_t* connection = x11->connection();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The server has the last word: another program may have copied a moment ago.
    if (!clipboard->ownsClipboard() ||
        !ownWindow(connection, selectionOwner(connection, "CLIPBOARD"))) {
        return;
    }
    if (selectionOwner(connection, "CLIPBOARD_MANAGER") != XCB_WINDOW_NONE) {
        // The toolkit hands the text to the manager as it shuts down.
        trace("last copy", QStringLiteral("left to the clipboard manager"));
        return;
    }
    const QByteArray text = clipboard->text().toUtf8();
    if (text.isEmpty()) {
        return;
    }
    watcher.RemoveClipboardHook();
    const QByteArray keeper = QFile::encodeName(QCoreApplication::applicationDirPath() + u'/' +
                                                QLatin1String(kKeeperName));
    const std::string failure = handToKeeper(
        keeper.toStdString(),
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())), kKeeperPatience);
    if (failure.empty()) {
        trace("last copy", QStringLiteral("kept by the clipboard keeper"));
        return;
    }
    std::fprintf(stderr, "tavro: the copied text leaves the clipboard with the program: %s\n",
                 failure.c_str());
}

}  // namespace tavro
