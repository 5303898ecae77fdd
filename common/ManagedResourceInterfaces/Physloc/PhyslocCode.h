// Reading a physloc_t byte by byte: its kind and sub-kind, which bytes are
// set, and their numbers as text.
#ifndef QDT_PHYSLOC_CODE_H
#define QDT_PHYSLOC_CODE_H

#include <cstdio>
#include <string>

#include "kabmc.h"

namespace QDT {

class PhyslocCode {
public:
    static constexpr unsigned char NotSet = 255;

    explicit PhyslocCode(const physloc_t& code) : _code(code) {}

    int kind() const { return _code.byte[0] >> 4; }
    int subKind() const { return _code.byte[0] & 0x0F; }
    unsigned char operator[](int i) const { return _code.byte[i]; }
    bool isSet(int i) const { return _code.byte[i] != NotSet; }
    bool isNull() const
    {
        for (int i = 0; i < 8; ++i)
            if (_code.byte[i] != BMC_physloc_NULL.byte[i])
                return false;
        return true;
    }

    // Byte i in decimal.
    std::string decimal(int i) const { return std::to_string(_code.byte[i]); }
    // Byte i as two upper-case hexadecimal digits.
    std::string hex2(int i) const { return _format("%02X", _code.byte[i]); }
    // Byte i in upper-case hexadecimal without padding.
    std::string hex(int i) const { return _format("%X", _code.byte[i]); }

private:
    static std::string _format(const char* format, unsigned int value)
    {
        char text[8];
        std::snprintf(text, sizeof text, format, value);
        return text;
    }

    physloc_t _code;
};

}  // namespace QDT

#endif
