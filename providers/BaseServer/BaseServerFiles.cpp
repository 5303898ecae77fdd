#include "BaseServerFiles.h"

namespace QDT {
namespace BaseServerFiles {

namespace {

std::string& root()
{
    static std::string current;
    return current;
}

}  // namespace

std::string path(const char* absolute)
{
    return root() + absolute;
}

void setRootForTests(const std::string& directory)
{
    root() = directory;
}

}  // namespace BaseServerFiles
}  // namespace QDT
