// Instance IDs of SEL and FPL entries: "QKZ:0x" and the record ID in eight
// lower-case hexadecimal digits. The two logs share the form, so the log a
// request addresses decides which entry an ID names.
#ifndef QDT_IPMI_LOG_INSTANCE_ID_H
#define QDT_IPMI_LOG_INSTANCE_ID_H

#include <cstdint>
#include <string>

namespace IpmiLogInstanceID {

std::string fromRecordID(uint32_t recordID);

// 0 with `recordID` set; 3 when the text does not begin with "QKZ:0x", has no
// hexadecimal digit after it or names a value above 32 bits. What follows
// the digits is ignored ("QKZ:0x1fzz" names 31).
int toRecordID(const std::string& instanceID, unsigned int& recordID);

}  // namespace IpmiLogInstanceID

#endif
