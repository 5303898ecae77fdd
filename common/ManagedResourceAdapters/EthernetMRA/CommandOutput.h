// Small readers of command output shared by the Ethernet readers: words,
// "key: value" lines, numbers at a member's width and interface names in
// free text.
#ifndef ETHERNET_COMMAND_OUTPUT_H
#define ETHERNET_COMMAND_OUTPUT_H

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

// The maximal runs of characters of text that are not in delimiters, in
// order; runs of delimiters give no empty tokens.
std::vector<std::string> tokenize(const std::string& text, const std::string& delimiters);

// "00:1a:4b:cc:dd:ee" -> "001A4BCCDDEE".
std::string normalizeMacAddress(const std::string& mac);

// Reads the unsigned decimal number at the start of text (after blanks) into
// value; what follows the digits is ignored. A number beyond T is clamped to
// T's largest value, never wrapped. False, value untouched, when no digit
// stands there (a sign included).
template <typename T>
bool parseUnsigned(const std::string& text, T& value, size_t from = 0)
{
    static_assert(std::is_unsigned<T>::value, "unsigned members only");
    size_t at = text.find_first_not_of(" \t", from);
    if (at == std::string::npos || text[at] < '0' || text[at] > '9')
        return false;
    constexpr T largest = std::numeric_limits<T>::max();
    T number = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        const T digit = static_cast<T>(text[at] - '0');
        number = number > (largest - digit) / 10 ? largest : static_cast<T>(number * 10 + digit);
    }
    value = number;
    return true;
}

// Splits "  key: value  " at its first colon into "key" and "value" (both
// trimmed). False for a line without a colon.
bool splitKeyValue(const std::string& line, std::string& key, std::string& value);

// Whether the character at text[at] continues an interface name: a letter,
// digit, "_", "-", or a "." followed by a letter or digit (eth0.100).
bool isInterfaceNameCharacter(const std::string& text, size_t at);

// The position where name stands in line as a whole interface name (so eth1
// is not found in eth10 nor eth0 in eth0.100), or npos.
size_t findInterfaceName(const std::string& line, const std::string& name);

#endif
