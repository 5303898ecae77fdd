// Test support: puts a machine type (or a failing uname) in place for every
// event table built while it lives.
#ifndef QDT_INDICATIONS_TESTING_MACHINETYPE_H
#define QDT_INDICATIONS_TESTING_MACHINETYPE_H

#include <optional>
#include <string>
#include <utility>

#include "IndicationDB.h"

class MachineType {
public:
    explicit MachineType(std::optional<std::string> machine)
    {
        current() = std::move(machine);
        QDT::IndicationDB::setMachineTypeSourceForTests(&read);
    }
    ~MachineType() { QDT::IndicationDB::setMachineTypeSourceForTests(nullptr); }
    MachineType(const MachineType&) = delete;
    MachineType& operator=(const MachineType&) = delete;

private:
    static std::optional<std::string>& current()
    {
        static std::optional<std::string> machine;
        return machine;
    }
    static std::optional<std::string> read() { return current(); }
};

#endif
