// Locator texts of SMBIOS memory devices read the way the firmware writes
// them, by scanf-like patterns ("PROC %d DIMM %d", "Board %d, DIMM %02X"),
// without fixed buffers: a word is as long as the text it comes from, and a
// number that does not fit 32 bits is a mismatch.
#ifndef QDT_MEMORY_TEXT_SCAN_H
#define QDT_MEMORY_TEXT_SCAN_H

#include <string>
#include <vector>

namespace MemoryTextScan {

// What one conversion read: a number (%d, %x, %X), or a word (%s).
struct Value {
    long long number = 0;
    std::string word;
};

// Reads `text` as sscanf reads it with `format`: a blank in the format
// matches any run of blanks (none included), %d a signed decimal, %x and %X
// a hexadecimal number, %s a word, each after leading blanks and with an
// optional width ("%02X": at most 2 digits); other characters match
// themselves. `values` gets one entry per conversion made; the result is
// their number, the conversions before the first mismatch. Text after the
// format's end is ignored.
int scan(const std::string& text, const char* format, std::vector<Value>& values);

// The number of conversions in the format.
int conversions(const char* format);

}  // namespace MemoryTextScan

#endif
