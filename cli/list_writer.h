#pragma once

#include "cli/options.h"
#include "harvest/result_list.h"

namespace tavro::cli {

// Writes what `options` ask of `list` (its addresses, their number or their domains) to
// standard output. Returns false, with errno set, when the output cannot be written.
[[nodiscard]] bool writeList(const ResultList& list, const Options& options);

}  // namespace tavro::cli
