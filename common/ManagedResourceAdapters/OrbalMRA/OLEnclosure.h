// The record a data page keeps for one storage enclosure (drive cage or SAS
// box): the sense-bus-parameters reply of one SAS box index. The getters
// decode it into the values of the exported OrbalEnclosure.
#ifndef OL_ENCLOSURE_H
#define OL_ENCLOSURE_H

#include "OrbalEnclosure.h"
#include "OrbalPathBuilder.h"
#include "bmic_types.h"

#include <cstdint>
#include <string>
#include <vector>

class OrbalControllerPrivateData;

class OL_enclosure {
public:
    static constexpr uint32_t NoBoxIndex = 0xFFFFFFFF;

    OL_enclosure();
    explicit OL_enclosure(const OrbalControllerPrivateData* page);
    OL_enclosure(const OrbalControllerPrivateData* page, int boxIndex);
    // Copies are plain, the host included.
    OL_enclosure(const OL_enclosure& other) = default;
    OL_enclosure& operator=(const OL_enclosure& other) = default;
    virtual ~OL_enclosure();

    // Asks the box for its bus parameters on every update (rescan and
    // previous change nothing). 0, or -1 when the box does not answer, answers
    // with an error or reports no drive bays: it is then no enclosure, and the
    // record keeps its old reply. Box indexes above 255 are refused.
    int update_all(int fd, const uint8_t* lunAddress, bool rescan, const OL_enclosure* previous);
    void initialize();
    void set_host_ctlrptr(const OrbalControllerPrivateData* page) { _host_ctlrptr = page; }

    uint32_t getEnclosureBoxNumber() const { return _box_index; }
    unsigned int getBoxNumber() const;
    unsigned int getDriveBays() const;
    std::string getManufacturer() const;
    std::string getModel() const;
    std::string getFWVersion() const;
    // The letters and digits of the serial-number field, in order.
    std::string getSerialNumber() const;
    // The enclosure's own connector name, as a list of one.
    std::vector<std::string> getOLPorts() const;
    EnclosureFanStatusTypeEnum getFanStatus() const;
    EnclosurePowerSupplyStatusTypeEnum getPowerSupplyStatus() const;
    EnclosureTempSensorStatusTypeEnum getTempSensorStatus() const;
    std::vector<OrbalPhysicalPath> getPaths() const;

    // Where the redundant-path fields sit in the reply.
    static constexpr OrbalPathFields PathFields = {423, 424, 425, 426, 442, 214, 105};

private:
    uint32_t _box_index = NoBoxIndex;
    bmic_sense_bus_parameters_t _bus_parameters = {};
    const OrbalControllerPrivateData* _host_ctlrptr = nullptr;
};

#endif
