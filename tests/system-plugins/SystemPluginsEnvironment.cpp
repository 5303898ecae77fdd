/*
 * Installs, for the whole test process, a scratch directory with subdirectories for log markers,
 * markers, data stores, logs and an empty firmware root. It points the Logger, QDTUtil, the data
 * store and SmBios at them, and makes the logs directory the working directory. TearDown undoes
 * each in reverse order before removing the directory. failureText joins a failed answer's message
 * with its provider failures.
 */
#include "SystemPluginsEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "DataStore.h"
#include "Logger.h"
#include "QDTUtil.h"
#include "ScratchDirectory.h"
#include "SmBios.h"

namespace {

class ScratchEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        _directory.emplace("qdt-system-plugins");
        _root = _directory->path();
        for (const char* dir : {"log-markers", "markers", "stores", "logs", "no-firmware"})
            std::filesystem::create_directory(_root / dir);
        Logger::setMarkerDirectoryForTests((_root / "log-markers").string() + "/");
        QDT::QDTUtil::setMarkerDirectoryForTests((_root / "markers").string() + "/");
        QDT::setDataStoreDirectoryForTests((_root / "stores").string() + "/");
        SmBios::setDefaultRootForTests((_root / "no-firmware").string());
        // The working directory is saved so TearDown can move back out of the scratch tree before
        // deleting it.
        _previous = std::filesystem::current_path();
        std::filesystem::current_path(_root / "logs");
    }
    void TearDown() override
    {
        // Restoring the working directory first means the directory that reset() deletes is no
        // longer the process's current one.
        std::filesystem::current_path(_previous);
        SmBios::setDefaultRootForTests("");
        QDT::setDataStoreDirectoryForTests("");
        QDT::QDTUtil::setMarkerDirectoryForTests("");
        Logger::setMarkerDirectoryForTests("");
        _directory.reset();
    }

private:
    std::filesystem::path _root, _previous;
    std::optional<ScratchDirectory> _directory;
};

// gtest takes ownership of the environment and runs its SetUp before the first test of the
// process.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new ScratchEnvironment);

}  // namespace

// The status message comes first, then "; " and each provider failure, e.g. "msg; a; b".
std::string failureText(const Cimom::Answer& answer)
{
    std::string text = answer.status.message;
    for (const std::string& failure : answer.providerFailures)
        text += "; " + failure;
    return text;
}
