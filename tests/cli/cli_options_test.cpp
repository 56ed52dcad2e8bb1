// The options that choose what tavro-extract prints of its list, checked against the engine's
// own list of the same text.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "harvest/extract.h"
#include "tests/cli/cli_fixture.h"

namespace {

using namespace std::string_literals;
using tavro::test::CliTest;
using tavro::test::RunResult;

// Mixed case, repeats that differ only in case, several domains with equal counts whose
// first-found order is not the alphabetical one, and bytes that are not UTF-8.
const std::string kMixedText =
    "Zoe@Mail.Example.org, \xFF ann@example.com <BOB@EXAMPLE.COM> carl@Zeta.net \xC3\n"
    "ann@EXAMPLE.com zoe@mail.example.ORG dave@zeta.NET \xE2\x82 eve@alpha.io\0 bob@example.com\n"
    "Fay@Alpha.IO gus@beta.de hal@example.com jo\xC3@example.com\n"s;

// Lowers only the ASCII letters A to Z, byte by byte. Bytes at 0x80 and above, such as the
// non-UTF-8 ones in kMixedText, pass unchanged, and the locale plays no part.
std::string lowered(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return text;
}

struct DomainCount {
    std::string domain;
    std::size_t count;
};

// What the options should make of the engine's list.
struct Expected {
    std::vector<std::string> inOrder;
    std::vector<std::string> sorted;
    std::vector<DomainCount> domainsFirstFound;  // most first, equal counts as first found
    std::vector<DomainCount> domainsAlphabetical;

