/*
 * Keeps the server's product family under a mutex, and uses it to choose how a designation text is
 * parsed. setProductFamily() must run before readDesignation() for the Talvoren form to apply.
 * Numbers are read with strtol and then cut to their low byte. The file also formats location
 * codes as text and builds codes with every byte unset.
 */
#include "CpuLocation.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "MakerModels.h"

namespace QDT {
namespace CpuLocation {

namespace {

std::mutex familyMutex;
std::string familyText;

// A number as "%d" reads it (blanks, an optional sign, digits), in a width
// that cannot wrap: an overlong number saturates.
bool takeNumber(const char*& cursor, long& number)
{
    char* end = nullptr;
    // strtol sets ERANGE when it saturates, so errno is restored to hide that from callers.
    const int savedErrno = errno;
    const long value = std::strtol(cursor, &end, 10);
    errno = savedErrno;
    // With no digits, the cursor and the number are left untouched.
    if (end == cursor)
        return false;
    cursor = end;
    number = value;
    return true;
}

bool takeCharacter(const char*& cursor, char wanted)
{
    if (*cursor != wanted)
        return false;
    ++cursor;
    return true;
}

unsigned char lowByte(long number)
{
    // Keeps the value modulo 256: 258 gives 2, and -1 gives 255, the same byte as NotSet.
    return static_cast<unsigned char>(static_cast<unsigned long>(number) & 0xFF);
}

}  // namespace

void setProductFamily(const std::string& family)
{
    std::lock_guard<std::mutex> lock(familyMutex);
    familyText = family;
}

std::string productFamily()
{
    std::lock_guard<std::mutex> lock(familyMutex);
    return familyText;
}

bool onTalvoren()
{
    return MakerModels::isTalvorenFamily(productFamily());
}

void readDesignation(const std::string& text, const char* prefix, physloc_t& location)
{
    const char* cursor = text.c_str();
    if (onTalvoren()) {
        long enclosure = 0, blade = 0, socket = 0;
        // "1/3/0" sets enclosure 1, blade 3, socket 0. strtol skips blanks, so "1/ 3/0" also
        // parses. Text after the socket is ignored. "1/3" stops at the missing second '/' and
        // writes nothing.
        if (takeNumber(cursor, enclosure) && takeCharacter(cursor, '/') && takeNumber(cursor, blade) &&
            takeCharacter(cursor, '/') && takeNumber(cursor, socket)) {
            location.byte[EnclosureByte] = lowByte(enclosure);
            location.byte[BladeByte] = lowByte(blade);
            location.byte[SocketByte] = lowByte(socket);
        }
        return;
    }
    const size_t prefixLength = std::strlen(prefix);
    // A text shorter than the prefix compares unequal and leaves the location untouched.
    if (text.compare(0, prefixLength, prefix) != 0)
        return;
    cursor += prefixLength;
    long socket = 0;
    // With prefix "CPU", the text "CPU 1" gives socket 1. A prefix followed by no number changes
    // nothing.
    if (takeNumber(cursor, socket))
        location.byte[SocketByte] = lowByte(socket);
}

std::string text(const physloc_t& location)
{
    // Holds BMC_PHYSLOC_STR_LEN characters plus a terminator, and is zero-filled in advance.
    char buffer[BMC_PHYSLOC_STR_LEN + 1] = {};
    BMC_physloc_to_str(&location, buffer);
    return buffer;
}

physloc_t unset(unsigned char kindByte)
{
    physloc_t location;
    // Fills every byte with 255, after which only the kind byte is overwritten.
    std::memset(location.byte, NotSet, sizeof location.byte);
    location.byte[KindByte] = kindByte;
    return location;
}

}  // namespace CpuLocation
}  // namespace QDT
