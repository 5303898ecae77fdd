// One chassis LED as the chassis LED adapter hands it out. Its type is fixed
// when the adapter fills it; its state is read from the BMC on every ask.
#ifndef QDT_COMPUTER_SYSTEM_MRA_LED_DATA_OBJECT_H
#define QDT_COMPUTER_SYSTEM_MRA_LED_DATA_OBJECT_H

#include <memory>

#include "ComputerSystemLedTypes.h"
#include "Logger.h"
#include "kabmc.h"

class ComputerSystemMRALedDataObject {
public:
    explicit ComputerSystemMRALedDataObject(Logger& logger);
    virtual ~ComputerSystemMRALedDataObject();
    ComputerSystemMRALedDataObject(const ComputerSystemMRALedDataObject&) = default;
    ComputerSystemMRALedDataObject& operator=(const ComputerSystemMRALedDataObject&) = default;

    // 0.
    int getComputerSystemLedType(computerSystemLedTypeEnum& type) const;
    // The LED number (types 1 to 3) or the sensor record's position (type 4); 0.
    int getComputerSystemLedIndex(int32_t& index) const;
    // Reads the state afresh: 0, or 1 when it is unknown (0).
    int getComputerSystemLedState(computerSystemLedStateEnum& state);

    // Sets the state from the BMC through `session`; 0 when it cannot be read.
    void _read_sensor(BMC_t* session);

    // The adapter's: takes the LED's type, index and session.
    void _fill(const computerSystemLedData& entry);

private:
    computerSystemLedTypeEnum _type{};
    computerSystemLedStateEnum _state{};
    int32_t _index = -1;
    std::shared_ptr<LedBmcSession> _session;
    Logger _logger;
};

#endif
