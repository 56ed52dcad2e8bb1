#pragma once

#include "cli/options.h"
#include "harvest/result_list.h"

namespace tavro::cli {

// Writes `list` to standard output in `format`. Returns false, with errno set, when the
// output cannot be written.
[[nodiscard]] bool writeList(const ResultList& list, ListFormat format);

}  // namespace tavro::cli
