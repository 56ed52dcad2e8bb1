#pragma once

namespace tavro {

// Lets assistive technology see the menu bar as a menu bar whose captions are menu items that
// can be pressed. Installing it again changes nothing.
void installMenuBarAccessibility();

}  // namespace tavro
