// Where the Fibre Channel adapter looks for the vendors' own management
// libraries when it asks them for an adapter's PCI location: the loader's
// fixed directories in production; tests install a directory holding a
// stand-in vendor library. (The HBA API library has its own sysfs root seam.)
#ifndef FC_HBA_HOST_H
#define FC_HBA_HOST_H

#include <string>
#include <vector>

namespace FcHbaHost {

std::vector<std::string> vendorLibraryDirectories();

// Test seam: answers the previous setting; an empty list restores the
// loader's own directories. Set it while no adapter is being read.
std::vector<std::string> setVendorLibraryDirectoriesForTests(const std::vector<std::string>& directories);

}  // namespace FcHbaHost

#endif
