// A short BMC session for the enclosure record and the sensor records,
// opened for one operation and closed when the object goes.
#ifndef QDT_ENCLOSURE_SESSION_H
#define QDT_ENCLOSURE_SESSION_H

#include "Logger.h"
#include "kabmc.h"

class EnclosureSession {
public:
    // Logs a failed open on the caller's logger; a machine without a BMC is
    // reported once per process.
    explicit EnclosureSession(Logger& logger);
    ~EnclosureSession() { close(); }
    EnclosureSession(const EnclosureSession&) = delete;
    EnclosureSession& operator=(const EnclosureSession&) = delete;

    bool isOpen() const { return _open; }
    BMC_t* get() { return &_session; }
    // Null when closed or when the server is not a blade in an enclosure.
    const BMC_enclosure_t* enclosure() const { return _open ? _session.enclosure : nullptr; }
    void close();

private:
    BMC_t _session{};
    bool _open = false;
};

#endif
