// One SEL or FPL entry as a data object keeps it: a copy of the library's
// entry and the session that read it, which the object holds open.
#ifndef QDT_IPMI_LOG_ENTRY_H
#define QDT_IPMI_LOG_ENTRY_H

#include <memory>
#include <string>

#include "BmcLogSession.h"
#include "kabmc.h"

class IpmiLogEntry {
public:
    IpmiLogEntry(std::shared_ptr<BmcLogSession> session, const SEL_entry_t& entry)
        : _session(std::move(session)), _entry(entry)
    {
    }

    BMC_t* session() const { return _session->get(); }
    const SEL_entry_t& entry() const { return _entry; }
    uint32_t recordID() const { return _entry.record_id; }
    uint8_t recordType() const { return _entry.record[0]; }
    std::string instanceID() const;
    // The 14 record bytes, raw.
    std::string recordBytes() const;
    // The library's decoding of the entry; empty when it gives none.
    std::string decoded() const;

private:
    std::shared_ptr<BmcLogSession> _session;
    SEL_entry_t _entry;
};

#endif
