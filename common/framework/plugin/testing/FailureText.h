// Test support: why an answer of the small CIMOM failed, for a test's message.
#ifndef QDT_PLUGIN_TESTING_FAILURETEXT_H
#define QDT_PLUGIN_TESTING_FAILURETEXT_H

#include <string>

#include "Host.h"

namespace QDT::testing {

// The answer's status message, then each provider's failure.
inline std::string failureText(const Cimom::Answer& answer)
{
    std::string text = answer.status.message;
    for (const std::string& failure : answer.providerFailures)
        text += "; " + failure;
    return text;
}

}  // namespace QDT::testing

#endif
