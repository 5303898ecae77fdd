// Reading the BMC's enclosure record into the adapter's records.
#ifndef QDT_ENCLOSURE_RECORD_H
#define QDT_ENCLOSURE_RECORD_H

#include <cstring>
#include <string>

#include "BladeData.h"
#include "kabmc.h"

// A text field of the record, bounded by the field: the BMC may fill it to
// the last byte without a terminating zero.
template <size_t N> std::string fieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

// The enclosure's identity, addresses, firmware and rack; both flags false.
enclosureData enclosureDataOf(const BMC_enclosure_t& record);

// This server's blade as the record names it, its bay in decimal.
bladeData bladeDataOf(const BMC_enclosure_t& record);

#endif
