/*
 * One cache memory of one processor. It copies the processor's data and the cache object and keys
 * the instance by the system and a DeviceID. The DeviceID is built from the processor number, the
 * cache description and the cache's position. getInstance adds names from the description, the
 * processor's status, fixed state codes, and block sizes when the cache gives them.
 */
#include "QDT_CacheMemory.h"

#include <cstdint>

#include "ProcessorStatusProperties.h"
#include "QDTConstants.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

const char* const ClassName = "QDT_CacheMemory";
const uint16_t EnabledStateNotApplicable = 5;
const uint16_t RequestedStateNotApplicable = 12;
const uint16_t EnabledDefaultEnabled = 2;

}  // namespace

QDT_CacheMemory::QDT_CacheMemory(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& processorData,
                                 const CPUMRACacheObject& cache, int position)
    : _nameSpace(nameSpace), _data(processorData), _cache(cache), _position(position)
{
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource(ClassName);
    _logger.info("cxtor()");
}

QDT_CacheMemory::~QDT_CacheMemory()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_CacheMemory::getClassName()
{
    return ClassName;
}

std::string QDT_CacheMemory::deviceID() const
{
    unsigned int number = 0;
    _data.getProcNumber(number);
    std::string description;
    _cache.getCacheDescription(description);
    // Example: processor 1, description "L2", position 0 gives "Proc 1 L2", and position 3 gives
    // "Proc 1 L2 #3". Failed reads give processor 0 or an empty description.
    std::string id = "Proc " + std::to_string(number) + " " + description;
    if (_position > 0)
        id += " #" + std::to_string(_position);
    return id;
}

CmpiCpp::CmpiObjectPath QDT_CacheMemory::getPath()
{
    // The host name is read once, so the path's host and SystemName key agree.
    const std::string host = QDTUtil::getHostName();
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, ClassName);
    path.setHost(host);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", host);
    path.addKey("CreationClassName", ClassName);
    path.addKey("DeviceID", deviceID());
    return path;
}

CmpiCpp::CmpiInstance QDT_CacheMemory::getInstance()
{
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    std::string description;
    // The name properties appear only when the description reads; the key's DeviceID is built
    // either way.
    if (_cache.getCacheDescription(description) == 0) {
        instance.addProperty("Caption", description);
        instance.addProperty("Description", description);
        instance.addProperty("ElementName", description);
    }
    // The cache reports its processor's status.
    addProcessorStatus(instance, _data);
    instance.addProperty("EnabledState", EnabledStateNotApplicable);
    instance.addProperty("RequestedState", RequestedStateNotApplicable);
    instance.addProperty("EnabledDefault", EnabledDefaultEnabled);
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    instance.addProperty("SystemName", QDTUtil::getHostName());
    instance.addProperty("CreationClassName", ClassName);
    // value is reused for three reads. Each property is added only when its own read succeeds, so
    // a stale value is never added.
    unsigned int value = 0;
    // The DeviceID property needs the processor number, though the key always carries a DeviceID.
    if (_data.getProcNumber(value) == 0)
        instance.addProperty("DeviceID", deviceID());
    if (_cache.getBlockSize(value) == 0)
        instance.addProperty("BlockSize", static_cast<uint64_t>(value));
    if (_cache.getBlockNum(value) == 0)
        instance.addProperty("NumberOfBlocks", static_cast<uint64_t>(value));
    instance.addProperty("Primordial", false);
    return instance;
}

}  // namespace QDT
