// Test support for the classes of one controller: the controller's last data
// built in the test (serial number, location code and the rest) and published
// to the controller object, over a collection of controller number 2 whose
// simulated BMC is the maker's, so location texts come out as on a server.
//
//   TEST_F(OrbalControllerFixture, ...) {
//       publish(slot3, "P1234");                      // or edit data, then publish()
//       auto* package = host.add<QDT_OLPhysicalPackage>();
//   }
#ifndef QDT_ORBAL_TESTING_ORBALCONTROLLERFIXTURE_H
#define QDT_ORBAL_TESTING_ORBALCONTROLLERFIXTURE_H

#include <gtest/gtest.h>

#include "OrbalTestCollection.h"
#include "PhyslocSettings.h"

namespace OrbalTesting {

// Location codes of the forms a controller takes.
constexpr const char* Slot3 = "85-FF-03-FF-FF-FF-FF-FF";
constexpr const char* Slot4InCabinet = "85-FF-04-FF-FF-FF-02-01";  // slot 4, bay 2, cabinet 1
constexpr const char* EmbeddedStorage = "88-01-FF-FF-FF-FF-FF-FF";
constexpr const char* EmbeddedSubKind0 = "80-01-FF-FF-FF-FF-FF-FF";
constexpr const char* NullLocation = "FF-FF-FF-FF-FF-FF-FF-FF";

inline physloc_t locationCode(const char* text)
{
    physloc_t code;
    EXPECT_EQ(BMC_str_to_physloc(text, &code), 0) << text;
    return code;
}

class OrbalControllerFixture : public ::testing::Test {
protected:
    static constexpr int ControllerIndex = 2;

    OrbalControllerFixture() { host.bmc->setIdentity(0x20, QDT::PhyslocSettings::MakerManufacturerId, 0x0100); }

    // The data as it stands becomes the controller's last data.
    void publish() { controller.setLastOLData(data); }
    void publish(const char* location, const char* serial = "P 1234")
    {
        data.setPhysloc(locationCode(location));
        data.setControllerSerialNumber(serial);
        publish();
    }
    // The BMC library cannot open a session, as on a server without one.
    void withoutBmc() { host.bmc->failCall(SimulatedBmc::Call::Open, BMC_E_NO_DEVICE); }

    OrbalControllerData data;
    OrbalController controller;
    OrbalTestCollection host{controller, ControllerIndex};
};

}  // namespace OrbalTesting

#endif
