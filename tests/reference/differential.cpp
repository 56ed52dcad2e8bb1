/*
 * Checks the engine against the reference engine pass by pass over a chain of texts.
 * firstDifference keeps one list per side across passes. For each text, enginePass runs
 * emailExtract with a Recorder that logs every append and the count reported for it. referencePass
 * works out the same facts from the reference list before and after de-duplication. Each pair of
 * PassRecords is compared as a whole, and report writes the first mismatch with its strings as C
 * literals.
 */
#include "tests/reference/differential.h"

#include <cstddef>
#include <cstdio>

#include "harvest/extract.h"
#include "harvest/result_list.h"
#include "tests/reference/reference_engine.h"

namespace tavro::differential {
namespace {

using List = std::vector<std::string>;

List itemsOf(const ResultList& list) {
    List items;
    for (std::size_t i = 0; i < list.size(); ++i) {
        items.emplace_back(list[i]);
    }
    return items;
}

std::string describe(const List& items) {
    std::string text = "{";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : ", ") + cLiteral(items[i]);
    }
    return text + "}";
}

// What one side did in one pass.
struct PassRecord {
    List appended;                    // in order, duplicates included
    std::vector<std::size_t> counts;  // the number of items after each append
    List list;                        // after de-duplication
    std::size_t appendedCount = 0;    // as the pass reports it
    bool addedNew = false;            // as the pass reports it

    // The defaulted comparison covers all five fields, so a pass agrees only when the appends,
    // their counts, the final list and both reported outcomes all match.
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

PassRecord enginePass(const std::string& text, ResultList& list) {
    PassRecord record;
    Recorder recorder(record);
    const PassOutcome outcome = emailExtract(text, list, &recorder);
    record.list = itemsOf(list);
    record.appendedCount = outcome.appended;
    record.addedNew = outcome.addedNew;
    return record;
}

PassRecord referencePass(const std::string& text, List& list) {
    PassRecord record;
    const List withCandidates = reference::appendValidCandidates(text, list);
    // The reference returns the whole list, so the appends are the items past the old size: with
    // two items before and two candidates, k runs 2 and 3 and the counts are 3 and 4.
    for (std::size_t k = list.size(); k < withCandidates.size(); ++k) {
        record.appended.push_back(withCandidates[k]);
        record.counts.push_back(k + 1);
    }
    record.list = reference::removeDuplicates(withCandidates);
    record.appendedCount = record.appended.size();
    // The old list is already de-duplicated, so it grows only when some candidate differs from
    // every earlier item.
    record.addedNew = record.list.size() > list.size();
    // The de-duplicated list is carried forward, not withCandidates, so the next pass starts from
    // what this pass reports as its list.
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
           std::to_string(record.appendedCount) +
           (record.addedNew ? ", added new\n" : ", added nothing new\n");
}

std::string report(const std::vector<std::string>& texts, std::size_t passIndex,
                   const PassRecord& engine, const PassRecord& reference) {
    std::string text = "engine and reference differ after pass " + std::to_string(passIndex) +
                       " of these texts:\n";
    // Every text up to the failing pass is printed, since each pass starts from the list the
    // earlier ones built.
    for (std::size_t i = 0; i <= passIndex; ++i) {
        text += "  pass " + std::to_string(i) + ": " + cLiteral(texts[i]) + "\n";
    }
    return text + "  engine:\n" + describe(engine) + "  reference:\n" + describe(reference);
}

}  // namespace

std::optional<std::string> firstDifference(const std::vector<std::string>& texts) {
    ResultList engineList;
    List referenceList;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const PassRecord engine = enginePass(texts[i], engineList);
        const PassRecord reference = referencePass(texts[i], referenceList);
        // The search stops at the first mismatch, because later passes build on lists that already
        // differ.
        if (engine != reference) {
            return report(texts, i, engine, reference);
        }
    }
    return std::nullopt;
}

std::string cLiteral(std::string_view bytes) {
    std::string literal = "\"";
    bool afterHex = false;  // a hex escape would swallow a hex digit that follows it
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const bool hexDigit =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        // Closing and reopening the literal splits it into adjacent literals, which C joins back:
        // bytes E2 82 'b' become "\xE2\x82" "b", not "\xE2\x82b".
        if (afterHex && hexDigit) {
            literal += "\" \"";
        }
        afterHex = false;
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
            afterHex = true;
        } else {
            literal += c;
        }
    }
    return literal + "\"";
}

}  // namespace tavro::differential
