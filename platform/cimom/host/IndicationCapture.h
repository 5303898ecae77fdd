// A subscriber that keeps every indication delivered while it lives, for tests
// to wait for and inspect. Make it after the host is started and destroy it
// before the host.
#ifndef QDT_CIMOM_HOST_INDICATIONCAPTURE_H
#define QDT_CIMOM_HOST_INDICATIONCAPTURE_H

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Host.h"

namespace Cimom {

class IndicationCapture {
public:
    struct Indication {
        std::string nameSpace;
        CimInstance instance;
    };
    using Match = std::function<bool(const Indication&)>;

    explicit IndicationCapture(Host& host);
    ~IndicationCapture();
    IndicationCapture(const IndicationCapture&) = delete;
    IndicationCapture& operator=(const IndicationCapture&) = delete;

    // Waits until count indications that match (all, when match is empty)
    // have arrived, or timeout passes; gives those that arrived.
    std::vector<Indication> waitFor(size_t count, std::chrono::milliseconds timeout, const Match& match = {});
    std::vector<Indication> received() const;
    // The indications that arrived since the last call (all, on the first).
    std::vector<Indication> takeNew();

private:
    std::vector<Indication> _matching(const Match& match) const;

    Host& _host;
    int _subscription;
    mutable std::mutex _mutex;
    std::condition_variable _arrived;
    std::vector<Indication> _received;
    size_t _taken = 0;
};

// Matches indications whose property has the given string value.
IndicationCapture::Match propertyIs(const std::string& property, const std::string& value);

}  // namespace Cimom

#endif
