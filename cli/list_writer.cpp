/*
 * Turns the harvested list into one of three reports on standard output: the number of addresses,
 * the addresses themselves, or a count per domain. writeList picks the report. The address and
 * domain reports collect text in an Output buffer that is written out once it reaches 64 KiB, and
 * once more at the end, so a failed write stops the loop at the next flush. The print order is a
 * permutation of indexes, so the list itself is never reordered. Every write goes through
 * writeAll, which retries after EINTR and after partial writes.
 */
#include "cli/list_writer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavro::cli {
namespace {

// A flush comes after the record that brings the buffer to this size, so one piece of output is at
// least this large except the last.
constexpr std::size_t kFlushSize = std::size_t{1} << 16;

// More than any one buffer needs, and within the unsigned int that Windows counts a write in.
constexpr std::size_t kLargestWrite = std::size_t{1} << 30;

bool writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        // The cast cannot lose bits because the chunk is at most 1 GiB; a partial write is
        // followed by another for the rest.
        const unsigned chunk = static_cast<unsigned>(std::min(bytes.size(), kLargestWrite));
        const auto written = ::write(STDOUT_FILENO, bytes.data(), chunk);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            // errno is left as the failed write set it, which main reports through strerror.
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Collects output and writes it in large pieces.
class Output {
  public:
    // The 256 spare bytes let the record that crosses the flush size usually fit without a
    // reallocation.
    Output() { buffer_.reserve(kFlushSize + 256); }

    std::string& buffer() { return buffer_; }

    // Writes the buffer once it is large; false when the write fails.
    bool flushIfFull() {
        if (buffer_.size() < kFlushSize) {
            return true;
        }
        return flush();
    }

    bool flush() {
        const bool written = writeAll(buffer_);
        // The buffer is emptied even when the write failed; callers stop at the first false, so
        // nothing is retried.
        buffer_.clear();
        return written;
    }

  private:
    std::string buffer_;
};

// The list compares addresses with ASCII letters folded; bytes from 0x80 on stay as they are.
char asciiLower(char c) {
    // 'Q' becomes 'q'; bytes of UTF-8 sequences are all 0x80 or above and pass unchanged.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void appendLowered(std::string& to, std::string_view text) {
    const std::size_t start = to.size();
    to.append(text);
    // Only the newly appended part is lowered; what `to` held before is left as it was.
    std::transform(to.begin() + static_cast<std::ptrdiff_t>(start), to.end(),
                   to.begin() + static_cast<std::ptrdiff_t>(start), asciiLower);
}

bool foldLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Compared as unsigned char so bytes from 0x80 sort after ASCII whether char is signed or
        // not; "Bob@x" folds to 'b', which is greater than 'a', so "alice@x" comes first.
        return static_cast<unsigned char>(asciiLower(x)) <
               static_cast<unsigned char>(asciiLower(y));
    });
}

// The list's indexes in the order to print them.
std::vector<std::size_t> printOrder(const ResultList& list, bool sorted) {
    std::vector<std::size_t> order(list.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (sorted) {
        // Stable: addresses equal once folded keep the order in which they were found.
        std::stable_sort(order.begin(), order.end(), [&list](std::size_t a, std::size_t b) {
            return foldLess(list[a], list[b]);
        });
    }
    return order;
}

std::string_view separatorOf(ListFormat format) {
    using namespace std::string_view_literals;
    switch (format) {
        case ListFormat::CopyText:
            return ", "sv;
        case ListFormat::NulEnded:
            // The sv literal keeps its length, so this is one NUL byte; a plain "\0" viewed as a C
            // string would be empty.
            return "\0"sv;
        case ListFormat::OnePerLine:
            break;
    }
    return "\n"sv;
}

bool writeAddresses(const ResultList& list, const Options& options) {
    const std::string_view separator = separatorOf(options.format);
    Output output;
    for (const std::size_t index : printOrder(list, options.sorted)) {
        if (options.lowered) {
            appendLowered(output.buffer(), list[index]);
        } else {
            output.buffer().append(list[index]);
        }
        output.buffer().append(separator);
        if (!output.flushIfFull()) {
            return false;
        }
    }
    // Copy format puts the newline after the last ", ": addresses a and b print as "a, b, " and
    // then the newline. An empty list prints nothing.
    if (options.format == ListFormat::CopyText && !list.empty()) {
        output.buffer().push_back('\n');
    }
    return output.flush();
}

struct DomainCount {
    std::string domain;  // in lower case
    std::size_t count = 0;
};

// The domains of the list's addresses, each once, in the order in which they first appear.
std::vector<DomainCount> countDomains(const ResultList& list) {
    std::vector<DomainCount> counts;
    std::unordered_map<std::string, std::size_t> indexOf;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string_view address = list[i];
        std::string domain;
        // With no '@', rfind gives npos and npos + 1 wraps to 0, so the whole address counts as
        // its domain. Lowering joins "X.org" and "x.org".
        appendLowered(domain, address.substr(address.rfind('@') + 1));
        // The key is copied into the map here, before `domain` is moved into counts.
        const auto [found, isNew] = indexOf.try_emplace(domain, counts.size());
        if (isNew) {
            counts.push_back({std::move(domain), 0});
        }
        ++counts[found->second].count;
    }
    return counts;
}

bool writeDomains(const ResultList& list, const Options& options) {
    std::vector<DomainCount> counts = countDomains(list);
    if (options.sorted) {
        // Name sort first, then a stable sort by count, so ties stay alphabetical (or first-found
        // without -s): a.com 2, b.com 5, c.com 2 prints b.com, a.com, c.com.
        std::ranges::sort(counts, {}, &DomainCount::domain);
    }
    std::ranges::stable_sort(counts, std::greater{}, &DomainCount::count);
    // Any format other than NulEnded ends lines with a newline.
    const char lineEnd = options.format == ListFormat::NulEnded ? '\0' : '\n';
    Output output;
    for (const DomainCount& entry : counts) {
        output.buffer().append(std::to_string(entry.count)).append(1, '\t');
        output.buffer().append(entry.domain).append(1, lineEnd);
        if (!output.flushIfFull()) {
            return false;
        }
    }
    return output.flush();
}

}  // namespace

bool writeList(const ResultList& list, const Options& options) {
    switch (options.report) {
        case Report::Count:
            // The number ignores sorting, lowering and the separator.
            return writeAll(std::to_string(list.size()) + "\n");
        case Report::Domains:
            return writeDomains(list, options);
        case Report::Addresses:
            break;
    }
    return writeAddresses(list, options);
}

}  // namespace tavro::cli
