/*
 * Builds the worker registration for a namespace with the class's fixed schedule.
 */
#include "QDT_AutoStartProfileRegistration.h"

namespace QDT {

QDT_AutoStartProfileRegistration::QDT_AutoStartProfileRegistration(Logger& logger, const std::string& nameSpace)
    : WorkerRegistration(logger, nameSpace, Schedule)
{
}

}  // namespace QDT
