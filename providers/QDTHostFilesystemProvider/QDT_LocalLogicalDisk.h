// The device a mounted file system resides on, named by the device text of
// the mount table and measured through a mount point of it (a device may not
// be readable, its mounted file system always is).
#ifndef QDT_HOSTFILESYSTEM_QDT_LOCALLOGICALDISK_H
#define QDT_HOSTFILESYSTEM_QDT_LOCALLOGICALDISK_H

#include <string>

#include "CmpiManagedInstance.h"
#include "FileSystemMeter.h"
#include "Logger.h"
#include "MountTable.h"

namespace QDT {

class QDT_LocalLogicalDisk : public CmpiManagedInstance {
public:
    // entry: the mount the disk is measured through. meter: the request's, which outlives the instance.
    QDT_LocalLogicalDisk(Logger& logger, const std::string& nameSpace, const MountEntry& entry,
                         FileSystemMeter& meter);
    ~QDT_LocalLogicalDisk() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    CmpiCpp::CmpiObjectPath _path(const std::string& host) const;

    std::string _nameSpace;
    Logger _logger;
    std::string _device;
    std::string _mountPoint;
    FileSystemMeter& _meter;
};

}  // namespace QDT

#endif
