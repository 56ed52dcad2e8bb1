#include "tests/reference/differential.h"

#include <cstddef>
#include <cstdio>

#include "harvest/extract.h"
#include "harvest/result_list.h"
#include "tests/reference/reference_engine.h"

namespace tavro::differential {
namespace {

using List = std::vector<std::string>;

List items_of(const ResultList& list) {
    List items;
    for (std::size_t i = 0; i < list.size(); ++i) {
        items.emplace_back(list[i]);
    }
    return items;
}

std::string describe(const List& items) {
    std::string text = "{";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : ", ") + c_literal(items[i]);
    }
    return text + "}";
}

// What one side did in one pass.
struct PassRecord {
    List appended;                    // in order, duplicates included
    std::vector<std::size_t> counts;  // the number of items after each append
    List list;                        // after de-duplication
    std::size_t appended_count = 0;   // as the pass reports it
    bool added_new = false;           // as the pass reports it

    bool operator==(const PassRecord&) const = default;
};

// Records what the engine appends, with the count it reports for each.
class Recorder : public PassObserver {
  public:
    explicit Recorder(PassRecord& record) : record_(record) {}

    void appended(std::string_view address, std::size_t count) override {
        record_.appended.emplace_back(address);
        record_.counts.push_back(count);
    }

  private:
    PassRecord& record_;
};

PassRecord engine_pass(const std::string& text, ResultList& list) {
    PassRecord record;
    Recorder recorder(record);
    const PassOutcome outcome = email_extract(text, list, &recorder);
    record.list = items_of(list);
    record.appended_count = outcome.appended;
    record.added_new = outcome.added_new;
    return record;
}

PassRecord reference_pass(const std::string& text, List& list) {
    PassRecord record;
    const List with_candidates = reference::append_valid_candidates(text, list);
    for (std::size_t k = list.size(); k < with_candidates.size(); ++k) {
        record.appended.push_back(with_candidates[k]);
        record.counts.push_back(k + 1);
    }
    record.list = reference::remove_duplicates(with_candidates);
    record.appended_count = record.appended.size();
    record.added_new = record.list.size() > list.size();
    list = record.list;
    return record;
}

std::string describe(const PassRecord& record) {
    std::string counts;
    for (const std::size_t count : record.counts) {
        counts += " " + std::to_string(count);
    }
    return "    appended: " + describe(record.appended) + "\n    counts:  " + counts +
           "\n    list:     " + describe(record.list) + "\n    outcome:  appended " +
           std::to_string(record.appended_count) +
           (record.added_new ? ", added new\n" : ", added nothing new\n");
}

std::string report(const std::vector<std::string>& texts, std::size_t pass_index,
                   const PassRecord& engine, const PassRecord& reference) {
    std::string text = "engine and reference differ after pass " + std::to_string(pass_index) +
                       " of these texts:\n";
    for (std::size_t i = 0; i <= pass_index; ++i) {
        text += "  pass " + std::to_string(i) + ": " + c_literal(texts[i]) + "\n";
    }
    return text + "  engine:\n" + describe(engine) + "  reference:\n" + describe(reference);
}

}  // namespace

std::optional<std::string> first_difference(const std::vector<std::string>& texts) {
    ResultList engine_list;
    List reference_list;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const PassRecord engine = engine_pass(texts[i], engine_list);
        const PassRecord reference = reference_pass(texts[i], reference_list);
        if (engine != reference) {
            return report(texts, i, engine, reference);
        }
    }
    return std::nullopt;
}

std::string c_literal(std::string_view bytes) {
    std::string literal = "\"";
    bool after_hex = false;  // a hex escape would swallow a hex digit that follows it
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const bool hex_digit =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (after_hex && hex_digit) {
            literal += "\" \"";
        }
        after_hex = false;
        if (c == '"' || c == '\\') {
            literal += '\\';
            literal += c;
        } else if (c == '\n') {
            literal += "\\n";
        } else if (c == '\r') {
            literal += "\\r";
        } else if (c == '\t') {
            literal += "\\t";
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(byte));
            literal += escape;
            after_hex = true;
        } else {
            literal += c;
        }
    }
    return literal + "\"";
}

}  // namespace tavro::differential
