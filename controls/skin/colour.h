/*
 * Keeps colours as packed 0x00BBGGRR integers and unpacks them into QColor, red from the lowest
 * byte.
 */
#pragma once

#include <QColor>
#include <cstdint>

namespace tavro {

// Colours are stored as 0x00BBGGRR values.
using ColourValue = std::uint32_t;

inline constexpr ColourValue kWhite = 0xFFFFFF;
inline constexpr ColourValue kBlack = 0x000000;
inline constexpr ColourValue kTitaniumGrey = 0x4B4A4A;

// Example: kTitaniumGrey 0x4B4A4A gives red 0x4A, green 0x4A, blue 0x4B; any bits above blue are
// dropped.
[[nodiscard]] inline QColor toQColor(ColourValue value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

}  // namespace tavro
