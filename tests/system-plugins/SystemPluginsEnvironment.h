// What every test process of the system's plug-ins shares: a scratch
// directory of the run for marker files, stores, log files and an empty
// firmware-table root (SystemPluginsEnvironment.cpp installs it for the whole
// process), and the text of a failed answer.
#ifndef QDT_TESTS_SYSTEMPLUGINS_SYSTEMPLUGINSENVIRONMENT_H
#define QDT_TESTS_SYSTEMPLUGINS_SYSTEMPLUGINSENVIRONMENT_H

#include <string>

#include "Host.h"

// The answer's status message, then each provider's failure.
std::string failureText(const Cimom::Answer& answer);

#endif
