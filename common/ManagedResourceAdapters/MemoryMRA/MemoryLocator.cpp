/*
 * Reads four hexadecimal numbers joined by single slashes. Each number skips leading blanks, then
 * reads digits up to its width, which only the fourth may have limited.
 */
#include "MemoryLocator.h"

#include <algorithm>
#include <cctype>

namespace MemoryLocator {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One number at `at`; as with scanf, blanks before it do not count in its width.
bool number(const std::string& text, size_t& at, size_t width, unsigned int& value)
{
    while (at < text.size() && isspace(static_cast<unsigned char>(text[at])))
        ++at;
    const size_t limit = width == 0 ? text.size() : std::min(text.size(), at + width);
    value = 0;
    size_t digits = 0;
    for (; at < limit && hexDigit(text[at]) >= 0; ++at, ++digits) {
        // This is checked before a ninth digit is added, so the value never passes 32 bits and a
        // ninth digit fails the number.
        if (digits == 8)
            return false;
        value = value << 4 | static_cast<unsigned int>(hexDigit(text[at]));
    }
    return digits > 0;
}

}  // namespace

bool parse(const std::string& text, unsigned int (&values)[4], size_t lastDigits)
{
    size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            // The slash must follow the last digit at once; a blank before it fails the parse.
            if (at >= text.size() || text[at] != '/')
                return false;
            ++at;
        }
        if (!number(text, at, i == 3 ? lastDigits : 0, values[i]))
            return false;
    }
    return true;
}

}  // namespace MemoryLocator
