#pragma once

#include <string>
#include <vector>

#include "harvest/result_list.h"

namespace tavro::test {

// The list's addresses in order, as strings that outlive the list.
inline std::vector<std::string> itemsOf(const ResultList& list) {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < list.size(); ++i) {
        items.emplace_back(list[i]);
    }
    return items;
}

}  // namespace tavro::test
