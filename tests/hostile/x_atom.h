#pragma once

#include <xcb/xcb.h>

namespace tavro::hostile {

// The atom named `name` on connection `c`, created when missing. Throws when the server does
// not answer.
xcb_atom_t atom(xcb_connection_t* c, const char* name);

}  // namespace tavro::hostile
