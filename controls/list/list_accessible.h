#pragma once

namespace tavro::list {

// Lets assistive technology see every list as a list whose children are its items, each
// named by its text and marked invisible while it lies outside the body. Safe to call more
// than once; the first call installs it.
void installAccessibility();

}  // namespace tavro::list
