/*
 * Splits and scans text from command output: tokenize and splitKeyValue break lines apart,
 * normalizeMacAddress folds a colon-separated MAC to bare upper-case hex, and findInterfaceName
 * accepts a name only where no name character touches it on either side.
 */
#include "CommandOutput.h"

#include <cctype>

std::vector<std::string> tokenize(const std::string& text, const std::string& delimiters)
{
    std::vector<std::string> tokens;
    size_t start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        const size_t end = text.find_first_of(delimiters, start);
        tokens.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // Skipping the delimiter run after each token means "a:b;;c" gives no empty token between
        // b and c.
        start = end == std::string::npos ? end : text.find_first_not_of(delimiters, end);
    }
    return tokens;
}

std::string normalizeMacAddress(const std::string& mac)
{
    std::string normal;
    for (const char c : mac)
        if (c != ':')
            normal += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return normal;
}

namespace {

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

bool isInterfaceNameCharacter(const std::string& text, size_t at)
{
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (std::isalnum(c) || c == '_' || c == '-')
        return true;
    // A dot inside a name (eth0.100), not one that ends a sentence.
    return c == '.' && at + 1 < text.size() && std::isalnum(static_cast<unsigned char>(text[at + 1]));
}

bool splitKeyValue(const std::string& line, std::string& key, std::string& value)
{
    // Only the first colon splits, so the value keeps its own colons: "addr: 1:2" gives key "addr"
    // and value "1:2".
    const size_t colon = line.find(':');
    if (colon == std::string::npos)
        return false;
    key = trimmed(line.substr(0, colon));
    value = trimmed(line.substr(colon + 1));
    return true;
}

size_t findInterfaceName(const std::string& line, const std::string& name)
{
    if (name.empty())
        return std::string::npos;
    // Every occurrence is tried: in "eth10 and then eth1: up" the hit at 0 is rejected because "0"
    // follows it, and the one at 15 is returned.
    for (size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
        const size_t after = at + name.size();
        const bool startsWord = at == 0 || !isInterfaceNameCharacter(line, at - 1);
        const bool endsWord = after >= line.size() || !isInterfaceNameCharacter(line, after);
        if (startsWord && endsWord)
            return at;
    }
    return std::string::npos;
}
