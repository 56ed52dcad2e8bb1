#pragma once

#include "controls/skin/skin_picture.h"

namespace tavro {

// Tells the user which skin file cannot be used and why: a message box (unless the program
// runs without a screen) and the same line on standard error. Returns the exit status the
// program ends with.
int reportSkinError(const SkinError& error);

}  // namespace tavro
