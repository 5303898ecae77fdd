// A scripted memory service: the answers of the firmware's memory requests
// are set by the test, every request is counted, and the event passes of a
// ResMemory's thread can be held and let through one by one.
#ifndef QDT_RESMEM_TESTING_SCRIPTED_ZOZ_SERVICE_H
#define QDT_RESMEM_TESTING_SCRIPTED_ZOZ_SERVICE_H

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "SmBiosImage.h"
#include "ZOZService.h"

namespace ResMemTesting {

using namespace std::chrono_literals;
using SmBiosTesting::Bytes;

class ScriptedService : public ZOZService {
public:
    using Key = std::pair<int, int>; // board or processor, DIMM

    struct GroupAnswer {
        uint32_t mask;
        uint8_t id;
        uint8_t highest;
    };

    // What the service answers; change it under edit() once ResMemory runs.
    uint32_t capabilities = 0;
    std::optional<uint32_t> configuredMode;
    uint32_t currentMode = 0;
    uint32_t subsystemStatus = 0;
    std::map<int, std::pair<uint32_t, uint8_t>> boards; // raw status, flags
    std::map<Key, uint32_t> modules;                    // module flags; absent: the request fails
    std::map<Key, Bytes> spd;                           // absent: the read fails
    std::optional<std::array<uint8_t, 4>> groups;       // request 02/14; absent: it fails
    std::map<int, GroupAnswer> groupAnswers;            // request 02/18 by group
    std::deque<_CMN_REGISTERS> events;

    bool load(const std::vector<DmiQKZCRU64Info*>& records) override { return !records.empty(); }

    void call(_CMN_REGISTERS& r) override
    {
        std::unique_lock<std::mutex> lock(_mutex);
        const int request = r.eax & 0xFFFF;
        const int bl = r.ebx & 0xFF;
        const int bh = (r.ebx >> 8) & 0xFF;
        const int byte6 = (r.ebx >> 16) & 0xFF;
        ++_requests[request];
        if (request == 0x0A01 && _drainEnded) {
            ++_passes;
            _changed.notify_all();
            _changed.wait(lock, [&] { return !_holding || _allowed >= _passes; });
        }
        const bool ok = _answer(request, bl, bh, byte6, r);
        r.flags = ok ? 0 : _CMN_REGISTERS::CarryFlag;
        if (request == 0x0A01) {
            const uint32_t code = r.eax & 0xFFFF;
            _drainEnded = code == 0 || code == 6 || code > 8;
        }
    }

    void edit(const std::function<void(ScriptedService&)>& change)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        change(*this);
    }

    int requests(int request)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _requests[request];
    }

    // Event passes, told apart by the service: a fetch after a fetch that
    // ended the drain opens a pass. While held, the thread waits at the
    // opening of each pass until the test lets it through.
    void holdPasses() { _holding = true; }

    // Lets `count` more passes run and waits until the thread is held at the
    // opening of the next one: everything those passes do is done.
    void completePasses(int count = 1)
    {
        std::unique_lock<std::mutex> lock(_mutex);
        _allowed += count;
        _changed.notify_all();
        ASSERT_TRUE(_changed.wait_for(lock, 20s, [&] { return _passes > _allowed; }));
    }

    void stopHolding()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _holding = false;
        _changed.notify_all();
    }

private:
    bool _answer(int request, int bl, int bh, int byte6, _CMN_REGISTERS& r)
    {
        switch (request) {
        case 0x0201:
            r.eax = currentMode;
            return true;
        case 0x0203:
            r.eax = subsystemStatus;
            return true;
        case 0x0204: {
            const auto found = boards.find(bl);
            if (found == boards.end())
                return false;
            r.eax = found->second.first;
            r.ebx = found->second.second;
            return true;
        }
        case 0x0206: {
            const auto found = spd.find({bl, bh});
            if (found == spd.end())
                return false;
            r.eax = 0;
            r.ebx = found->second[byte6];
            return true;
        }
        case 0x0209:
            r.eax = capabilities;
            return true;
        case 0x0214:
            if (!groups)
                return false;
            r.eax = (*groups)[0] | (*groups)[1] << 8 | (*groups)[2] << 16 | static_cast<uint32_t>((*groups)[3]) << 24;
            return true;
        case 0x0215:
            if (!configuredMode)
                return false;
            r.eax = *configuredMode;
            return true;
        case 0x0216: {
            const auto found = modules.find({bl, bh});
            if (found == modules.end())
                return false;
            r.eax = found->second;
            r.ebx = 0x00A0B0C0;
            return true;
        }
        case 0x0218: {
            const auto found = groupAnswers.find(bl);
            if (found == groupAnswers.end())
                return false;
            r.eax = found->second.mask;
            r.ebx = found->second.id | found->second.highest << 8;
            return true;
        }
        case 0x0A01:
            if (events.empty()) {
                r = _CMN_REGISTERS{};
            } else {
                r = events.front();
                events.pop_front();
            }
            return true;
        default:
            return false;
        }
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    std::map<int, int> _requests;
    bool _holding = false;
    bool _drainEnded = true;
    int _passes = 0;  // passes opened
    int _allowed = 0; // passes let through
};

} // namespace ResMemTesting

#endif
