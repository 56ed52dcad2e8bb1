/*
 * Interns a named atom on an XCB connection and returns it, throwing when no reply comes.
 */
#include "tests/hostile/x_atom.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace tavro::hostile {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (reply == nullptr) {
        throw std::runtime_error(std::string("cannot intern the atom ") + name);
    }
    const xcb_atom_t result = reply->atom;
    // XCB allocates the reply; it is freed once the atom is copied out.
    std::free(reply);
    return result;
}

}  // namespace tavro::hostile
