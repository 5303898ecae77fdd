/*
 * Derives a controller's names from its data. The system name prefers a serial number that passes
 * hasControllerSerialNumber, else falls back to the location identifier, built from the location
 * code's sub-kind and the last field of the BMC library's unique identifier. The display name
 * joins a sub-kind prefix with the code's hardware location text.
 */
#include "OrbalIdentity.h"

#include <cctype>
#include <cstring>

#include "QDTPhysloc.h"

namespace QDT {

namespace {

constexpr int SlotSubKind = 5;
constexpr int ExternalSubKind = 0;

int subKind(const physloc_t& code)
{
    // The sub-kind is the low four bits of the first byte: the test codes 85-… give 5 (slot), 88-…
    // give 8 and 80-… give 0.
    return code.byte[0] & 0x0F;
}

// What the adapter reports for a controller whose serial number was never read.
const std::string& unreadSerialNumber()
{
    // Computed once from a default-constructed data object, so it equals what the adapter reports
    // before any serial number is set.
    static const std::string unread = [] {
        std::string serial;
        OrbalControllerData().getControllerSerialNumber(serial);
        return serial;
    }();
    return unread;
}

}  // namespace

bool hasControllerSerialNumber(const OrbalControllerData& data)
{
    std::string serial;
    return data.getControllerSerialNumber(serial) == 0 && !serial.empty() &&
           serial.find("NoSerialNum") == std::string::npos && serial != unreadSerialNumber();
}

std::string getControllerSystemName(const OrbalControllerData& data, int controllerIndex)
{
    std::string serial;
    if (hasControllerSerialNumber(data) && data.getControllerSerialNumber(serial) == 0)
        return serial;
    return getControllerLocationID(data, controllerIndex);
}

std::string getControllerLocationID(const OrbalControllerData& data, int controllerIndex)
{
    physloc_t code = BMC_physloc_NULL;
    const char* prefix = "UNKNOWN-";
    if (data.getPhysloc(code) == 0)
        prefix = subKind(code) == SlotSubKind ? "PCISLOT-" : isNullLocation(code) ? "EXTERNAL-" : "EMBEDDED-";
    // The unique identifier is "QKZ:<prefix>:<items>"; only the items are wanted.
    const std::string id = QDTPhysloc::physlocToUniqueID("bogus", code, controllerIndex);
    // Only the text after the last colon is kept; with no colon the whole identifier is used.
    const size_t colon = id.rfind(':');
    return prefix + (colon == std::string::npos ? id : id.substr(colon + 1));
}

std::string getControllerDisplayName(const OrbalControllerData& data, OrbalDisplayPrefixes prefixes)
{
    physloc_t code = BMC_physloc_NULL;
    const char* prefix = "Orbal Unknown ";
    if (data.getPhysloc(code) == 0) {
        const int sub = subKind(code);
        prefix = sub == SlotSubKind                                                            ? "Orbal in "
                 : sub == ExternalSubKind && prefixes == OrbalDisplayPrefixes::WithExternal ? "Orbal External "
                                                                                             : "Orbal ";
    }
    return prefix + QDTPhysloc::physlocToHWLocation(code);
}

std::string removeWhitespace(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

bool isNullLocation(const physloc_t& code)
{
    return std::memcmp(code.byte, BMC_physloc_NULL.byte, sizeof code.byte) == 0;
}

}  // namespace QDT
