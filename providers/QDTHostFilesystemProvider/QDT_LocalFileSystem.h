// A mounted file system of the host, named by its mount point; its sizes are
// read with statfs each time its instance is built.
#ifndef QDT_HOSTFILESYSTEM_QDT_LOCALFILESYSTEM_H
#define QDT_HOSTFILESYSTEM_QDT_LOCALFILESYSTEM_H

#include <string>
#include <vector>

#include "CmpiManagedInstance.h"
#include "FileSystemMeter.h"
#include "Logger.h"
#include "MountTable.h"

namespace QDT {

class QDT_LocalFileSystem : public CmpiManagedInstance {
public:
    // meter: the request's, which outlives the instance.
    QDT_LocalFileSystem(Logger& logger, const std::string& nameSpace, const MountEntry& entry, FileSystemMeter& meter);
    ~QDT_LocalFileSystem() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The options text split at every ",", empty tokens dropped.
    static std::vector<std::string> splitMountOptions(const std::string& options);

private:
    CmpiCpp::CmpiObjectPath _path(const std::string& host) const;

    std::string _nameSpace;
    Logger _logger;
    std::string _mountPoint;
    std::string _type;
    std::string _options;
    FileSystemMeter& _meter;
};

}  // namespace QDT

#endif
