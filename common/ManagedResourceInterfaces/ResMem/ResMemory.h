// The memory adapter's source of memory configuration and health on servers
// whose system ROM offers a memory service: finds and calls that service,
// builds one model of boards or processors and their DIMMs, hands it out
// through the MemoryGeneric calls, and keeps it current from memory events
// on a thread of its own.
#ifndef QDT_RESMEMORY_H
#define QDT_RESMEMORY_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Logger.h"
#include "MemoryModel.h"
#include "ResMemoryTypes.h"
#include "SmBios.h"
#include "ZOZService.h"
#include "kabmc.h"

// What ResMemory reads, chosen at run time. The defaults are the running
// system: SMBIOS and "/dev/mem" at their places, the firmware's own service.
struct ResMemoryPlatform {
    // Directory the firmware's files and "/dev/mem" are read below.
    std::string root;
    // The memory service; null: the firmware's, found through SMBIOS.
    std::unique_ptr<ZOZService> service;
    // How long the event thread sleeps between passes.
    std::chrono::milliseconds eventInterval{std::chrono::seconds(120)};
    // The firmware reads SPD bytes over a slow bus: it is given this pause
    // after every byte.
    std::chrono::milliseconds spdBytePause{10};
};

class ResMemory {
public:
    bool m_SystemIsQMG = false;   // the service was found and copied
    bool m_ZOZLoaded = false;
    bool m_SmBiosScanned = false;
    std::string m_ProductFamily;  // SMBIOS system family

    explicit ResMemory(Logger& logger);
    ResMemory(Logger& logger, ResMemoryPlatform platform);
    virtual ~ResMemory();
    ResMemory(const ResMemory&) = delete;
    ResMemory& operator=(const ResMemory&) = delete;

    // Each zeroes the structure, sets its inputs and fills it from the
    // model; false while there is no model or a number is out of range.
    // Virtual, with MemoryEventOccured, so the memory adapter's tests can
    // hand it records no model would give (testing/ScriptedResMemory.h).
    virtual bool MemoryGeneric(_RESMEM_CONFIG& config);
    virtual bool MemoryGeneric(_RESMEM_STATUS& status);
    virtual bool MemoryGeneric(_RESMEM_CART_STATUS& status, int board);
    virtual bool MemoryGeneric(_RESMEM_CARTRIDGE_CONFIG& config, int board);
    virtual bool MemoryGeneric(_RESMEM_DIMM_STATUS& status, int board, int dimm);
    virtual bool MemoryGeneric(_RESMEM_DIMM_CONFIG& config, int board, int dimm);

    // True once for every change of the event count since the last call.
    virtual bool MemoryEventOccured();

    int CountSMBIOSRecordsByType(unsigned char type);
    int GetSMBIOSRecordByType(unsigned char type, unsigned short index, void** out);
    int GetSMBIOSRecordByHandle(unsigned short handle, void** out, unsigned char type);

    // One call of the memory service; always 1 (the carry flag tells failure).
    int ZOZRequest(_CMN_REGISTERS* registers);
    bool oem_messaging_supported() { return false; }

    // The memory event thread.
    void StartEventThread();
    void StopEventThread();
    bool IsEventThreadRunning() const { return _running; }
    void getMemErrorReportingStyle();
    int GenZOZGetEvent(_CMN_REGISTERS* registers);
    // An IPMI memory event record of 320 bytes.
    void processSingleWave6MemoryEvent(unsigned short kind, unsigned char* record);

private:
    struct ModuleData {
        uint32_t flags = 0;
        uint8_t bytes[3] = {};
    };

    // Construction steps.
    bool initZOZ();
    void InitializeMemory();
    bool WaitForMemoryInit();

