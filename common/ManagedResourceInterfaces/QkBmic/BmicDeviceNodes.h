// Device-node names and the file system around them, always reached under
// the installed root (qk_system.h). Paths called "logical" are the fixed
// system paths ("/dev/glnss/c0d0"); "host" paths carry the root in front.
#ifndef BMIC_DEVICE_NODES_H
#define BMIC_DEVICE_NODES_H

#include <string>
#include <vector>

namespace bmic {

// Reads `text` against a pattern of literal characters and "%d" fields, the
// way sscanf does: the number of fields read before the first mismatch.
int scanNumbers(const std::string& text, const char* pattern, int* values, int maxValues);

// True when text reads as pattern with all its fields (and possibly more text after).
bool readsAs(const std::string& text, const char* pattern);

// The names in a directory, "." and ".." included, in byte order; false when
// it cannot be listed.
bool listDirectory(const std::string& logicalPath, std::vector<std::string>* names);

// The first name other than "." and "..", or "".
std::string firstEntry(const std::vector<std::string>& names);
bool isDotEntry(const std::string& name);

// Opens a character or block device read-write, never through a link; -1
// for anything else.
int openDeviceNode(const std::string& logicalPath);

// Whether the last discovery found the flat device layout.
void setFlatLayout(bool flat);
bool flatLayout();

}  // namespace bmic

#endif
