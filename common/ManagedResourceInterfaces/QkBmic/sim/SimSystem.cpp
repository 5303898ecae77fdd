/*
 * Builds the simulated host. The constructor makes /dev and /tmp in a scratch tree and installs a
 * system table whose root is that tree and whose ioctl and lstat reach this object through the
 * thunks. The destructor installs the real table again. Device nodes are plain files, keyed by
 * device and inode number, so an ioctl on any descriptor opened on one is routed to its
 * controller, and lstat reports them as character or block devices. One mutex covers the node maps
 * and is held while a controller answers.
 */
#include "SimSystem.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <scsi/sg.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace qkbmic_sim {

SimSystem::SimSystem() : _root("qkbmic_sim")
{
    addDirectory("/dev");
    addDirectory("/tmp");
    const qk_system_t system = {_root.path().c_str(), this, ioctlThunk, lstatThunk};
    qk_system_install(&system);
}

SimSystem::~SimSystem()
{
    qk_system_install(nullptr);
}

SimController& SimSystem::addController()
{
    std::lock_guard<std::mutex> lock(_mutex);
    // The ordinal is the controller's position in the list: the first gets 0, the next 1. Holding
    // each controller by unique_ptr keeps the references returned here valid as the vector grows.
    _controllers.push_back(std::make_unique<SimController>(static_cast<unsigned>(_controllers.size())));
    return *_controllers.back();
}

void SimSystem::addNode(const std::string& logicalPath, SimController& controller, int logicalDrive, SimNodeKind kind)
{
    addFile(logicalPath);
    struct stat status;
    // The node's identity comes from the file just created; if it cannot be stat'ed, the node is
    // not registered and an exception is thrown instead.
    if (::stat(hostPath(logicalPath).c_str(), &status) != 0)
        throw std::runtime_error("cannot create node " + logicalPath);
    std::lock_guard<std::mutex> lock(_mutex);
    _nodes[{status.st_dev, status.st_ino}] = Node{&controller, logicalDrive, kind};
    // This map is keyed by host path, so lstat relabels the file only when asked with that exact
    // string.
    _kinds[hostPath(logicalPath)] = kind;
}

SimController& SimSystem::addControllerAt(const std::string& logicalPath, int logicalDrive)
{
    SimController& controller = addController();
    addNode(logicalPath, controller, logicalDrive);
    return controller;
}

void SimSystem::createParent(const std::string& logicalPath)
{
    std::filesystem::create_directories(std::filesystem::path(hostPath(logicalPath)).parent_path());
}

void SimSystem::addFile(const std::string& logicalPath)
{
    createParent(logicalPath);
    // Append mode creates the file if it is absent and leaves an existing file's content alone.
    if (FILE* file = std::fopen(hostPath(logicalPath).c_str(), "a"))
        std::fclose(file);
}

void SimSystem::addDirectory(const std::string& logicalPath)
{
    std::filesystem::create_directories(hostPath(logicalPath));
}

void SimSystem::addSymlink(const std::string& logicalPath, const std::string& target)
{
    createParent(logicalPath);
    std::filesystem::create_symlink(target, hostPath(logicalPath));
}

void SimSystem::addFifo(const std::string& logicalPath)
{
    createParent(logicalPath);
    ::mkfifo(hostPath(logicalPath).c_str(), 0600);
}

int SimSystem::ioctlThunk(void* context, int fd, unsigned long request, void* arg)
{
    return static_cast<SimSystem*>(context)->ioctl(fd, request, arg);
}

int SimSystem::lstatThunk(void* context, const char* path, struct stat* status)
{
    return static_cast<SimSystem*>(context)->lstat(path, status);
}

int SimSystem::ioctl(int fd, unsigned long request, void* arg)
{
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return -1;
    std::lock_guard<std::mutex> lock(_mutex);
    // Matching on device and inode rather than on a path means any descriptor on the node file
    // reaches the controller, whatever path opened it.
    const auto node = _nodes.find({status.st_dev, status.st_ino});
    // Unregistered files and RegularFile nodes fail with ENOTTY, as a real ioctl on a non-device
    // does.
    if (node == _nodes.end() || node->second.kind == SimNodeKind::RegularFile) {
        errno = ENOTTY;
        return -1;
    }
    SimController& controller = *node->second.controller;
    switch (request) {
    case BMIC_PASSTHRU_IOCTL: return controller.answerPassthrough(*static_cast<bmic_ioctl_command_t*>(arg));
    case SG_IO: return controller.answerScsiGeneric(*static_cast<sg_io_hdr_t*>(arg));
    case BMIC_PCI_INFO_IOCTL: return controller.answerPciInfo(arg);
    case BMIC_LUN_INFO_IOCTL: return controller.answerLunInfo(node->second.logicalDrive, arg);
    default: errno = ENOTTY; return -1;
    }
}

int SimSystem::lstat(const char* path, struct stat* status)
{
    if (::lstat(path, status) != 0)
        return -1;
    std::lock_guard<std::mutex> lock(_mutex);
    const auto kind = _kinds.find(path);
    // Only a regular file registered with a device kind is changed: the file-type bits are
    // replaced and the permission bits are kept.
    if (kind != _kinds.end() && S_ISREG(status->st_mode) && kind->second != SimNodeKind::RegularFile)
        status->st_mode = (status->st_mode & ~S_IFMT) |
                          (kind->second == SimNodeKind::BlockDevice ? S_IFBLK : S_IFCHR);
    return 0;
}

}  // namespace qkbmic_sim
