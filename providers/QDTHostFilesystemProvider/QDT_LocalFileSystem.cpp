/*
 * Builds the CIM instance of one mounted file system from its mount-table entry. The path keys it
 * by host and mount point. getInstance measures the mount point through the request's shared
 * meter. It then adds the mount options as a string array, the sizes and the type.
 */
#include "QDT_LocalFileSystem.h"

#include "HostFilesystemConstants.h"
#include "QDTConstants.h"
#include "QDTUtil.h"

namespace QDT {

QDT_LocalFileSystem::QDT_LocalFileSystem(Logger& logger, const std::string& nameSpace, const MountEntry& entry,
                                         FileSystemMeter& meter)
    : _nameSpace(nameSpace), _mountPoint(entry.mountPoint), _type(entry.type), _options(entry.options),
      _meter(meter)
{
    _logger = logger;
    // Appends the class name so this instance's log lines can be told apart from the provider's.
    _logger.appendLogSource(std::string(":") + LocalFileSystemClassName);
    _logger.info("cxtor()");
}

QDT_LocalFileSystem::~QDT_LocalFileSystem()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_LocalFileSystem::getClassName()
{
    return LocalFileSystemClassName;
}

CmpiCpp::CmpiObjectPath QDT_LocalFileSystem::getPath()
{
    return _path(QDTUtil::getHostName());
}

// The host is passed in so that getInstance can use one host name for both the path and the CSName
// property.
CmpiCpp::CmpiObjectPath QDT_LocalFileSystem::_path(const std::string& host) const
{
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, LocalFileSystemClassName);
    path.setHost(host);
    path.addKey("CSCreationClassName", ComputerSystemClassName);
    path.addKey("CSName", host);
    path.addKey("CreationClassName", LocalFileSystemClassName);
    path.addKey("Name", _mountPoint);
    return path;
}

// Trace of "rw,,noatime,": "rw" ends at the first comma, the next start skips both commas to
// "noatime", and after the last comma no non-comma remains, so two tokens result; an empty or
// all-comma text gives none.
std::vector<std::string> QDT_LocalFileSystem::splitMountOptions(const std::string& options)
{
    std::vector<std::string> tokens;
    size_t start = options.find_first_not_of(',');
    while (start != std::string::npos) {
        const size_t end = options.find(',', start);
        tokens.push_back(options.substr(start, end - start));
        start = options.find_first_not_of(',', end);
    }
    return tokens;
}

CmpiCpp::CmpiInstance QDT_LocalFileSystem::getInstance()
{
    // One measurement per build, so every size below comes from the same statfs result.
    const struct statfs statistics = _meter.measure(_mountPoint);
    const CmpiCpp::CmpiBroker broker(QDTUtil::getBroker());
    const std::string host = QDTUtil::getHostName();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, _path(host));
    instance.addProperty("CSCreationClassName", ComputerSystemClassName);
    instance.addProperty("CSName", host);
    instance.addProperty("CreationClassName", LocalFileSystemClassName);
    instance.addProperty("Name", _mountPoint);
    instance.addProperty("Root", _mountPoint);

    const std::vector<std::string> options = splitMountOptions(_options);
    CmpiCpp::CmpiArray optionArray =
        CmpiCpp::makeCmpiArray(broker, static_cast<unsigned>(options.size()), CMPI_string);
    for (size_t i = 0; i < options.size(); ++i)
        optionArray.setElementAt(static_cast<unsigned>(i), CmpiCpp::CmpiData(options[i]));
    instance.addProperty("MountOptions", optionArray);

    instance.addProperty("BlockSize", FileSystemMeter::blockSize(statistics));
    instance.addProperty("FileSystemSize", FileSystemMeter::bytes(statistics.f_blocks, statistics));
    // All free blocks, those kept for the superuser included.
    instance.addProperty("AvailableSpace", FileSystemMeter::bytes(statistics.f_bfree, statistics));
    instance.addProperty("MaxFileNameLength", static_cast<uint32_t>(statistics.f_namelen));
    instance.addProperty("FileSystemType", _type);
    const uint64_t filesInUse = FileSystemMeter::filesInUse(statistics);
    // NumberOfFiles is left out when the meter reports zero files in use.
    if (filesInUse != 0)
        instance.addProperty("NumberOfFiles", filesInUse);
    return instance;
}

}  // namespace QDT
