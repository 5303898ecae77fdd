/*
 * Holds one record per provider name under a single mutex, shared by test code and the providers
 * under test. The test claims or plans a worker, shows or releases it, and reads back counts,
 * while providers log area starts, registration enumerations and work calls. One condition
 * variable lets waitForCall see a call and gated work see its release, both bounded by a
 * thirty-second timeout.
 */
#include "WorkerBoard.h"

#include <chrono>

#include "CmpiStatus.h"

namespace ExecutiveTest {

namespace {
constexpr std::chrono::seconds SafetyTimeout{30};
}

std::string workerName(int index)
{
    const std::string number = std::to_string(index);
    // Pads single-digit indexes to two digits: index 7 gives QDTTestWorker07, and index 12 gives
    // QDTTestWorker12.
    return "QDTTestWorker" + std::string(number.size() < 2 ? "0" : "") + number;
}

std::string registrationClassOf(const std::string& provider)
{
    return "QDT_AutoStart" + provider;
}

WorkerBoard& WorkerBoard::instance()
{
    static WorkerBoard board;
    return board;
}

std::string WorkerBoard::claim(const WorkerPlan& plan)
{
    int index;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Indexes are handed out in order; when all of them are claimed, an empty name is returned
        // instead.
        if (_claimed == WorkerPoolSize)
            return std::string();
        index = _claimed++;
    }
    const std::string name = workerName(index);
    // Runs after the lock is released because plan locks the same mutex itself.
    this->plan(name, plan);
    return name;
}

void WorkerBoard::plan(const std::string& provider, const WorkerPlan& plan)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Replanning a provider clears its counts and flags along with setting the new plan.
    _records[provider] = Record{};
    _records[provider].plan = plan;
}

bool WorkerBoard::planOf(const std::string& provider, WorkerPlan& plan) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _records.find(provider);
    if (it == _records.end())
        return false;
    plan = it->second.plan;
    return true;
}

void WorkerBoard::areaStarted(const std::string& provider)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _records[provider].areaStarted = true;
}

void WorkerBoard::registrationEnumerated(const std::string& provider)
{
    std::lock_guard<std::mutex> lock(_mutex);
    ++_records[provider].enumerations;
}

uint32_t WorkerBoard::work(const std::string& provider)
{
    std::unique_lock<std::mutex> lock(_mutex);
    Record& record = _records[provider];
    ++record.calls;
    _changed.notify_all();
    // A gated worker blocks here until release is called or the timeout passes, then goes on
    // either way to the throws check.
    if (record.plan.gated)
        _changed.wait_for(lock, SafetyTimeout, [&] { return record.released; });
    if (record.plan.throws)
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, provider + " cannot work");
    return record.plan.answer;
}

bool WorkerBoard::areaIsStarted(const std::string& provider) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _records.find(provider);
    return it != _records.end() && it->second.areaStarted;
}

int WorkerBoard::enumerations(const std::string& provider) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _records.find(provider);
    return it == _records.end() ? 0 : it->second.enumerations;
}

int WorkerBoard::calls(const std::string& provider) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _records.find(provider);
    return it == _records.end() ? 0 : it->second.calls;
}

void WorkerBoard::show(const std::string& provider)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _records[provider].shown = true;
}

bool WorkerBoard::shown(const std::string& provider) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _records.find(provider);
    return it != _records.end() && it->second.shown;
}

bool WorkerBoard::waitForCall(const std::string& provider)
{
    std::unique_lock<std::mutex> lock(_mutex);
    // Operator[] creates an empty record for a provider not yet seen, so waiting on such a name
    // times out unless work is later called for it.
    return _changed.wait_for(lock, SafetyTimeout, [&] { return _records[provider].calls > 0; });
}

void WorkerBoard::release(const std::string& provider)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _records[provider].released = true;
    _changed.notify_all();
}

}  // namespace ExecutiveTest
