#pragma once

#include <QString>

namespace tavro {

// The text of the help window: how to use the program, and where its name comes from.
[[nodiscard]] QString helpText();
// The text of the about window: the program, its version, and where to turn with questions.
[[nodiscard]] QString aboutText();

}  // namespace tavro