    // Every expectation is derived from the engine's own list of the same text, so the cases check
    // what the options do with the list, not the extraction itself.
    explicit Expected(const std::string& text) {
        tavro::ResultList list;
        tavro::emailExtract(text, list);
        for (std::size_t i = 0; i < list.size(); ++i) {
            inOrder.emplace_back(list[i]);
        }
        sorted = inOrder;
        // Compares the lowered forms. The sort is stable, so addresses that are equal once lowered
        // keep the order in which they were found.
        std::ranges::stable_sort(sorted, [](const std::string& a, const std::string& b) {
            return lowered(a) < lowered(b);
        });
        std::map<std::string, std::size_t> counts;
        for (const std::string& address : inOrder) {
            const std::string domain = lowered(address.substr(address.rfind('@') + 1));
            // The count is zero only when a domain is first seen, so each domain enters
            // domainsFirstFound once, in the order found. The loop below fills in the final
            // counts.
            if (counts[domain]++ == 0) {
                domainsFirstFound.push_back({domain, 0});
            }
        }
        for (DomainCount& entry : domainsFirstFound) {
            entry.count = counts[entry.domain];
        }
        domainsAlphabetical = domainsFirstFound;
        // Sorted by name before the count sort, so that among equal counts the names stay in
        // alphabetical order.
        std::ranges::sort(domainsAlphabetical, {}, &DomainCount::domain);
        const auto mostFirst = [](const DomainCount& a, const DomainCount& b) {
            return a.count > b.count;
        };
        // Both sorts are stable and put the highest count first. Ties keep their earlier order:
        // first found in one list, alphabetical in the other.
        std::ranges::stable_sort(domainsFirstFound, mostFirst);
        std::ranges::stable_sort(domainsAlphabetical, mostFirst);
    }
};

// Puts `end` after every address, the last one included, so {a, b} with ", " gives "a, b, ". An
// empty list gives an empty string.
std::string joined(const std::vector<std::string>& addresses, bool lower, const std::string& end) {
    std::string text;
    for (const std::string& address : addresses) {
        text += (lower ? lowered(address) : address) + end;
    }
    return text;
}

// Gives one line per domain as count, tab, domain, then `end`; for example, "2\texample.com\n".
std::string domainLines(const std::vector<DomainCount>& domains, char end) {
    std::string text;
    for (const DomainCount& entry : domains) {
        text += std::to_string(entry.count) + "\t" + entry.domain + end;
    }
    return text;
}

// How the expected output is laid out.
enum class Shape { Lines, NulEnded, CopyText, Count, Domains, NulEndedDomains };

struct OutputCase {
    // Filled from __LINE__, so that SCOPED_TRACE points a failure at its case.
    int line;
    std::string arguments;
    Shape shape;
    bool sorted;
    bool lower;
};

// Of -c and -0, the later one decides the shape: -c0 ends addresses with NUL, while -0c prints the
// copy text. -n prints the count whatever -s, -l or -0 say. -l changes nothing under -d, whose
// domains are lowered anyway. After --, "-s" is a file that holds the same text. The list keeps
// each address once, so reading it beside mixed.txt still prints one list.
const OutputCase kOutputCases[] = {
    {__LINE__, "mixed.txt", Shape::Lines, false, false},
    {__LINE__, "-s mixed.txt", Shape::Lines, true, false},
    {__LINE__, "mixed.txt --sort", Shape::Lines, true, false},
    {__LINE__, "-l mixed.txt", Shape::Lines, false, true},
    {__LINE__, "--lower mixed.txt", Shape::Lines, false, true},
    {__LINE__, "-sl mixed.txt", Shape::Lines, true, true},
    {__LINE__, "-l -s mixed.txt", Shape::Lines, true, true},
    {__LINE__, "-0 mixed.txt", Shape::NulEnded, false, false},
    {__LINE__, "--null mixed.txt", Shape::NulEnded, false, false},
    {__LINE__, "-sl0 mixed.txt", Shape::NulEnded, true, true},
    {__LINE__, "-c0 mixed.txt", Shape::NulEnded, false, false},
    {__LINE__, "-c -0 mixed.txt", Shape::NulEnded, false, false},
    {__LINE__, "-0c mixed.txt", Shape::CopyText, false, false},
    {__LINE__, "-0 --copy-format mixed.txt", Shape::CopyText, false, false},
    {__LINE__, "-lcs mixed.txt", Shape::CopyText, true, true},
    {__LINE__, "-n mixed.txt", Shape::Count, false, false},
    {__LINE__, "--count mixed.txt", Shape::Count, false, false},
    {__LINE__, "-nsl0 mixed.txt", Shape::Count, false, false},
    {__LINE__, "-cn mixed.txt", Shape::Count, false, false},
    {__LINE__, "-d mixed.txt", Shape::Domains, false, false},
    {__LINE__, "--domains mixed.txt", Shape::Domains, false, false},
    {__LINE__, "-dl mixed.txt", Shape::Domains, false, false},
    {__LINE__, "-ds mixed.txt", Shape::Domains, true, false},
    {__LINE__, "-d0 mixed.txt", Shape::NulEndedDomains, false, false},
    {__LINE__, "-c0d mixed.txt", Shape::NulEndedDomains, false, false},
    {__LINE__, "-l -- -s", Shape::Lines, false, true},
    {__LINE__, "-- -s mixed.txt", Shape::Lines, false, false},
};

std::string expectedOutput(const Expected& expected, const OutputCase& c) {
    // `sorted` picks the alphabetical addresses and, for -d, the alphabetical order among equal
    // counts. Count prints the same size whichever list is picked.
    const std::vector<std::string>& addresses = c.sorted ? expected.sorted : expected.inOrder;
    const std::vector<DomainCount>& domains =
        c.sorted ? expected.domainsAlphabetical : expected.domainsFirstFound;
    switch (c.shape) {
        case Shape::Lines:
            return joined(addresses, c.lower, "\n");
        case Shape::NulEnded:
            return joined(addresses, c.lower, "\0"s);
        case Shape::CopyText:
            // The copy text is each address followed by ", ", then a single newline; for example,
            // "a, b, \n".
            return joined(addresses, c.lower, ", ") + "\n";
        case Shape::Count:
            return std::to_string(addresses.size()) + "\n";
        case Shape::Domains:
            return domainLines(domains, '\n');
        case Shape::NulEndedDomains:
            return domainLines(domains, '\0');
    }
    return {};
}

TEST_F(CliTest, EachOutputOptionPrintsWhatItDerivesFromTheList) {
    const Expected expected(kMixedText);
    // The text shows each option at work: otherwise a case could pass by doing nothing.
    ASSERT_NE(expected.sorted, expected.inOrder);
    ASSERT_NE(joined(expected.inOrder, true, "\n"), joined(expected.inOrder, false, "\n"));
    ASSERT_NE(domainLines(expected.domainsAlphabetical, '\n'),
              domainLines(expected.domainsFirstFound, '\n'));
    // The first and last domain counts differ, so putting the most first actually reorders
    // something.
    ASSERT_NE(expected.domainsFirstFound.front().count, expected.domainsFirstFound.back().count);

    file("mixed.txt", kMixedText);
    // A file named "-s", read by the cases that pass -s after --.
    file("-s", kMixedText);
    for (const OutputCase& c : kOutputCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << ": " << c.arguments);
        const RunResult result = run("\"$extract\" " + c.arguments);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, expectedOutput(expected, c));
    }
}

