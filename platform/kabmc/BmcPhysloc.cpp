// Text form of physical-location codes: eight two-digit hexadecimal bytes
// joined by "-".
#include <cstdio>
#include <cstring>

#include "kabmc.h"

namespace {

// Gives 0–15 for a hex digit in either case and -1 for anything else, so the parser can reject a
// pair with one test.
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

}  // namespace

extern "C" {

const physloc_t BMC_physloc_NULL = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

// Writes uppercase pairs joined by "-", so bytes 0x01 to 0x08 give "01-02-03-04-05-06-07-08". The
// buffer must hold BMC_PHYSLOC_STR_LEN + 1 characters.
int BMC_physloc_to_str(const physloc_t* code, char* buffer)
{
    if (code == nullptr || buffer == nullptr)
        return BMC_E_INVALID_ARGUMENT;
    const unsigned char* b = code->byte;
    std::snprintf(buffer, BMC_PHYSLOC_STR_LEN + 1, "%02X-%02X-%02X-%02X-%02X-%02X-%02X-%02X", b[0], b[1], b[2],
                  b[3], b[4], b[5], b[6], b[7]);
    return 0;
}

// On any failure the output stays BMC_physloc_NULL, because parsed is copied out only after all
// eight pairs pass.
int BMC_str_to_physloc(const char* text, physloc_t* code)
{
    if (code == nullptr)
        return BMC_E_INVALID_ARGUMENT;
    *code = BMC_physloc_NULL;
    // strnlen stops at one past the expected length, so a longer or unterminated string is not
    // scanned further.
    if (text == nullptr || strnlen(text, BMC_PHYSLOC_STR_LEN + 1) != BMC_PHYSLOC_STR_LEN)
        return BMC_E_INVALID_ARGUMENT;
    physloc_t parsed;
    for (int i = 0; i < 8; ++i) {
        const char* pair = text + 3 * i;
        const int high = hexDigit(pair[0]);
        const int low = hexDigit(pair[1]);
        // Pair i starts at 3 * i; only the first seven are followed by "-".
        if (high < 0 || low < 0 || (i < 7 && pair[2] != '-'))
            return BMC_E_INVALID_ARGUMENT;
        parsed.byte[i] = static_cast<unsigned char>(high << 4 | low);
    }
    *code = parsed;
    return 0;
}

}  // extern "C"
