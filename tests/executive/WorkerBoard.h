// The fake workers' notice board, shared by the test and the fake-worker
// plug-ins (one copy in the process, in its own shared library): the test
// pins up each worker's plan before the object manager makes the provider,
// and reads back what the worker saw.
#ifndef QDT_TESTS_EXECUTIVE_WORKERBOARD_H
#define QDT_TESTS_EXECUTIVE_WORKERBOARD_H

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace ExecutiveTest {

struct WorkerPlan {
    uint16_t interval = 1;
    uint16_t stagger = 0;
    uint32_t answer = 0;           // what "PerformWork" returns
    bool throws = false;           // "PerformWork" fails with a CMPI status instead
    bool gated = false;            // "PerformWork" waits for release()
    bool badRegistration = false;  // the registration publishes WorkerPollInterval as text
    // The registration is served without an autostart decorator, and only
    // once the test shows it.
    bool late = false;
};

// The fake-worker plug-ins answer to a fixed pool of provider names; each
// test claims fresh ones, so that it meets providers no other test started.
constexpr int WorkerPoolSize = 48;
std::string workerName(int index);
// Each worker's registration class: "QDT_AutoStart" followed by its provider name.
std::string registrationClassOf(const std::string& provider);

class WorkerBoard {
public:
    static WorkerBoard& instance();

    // The next unused name of the pool, planned; empty when the pool is used up.
    std::string claim(const WorkerPlan& plan);
    void plan(const std::string& provider, const WorkerPlan& plan);
    // False for a provider without a plan (the plug-in then makes no provider).
    bool planOf(const std::string& provider, WorkerPlan& plan) const;

    // ---- what the fake providers report ----
    void areaStarted(const std::string& provider);
    void registrationEnumerated(const std::string& provider);
    // A "PerformWork" call: waits while gated, then answers as planned (or throws).
    uint32_t work(const std::string& provider);

    // ---- what the test reads and steers ----
    bool areaIsStarted(const std::string& provider) const;
    int enumerations(const std::string& provider) const;
    int calls(const std::string& provider) const;  // calls entered
    void show(const std::string& provider);        // a late registration appears
    bool shown(const std::string& provider) const;
    // Waits until a gated call is inside "PerformWork"; false after the safety timeout.
    bool waitForCall(const std::string& provider);
    void release(const std::string& provider);

private:
    struct Record {
        WorkerPlan plan;
        bool areaStarted = false;
        bool shown = false;
        bool released = false;
        int enumerations = 0;
        int calls = 0;
    };

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::map<std::string, Record> _records;
    int _claimed = 0;
};

}  // namespace ExecutiveTest

#endif
