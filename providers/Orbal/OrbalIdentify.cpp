/*
 * Serves the shared Identify method: it checks the method name and the Duration argument's type,
 * turns seconds into tenths without wrapping, and maps the adapter's blink result to the method
 * result.
 */
#include "OrbalIdentify.h"

#include <limits>

#include "OrbalInstance.h"

namespace QDT {

uint32_t Orbal::identify(Logger& logger, const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                         const std::function<int(unsigned int tenths)>& blink)
{
    if (!(method == CmpiCpp::CmpiName("Identify")))
        return IdentifyNotServed;
    try {
        const CmpiCpp::CmpiData duration = in.getArg("Duration");
        if (duration.getType() != CMPI_uint32)
            return IdentifyNotServed;
        constexpr uint32_t most = std::numeric_limits<uint32_t>::max();
        const uint32_t seconds = static_cast<uint32_t>(duration);
        // Example: 429496730 seconds exceeds 429496729 (most / 10), so tenths becomes most instead
        // of the product wrapped modulo 2^32.
        const unsigned int tenths = seconds > most / 10 ? most : seconds * 10;
        return blink(tenths) < 0 ? IdentifyFailed : IdentifyStarted;
    } catch (const OrbalElementGone&) {
        // Rethrown before the catch-all below, which would otherwise turn it into
        // IdentifyNotServed.
        throw;
    } catch (...) {
        logger.warn(":invokeMethod Identify, failed to extract Duration arg");
        return IdentifyNotServed;
    }
}

}  // namespace QDT
