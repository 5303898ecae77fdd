// What the six classes of a SAS enclosure share (the storage enclosure, its
// processor, drive cage, drive-cage location, location and firmware): the
// enclosure's identity and place, taken once at construction, the key text
// made of them, and the way the enclosure is found again in the
// controller's stored enclosure list.
//
// The identity is the controller number and the enclosure box number (the
// SAS box index the adapter queried, 0 to 15): "1-0". The controller number
// tells apart the enclosures of two controllers that share a box number.
#ifndef QDT_ORBAL_ORBALENCLOSUREINSTANCE_H
#define QDT_ORBAL_ORBALENCLOSUREINSTANCE_H

#include <string>
#include <vector>

#include "OrbalElementIdentity.h"
#include "OrbalEnumerationMeter.h"
#include "OrbalInstance.h"

namespace QDT {

namespace Orbal {

// The error of every enclosure class whose enclosure has left the stored list.
constexpr const char* EnclosureGoneText = "getInstance, findEnclosureInVector could not find enclosure";

// "Internal" for ports holding "I", else "External" for "E" or "X", else
// "Unknown" (case-sensitive, "I" first: an enclosure reached through an
// internal and an external port counts as internal).
enum class PortPlace { Unknown, Internal, External };
PortPlace portPlaceOf(const std::string& portText);

}  // namespace Orbal

class OrbalEnclosureInstance : public OrbalInstance {
public:
    std::string getSerialNumber() const { return _serialNumber; }
    // The serial number that named the enclosure in the snapshot it was built
    // from: its own, or empty when another enclosure there reported it too.
    std::string getNamingSerial() const { return _namingSerial; }
    unsigned int getBoxNumber() const { return _boxNumber; }
    unsigned int getEnclosureBoxNumber() const { return _enclosureBoxNumber; }
    // The enclosure's paths and their ports as they were at construction;
    // the instances read the enclosure's current paths.
    std::vector<OrbalPhysicalPath> getPaths() const { return _paths; }
    std::string getPortString() const { return _portString; }

    // From now on a missing enclosure is also reported to meter (not owned;
    // it outlives the object), so an enumeration of the class fails with it.
    void reportFailuresTo(OrbalEnumerationMeter* meter) { _meter = meter; }

protected:
    // The enclosure is only read; serials are those of the snapshot it comes from.
    OrbalEnclosureInstance(Logger& logger, const std::string& nameSpace, const char* className, int controllerIndex,
                           const OrbalEnclosure& enclosure, OrbalController* controller,
                           const OrbalSerialNames& serials);

    // The enclosure of the stored list with this object's box index, or
    // OrbalElementGone (status 100) with the shared text.
    OrbalEnclosure _lastEnclosure();

    // "1-0": controller number and enclosure box number.
    std::string _identity() const;

    const std::string _serialNumber;
    const std::string _namingSerial;
    const unsigned int _boxNumber;
    const unsigned int _enclosureBoxNumber;
    const std::vector<OrbalPhysicalPath> _paths;
    const std::string _portString;

private:
    OrbalEnumerationMeter* _meter = nullptr;
};

}  // namespace QDT

#endif
