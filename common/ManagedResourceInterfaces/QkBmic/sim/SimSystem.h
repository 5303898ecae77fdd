// A host with simulated array controllers: a temporary tree stands for the
// root, files in it for the device nodes, and the system-call table answers
// for them. Constructing one installs it; destroying it restores the real
// system calls and removes the tree.
#ifndef QKBMIC_SIM_SYSTEM_H
#define QKBMIC_SIM_SYSTEM_H

#include "ScratchDirectory.h"
#include "SimController.h"
#include "qk_system.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

namespace qkbmic_sim {

enum class SimNodeKind { CharacterDevice, BlockDevice, RegularFile };

class SimSystem {
public:
    SimSystem();
    ~SimSystem();
    SimSystem(const SimSystem&) = delete;
    SimSystem& operator=(const SimSystem&) = delete;

    const std::string& root() const { return _root.path(); }
    // A fixed path ("/dev/sg0") inside the tree.
    std::string hostPath(const std::string& logicalPath) const { return _root.path() + logicalPath; }

    SimController& addController();
    // A device node at a fixed path that answers for the controller; LUN
    // information on it reports logicalDrive (-1: none).
    void addNode(const std::string& logicalPath, SimController& controller, int logicalDrive = -1,
                 SimNodeKind kind = SimNodeKind::CharacterDevice);
    // A new controller reachable at one node.
    SimController& addControllerAt(const std::string& logicalPath, int logicalDrive = -1);

    // Things in the tree that are not nodes of a controller.
    void addFile(const std::string& logicalPath);
    void addDirectory(const std::string& logicalPath);
    void addSymlink(const std::string& logicalPath, const std::string& target);
    void addFifo(const std::string& logicalPath);

    // Runs f while no command is being answered: how a test changes a
    // controller that another thread is talking to.
    template <typename F>
    auto locked(F&& f)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return f();
    }

private:
    struct Node {
        SimController* controller;
        int logicalDrive;
        SimNodeKind kind;
    };

    static int ioctlThunk(void* context, int fd, unsigned long request, void* arg);
    static int lstatThunk(void* context, const char* path, struct stat* status);
    int ioctl(int fd, unsigned long request, void* arg);
    int lstat(const char* path, struct stat* status);
    void createParent(const std::string& logicalPath);

    ScratchDirectory _root;
    std::mutex _mutex;
    std::vector<std::unique_ptr<SimController>> _controllers;
    std::map<std::pair<dev_t, ino_t>, Node> _nodes;
    std::map<std::string, SimNodeKind> _kinds;  // by host path
};

}  // namespace qkbmic_sim

#endif
