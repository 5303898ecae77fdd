// What stands behind the BMC library's calls: the machine's management
// controller in production, a simulated one in tests. The C calls check their
// arguments, keep the session records and bound every copy; a backend only
// answers in C++ terms.
#ifndef QDT_BMC_BACKEND_H
#define QDT_BMC_BACKEND_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kabmc.h"
#include "kabmcIPMItext.h"

// Sensor records a backend keeps for many sessions: published as they stand,
// never copied, and never changed while any session holds them.
struct BmcSharedSdrs {
    std::vector<BMC_SDR_t> records;  // names terminated within their field
    std::vector<BMC_SDR_t*> table;   // the records, as the C record points to them
    void buildTable();
};

// The records an open session carries, filled by the backend at open.
struct BmcSessionContent {
    uint8_t deviceKind = 0;
    uint32_t manufacturerId = 0;
    uint16_t productId = 0;
    uint32_t platform = 0;
    std::vector<BMC_firmware_entry_t> firmware;
    std::vector<BMC_nic_entry_t> nics;
    std::optional<BMC_partition_t> partition;
    std::optional<BMC_enclosure_t> enclosure;
    BMC_log_info_t sel{};
    BMC_log_info_t fpl{};
    std::vector<BMC_SDR_t> sdrs;  // a memory extension pointer must outlive the session
    std::shared_ptr<const BmcSharedSdrs> sharedSdrs;  // when set, published in place of sdrs
    std::vector<std::pair<int, BMC_cell_info_t>> cells;  // by cell index
    std::shared_ptr<void> backendState;  // the backend's own, for the session's life (its device)
};

// FRU data as a backend reads it.
struct BmcFruData {
    int memoryKind = 0;
    std::string productName;
    std::vector<uint8_t> spd;
    uint64_t sizeBytes = 0;
};

struct BmcCommandOutput {
    uint8_t status = 0;
    std::string standardOutput;
    std::string standardError;
};

enum class BmcLog { Sel, Fpl };

class BmcSession;

// Every call but open has a default that answers BMC_E_NOT_SUPPORTED, so a
// backend overrides what its controller offers.
class BmcBackend {
public:
    virtual ~BmcBackend();

    virtual int open(unsigned int option, BmcSessionContent& content) = 0;
    virtual void close(BmcSession& session);

    // request holds the network function and LUN byte, the command and the
    // data; reply receives the data after a zero completion code.
    virtual int command(BmcSession& session, const std::vector<uint8_t>& request,
                        std::vector<uint8_t>& reply);
    virtual int sensorRead(BmcSession& session, const BMC_SDR_t& sdr, BMC_sensor_reading_t& reading);
    virtual int logEntriesFollow(BmcSession& session, BmcLog log, SEL_entry_t& entry);
    virtual int logGetEntry(BmcSession& session, BmcLog log, SEL_entry_t& entry);
    // The default writes the generic decoding (bmcDescribeSelEntry).
    virtual int selParseEntry(BmcSession& session, const SEL_entry_t& entry, std::string& text);
    virtual int rxlGetEntry(BmcSession& session, RXL_entry_t& entry);
    virtual int environmentGet(BmcSession& session, const std::string& name, std::vector<uint8_t>& value);
    virtual int environmentSet(BmcSession& session, const std::string& name, const std::vector<uint8_t>& value);
    virtual int fruRead(BmcSession& session, const BMC_SDR_t& sdr, int areas, BmcFruData& fru);
    virtual int propertyGet(BmcSession& session, uint32_t property, uint32_t index, uint32_t offset,
                            uint32_t length, std::vector<uint8_t>& value);
    // The default looks the cell up in the session's content.
    virtual int cellInfoGet(BmcSession& session, int cell, const BMC_cell_info_t** info);
    virtual int enclosureCommand(BmcSession& session, const std::string& command,
                                 const std::string& arguments, BmcCommandOutput& output);
    // Called from another thread: the session's pending or next enclosure
    // command answers BMC_E_INTERRUPTED.
    virtual void interrupt(BmcSession& session);
    // The controller's own dictionary of a record type, or null.
    virtual const BMC_event_dictionary_t* eventDictionary(BmcSession& session, uint8_t recordType);
};

// An open session: the content the backend filled, the pointer tables the C
// record shows, and the backend that opened it (sessions opened before a test
// swaps backends still close on their own).
class BmcSession {
public:
    BmcSession(std::shared_ptr<BmcBackend> backend, unsigned int option, BmcSessionContent content);

    BmcBackend& backend() { return *_backend; }
    unsigned int option() const { return _option; }
    const BmcSessionContent& content() const { return _content; }
    // Points the C record's fields at this session's records.
    void publish(BMC_t& record);

private:
    std::shared_ptr<BmcBackend> _backend;
    unsigned int _option;
    BmcSessionContent _content;
    std::vector<BMC_firmware_entry_t*> _firmware;
    std::vector<BMC_nic_entry_t*> _nics;
    std::vector<BMC_SDR_t*> _sdrs;
};

// The session behind an open record, or null.
BmcSession* bmcSessionOf(BMC_t* record);

// The generic, controller-independent decoding of a SEL entry.
std::string bmcDescribeSelEntry(const SEL_entry_t& entry);

// The production backend: the machine's management controller.
std::shared_ptr<BmcBackend> makeMachineBmcBackend();

// Test seam: every later BMC_open goes to `backend`; null restores the
// machine's. Returns the backend that was installed before.
std::shared_ptr<BmcBackend> BMC_installBackendForTests(std::shared_ptr<BmcBackend> backend);

#endif