TEST_F(CliTest, OutputOptionsOnASmallListGiveTheseExactBytes) {
    file("small.txt", "b@Example.com A@example.COM, c@Beta.de a@EXAMPLE.com\n");
    EXPECT_EQ(run("\"$extract\" -s small.txt").out, "A@example.COM\nb@Example.com\nc@Beta.de\n");
    EXPECT_EQ(run("\"$extract\" -l small.txt").out, "b@example.com\na@example.com\nc@beta.de\n");
    EXPECT_EQ(run("\"$extract\" -n small.txt").out, "3\n");
    EXPECT_EQ(run("\"$extract\" -d small.txt").out, "2\texample.com\n1\tbeta.de\n");
    EXPECT_EQ(run("\"$extract\" -0 small.txt").out, "b@Example.com\0A@example.COM\0c@Beta.de\0"s);
    // Empty input still gives a count line of 0, while -d0 prints nothing at all.
    EXPECT_EQ(run("\"$extract\" -n < /dev/null").out, "0\n");
    EXPECT_EQ(run("\"$extract\" -d0 < /dev/null").out, "");
}

struct UsageErrorCase {
    int line;
    std::string arguments;
    std::string message;
};

const std::string kInvalidX = "invalid option -- 'x'";
const std::string kCountAndDomains = "--count (-n) and --domains (-d) do not go together";
const std::string kCopyAndDomains = "--copy-format (-c) and --domains (-d) do not go together";

// A bad letter is reported wherever it stands in a cluster, even after valid letters, as in -slx
// and -0x0. -d conflicts with -n in either order. It conflicts with -c only while -c is the later
// of -c and -0: "-d -0 -c" is refused, yet -c0d above is accepted.
const UsageErrorCase kUsageErrorCases[] = {
    {__LINE__, "-x", kInvalidX},
    {__LINE__, "-slx", kInvalidX},
    {__LINE__, "-0x0", kInvalidX},
    {__LINE__, "-S", "invalid option -- 'S'"},
    {__LINE__, "-s-l", "invalid option -- '-'"},
    {__LINE__, "--sorted", "unrecognized option '--sorted'"},
    {__LINE__, "--Sort", "unrecognized option '--Sort'"},
    {__LINE__, "-nd", kCountAndDomains},
    {__LINE__, "-d -n", kCountAndDomains},
    {__LINE__, "--count --domains", kCountAndDomains},
    {__LINE__, "-dc", kCopyAndDomains},
    {__LINE__, "-c --domains", kCopyAndDomains},
    {__LINE__, "-d -0 -c", kCopyAndDomains},
};

// Each usage error must give status 2 and an empty standard output. The message carries the
// program's name and is followed by the hint to --help.
TEST_F(CliTest, UsageErrorsNameTheOptionAndPrintNoList) {
    file("a.txt", "jo@example.com");
    for (const UsageErrorCase& c : kUsageErrorCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << ": " << c.arguments);
        const RunResult result = run("\"$extract\" " + c.arguments + " a.txt");
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "tavro-extract: " + c.message +
                                  "\nTry 'tavro-extract --help' for more information.\n");
    }
}

TEST_F(CliTest, HelpNamesEveryOptionAndComesFromABundleToo) {
    // -h inside a cluster, after another option, must still print the help and exit with status 0.
    const RunResult help = run("\"$extract\" -sh");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"-s, --sort", "-l, --lower", "-n, --count", "-d, --domains",
                               "-0, --null", "-c, --copy-format"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
}

}  // namespace
