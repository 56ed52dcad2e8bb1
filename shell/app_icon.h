#pragma once

#include <QIcon>

namespace tavro {

// The program's icon, for its windows and its notification-area entry: a white at sign on a
// titanium tile, at the usual sizes.
[[nodiscard]] QIcon appIcon();

}  // namespace tavro
