// Where a processor or one of its caches sits: location bytes read from the
// socket designation texts of the SMBIOS records, whose form depends on the
// server platform, and the text form of a location code.
#ifndef QDT_CPU_LOCATION_H
#define QDT_CPU_LOCATION_H

#include <string>

#include "kabmc.h"

namespace QDT {
namespace CpuLocation {

// The product family of the server, library-wide: the family text of the
// system record the last adapter construction found. Empty at load.
void setProductFamily(const std::string& family);
std::string productFamily();
// Whether the product family names a Talvoren server.
bool onTalvoren();

// Sets the location bytes a designation text names. On Talvoren the text is
// "enclosure/blade/socket" (bytes 7, 4 and 2, all three or none); elsewhere
// it starts with `prefix` and the socket number (byte 2). Bytes the text does
// not name keep their value.
void readDesignation(const std::string& text, const char* prefix, physloc_t& location);

// "11-FF-01-FF-FF-FF-FF-FF": eight hexadecimal bytes joined by "-".
std::string text(const physloc_t& location);

// Location bytes the fill operations set.
constexpr int KindByte = 0;
constexpr int SocketByte = 2;
constexpr int SlotByte = 3;
constexpr int BladeByte = 4;
constexpr int EnclosureByte = 7;
constexpr unsigned char NotSet = 255;

// A code of `kindByte` with every location byte unset.
physloc_t unset(unsigned char kindByte);

}  // namespace CpuLocation
}  // namespace QDT

#endif
