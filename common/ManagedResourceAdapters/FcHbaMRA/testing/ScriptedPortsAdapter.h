// An adapter of the fixture's HBA API whose ports, while its fc_host
// answers, are those the test sets, in place of the one port the sysfs HBA
// API gives each fc_host: a multi-port adapter as a vendor's HBA API reports
// it. Its name, open and attributes are read as any adapter's, so an fc_host
// taken out of the tree makes it stop answering.
//
//   auto adapter = std::make_unique<FcHbaTesting::ScriptedPortsAdapter>(logger);  // reads host 0
//   adapter->setPorts({port0, port1});
//   adapter->updateAll();
#ifndef FC_HBA_SCRIPTED_PORTS_ADAPTER_H
#define FC_HBA_SCRIPTED_PORTS_ADAPTER_H

#include <mutex>
#include <utility>
#include <vector>

#include "FcHbaAdapter.h"

namespace FcHbaTesting {

class ScriptedPortsAdapter : public FcHbaAdapter {
public:
    using FcHbaAdapter::FcHbaAdapter;

    // What the next refreshes read.
    void setPorts(std::vector<FcHbaPort> ports)
    {
        std::lock_guard<std::mutex> lock(_scriptMutex);
        _script = std::move(ports);
    }

protected:
    std::vector<FcHbaPort> _readPorts(HBA_HANDLE, const char*, int&) override
    {
        std::lock_guard<std::mutex> lock(_scriptMutex);
        return _script;
    }

private:
    std::mutex _scriptMutex;
    std::vector<FcHbaPort> _script;
};

}  // namespace FcHbaTesting

#endif
