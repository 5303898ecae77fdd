// Test support: the machine a test program reads, for tests written once
// over what the machine says and what the system says of it, and run both on
// this machine and on a fixture shaped like a server. Each program links one
// definition of makeMachineUnderTest (see qdt_machine_tests): this machine's
// installs nothing, a fixture's installs its seams for as long as it lives.
#ifndef QDT_TESTING_MACHINE_UNDER_TEST_H
#define QDT_TESTING_MACHINE_UNDER_TEST_H

#include <memory>

class MachineUnderTest {
public:
    virtual ~MachineUnderTest() = default;
};

std::unique_ptr<MachineUnderTest> makeMachineUnderTest();

#endif
