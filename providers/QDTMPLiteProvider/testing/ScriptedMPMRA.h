// A management-processor adapter whose answers a test sets: the processor
// records getFirstData gathers, the NIC condition each refresh reads (or no
// answer, which keeps the condition held), and the firmware each refresh
// reads (or a failure). The NIC and firmware answers hold for every
// processor. All members are thread-safe; refreshes are counted.
#ifndef QDT_MPLITE_TESTING_SCRIPTEDMPMRA_H
#define QDT_MPLITE_TESTING_SCRIPTEDMPMRA_H

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "MPMRA.h"

class ScriptedMPMRA : public MPMRA {
public:
    explicit ScriptedMPMRA(Logger& logger);

    // The records the next gathering reads.
    void setProcessors(std::vector<mpData> records);
    // What a NIC refresh reads: a condition, or nothing (the processor does not answer).
    void setNicAnswer(std::optional<mpNICCondEnum> condition);
    // What a firmware refresh reads: a version and date, or a failure (none).
    struct Firmware {
        std::string version;
        long date = 0;
    };
    void setFirmwareAnswer(std::optional<Firmware> firmware);
    int nicRefreshes() const { return _nicRefreshes.load(); }

    int setOSHostNameInMP(const std::string& hostName) override;
    void gatherData() override;
    void getUpdatedMPNicStatus(mpNICCondEnum& condition) override;
    int updateMPFW(mpData& record) override;

private:
    mutable std::mutex _mutex;
    std::vector<mpData> _processors;
    std::optional<mpNICCondEnum> _nic = mpNICOK;
    std::optional<Firmware> _firmware = Firmware{"1.05", 0};
    std::atomic<int> _nicRefreshes{0};
};

// A working processor of the given kind: enabled, NIC up, the address texts filled.
mpData scriptedProcessor(mpTypeEnum kind = mpTypePym4);

#endif
