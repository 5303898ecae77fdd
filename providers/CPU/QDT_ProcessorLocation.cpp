/*
 * Builds the physical location of one processor package, keyed by Name and PhysicalPosition. Both
 * keys and the captions derive from the physloc code in the data copy taken at construction.
 * processorNumber is the fallback position and a part of Name. positionText turns the location's
 * item and code lists into the position text, and getInstance also serves those lists when their
 * lengths match.
 */
#include "QDT_ProcessorLocation.h"

#include <cstdint>

#include "CmpiArrays.h"
#include "QDTPhysloc.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

const char* const ClassName = "QDT_ProcessorLocation";
// This fixed ElementLocationTagDesc code is served with every location.
const uint16_t LocationTagIsHardwareLocation = 14;

}  // namespace

QDT_ProcessorLocation::QDT_ProcessorLocation(Logger& logger, int processorNumber, const std::string& nameSpace,
                                             const CPUMRADataObject& data)
    : _processorNumber(processorNumber), _nameSpace(nameSpace), _data(data)
{
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource(ClassName);
    _logger.info("cxtor()");
}

QDT_ProcessorLocation::~QDT_ProcessorLocation()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_ProcessorLocation::getClassName()
{
    return ClassName;
}

std::string QDT_ProcessorLocation::positionText(const std::vector<std::string>& items,
                                                const std::vector<unsigned short>& codes)
{
    // The items are copied so the caller's list stays unchanged.
    std::vector<std::string> ordered = items;
    // When the second code is 0, the first two items swap. For example, items {A, B, C} with codes
    // {x, 0, y} give "B:A:C".
    if (codes.size() >= 2 && codes[1] == 0 && ordered.size() >= 2)
        std::swap(ordered[0], ordered[1]);
    std::string text;
    // Items are joined with ":", and an empty list yields an empty text.
    for (size_t i = 0; i < ordered.size(); ++i)
        text += (i == 0 ? "" : ":") + ordered[i];
    return text;
}

physloc_t QDT_ProcessorLocation::_code() const
{
    // A failed read leaves BMC_physloc_NULL, which is still passed on to the conversions.
    physloc_t code = BMC_physloc_NULL;
    _data.getPhysLoc(code);
    return code;
}

std::string QDT_ProcessorLocation::_getPhysicalPosition() const
{
    physloc_t code = BMC_physloc_NULL;
    // When the location can't be read, the position is just the processor number, for example "3".
    if (_data.getPhysLoc(code) != 0)
        return std::to_string(static_cast<unsigned int>(_processorNumber));
    std::vector<std::string> items;
    std::vector<unsigned short> codes;
    // The return code of createLocationInfoVectors is not checked here, unlike in getInstance.
    QDTPhysloc::createLocationInfoVectors(code, &items, &codes);
    return positionText(items, codes);
}

std::string QDT_ProcessorLocation::_name() const
{
    return QDTPhysloc::physlocToUniqueID(ClassName, _code(), _processorNumber);
}

CmpiCpp::CmpiObjectPath QDT_ProcessorLocation::getPath()
{
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, ClassName);
    path.setHost(QDTUtil::getHostName());
    path.addKey("Name", _name());
    path.addKey("PhysicalPosition", _getPhysicalPosition());
    return path;
}

CmpiCpp::CmpiInstance QDT_ProcessorLocation::getInstance()
{
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    // The code is read once here for the captions and the location lists, while _name and
    // _getPhysicalPosition each read it again.
    const physloc_t code = _code();
    const std::string location = QDTPhysloc::physlocToHWLocation(code);
    const std::string caption = "Processor in " + location;
    instance.addProperty("Name", _name());
    instance.addProperty("PhysicalPosition", _getPhysicalPosition());
    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("ElementLocationTag", location);
    instance.addProperty("ElementLocationTagDesc", LocationTagIsHardwareLocation);
    std::string description;
    if (_data.getCpuDescription(description) == 0)
        instance.addProperty("Description", description);
    // Lists of different lengths cannot be paired: both are left out, the rest is served.
    std::vector<std::string> items;
    std::vector<unsigned short> codes;
    // The two arrays are also left out when the lists can't be created, and the same error is
    // logged.
    if (QDTPhysloc::createLocationInfoVectors(code, &items, &codes) == 0 && items.size() == codes.size()) {
        instance.addProperty("LocationInformation", cimArray(items));
        // The codes are copied element by element into a uint16_t vector for the array.
        instance.addProperty("LocationInfoDesc", cimArray(std::vector<uint16_t>(codes.begin(), codes.end())));
    } else {
        _logger.error("lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.");
    }
    return instance;
}

}  // namespace QDT
