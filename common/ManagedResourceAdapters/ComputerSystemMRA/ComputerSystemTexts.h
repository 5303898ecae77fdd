// Texts the computer-system adapter derives from SMBIOS strings.
#ifndef QDT_COMPUTER_SYSTEM_TEXTS_H
#define QDT_COMPUTER_SYSTEM_TEXTS_H

#include <string>

namespace QDT {

// The firmware's month/day/year as year.month.day; a two-digit year is of
// the 1900s ("05/21/09" gives "1909.05.21"). A text without "/" stands for
// all three parts.
std::string biosReleaseDate(const std::string& firmwareDate);

// Every byte outside 32 to 126 written as a backslash, "x" and the byte's
// value in decimal (a tab gives "\x9").
std::string escapedAssetTag(const std::string& assetTag);

}  // namespace QDT

#endif
