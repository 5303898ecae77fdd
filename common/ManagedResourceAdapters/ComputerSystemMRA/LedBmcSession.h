// The BMC session of the chassis LED adapter. The adapter and every LED data
// object it filled hold it together, and it closes when the last of them
// goes: a LED read after its adapter was deleted still finds it open.
#ifndef QDT_LED_BMC_SESSION_H
#define QDT_LED_BMC_SESSION_H

#include <cstdint>
#include <memory>

#include "kabmc.h"

class LedBmcSession {
public:
    // The open session, or null with the library's result in `result`.
    static std::shared_ptr<LedBmcSession> open(int& result);
    ~LedBmcSession();
    LedBmcSession(const LedBmcSession&) = delete;
    LedBmcSession& operator=(const LedBmcSession&) = delete;

    BMC_t* get() { return &_session; }

private:
    LedBmcSession() = default;

    BMC_t _session{};
    bool _open = false;
};

#endif