    // Requests of the memory service; true when the carry flag came back clear.
    bool _romRequest(uint8_t serviceClass, uint8_t function, _CMN_REGISTERS& registers, uint8_t bl = 0,
                     uint8_t bh = 0, uint8_t byte6 = 0);
    bool MemoryZOZQuery(uint32_t& mode);
    bool MemoryZOZGetSubsystemStatus(uint32_t& raw);
    bool MemoryZOZGetBoardStatus(int board, uint32_t& raw, uint8_t& flags);
    bool MemoryZOZReadSPDByte(int board, int dimm, int offset, uint8_t& value);
    bool MemoryZOZGetCapabilities(uint32_t& bits);
    bool MemoryZOZGetBoardResiliencyGroups(uint8_t groups[4]);
    bool MemoryZOZGetBoardResiliencyGroups(uint8_t group, uint32_t& mask, uint8_t& groupId, uint8_t& maxGroup);
    bool MemoryZOZRbsuConfigMode(uint32_t& mode);
    bool MemoryZOZGetModuleData(int location, int dimm, ModuleData& data);

    // Configuration (ResMemoryConfig.cpp).
    bool GetMemoryConfig();
    bool GetMemoryModes();
    bool QMGUseCPUNumbers();
    void getMemBoardAndDimmCount(int& records, int& highestProcessor, int& dimmsPerRecord);
    bool GetBoardConfig();
    bool QMGGetCPUConfig();
    bool GetDimmConfig();
    bool GetDimmSPDData(int board, DimmRecord& dimm);
    bool QMGGetDimmSPDData(DimmRecord& dimm);
    bool _arrayCapacity(size_t arrayIndex, uint64_t& capacity);
    int _romLocationOf(int record, const DimmRecord& dimm) const;

    // Status (ResMemoryStatus.cpp); callers hold _modelLock after construction.
    void GetMemoryStatus();
    void GetMemorySubsystemStatus();
    void GetSingleBoardStatus(int board);
    void GetSingleDimmStatus(int record, DimmRecord& dimm);
    void InitializeBoardStatus();
    void QMGInitializeCPUStatus();
    void QMGGetAllProcessorStatus();
    void QMGGetAllCPUDimmStatus();
    uint32_t QMGGetError() const;
    void QMGMarkBoardError(int record, uint32_t code);
    void GetMemoryCapacities();
    uint8_t FindBoardMirror(int board);
    // Board 9 and its partner: the partner's 8 drops to 6, or with no
    // partner every other board drops to 6.
    void _degradeMirrorPartner(int board, uint8_t partner);
    void _boardStatusRange(int& first, int& last) const;
    static uint32_t _initialStatusCode(const MemoryModeRecord& mode);

    // Exchange structures (ResMemoryGeneric.cpp).
    const DimmRecord* _findDimm(int record, int dimm) const;
    uint32_t GetSpecificSPDInfo(const DimmRecord& dimm, int item) const;

    // Events (ResMemoryEvents.cpp).
    void ResmemPollEvents();
    void MemoryProcessEvents();
    void ProcessSingleMemoryEvent(const _CMN_REGISTERS& event);
    void UpdateSPDByte(int board, const _EVENT_SPDBYTEUPDATE_DATA& update);
    void processWave6MemEvents_bySDR();

    // The BMC's memory sensor (ResMemoryBmc.cpp).
    void get_MemSDR_RecID();
    bool get_memSensor_errorCount(bool first);
    void _closeBmc();

    Logger _logger;
    std::unique_ptr<SmBios> _smBios;
    std::unique_ptr<ZOZService> _service;
    std::string _root;
    std::chrono::milliseconds _eventInterval;
    std::chrono::milliseconds _spdBytePause;

    // The model; the event thread's refresh and the MemoryGeneric copies
    // take _modelLock. _romLock keeps service calls one at a time.
    MemoryModel _model;
    std::mutex _modelLock;
    std::mutex _romLock;
    std::atomic<bool> _initCompleted{false};
    std::atomic<bool> _modelReady{false};

    // Memory errors: ROM events (Wave5) or the BMC's memory sensor (Wave6).
    bool m_Wave6Reporting = false;
    int m_MemSDRRecID = -1;
    uint32_t m_MemErrorCount = 0;
    BMC_t _bmcRecord{};
    BMC_t* _bmc = nullptr;

    std::atomic<uint32_t> m_EventOccured{0};
    std::atomic<uint32_t> _lastEventHandedOut{0};

    // The event thread: it waits on _cond under _lock for the stop request.
    std::mutex _lock;
    std::condition_variable _cond;
    std::atomic<bool> _stopRequested{false};
    std::atomic<bool> _running{false};
    std::thread _thread;
};

#endif
