/*
 * Builds the processor list once, at construction, from an SMBIOS scan: each populated processor
 * record, the maker's OEM CPU record with the same processor handle, and the cache records that
 * its level 1, 2 and 3 cache handles name. Each getFirstData then reads the management
 * controller's log and marks the processors that predictive processor entries locate, before
 * rewinding the walk; getNextData only advances. Marks stay in the stored objects across walks.
 * commitSet changes nothing.
 */
#include "CPUMRAKaBMC.h"

#include <cstring>
#include <vector>

#include "AbsentHardware.h"
#include "RxlWalk.h"
#include "SmBios.h"

namespace {

// Shared by all adapters in the process, so once one adapter has found the table absent, later
// ones quiet their reader.
QDT::AbsenceNotice noSmBios;

// The first record whose handle field equals `handle`, or null.
template <typename Record, typename Owner, typename Field>
Record* findByHandle(const std::vector<Record*>& records, Field Owner::*field, uint16_t handle)
{
    // Keeps the first match, so a later record with the same handle is never seen.
    for (Record* record : records)
        if (record->*field == handle)
            return record;
    return nullptr;
}

// A management-log entry that predicts a processor failure: event class 5
// above severity 8. Codes 1 and 2 name the processor's socket and slot in
// their first two data bytes; other codes name no location.
const uint16_t ProcessorEventClass = 5;
// Severity 9 or more passes; 8 does not.
const uint8_t PredictiveSeverityAbove = 8;
bool namesLocation(uint16_t eventCode)
{
    return eventCode == 1 || eventCode == 2;
}

}  // namespace

CPUMRAKaBMC::CPUMRAKaBMC(Logger& logger)
{
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource("CPUMRA");
    _logger.info("cxtor()");
    _initialize();
}

CPUMRAKaBMC::~CPUMRAKaBMC() = default;

int CPUMRAKaBMC::getFirstData(bool, CPUMRADataObject& data)
{
    _logger.info("getFirstData()");
    // The log is read only here, so a whole walk sees one reading.
    _updateCPUStatus();
    return _cpus.first(data);
}

int CPUMRAKaBMC::getNextData(bool, CPUMRADataObject& data)
{
    _logger.info("getNextData()");
    return _cpus.next(data);
}

int CPUMRAKaBMC::commitSet(CPUMRADataObject&)
{
    return 0;
}

void CPUMRAKaBMC::_initialize()
{
    _cpus.clear();
    // Once the table is known absent, the reader's own lines would only repeat it.
    Logger readerLogger(_logger);
    if (noSmBios.given())
        readerLogger.setFilter(0);
    SmBios smbios(readerLogger);
    const int scanned = smbios.scan();
    if (scanned == SmBios::ScanOk)
        _gather(smbios);
    else if (noSmBios.shouldReport(QDT::smbiosAbsent<SmBios>(scanned)))
        _logger.warn("SMBIOS could not be read (%d): no processors", scanned);
    _logger.info("_cpus # %d", static_cast<int>(_cpus.size()));
}

void CPUMRAKaBMC::_gather(const SmBios& smbios)
{
    // Without a system record, the family set by an earlier adapter stays in force.
    if (DmiSystem* system = smbios.getDmiSystem())
        QDT::CpuLocation::setProductFamily(system->family);

    std::vector<DmiProcessor*> processors;
    smbios.getProcessors(processors);
    _logger.info("processor # %d", static_cast<int>(processors.size()));
    std::vector<DmiQKZCPUInfo*> cpuInfos;
    smbios.getQKCPUInfo(cpuInfos);
    _logger.info("cpuinfo # %d", static_cast<int>(cpuInfos.size()));
    std::vector<DmiCache*> cacheRecords;
    smbios.getCaches(cacheRecords);

    unsigned int populated = 0;
    for (DmiProcessor* processor : processors) {
        if (!processor->socketPopulated)
            continue;
        CPUMRADataObject cpu(_logger);
        // Only populated sockets count: for 0x400, an empty 0x401 and 0x402, the numbers are 1 and
        // 2.
        cpu._procNumber = ++populated;
        // Must come first, because the OEM record then overwrites the slot and socket bytes that
        // the designation text gave.
        cpu._readCpuInfo(processor);
        if (DmiQKZCPUInfo* cpuInfo = findByHandle(cpuInfos, &DmiQKZCPUInfo::type4Handle, processor->handle))
            cpu._readQkzCpuInfo(cpuInfo);
        // A handle with no record adds nothing; one record named by two handles is added twice.
        for (uint16_t handle : {processor->l1CacheHandle, processor->l2CacheHandle, processor->l3CacheHandle}) {
            DmiCache* record = findByHandle(cacheRecords, &DmiElement::handle, handle);
            if (!record)
                continue;
            CPUMRACacheObject cache;
            cache._readCacheInfo(record);
            cache._status = cpu._cpuStatus;
            if (cache._size != 0)
                cpu.caches.push_back(cache);
        }
        _cpus.add(cpu);
    }
}

void CPUMRAKaBMC::_updateCPUStatus()
{
    _readCPUStatus();
}

// Without a controller, or on a failed read, the statuses stay as they are.
void CPUMRAKaBMC::_readCPUStatus()
{
    BMC_t session;
    std::memset(&session, 0, sizeof session);
    if (BMC_open(&session, 0, BMC_OPEN_LOCATION) != 0)
        return;
    QDT::forEachRxlEntry(&session, [this](const RXL_entry_t& entry) { _markPredictedFailure(entry); });
    // Reached after a failed read too, so no session stays open.
    BMC_close(&session);
}

// A mark is never cleared: it outlasts the entry, for the adapter's life.
void CPUMRAKaBMC::_markPredictedFailure(const RXL_entry_t& entry)
{
    if (entry.event_class != ProcessorEventClass || entry.severity <= PredictiveSeverityAbove)
        return;
    // A code that names no location keeps 255 in both, which matches only processors whose socket
    // and slot are both unset.
    uint8_t socket = QDT::CpuLocation::NotSet;
    uint8_t slot = QDT::CpuLocation::NotSet;
    if (namesLocation(entry.event_code)) {
        socket = entry.data[0];
        slot = entry.data[1];
    }
    // Only the first processor at that location, in walk order, is marked.
    for (CPUMRADataObject& cpu : _cpus.items()) {
        if (cpu._physLoc.byte[QDT::CpuLocation::SocketByte] == socket &&
            cpu._physLoc.byte[QDT::CpuLocation::SlotByte] == slot) {
            cpu.setOperationalStatus(QDT::OpStatusPredictedFailure);
            return;
        }
    }
}
