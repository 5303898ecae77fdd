// The management-processor adapter over the processor driver's command
// channel: one record per gathering from four queries, the NIC condition and
// the firmware refreshed with one query each, and the host name written into
// the processor's server information (read, change, write back). Every
// operation opens its own channel and closes it before it returns.
#ifndef QDT_MPMRA_SMIF_H
#define QDT_MPMRA_SMIF_H

#include <memory>

#include "MPMRA.h"
#include "MPReplies.h"
#include "SMIFMRI.h"

class MPMRASMIF : public MPMRA {
public:
    // `io` reaches the driver: the real one unless a test hands in another.
    explicit MPMRASMIF(Logger& logger, MPChannelIo& io = MPChannelIo::system());
    ~MPMRASMIF() override;

    // 0 when the processor took the name, 3 when it could not be reached or refused it.
    int setOSHostNameInMP(const std::string& hostName) override;
    void gatherData() override;
    void getUpdatedMPNicStatus(mpNICCondEnum& condition) override;
    // 0 with the firmware read, 3 when the processor did not answer.
    int updateMPFW(mpData& record) override;

    void getMPS(SMIFMRI* channel);
    void fillData(mpData& record, pkt_8002* r02, pkt_8032* r32, pkt_8067* r67, pkt_806E* r6E);
    void fillDataPym(mpData& record, pkt_8002* r02, pkt_8032* r32, pkt_8067* r67, pkt_806E* r6E);
    void getMPFW(pkt_8002* r02, mpData& record);
    // True when the processor took the name.
    bool setMPHostName(const std::string& hostName, SMIFMRI* channel);
    // Removes every byte outside printable ASCII (32 to 126) in place,
    // keeping the order of the rest; the freed tail becomes NUL.
    static void cleanStr(char* text);

private:
    std::unique_ptr<SMIFMRI> _channel();

    MPChannelIo& _io;
};

#endif
