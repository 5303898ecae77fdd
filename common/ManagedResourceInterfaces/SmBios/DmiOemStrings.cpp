/*
 * Scans the strings of an SMBIOS type 11 structure for a product identifier and prints it.
 */
#include "DmiOemStrings.h"

namespace {
const std::string ProductIdPrefix = "Product ID: ";
} // namespace

DmiOemStrings::DmiOemStrings(const DmiElement& header) : DmiElement(header)
{
    name = "Oem Strings";
}

void DmiOemStrings::decode()
{
    if (length < 5)
        return;
    // Byte 4 is the string count, and strings are numbered from 1, so a count of 0 leaves
    // productId empty.
    const unsigned count = _u8(4);
    // The last string that carries the prefix wins.
    for (unsigned number = 1; number <= count; ++number) {
        std::string text = _toString(static_cast<unsigned char>(number));
        trim(text);
        // The prefix may sit anywhere in the trimmed string; everything after it becomes the id,
        // so "Product ID: 123" gives "123".
        const size_t at = text.find(ProductIdPrefix);
        if (at != std::string::npos)
            productId = text.substr(at + ProductIdPrefix.size());
    }
}

void DmiOemStrings::print()
{
    _printHeader();
    _printText("Product ID", productId);
}
