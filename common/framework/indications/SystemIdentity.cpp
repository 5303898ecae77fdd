// The system-identity helpers of QDTUtil: each call builds a computer-system
// adapter, lets it gather the server's data, reads one answer and destroys it.
#include "QDTUtil.h"
#include "SystemAdapters.h"

namespace QDT {

namespace {

// Calls read(adapter, data) only when a fresh adapter filled the data object.
template <class Read>
void readComputerSystem(Logger& logger, Read&& read)
{
    ComputerSystemMRADataObject data(logger);
    const std::unique_ptr<ComputerSystemMRA> adapter = SystemAdapters::computerSystem(logger);
    if (adapter && adapter->getFirstData(true, data) == 0)
        read(*adapter, data);
}

}  // namespace

std::string QDTUtil::getSystemUUID(Logger& logger)
{
    std::string uuid;
    readComputerSystem(logger, [&](ComputerSystemMRA&, ComputerSystemMRADataObject& data) {
        data.getSystemUUID(uuid);
    });
    return uuid;
}

void QDTUtil::getComputerSystemChassisBladeNumArray(Logger& logger, std::vector<unsigned int>& bladeNumbers)
{
    readComputerSystem(logger, [&](ComputerSystemMRA& adapter, ComputerSystemMRADataObject&) {
        adapter.getComputerSystemChassisBladeNumArray(bladeNumbers);
    });
}

bool QDTUtil::existBladeNum(Logger& logger, const unsigned char& bladeNumber)
{
    std::vector<unsigned int> numbers;
    getComputerSystemChassisBladeNumArray(logger, numbers);
    bool found = false;
    for (unsigned int number : numbers)
        found = found || number == static_cast<unsigned int>(bladeNumber);
    return found;
}

bool QDTUtil::isTalvoren(Logger& logger)
{
    bool talvoren = false;
    readComputerSystem(logger, [&](ComputerSystemMRA&, ComputerSystemMRADataObject& data) {
        data.get_isTalvoren(talvoren);
    });
    return talvoren;
}

}  // namespace QDT
