/*
 * Registers the enclosure provider's periodic worker under the schedule the header declares.
 */
#include "QDT_AutoStartCarrelon.h"

namespace QDT {

QDT_AutoStartCarrelon::QDT_AutoStartCarrelon(Logger& logger, const std::string& nameSpace)
    : WorkerRegistration(logger, nameSpace, Schedule)
{
}

}  // namespace QDT
