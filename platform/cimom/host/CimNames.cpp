/*
 * Checks whether text follows the character rules for CIM names and namespaces, and folds names to
 * lower case. All tests are plain ASCII range checks, so the locale never changes a result.
 */
#include "CimNames.h"

#include <algorithm>

namespace Cimom {

namespace {

bool isStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isPart(char c)
{
    return isStart(c) || (c >= '0' && c <= '9');
}

}  // namespace

bool isCimName(const std::string& text)
{
    return !text.empty() && isStart(text[0]) && std::all_of(text.begin(), text.end(), isPart);
}

bool isNameSpace(const std::string& text)
{
    // Rejecting empty text, a slash at either end and doubled slashes means no segment is empty,
    // so "root//qkz" and "/root" both fail.
    if (text.empty() || text.front() == '/' || text.back() == '/' || text.find("//") != std::string::npos)
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return isPart(c) || c == '/'; });
}

std::string lowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace Cimom
