#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace tavro::hostile {

// Texts that a careless or hostile program may put on the clipboard. Each mixes the trouble
// with real addresses, so that a harvest that goes wrong shows in the list.

// Bytes that are not UTF-8 (stray continuation bytes, overlong and truncated sequences,
// encoded surrogates, Latin-1 letters) next to, inside and between addresses.
std::string invalidUtf8Text();
// NUL characters between, inside and around addresses.
std::string nulText();
// Every control character but NUL, between and inside addresses.
std::string controlCharacterText();
// `count` at signs in a row, with an address on either side.
std::string atSignRun(std::size_t count);
// One line of `bytes` bytes without any boundary character: addresses glued together, so that
// the first at sign's candidate runs to the end of the line.
std::string gluedAddressLine(std::size_t bytes);
// One line of `bytes` bytes that is a single valid address.
std::string giantAddress(std::size_t bytes);

// Writes `bytes` bytes of prose and addresses to `file`: a block of a few hundred addresses,
// mostly repeats in varying case, over and over, with one address of its own in every block.
// Returns how many blocks it wrote.
std::size_t writeLargeText(const std::filesystem::path& file, std::size_t bytes);

}  // namespace tavro::hostile
