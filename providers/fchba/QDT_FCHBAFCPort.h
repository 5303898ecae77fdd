// One Fibre Channel port: identity, link state, speeds, port type and frame
// size. It also owns the port-status mapping the HBA system, the status
// collection and the worker roll up.
#ifndef QDT_FCHBA_QDT_FCHBAFCPORT_H
#define QDT_FCHBA_QDT_FCHBAFCPORT_H

#include <cstdint>
#include <string>
#include <vector>

#include "FCHBAPortElement.h"

namespace QDT {

// The fastest speed of an HBA API speed bit set in bits per second; 0 when
// the set holds "not negotiated" (0x8000) or no known speed.
uint64_t portSpeedToBitsPerSecond(uint32_t speeds);

class QDT_FCHBAFCPort : public FCHBAPortElement {
public:
    // groupedByCard is copied. portNumber: the adapter's position in its card,
    // shown as PortNumber when grouped.
    QDT_FCHBAFCPort(Logger& logger, const std::string& nameSpace, FcHbaAdapter* adapter, FcHbaAdapter* cardAdapter,
                    bool* groupedByCard, int cardNumber, int portIndex, int portNumber);

    CmpiCpp::CmpiObjectPath getPath() override;
    // Rereads the adapter first.
    CmpiCpp::CmpiInstance getInstance() override;

    // The port's last read state as 0, 2, 6 or 10 with its description; no refresh.
    operationalStatus getOperationalStatus(std::string& description);

    int cardNumber() const { return _cardNumber; }
    int portNumber() const { return _portNumber; }

    // The worst status of the ports, starting from start.
    static operationalStatus worstOf(operationalStatus start, const std::vector<QDT_FCHBAFCPort*>& ports);

private:
    CmpiCpp::CmpiObjectPath _path(const FCHBAPortView& view) const;

    const int _cardNumber;
    const int _portNumber;
};

}  // namespace QDT

#endif
