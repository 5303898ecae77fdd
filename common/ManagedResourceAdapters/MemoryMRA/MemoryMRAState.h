// The module's own state, for the adapters of this library only.
#ifndef QDT_MEMORY_MRA_STATE_H
#define QDT_MEMORY_MRA_STATE_H

#include <string>

// Copied from the memory service at load: the SMBIOS system family.
extern std::string gSystemFamily;

// The system family names the Talvoren platform.
bool memoryMRA_isTalvoren();

#endif
