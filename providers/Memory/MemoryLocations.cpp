/*
 * Turns a location code into its text, its location items and its unique key, and writes the
 * properties of a slot's location. Key forms and item reading come from QDTPhysloc. The item
 * reader is passed in as a function pointer, so a caller can put another reader in place of the
 * location library's.
 */
#include "MemoryLocations.h"

#include "QDTPhysloc.h"

namespace QDT {
namespace Memory {

std::string physlocText(const physloc_t& code)
{
    // One byte past the text length holds the terminator. The buffer starts zeroed, so it reads as
    // an empty string if nothing is written into it.
    char text[BMC_PHYSLOC_STR_LEN + 1] = {};
    BMC_physloc_to_str(&code, text);
    return text;
}

std::string uniqueItems(const physloc_t& code)
{
    return QDTPhysloc::physlocToUniqueItems(code);
}

std::string uniqueID(const char* prefix, const physloc_t& code, int fallback)
{
    return QDTPhysloc::physlocToUniqueID(prefix, code, fallback);
}

LocationItemReader locationLibraryItems()
{
    return &QDTPhysloc::createLocationInfoVectors;
}

void addLocationProperties(CmpiCpp::CmpiInstance& instance, Logger& logger, const physloc_t& code,
                           const std::string& name, const std::string& text, unsigned short tagKind,
                           LocationItemReader readItems)
{
    const std::string position = physlocText(code);
    instance.addProperty("PhysicalPosition", position);
    instance.addProperty("Name", name);
    instance.addProperty("Caption", text);
    instance.addProperty("ElementName", text);
    instance.addProperty("Description", text);
    instance.addProperty("ElementLocationTag", position);
    instance.addProperty("ElementLocationTagDesc", CmpiCpp::CmpiData(tagKind));
    std::vector<std::string> items;
    std::vector<unsigned short> kinds;
    // A failed read or unpaired lists return only after the seven properties above are set, so the
    // instance keeps them and lacks just the two item arrays.
    if (readItems(code, &items, &kinds) != 0 || items.size() != kinds.size()) {
        logger.error("lengths do not match for indexed arrays locationInfo and LocationInfoDesc.");
        return;
    }
    instance.addProperty("LocationInformation", cimArray(items));
    instance.addProperty("LocationInfoDesc", cimArray(kinds));
}

}  // namespace Memory
}  // namespace QDT
