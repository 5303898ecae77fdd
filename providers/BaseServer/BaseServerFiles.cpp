/*
 * Maps the fixed absolute paths below QDTUtil's current file root.
 */
#include "BaseServerFiles.h"

#include "QDTUtil.h"

namespace QDT {
namespace BaseServerFiles {

std::string path(const char* absolute)
{
    return QDTUtil::systemFilePath(absolute);
}

}  // namespace BaseServerFiles
}  // namespace QDT
