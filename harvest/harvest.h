#pragma once

// The harvesting engine: plain C++ over UTF-8 text, shared by the desktop program, the batch
// extractor, the benchmarks and the fuzzers.
//
// - `emailExtract` runs one extraction pass over a text into a `ResultList`, telling a
//   `PassObserver` of every valid candidate; `extractPass` is its scan alone, for a caller
//   that begins and ends the pass itself.
// - `CandidateScanner` cuts the candidates around the at signs; `validate` (with `verify`
//   and `verifyext`) decides which of them are addresses.
// - `ResultList` keeps the first occurrence of every address (compared without regard to
//   ASCII case) under a per-list keyed hash, removes chosen items and joins them for the
//   clipboard.

#include "harvest/extract.h"
#include "harvest/result_list.h"
#include "harvest/validate.h"
