#pragma once

#include <QFont>

namespace tavro {

// The font of the controls' captions and items: Tahoma at 8.25 points.
[[nodiscard]] QFont captionFont();

}  // namespace tavro
