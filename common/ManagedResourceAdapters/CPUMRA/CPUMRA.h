// The CPU adapter: every populated processor socket of the server with its
// caches, read from SMBIOS once when the adapter is built. A caller gets an
// adapter from cpuMRAFactory, walks it with getFirstData and getNextData
// (each copies one processor into the caller's object, 0; 2 when none is
// left) and deletes it. getFirstData first raises the status of processors
// the management log (RXL) predicts to fail, so a new walk sees that status.
#ifndef QDT_CPUMRA_H
#define QDT_CPUMRA_H

#include "CPUMRADataObject.h"
#include "Logger.h"

class CPUMRA {
public:
    virtual ~CPUMRA();

    // The flag selects nothing.
    virtual int getFirstData(bool force, CPUMRADataObject& data) = 0;
    virtual int getNextData(bool force, CPUMRADataObject& data) = 0;
    // Nothing of a processor can be set: 0.
    virtual int commitSet(CPUMRADataObject& data) = 0;
};

// A new adapter logging on a copy of the caller's logger; never null. The
// caller deletes it.
CPUMRA* cpuMRAFactory(Logger& logger);

#endif
