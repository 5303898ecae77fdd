// Locator texts of the Talvoren platform: hexadecimal numbers joined by "/"
// ("enclosure/blade/board/socket"), read as the firmware writes them.
#ifndef QDT_MEMORY_LOCATOR_H
#define QDT_MEMORY_LOCATOR_H

#include <string>

namespace MemoryLocator {

// Four numbers as "%x/%x/%x/%x" reads them; with `lastDigits` above 0 the
// fourth takes at most that many characters ("%x/%x/%x/%03X" is 3). Leading
// blanks of a number are skipped and text after the fourth is ignored; a
// number of more than 8 digits does not parse.
bool parse(const std::string& text, unsigned int (&values)[4], size_t lastDigits = 0);

}  // namespace MemoryLocator

#endif
