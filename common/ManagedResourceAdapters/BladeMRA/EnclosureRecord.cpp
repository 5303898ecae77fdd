/*
 * Turns the BMC's enclosure record into the adapter's enclosure and blade records, with text
 * fields bounded by their arrays and addresses in text form.
 */
#include "EnclosureRecord.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace {

std::string ipv4Text(const uint8_t (&address)[4])
{
    char text[INET_ADDRSTRLEN];
    return inet_ntop(AF_INET, address, text, sizeof text) ? text : "0.0.0.0";
}

// The entry marked as the enclosure's own becomes its address (a later mark
// wins, "::" included); the other non-zero entries are its managed addresses.
void readIpv6Entries(const BMC_enclosure_t& record, enclosureData& data)
{
    // Stays "::" when no entry is marked; an all-zero table gives "::" and no managed address.
    data.ipv6Address = "::";
    for (const BMC_ipv6_entry_t& entry : record.ipv6) {
        char text[INET6_ADDRSTRLEN];
        // An entry whose text cannot be formed is skipped, counted neither as the address nor as
        // managed.
        if (!inet_ntop(AF_INET6, entry.address, text, sizeof text))
            continue;
        if (entry.flags & BMC_IPV6_ENCLOSURE_ADDRESS)
            data.ipv6Address = text;
        else if (std::strcmp(text, "::") != 0)
            data.managedAddresses.push_back(text);
    }
}

}  // namespace

enclosureData enclosureDataOf(const BMC_enclosure_t& record)
{
    // managedAddresses starts empty, so it collects only this record's entries.
    enclosureData data;
    data.name = fieldText(record.name);
    data.productId = fieldText(record.product_id);
    data.serialNumber = fieldText(record.serial_number);
    data.model = fieldText(record.model);
    data.dnsName = fieldText(record.dns_name);
    data.ipv4Address = ipv4Text(record.ipv4);
    readIpv6Entries(record, data);
    data.firmwareVersion = fieldText(record.firmware_version);
    data.rackName = fieldText(record.rack_name);
    data.rackUid = fieldText(record.rack_uid);
    return data;
}

bladeData bladeDataOf(const BMC_enclosure_t& record)
{
    // A bay of 7 becomes "7".
    return bladeData{fieldText(record.blade_name), std::to_string(record.bay)};
}
