#include "controls/shape/decimal_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tavro {
namespace {

// Any exponent beyond this gives an infinity or zero whatever the at most few hundred digits
// before it, so larger ones are held at it.
constexpr int kExponentLimit = 100000;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number's parts, without blanks.
struct DecimalText {
    bool negative = false;
    std::string whole;     // digits before the decimal point
    std::string fraction;  // digits after it
    int exponent = 0;
};

// Hands out the characters of a text one by one, blanks left out.
class Cursor {
  public:
    explicit Cursor(std::string_view text) : text_(text) { skipBlanks(); }
    [[nodiscard]] char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    void next() {
        ++at_;
        skipBlanks();
    }

  private:
    void skipBlanks() {
        while (at_ < text_.size() && isBlank(text_[at_])) {
            ++at_;
        }
    }
    std::string_view text_;
    std::size_t at_ = 0;
};

std::string digits(Cursor& cursor) {
    std::string result;
    for (; isDigit(cursor.peek()); cursor.next()) {
        result.push_back(cursor.peek());
    }
    return result;
}

// Reads an exponent from its letter on. It counts only when a digit follows the letter and
// sign; otherwise the cursor stays at the letter and the exponent is 0.
int exponent(Cursor& cursor) {
    Cursor ahead = cursor;
    ahead.next();  // the letter
    bool negative = false;
    if (ahead.peek() == '+' || ahead.peek() == '-') {
        negative = ahead.peek() == '-';
        ahead.next();
    }
    if (!isDigit(ahead.peek())) {
        return 0;
    }
    int value = 0;
    for (; isDigit(ahead.peek()); ahead.next()) {
        value = std::min(value * 10 + (ahead.peek() - '0'), kExponentLimit);
    }
    cursor = ahead;
    return negative ? -value : value;
}

DecimalText parse(std::string_view text) {
    DecimalText number;
    Cursor cursor(text);
    if (cursor.peek() == '+' || cursor.peek() == '-') {
        number.negative = cursor.peek() == '-';
        cursor.next();
    }
    number.whole = digits(cursor);
    if (cursor.peek() == '.') {
        cursor.next();
        number.fraction = digits(cursor);
    }
    if (cursor.peek() == 'e' || cursor.peek() == 'E') {
        number.exponent = exponent(cursor);
    }
    return number;
}

// Where the first significant digit stands: 1 for the units, 0 for the tenths, and so on.
long long magnitude(const DecimalText& number) {
    const std::size_t wholeStart = number.whole.find_first_not_of('0');
    if (wholeStart != std::string::npos) {
        return static_cast<long long>(number.whole.size() - wholeStart) + number.exponent;
    }
    const std::size_t fractionStart = number.fraction.find_first_not_of('0');
    if (fractionStart == std::string::npos) {
        return 0;
    }
    return -static_cast<long long>(fractionStart) + number.exponent;
}

}  // namespace

double decimalValue(std::string_view text) {
    const DecimalText number = parse(text);
    if (number.whole.empty() && number.fraction.empty()) {
        return 0;
    }
    const std::string plain = (number.whole.empty() ? "0" : number.whole) + "." +
                              (number.fraction.empty() ? "0" : number.fraction) + "e" +
                              std::to_string(number.exponent);
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc::result_out_of_range) {
        value = magnitude(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return number.negative ? -value : value;
}

std::optional<std::int32_t> nearestWhole(double value, std::int32_t lowest,
                                         std::int32_t highest) noexcept {
    // The default floating-point rounding mode rounds halves to even.
    const double whole = std::nearbyint(value);
    if (!(whole >= static_cast<double>(lowest) && whole <= static_cast<double>(highest))) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(whole);
}

}  // namespace tavro
