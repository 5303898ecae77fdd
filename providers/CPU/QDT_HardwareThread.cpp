/*
 * Builds one hardware-thread unit by handing its class name, core and thread numbers to
 * ProcessorUnit.
 */
#include "QDT_HardwareThread.h"

namespace QDT {

QDT_HardwareThread::QDT_HardwareThread(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& data,
                                       int core, int thread)
    : ProcessorUnit("QDT_HardwareThread", logger, nameSpace, data, core, thread)
{
}

}  // namespace QDT
