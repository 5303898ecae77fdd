// What the management-processor plug-in's tests in the small CIMOM share:
// the host, its answers as texts, and the processors' object paths.
#ifndef QDT_TESTS_MPLITE_HOST_H
#define QDT_TESTS_MPLITE_HOST_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CimText.h"
#include "Host.h"

namespace MPLiteTesting {

// Builds the processor's object path in the same text form that pathTexts gives back, so tests can
// compare paths as plain strings; for example, processorPath(2) ends in
// Name="QKZ:QDT_ManagementProcessor:2".
inline std::string processorPath(int number)
{
    return "root/qkz:QDT_ManagementProcessor.CreationClassName=\"QDT_ManagementProcessor\",Name=\""
           "QKZ:QDT_ManagementProcessor:" +
           std::to_string(number) + "\"";
}

// A property as the CIMOM prints it, or "(absent)".
inline std::string text(const Cimom::CimInstance& instance, const std::string& name)
{
    // find gives null when the instance lacks the property, so the text "(absent)" keeps a missing
    // property apart from one that is present with an empty value.
    const Cimom::CimValue* value = instance.properties().find(name);
    return value ? Cimom::valueText(*value) : "(absent)";
}

// Keeps the answer's order, so ElementsAre checks in callers also check the order in which the
// provider returns paths.
inline std::vector<std::string> pathTexts(const Cimom::Answer& answer)
{
    std::vector<std::string> out;
    for (const Cimom::CimObjectPath* path : answer.paths())
        out.push_back(Cimom::pathText(*path));
    return out;
}

class MPLiteHost : public ::testing::Test {
protected:
    // Stops the host after every case, so subclasses that override TearDown call this one first.
    void TearDown() override { host.stop(); }

    std::vector<std::string> names(const char* className)
    {
        const Cimom::Answer answer = host.enumerateInstanceNames(Cimom::CimObjectPath("root/qkz", className));
        // EXPECT rather than ASSERT: a failed request is recorded, but the helper still returns
        // its list, empty in that case, and the caller's own checks carry on.
        EXPECT_TRUE(answer.ok()) << className << ": " << answer.status.message;
        return pathTexts(answer);
    }
    std::vector<Cimom::CimInstance> instances(const char* className)
    {
        const Cimom::Answer answer = host.enumerateInstances(Cimom::CimObjectPath("root/qkz", className));
        EXPECT_TRUE(answer.ok()) << className << ": " << answer.status.message;
        std::vector<Cimom::CimInstance> out;
        // Copies each instance out, so the result outlives the local Answer.
        for (const Cimom::CimInstance* instance : answer.instances())
            out.push_back(*instance);
        return out;
    }

    Cimom::Host host;
};

}  // namespace MPLiteTesting

#endif
