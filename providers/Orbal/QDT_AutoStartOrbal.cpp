/*
 * Builds the worker registration from the class's own Schedule whenever constructed.
 */
#include "QDT_AutoStartOrbal.h"

namespace QDT {

QDT_AutoStartOrbal::QDT_AutoStartOrbal(Logger& logger, const std::string& nameSpace)
    : WorkerRegistration(logger, nameSpace, Schedule)
{
}

}  // namespace QDT
