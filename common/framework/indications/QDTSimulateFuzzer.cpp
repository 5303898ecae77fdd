// Feeds the simulated-alert reader any simulation file, then checks each
// line's event against the catalogue and turns its location code into a
// location text, as the base server does before it sends the alerts.
#include <string>

#include "FLCIndicationDB.h"
#include "FuzzSupport.h"
#include "QDTPhysloc.h"
#include "QDTSimulate.h"
#include "QDTUtil.h"
#include "SimulatedBmc.h"

namespace {

using qdt::fuzz::Bytes;
using qdt::fuzz::textBytes;

std::vector<Bytes> seeds()
{
    return {textBytes("QDT_FanIndication 6 2 02-00-FF-01-01-FF-0B-74\n"),
            textBytes("QDT_FanIndication 6 2 02-00-FF-01-01-FF-0B-74\n"
                      "\tQDT_PowerSupplyIndication\t3\n"
                      "   \n"
                      "QDT_ProcessorIndication 1 -4 01-02-03-04-05-06-07-08\n"
                      "QDT_MemoryIndication 2 2000 zz-zz\n"
                      "QDT_FanIndication x\n")};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qdt::fuzz::initialize(*argc, *argv, seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const qdt::fuzz::FixtureDirectory markers;
    // The location texts need a controller's session; the maker's, simulated.
    static BmcSimulation bmc;
    static const bool once = [] {
        QDT::QDTUtil::setMarkerDirectoryForTests(markers.path());
        return true;
    }();
    (void)once;
    markers.write(FLCIndicationDB::SimulateMarkerName,
                  std::string_view(reinterpret_cast<const char*>(data), size));

    Logger logger;
    QDTSimulate::getIndArray(logger);
    const std::vector<std::string> names = QDTSimulate::getIndNameArray();
    const std::vector<int> events = QDTSimulate::getEventIDArray();
    const std::vector<int> counts = QDTSimulate::getCountArray();
    const std::vector<std::string> locations = QDTSimulate::getEncodingPhyslocArray();
    if (names.size() != events.size() || names.size() != counts.size() || names.size() != locations.size())
        abort();
    for (size_t line = 0; line < names.size(); ++line) {
        if (counts[line] < 1 || counts[line] > QDTSimulate::MaxCount)
            abort();
        FLCIndicationDB::isValidEvent(names[line], events[line]);
        QDT::QDTPhysloc::physlocToHWLocation(locations[line]);
    }
    return 0;
}
