// What the tests of a provider's worker share: the small CIMOM in the process
// as the framework's broker, capturing the alerts delivered; the statuses the
// framework's test plug-in keeps from "PostStatus"; a marker directory and a
// host name of the test's own; no computer-system or blade adapter (the
// alerts' server identity is not what these tests look at); and a
// "PerformWork" call.
#ifndef QDT_INDICATIONS_TESTING_WORKERTESTHOST_H
#define QDT_INDICATIONS_TESTING_WORKERTESTHOST_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CimContext.h"
#include "CimResult.h"
#include "CimText.h"
#include "CmpiCpp.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "QDTUtil.h"
#include "ScratchDirectory.h"
#include "testing/NoSystemAdapters.h"

namespace QDT::testing {

// A property's text: a string as it stands, another value as the CIMOM
// writes it, "(absent)" when the instance has no such property.
inline std::string text(const Cimom::CimInstance& instance, const std::string& name)
{
    const Cimom::CimValue* value = instance.properties().find(name);
    if (!value)
        return "(absent)";
    return value->text() ? *value->text() : Cimom::valueText(*value);
}

// One request context per thread.
inline CmpiCpp::CmpiContext requestContext()
{
    thread_local Cimom::CimContext local;
    return CmpiCpp::CmpiContext(local.cmpi());
}

// Runs the provider's "PerformWork" on its worker class in root/qkz; gives
// the code it returns (~0 when it returns none).
template <class Provider> uint32_t performWork(Provider& provider, const std::string& workerClass)
{
    Cimom::CimResult sink;
    CmpiCpp::CmpiMethodResult result(sink.cmpi(), nullptr);
    provider.invokeMethod(requestContext(),
                          CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(Cimom::Host::broker()), "root/qkz",
                                                      workerClass),
                          "PerformWork", CmpiCpp::CmpiArgs(), result);
    const std::vector<Cimom::CimValue> items = sink.items();
    EXPECT_EQ(items.size(), 1u);
    return items.empty() ? ~0u : items[0].scalar().uint32;
}

// The host name every reader gets while it lives.
class FixedHostName {
public:
    explicit FixedHostName(std::string name)
    {
        _name() = std::move(name);
        QDTUtil::setHostNameSourceForTests(&_source);
    }
    ~FixedHostName() { QDTUtil::setHostNameSourceForTests(nullptr); }
    FixedHostName(const FixedHostName&) = delete;
    FixedHostName& operator=(const FixedHostName&) = delete;

private:
    static std::string& _name()
    {
        static std::string name;
        return name;
    }
    static int _source(char* name, size_t length)
    {
        std::strncpy(name, _name().c_str(), length);
        return 0;
    }
};

// A fresh directory under /tmp that holds the markers while it lives.
class ScopedMarkerDirectory {
public:
    explicit ScopedMarkerDirectory(const std::string& name) : _directory("qdt-" + name)
    {
        QDTUtil::setMarkerDirectoryForTests(_directory.path() + "/");
    }
    ~ScopedMarkerDirectory() { QDTUtil::setMarkerDirectoryForTests(""); }
    ScopedMarkerDirectory(const ScopedMarkerDirectory&) = delete;
    ScopedMarkerDirectory& operator=(const ScopedMarkerDirectory&) = delete;

    std::filesystem::path path() const { return _directory.path(); }
    void placeHeartbeatMarker() const { std::ofstream(_directory.path("QDT.heartbeats")); }
    void removeHeartbeatMarker() const { std::filesystem::remove(_directory.path("QDT.heartbeats")); }

private:
    ScratchDirectory _directory;
};

// The small CIMOM started on the plug-ins of a directory, its broker the
// framework's while this lives, and the alerts it delivers captured. Destroy
// the provider under test first.
class WorkerTestHost {
public:
    WorkerTestHost(Cimom::Host& cimom, const std::string& plugins) : _cimom(cimom)
    {
        EXPECT_TRUE(_cimom.start(plugins));
        QDTUtil::setBroker(CmpiCpp::CmpiBroker(Cimom::Host::broker()));
        _capture = std::make_unique<Cimom::IndicationCapture>(_cimom);
    }
    ~WorkerTestHost()
    {
        _capture.reset();
        QDTUtil::setBroker(CmpiCpp::CmpiBroker());
        _cimom.stop();
    }
    WorkerTestHost(const WorkerTestHost&) = delete;
    WorkerTestHost& operator=(const WorkerTestHost&) = delete;

    Cimom::IndicationCapture& capture() { return *_capture; }

    // The alerts delivered since the last call, each checked to be in
    // root/qkz and, when a class is given, of that class.
    std::vector<Cimom::CimInstance> takeAlerts(const std::string& className = "")
    {
        std::vector<Cimom::CimInstance> alerts;
        for (const Cimom::IndicationCapture::Indication& each : _capture->takeNew()) {
            EXPECT_EQ(each.nameSpace, "root/qkz");
            if (!className.empty()) {
                EXPECT_EQ(each.instance.path().className(), className);
            }
            alerts.push_back(each.instance);
        }
        return alerts;
    }
    // The EventIDs of the alerts delivered since the last call.
    std::vector<std::string> takeEvents(const std::string& className = "")
    {
        std::vector<std::string> events;
        for (const Cimom::CimInstance& alert : takeAlerts(className))
            events.push_back(text(alert, "EventID"));
        return events;
    }

private:
    Cimom::Host& _cimom;
    NoSystemAdapters _noSystemAdapters;
    std::unique_ptr<Cimom::IndicationCapture> _capture;
};

// The statuses the framework's test plug-in kept from "PostStatus", as
// "Class=Status". It keeps them for the process, so those posted before this
// is made are skipped. Make it once the CIMOM has started.
class PostedStatuses {
public:
    explicit PostedStatuses(Cimom::Host& cimom) : _cimom(cimom), _seen(all().size()) {}

    // The statuses posted since the last call.
    std::vector<std::string> take()
    {
        const std::vector<std::string> everything = all();
        std::vector<std::string> recent(
            everything.begin() + static_cast<std::ptrdiff_t>(std::min(_seen, everything.size())), everything.end());
        _seen = everything.size();
        return recent;
    }

private:
    std::vector<std::string> all()
    {
        const Cimom::Answer answer =
            _cimom.invokeMethod(Cimom::CimObjectPath("root/qkz", "QDT_ComputerSystem"), "PostedStatuses");
        EXPECT_TRUE(answer.ok()) << Cimom::statusText(answer.status);
        std::vector<std::string> entries;
        if (answer.items.empty() || !answer.items[0].text())
            return entries;
        std::istringstream joined(*answer.items[0].text());
        for (std::string entry; std::getline(joined, entry, ';');)
            entries.push_back(entry);
        return entries;
    }

    Cimom::Host& _cimom;
    size_t _seen;
};

}  // namespace QDT::testing

#endif
