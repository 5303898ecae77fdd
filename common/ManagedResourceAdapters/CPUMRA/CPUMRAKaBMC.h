// The CPU adapter over SMBIOS, the instruction cpuid and the BMC library's
// management log. One caller at a time.
#ifndef QDT_CPUMRA_KABMC_H
#define QDT_CPUMRA_KABMC_H

#include "CPUMRA.h"
#include "OwnedListWalk.h"
#include "kabmc.h"

class SmBios;

class CPUMRAKaBMC : public CPUMRA {
public:
    explicit CPUMRAKaBMC(Logger& logger);
    ~CPUMRAKaBMC() override;
    CPUMRAKaBMC(const CPUMRAKaBMC&) = delete;
    CPUMRAKaBMC& operator=(const CPUMRAKaBMC&) = delete;

    int getFirstData(bool force, CPUMRADataObject& data) override;
    int getNextData(bool force, CPUMRADataObject& data) override;
    int commitSet(CPUMRADataObject& data) override;

private:
    void _initialize();
    void _gather(const SmBios& smbios);
    void _updateCPUStatus();
    void _readCPUStatus();
    void _markPredictedFailure(const RXL_entry_t& entry);

    QDT::OwnedListWalk<CPUMRADataObject> _cpus;
    Logger _logger;
};

#endif
