// A host for tests of the Fibre Channel adapter: an fc_host tree the HBA API
// library reads, a PCI tree and a simulated BMC for the location library, a
// directory of data stores and a directory of vendor libraries (empty until
// a test installs the stand-in vendor library), all installed while the
// object lives.
//
//   FcHbaTesting::FcHbaFixtureHost host;
//   host.fc.addHost(FcHbaTesting::FcHost{});
//   FcHbaTesting::FakeVendor vendor = host.installVendorLibrary("libqlsdm.so");
//   FcHbaMRA adapter(log.logger);
#ifndef FC_HBA_FIXTURE_HOST_H
#define FC_HBA_FIXTURE_HOST_H

#include <dlfcn.h>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DataStore.h"
#include "FakeVendorLibrary.h"
#include "FcHbaHost.h"
#include "FcHostTree.h"
#include "PciSysfsTree.h"
#include "PhyslocSettings.h"
#include "QDTFcHbaApi.h"
#include "SimulatedBmc.h"
#include "kapci.h"

namespace FcHbaTesting {

// The stand-in vendor library as the test scripts it; closed with the object.
class FakeVendor {
public:
    explicit FakeVendor(const std::string& path)
    {
        _handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!_handle)
            throw std::runtime_error(dlerror());
        _setScript = reinterpret_cast<FakeVendorSetScriptFn>(dlsym(_handle, "FakeVendor_SetScript"));
        _calls = reinterpret_cast<FakeVendorCallsFn>(dlsym(_handle, "FakeVendor_Calls"));
    }
    ~FakeVendor() { dlclose(_handle); }
    FakeVendor(const FakeVendor&) = delete;
    FakeVendor& operator=(const FakeVendor&) = delete;

    void script(const FakeVendorScript& script) { _setScript(&script); }
    std::string calls() const { return _calls(); }

private:
    void* _handle;
    FakeVendorSetScriptFn _setScript;
    FakeVendorCallsFn _calls;
};

class FcHbaFixtureHost {
public:
    FcHbaFixtureHost()
    {
        std::filesystem::create_directories(storeDirectory());
        std::filesystem::create_directories(vendorDirectory());
        QDT::setDataStoreDirectoryForTests(storeDirectory());
        PCI_setSysfsRootForTests(pci.root().c_str());
        HBA_SetSysfsRootForTests(fc.root().c_str());
        _previousVendorDirectories = FcHbaHost::setVendorLibraryDirectoriesForTests({vendorDirectory()});
        bmc->setIdentity(0x20, QDT::PhyslocSettings::MakerManufacturerId, 0x0100);
    }
    ~FcHbaFixtureHost()
    {
        FcHbaHost::setVendorLibraryDirectoriesForTests(_previousVendorDirectories);
        HBA_SetSysfsRootForTests(nullptr);
        PCI_setSysfsRootForTests(nullptr);
        QDT::setDataStoreDirectoryForTests("");
    }
    FcHbaFixtureHost(const FcHbaFixtureHost&) = delete;
    FcHbaFixtureHost& operator=(const FcHbaFixtureHost&) = delete;

    std::string storeDirectory() const { return pci.root() + "/var/lib/qk-qdt/"; }
    std::string vendorDirectory() const { return pci.root() + "/vendor/"; }

    // Copies the stand-in vendor library into the vendor directory under the
    // given file name ("libqlsdm.so" serves adapters named "qlogic...").
    std::unique_ptr<FakeVendor> installVendorLibrary(const std::string& file)
    {
        const std::string path = vendorDirectory() + file;
        std::filesystem::copy_file(FC_HBA_FAKE_VENDOR_LIBRARY, path,
                                   std::filesystem::copy_options::overwrite_existing);
        return std::make_unique<FakeVendor>(path);
    }

    BmcSimulation bmc;
    PciTesting::PciSysfsTree pci;
    FcHostTree fc;

private:
    std::vector<std::string> _previousVendorDirectories;
};

}  // namespace FcHbaTesting

#endif
