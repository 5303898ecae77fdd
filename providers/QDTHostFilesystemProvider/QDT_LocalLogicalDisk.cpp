/*
 * Builds the CIM instance of the disk that a mounted device stands for. The path keys it by host
 * and by the device text of the mount table. getInstance measures through the mount point the disk
 * was made with, using the request's shared meter. It reports the block size and the block count.
 */
#include "QDT_LocalLogicalDisk.h"

#include "HostFilesystemConstants.h"
#include "QDTConstants.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

const uint16_t DataOrganizationFixedBlock = 2;

}  // namespace

QDT_LocalLogicalDisk::QDT_LocalLogicalDisk(Logger& logger, const std::string& nameSpace, const MountEntry& entry,
                                           FileSystemMeter& meter)
    : _nameSpace(nameSpace), _device(entry.device), _mountPoint(entry.mountPoint), _meter(meter)
{
    _logger = logger;
    _logger.appendLogSource(std::string(":") + LocalLogicalDiskClassName);
    _logger.info("cxtor()");
}

QDT_LocalLogicalDisk::~QDT_LocalLogicalDisk()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_LocalLogicalDisk::getClassName()
{
    return LocalLogicalDiskClassName;
}

CmpiCpp::CmpiObjectPath QDT_LocalLogicalDisk::getPath()
{
    return _path(QDTUtil::getHostName());
}

CmpiCpp::CmpiObjectPath QDT_LocalLogicalDisk::_path(const std::string& host) const
{
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, LocalLogicalDiskClassName);
    path.setHost(host);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", host);
    path.addKey("CreationClassName", LocalLogicalDiskClassName);
    // The device text as the table writes it, so a label and the device path it names count as two
    // different disks.
    path.addKey("DeviceID", _device);
    return path;
}

CmpiCpp::CmpiInstance QDT_LocalLogicalDisk::getInstance()
{
    const struct statfs statistics = _meter.measure(_mountPoint);
    const std::string host = QDTUtil::getHostName();
    CmpiCpp::CmpiInstance instance =
        CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _path(host));
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    instance.addProperty("SystemName", host);
    instance.addProperty("CreationClassName", LocalLogicalDiskClassName);
    instance.addProperty("DeviceID", _device);
    instance.addProperty("DataOrganization", DataOrganizationFixedBlock);
    instance.addProperty("BlockSize", FileSystemMeter::blockSize(statistics));
    // A block count, not bytes; together with BlockSize from the same statfs result it gives the
    // disk's size.
    instance.addProperty("NumberOfBlocks", static_cast<uint64_t>(statistics.f_blocks));
    return instance;
}

}  // namespace QDT
