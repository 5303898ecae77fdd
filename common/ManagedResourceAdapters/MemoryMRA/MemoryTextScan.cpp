/*
 * Matches a text against a scanf-like pattern using one cursor, `at`. The blank skipper, literal
 * matching and the number and word readers each advance it past what they consume. scan stops at
 * the first mismatch, so comparing its count with conversions tells a full match from a partial
 * one.
 */
#include "MemoryTextScan.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace MemoryTextScan {

namespace {

bool isBlank(char c)
{
    return isspace(static_cast<unsigned char>(c)) != 0;
}

// Letters count as hexadecimal digits in any base and are then rejected when not below it: 'a'
// gives 10, which base 10 turns into -1.
int digitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

void skipBlanks(const std::string& text, size_t& at)
{
    while (at < text.size() && isBlank(text[at]))
        ++at;
}

// A number of at most `width` characters (0: no limit): a sign for base 10,
// then digits. Values outside 32 bits (signed for base 10, unsigned for 16)
// do not convert.
bool number(const std::string& text, size_t& at, size_t width, int base, long long& value)
{
    // The width counts from the cursor and includes the sign: "%2d" on "-57" reads -5.
    const size_t limit = width == 0 ? text.size() : std::min(text.size(), at + width);
    bool negative = false;
    if (base == 10 && at < limit && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    // The negative bound is one larger, so -2147483648 fits but 2147483648 does not. Checking
    // after each digit keeps long long from overflowing.
    const long long largest = base == 10 ? (negative ? -static_cast<long long>(INT_MIN) : INT_MAX) : UINT_MAX;
    long long magnitude = 0;
    size_t digits = 0;
    for (; at < limit && digitValue(text[at], base) >= 0; ++at, ++digits) {
        magnitude = magnitude * base + digitValue(text[at], base);
        if (magnitude > largest)
            return false;
    }
    value = negative ? -magnitude : magnitude;
    // A lone sign is no number, though the cursor has moved past it.
    return digits > 0;
}

}  // namespace

int scan(const std::string& text, const char* format, std::vector<Value>& values)
{
    values.clear();
    size_t at = 0;
    for (const char* f = format; *f != '\0'; ++f) {
        if (isBlank(*f)) {
            skipBlanks(text, at);
            continue;
        }
        if (*f != '%') {
            if (at >= text.size() || text[at] != *f)
                break;
            ++at;
            continue;
        }
        char* end = nullptr;
        // strtoul leaves `end` on the conversion letter; with no width digits the width is 0,
        // meaning no limit.
        const unsigned long width = strtoul(f + 1, &end, 10);
        f = end;
        skipBlanks(text, at);
        Value value;
        if (*f == 's') {
            const size_t limit = width == 0 ? text.size() : std::min<size_t>(text.size(), at + width);
            const size_t start = at;
            while (at < limit && !isBlank(text[at]))
                ++at;
            if (at == start)
                break;
            value.word = text.substr(start, at - start);
        } else if (*f == 'd' || *f == 'x' || *f == 'X') {
            if (!number(text, at, width, *f == 'd' ? 10 : 16, value.number))
                break;
        } else {
            break;  // a conversion this reader does not offer
        }
        values.push_back(std::move(value));
    }
    return static_cast<int>(values.size());
}

int conversions(const char* format)
{
    int count = 0;
    for (const char* f = format; *f != '\0'; ++f)
        if (*f == '%')
            ++count;
    return count;
}

}  // namespace MemoryTextScan
