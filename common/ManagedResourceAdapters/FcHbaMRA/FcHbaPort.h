// One port of a Fibre Channel adapter as the HBA API reported it at the last
// refresh: its attributes and its statistics counters, with display texts
// for its type, state and speeds. Adapters keep copies in their port list.
#ifndef FC_HBA_PORT_H
#define FC_HBA_PORT_H

#include <cstdint>
#include <string>

#include "Logger.h"
#include "QDTFcHbaApi.h"

// The HBA API's speed bits; a bit set of several is held in the same type.
enum FcHbaPortSpeedEnum : uint32_t {
    FcHbaPortSpeed1Gbit = 0x1,
    FcHbaPortSpeed2Gbit = 0x2,
    FcHbaPortSpeed10Gbit = 0x4,
    FcHbaPortSpeed4Gbit = 0x8,
    FcHbaPortSpeed8Gbit = 0x10,
    FcHbaPortSpeed16Gbit = 0x20,
    FcHbaPortSpeed32Gbit = 0x40,
    FcHbaPortSpeed64Gbit = 0x1000,
    FcHbaPortSpeed128Gbit = 0x2000,
    FcHbaPortSpeedNotNegotiated = 0x8000,
};

class FcHbaPort {
public:
    static constexpr size_t WwnSize = 8;
    static constexpr size_t Fc4TypesSize = 32;

    explicit FcHbaPort(Logger& logger);
    FcHbaPort(const FcHbaPort&) = default;
    FcHbaPort& operator=(const FcHbaPort&) = default;
    virtual ~FcHbaPort();

    void loadAttributes(const HBA_PORTATTRIBUTES& attributes, int portNumber);
    // A counter reported as all ones (not kept by the driver) keeps its value.
    void loadStatistics(const HBA_PORTSTATISTICS& statistics);
    // Fixed values, for work without hardware.
    void loadEmulated(int portNumber);

    uint32_t getPortFcID() const { return _portFcId; }
    uint32_t getPortType() const { return _portType; }
    uint32_t getPortState() const { return _portState; }
    int getPortNumber() const { return _portNumber; }
    uint32_t getPortSupportedSpeed() const { return _supportedSpeed; }
    uint32_t getPortSpeed() const { return _speed; }
    uint32_t getPortMaxFrameSize() const { return _maxFrameSize; }
    std::string getSymbolicName() const { return _symbolicName; }
    std::string getOSDeviceName() const { return _osDeviceName; }

    int64_t getSecondsSinceLastReset() const { return _counters[SecondsSinceLastReset]; }
    int64_t getTxFrames() const { return _counters[TxFrames]; }
    int64_t getTxWords() const { return _counters[TxWords]; }
    int64_t getRxFrames() const { return _counters[RxFrames]; }
    int64_t getRxWords() const { return _counters[RxWords]; }
    int64_t getLIPCount() const { return _counters[LIPCount]; }
    int64_t getNOSCount() const { return _counters[NOSCount]; }
    int64_t getErrorFrames() const { return _counters[ErrorFrames]; }
    int64_t getDumpedFrames() const { return _counters[DumpedFrames]; }
    int64_t getLinkFailureCount() const { return _counters[LinkFailureCount]; }
    int64_t getLossOfSyncCount() const { return _counters[LossOfSyncCount]; }
    int64_t getLossOfSignalCount() const { return _counters[LossOfSignalCount]; }
    int64_t getPrimitiveSeqProtocolErrCount() const { return _counters[PrimitiveSeqProtocolErrCount]; }
    int64_t getInvalidTxWordCount() const { return _counters[InvalidTxWordCount]; }
    int64_t getInvalidCRCCount() const { return _counters[InvalidCRCCount]; }

    const uint8_t* getPortWWN() const { return _portWWN; }
    const uint8_t* getFabricName() const { return _fabricName; }
    const uint8_t* getActiveFc4Types() const { return _activeFc4Types; }
    const uint8_t* getSupportedFc4Types() const { return _supportedFc4Types; }
    // "21:00:00:E0:8B:12:34:56".
    std::string portWWNtoString() const;
    std::string fabricNametoString() const;

    std::string getPortTypeStr() const;
    std::string getPortStateStr() const;
    // The fastest speed of the bit set, or "Not Negotiated" whenever that bit is set.
    std::string FcHbaPortSpeedToStr(FcHbaPortSpeedEnum speeds) const;

private:
    // The counters, in the order of the HBA API's statistics record.
    enum Counter {
        SecondsSinceLastReset,
        TxFrames,
        TxWords,
        RxFrames,
        RxWords,
        LIPCount,
        NOSCount,
        ErrorFrames,
        DumpedFrames,
        LinkFailureCount,
        LossOfSyncCount,
        LossOfSignalCount,
        PrimitiveSeqProtocolErrCount,
        InvalidTxWordCount,
        InvalidCRCCount,
        CounterCount
    };

    Logger _logger;
    uint8_t _portWWN[WwnSize] = {};
    uint32_t _portFcId = 0;
    uint32_t _portType = 1;
    uint32_t _portState = 1;
    std::string _symbolicName = "Undefined";
    std::string _osDeviceName = "Undefined";
    uint32_t _supportedSpeed = 0;
    uint32_t _speed = 0;
    uint32_t _maxFrameSize = 0;
    uint8_t _fabricName[WwnSize] = {};
    int _portNumber = 0;
    uint8_t _activeFc4Types[Fc4TypesSize] = {};
    uint8_t _supportedFc4Types[Fc4TypesSize] = {};
    int64_t _counters[CounterCount] = {};
};

#endif
