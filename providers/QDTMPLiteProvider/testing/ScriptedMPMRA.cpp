/*
 * Plays a management-processor adapter whose answers a test writes. Each setter swaps its answer
 * in under the mutex, so a test may change answers while a provider thread is reading them.
 * gatherData hands each scripted record to the base adapter's records. The NIC refresh copies the
 * scripted condition into the caller's variable. The firmware refresh writes the scripted version
 * and date into the record it is given.
 */
#include "ScriptedMPMRA.h"

ScriptedMPMRA::ScriptedMPMRA(Logger& logger) : MPMRA(logger) {}

void ScriptedMPMRA::setProcessors(std::vector<mpData> records)
{
    std::lock_guard<std::mutex> hold(_mutex);
    _processors = std::move(records);
}

void ScriptedMPMRA::setNicAnswer(std::optional<mpNICCondEnum> condition)
{
    std::lock_guard<std::mutex> hold(_mutex);
    _nic = condition;
}

void ScriptedMPMRA::setFirmwareAnswer(std::optional<Firmware> firmware)
{
    std::lock_guard<std::mutex> hold(_mutex);
    _firmware = std::move(firmware);
}

// Setting the host name succeeds without changing anything here.
int ScriptedMPMRA::setOSHostNameInMP(const std::string&)
{
    return Done;
}

void ScriptedMPMRA::gatherData()
{
    std::lock_guard<std::mutex> hold(_mutex);
    for (const mpData& record : _processors)
        _records.add(record);
}

void ScriptedMPMRA::getUpdatedMPNicStatus(mpNICCondEnum& condition)
{
    // Counted before the lock, so the count includes calls still waiting for it; the counter is
    // atomic and needs no lock.
    ++_nicRefreshes;
    std::lock_guard<std::mutex> hold(_mutex);
    // With no answer set, the caller's condition keeps the value it came in with.
    if (_nic)
        condition = *_nic;
}

int ScriptedMPMRA::updateMPFW(mpData& record)
{
    std::lock_guard<std::mutex> hold(_mutex);
    // Without a firmware answer the record stays untouched and the call reports Failed.
    if (!_firmware)
        return Failed;
    record.mpFWVer = _firmware->version;
    record.mpDate = _firmware->date;
    return Done;
}

mpData scriptedProcessor(mpTypeEnum kind)
{
    mpData record;
    record.mpEnabled = mpEnabled;
    record.mpType = kind;
    record.mpNICCondition = mpNICOK;
    record.mpUID = "QKZ1234567";
    record.mpHostName = "mp-host";
    record.mpIPv4Addr = "192.0.2.10";
    record.mpIPv4SubnetMask = "255.255.255.0";
    record.mpPermanentAddr = "0011223344AA";
    record.mpURL = "https://192.0.2.10";
    record.mpFWVer = "1.05";
    record.mpHWVer = 2;
    record.mpLicense = mpLicenseNone;
    return record;
}
