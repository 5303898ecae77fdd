// Feeds the base server's boot-history reader any login accounting file.
#include <cstring>
#include <string>

#include "BootHistory.h"
#include "FuzzSupport.h"

namespace {

// Login records as the C library writes them (384 bytes each): type, user, seconds.
std::string loginRecord(int16_t type, const char* user, int32_t seconds)
{
    std::string record(384, '\0');
    memcpy(&record[0], &type, sizeof type);
    memcpy(&record[44], user, strlen(user));
    memcpy(&record[340], &seconds, sizeof seconds);
    return record;
}

std::vector<qdt::fuzz::Bytes> seeds()
{
    using qdt::fuzz::textBytes;
    const std::string history = loginRecord(2, "reboot", 1000) + loginRecord(7, "root", 1100) +
                                loginRecord(1, "shutdown", 1200) + loginRecord(2, "reboot", 2000);
    return {textBytes(history), textBytes(history.substr(0, 384 + 383))};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qdt::fuzz::initialize(*argc, *argv, seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const qdt::fuzz::FixtureDirectory root;
    const std::string path = root.write("wtmp", std::string_view(reinterpret_cast<const char*>(data), size));
    Logger logger;
    QDT::readBootHistory(path, logger);
    return 0;
}
