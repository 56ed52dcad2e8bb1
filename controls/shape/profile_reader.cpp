#include "controls/shape/profile_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tavro {
namespace {

using Entries = std::unordered_map<std::string, std::string>;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool isQuote(char c) {
    return c == '"' || c == '\'';
}

// One field of a line without the blanks at its ends. Only its first `capacity` characters are
// stored; its length and last character are known however long it is.
class Field {
  public:
    explicit Field(std::size_t capacity) : capacity_(capacity) { text_.reserve(capacity); }

    void add(char c) {
        if (seen_ == 0 && isBlank(c)) {
            return;
        }
        if (text_.size() < capacity_) {
            text_.push_back(c);
        }
        ++seen_;
        if (!isBlank(c)) {
            length_ = seen_;
            last_ = c;
        }
    }
    void clear() {
        text_.clear();
        seen_ = 0;
        length_ = 0;
    }

    [[nodiscard]] std::uint64_t length() const { return length_; }
    [[nodiscard]] bool complete() const { return length_ <= capacity_; }
    [[nodiscard]] char last() const { return last_; }
    // The stored start of the field.
    [[nodiscard]] std::string_view kept() const {
        return std::string_view(text_).substr(0, std::min<std::uint64_t>(length_, text_.size()));
    }

  private:
    std::size_t capacity_;
    std::string text_;
    std::uint64_t seen_ = 0;    // characters since the leading blanks
    std::uint64_t length_ = 0;  // up to the last character that is not a blank
    char last_ = '\0';
};

// The value as the profile functions hand it out: without enclosing quotes, at most
// kLongestValue characters.
std::string valueOf(const Field& field) {
    std::string_view text = field.kept();
    std::uint64_t length = field.length();
    if (length >= 2 && isQuote(text.front()) && field.last() == text.front()) {
        text.remove_prefix(1);
        length -= 2;
    }
    return std::string(
        text.substr(0, std::min<std::uint64_t>(length, ProfileSection::kLongestValue)));
}

// Takes the file a character at a time and keeps the wanted entries of the named section.
class LineReader {
  public:
    LineReader(std::string_view name, const ProfileSection::KeyFilter& wanted, Entries& entries)
        : name_(asciiLower(name)), wanted_(wanted), entries_(entries) {}

    void add(char c) {
        switch (part_) {
            case Part::Start:
                if (isBlank(c)) {
                    return;
                }
                if (c == '[') {
                    part_ = Part::SectionName;
                    return;
                }
                part_ = inSection_ ? Part::Key : Part::Rest;
                addToKey(c);
                return;
            case Part::SectionName:
                if (c == ']') {
                    inSection_ =
                        sectionName_.complete() && asciiLower(sectionName_.kept()) == name_;
                    part_ = Part::Rest;
                } else {
                    sectionName_.add(c);
                }
                return;
            case Part::Key:
                addToKey(c);
                return;
            case Part::Value:
                value_.add(c);
                return;
            case Part::Rest:
                return;
        }
    }

    void endLine() {
        if (part_ == Part::Value) {
            keep();
        }
        part_ = Part::Start;
        sectionName_.clear();
        key_.clear();
        value_.clear();
    }

  private:
    // Start: blanks before the first character; Rest: what the line holds after a section
    // name, or a line that is of no interest.
    enum class Part { Start, SectionName, Key, Value, Rest };

    void addToKey(char c) {
        if (part_ != Part::Key) {
            return;
        }
        if (c == '=') {
            part_ = Part::Value;
        } else {
            key_.add(c);
        }
    }

    void keep() {
        if (!key_.complete()) {
            return;
        }
        std::string key = asciiLower(key_.kept());
        if (wanted_(key)) {
            entries_.try_emplace(std::move(key), valueOf(value_));
        }
    }

    std::string name_;
    const ProfileSection::KeyFilter& wanted_;
    Entries& entries_;
    Part part_ = Part::Start;
    bool inSection_ = false;
    Field sectionName_{ProfileSection::kLongestName};
    Field key_{ProfileSection::kLongestName};
    Field value_{ProfileSection::kLongestValue + 2};  // room for the quotes
};

}  // namespace

std::string asciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

ProfileSection::ProfileSection(std::istream& in, std::string_view name, const KeyFilter& wanted) {
    LineReader reader(name, wanted, entries_);
    std::array<char, 1 << 16> chunk{};
    bool first = true;
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        std::string_view text(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (first && text.starts_with(kByteOrderMark)) {
            text.remove_prefix(kByteOrderMark.size());
        }
        first = false;
        for (const char c : text) {
            if (c == '\n') {
                reader.endLine();
            } else {
                reader.add(c);
            }
        }
    }
    reader.endLine();
}

std::string_view ProfileSection::value(std::string_view key) const {
    const auto entry = entries_.find(asciiLower(key));
    return entry == entries_.end() ? std::string_view() : std::string_view(entry->second);
}

bool ProfileSection::contains(std::string_view key) const {
    return entries_.contains(asciiLower(key));
}

}  // namespace tavro
