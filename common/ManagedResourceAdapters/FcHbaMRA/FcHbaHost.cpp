/*
 * Holds the test override of the vendor library directories. The getter and the setter both lock
 * settingMutex, and an empty override means mardoLibraryDirectories is used.
 */
#include "FcHbaHost.h"

#include <mutex>

#include "Mardo.h"

namespace FcHbaHost {

namespace {

std::mutex settingMutex;
std::vector<std::string> testDirectories;

}  // namespace

std::vector<std::string> vendorLibraryDirectories()
{
    std::lock_guard<std::mutex> lock(settingMutex);
    return testDirectories.empty() ? mardoLibraryDirectories() : testDirectories;
}

std::vector<std::string> setVendorLibraryDirectoriesForTests(const std::vector<std::string>& directories)
{
    std::lock_guard<std::mutex> lock(settingMutex);
    std::vector<std::string> previous = testDirectories;
    testDirectories = directories;
    return previous;
}

}  // namespace FcHbaHost
