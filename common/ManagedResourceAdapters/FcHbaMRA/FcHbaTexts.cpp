/*
 * Trims and squeezes identity texts in place, and compares a location's bytes with
 * BMC_physloc_NULL.
 */
#include "FcHbaTexts.h"

#include <cstring>

#include "kabmc.h"

char* cleanStr(char* text)
{
    if (!text || text[0] == '\0')
        return text;
    auto kept = [](unsigned char c) { return c >= 0x21 && c <= 0x7D; };
    size_t length = std::strlen(text);
    // Stopping at length 1 keeps the first character even if it is a blank or "~", so "   "
    // becomes " ".
    while (length > 1 && !kept(static_cast<unsigned char>(text[length - 1])))
        --length;
    text[length] = '\0';

    size_t written = 0;
    for (size_t read = 0; read < length; ++read) {
        if (text[read] == ' ' && written > 0 && text[written - 1] == ' ')
            continue;
        text[written++] = text[read];
    }
    text[written] = '\0';
    return text;
}

bool check_value(const void* location)
{
    return location && std::memcmp(location, BMC_physloc_NULL.byte, sizeof BMC_physloc_NULL.byte) == 0;
}
