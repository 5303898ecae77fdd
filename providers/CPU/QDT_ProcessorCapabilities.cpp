/*
 * Builds the capabilities instance for one processor: its core and hardware-thread counts, keyed
 * by an InstanceID made from the processor number. Every value comes from the data copy taken at
 * construction.
 */
#include "QDT_ProcessorCapabilities.h"

#include <cstdint>

#include "QDTUtil.h"

namespace QDT {

namespace {

const char* const ClassName = "QDT_ProcessorCapabilities";
const char* const Title = "Processor Capabilities";

}  // namespace

QDT_ProcessorCapabilities::QDT_ProcessorCapabilities(Logger& logger, const std::string& nameSpace,
                                                     const CPUMRADataObject& data)
    : _nameSpace(nameSpace), _data(data)
{
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource(ClassName);
    _logger.info("cxtor()");
}

QDT_ProcessorCapabilities::~QDT_ProcessorCapabilities()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_ProcessorCapabilities::getClassName()
{
    return ClassName;
}

std::string QDT_ProcessorCapabilities::_instanceID() const
{
    unsigned int number = 0;
    _data.getProcNumber(number);
    // Processor 2 gives "QKZ:QDT_ProcessorCapabilities:2". The return code of getProcNumber is
    // ignored, so a failed read gives the suffix 0.
    return std::string("QKZ:") + ClassName + ":" + std::to_string(number);
}

CmpiCpp::CmpiObjectPath QDT_ProcessorCapabilities::getPath()
{
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, ClassName);
    path.setHost(QDTUtil::getHostName());
    path.addKey("InstanceID", _instanceID());
    return path;
}

CmpiCpp::CmpiInstance QDT_ProcessorCapabilities::getInstance()
{
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    instance.addProperty("Caption", Title);
    instance.addProperty("Description", Title);
    instance.addProperty("ElementName", Title);
    unsigned int value = 0;
    // The InstanceID property is added only when the number reads, although the path keys on
    // _instanceID regardless.
    if (_data.getProcNumber(value) == 0)
        instance.addProperty("InstanceID", _instanceID());
    // value is shared by the three reads, but each is used only when its getter returns 0. The
    // counts are cast to 16 bits.
    if (_data.getCoreCount(value) == 0)
        instance.addProperty("NumberOfProcessorCores", static_cast<uint16_t>(value));
    if (_data.getThreadCount(value) == 0)
        instance.addProperty("NumberOfHardwareThreads", static_cast<uint16_t>(value));
    // Element names can't be edited through this instance.
    instance.addProperty("ElementNameEditSupported", false);
    return instance;
}

}  // namespace QDT
