// Feeds the management-processor adapter any replies of the processor's
// command channel: the input overwrites bytes of the replies to the six
// commands, shortens replies and sets the driver's channel-count parameter.
// The adapter gathers its record, refreshes the NIC condition and the
// firmware and writes a host name, as the base server asks it to.
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "MPMRASMIF.h"
#include "SimulatedMP.h"

namespace {

using qdt::fuzz::Bytes;
using qdt::fuzz::ChunkReader;
using qdt::fuzz::Chunks;

enum Tag : uint8_t {
    ReplyBytes,        // command (one of Commands), offset, then the bytes written there
    ReplyLength,       // command, then the length answered (16 bits)
    ChannelParameter,  // the parameter file's text
    HostName,          // the name written into the processor
    TagCount
};

const uint16_t Commands[] = {SimulatedMP::IdentityCommand, SimulatedMP::NicCommand,
                             SimulatedMP::StateCommand,    SimulatedMP::LicenseCommand,
                             SimulatedMP::ReadServerInformation, SimulatedMP::WriteServerInformation};
constexpr size_t LongestReply = 386;

uint16_t commandOf(uint8_t byte)
{
    return Commands[byte % (sizeof Commands / sizeof Commands[0])];
}

void readAll(const MPMRADataObject& data)
{
    std::string text;
    mpEnabledEnum enabled;
    mpTypeEnum type;
    mpNICCondEnum condition;
    std::vector<mpProtoEnum> protocols;
    long date;
    unsigned int version;
    mpActivLicenseEnum license;
    unsigned short prefix;
    data.getMPEnabled(enabled);
    data.getMPType(type);
    data.getMPNICCondition(condition);
    data.getMPProtocols(protocols);
    data.getMPDate(date);
    data.getMPHWVer(version);
    data.getMPLicense(license);
    data.getMPIPv6SubnetPrefixLength(prefix);
    for (auto getter : {&MPMRADataObject::getMPUID, &MPMRADataObject::getMPURL, &MPMRADataObject::getMPFWVer,
                        &MPMRADataObject::getMPProductName, &MPMRADataObject::getMPFirmwareFamily,
                        &MPMRADataObject::getMPLicenseKey, &MPMRADataObject::getMPIPv6Addr,
                        &MPMRADataObject::getMPIPv6GatewayAddr, &MPMRADataObject::getMPIPv4Addr,
                        &MPMRADataObject::getMPIPv4SubnetMask, &MPMRADataObject::getMPIPv4GatewayAddr,
                        &MPMRADataObject::getMPPermanentAddr, &MPMRADataObject::getMPHostName})
        (data.*getter)(text);
}

Bytes at(uint8_t commandIndex, uint8_t offset, const std::string& text)
{
    Bytes bytes = {commandIndex, offset};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

std::vector<Bytes> seeds()
{
    // The simulated processor starts working; these change its identity, NIC and licence.
    return {Chunks().add(HostName, "host1.example.com"),
            Chunks()
                .add(ReplyBytes, at(0, 34, "QKMP-UID-0123456789"))
                .add(ReplyBytes, at(1, 48, "mp-host"))
                .add(ReplyBytes, at(3, 36, "LICENSE-KEY-XYZ"))
                .add(ReplyLength, Bytes{1, 60, 0})
                .add(ChannelParameter, "4\n")
                .add(HostName, std::string(60, 'n'))};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qdt::fuzz::initialize(*argc, *argv, seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SimulatedMP mp;
    std::string hostName = "host";
    ChunkReader input(data, size);
    uint8_t tag;
    std::string_view chunk;
    while (input.next(tag, chunk)) {
        const Bytes bytes = ChunkReader::toBytes(chunk);
        switch (tag % TagCount) {
        case ReplyBytes:
            if (bytes.size() >= 2 && bytes[1] + bytes.size() - 2 <= LongestReply)
                mp.setBytes(commandOf(bytes[0]), bytes[1], Bytes(bytes.begin() + 2, bytes.end()));
            break;
        case ReplyLength:
            if (bytes.size() >= 3)
                mp.setReplyLength(commandOf(bytes[0]), (bytes[1] | bytes[2] << 8) % (LongestReply + 1));
            break;
        case ChannelParameter:
            mp.setChannelCountParameter(std::string(chunk));
            break;
        case HostName:
            hostName = chunk;
            break;
        }
    }

    Logger logger;
    std::unique_ptr<MPMRA> adapter(mpMRAFactorySMIF(logger, mp));
    MPMRADataObject record(logger);
    if (adapter->getFirstData(&record) == 0) {
        readAll(record);
        adapter->getUpdatedNicStatus(&record);
        adapter->getUpdatedMPFW(&record);
        readAll(record);
    }
    adapter->setOSHostNameInMP(hostName);
    return 0;
}
