// What test plug-ins share: the four CMPI entry points with the provider
// registry every plug-in of the system carries (one provider object per
// provider name, made by the plug-in's creator on first use and kept for the
// life of the process), instances served from a per-class list, and the test
// alert indication. A test plug-in of another area adds TestPluginKit.cpp to
// its sources and defines createTestProvider.
#ifndef QDT_TESTS_CIMOM_TESTPLUGINKIT_H
#define QDT_TESTS_CIMOM_TESTPLUGINKIT_H

#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "Logger.h"

// Each test plug-in's creator: a new provider for a name it serves, else null.
CmpiCpp::CmpiProvider* createTestProvider(const CmpiCpp::CmpiBroker& broker, const std::string& providerName);

namespace QDTCimomTest {

constexpr const char* NameSpace = "root/qkz";

// An instance of the request's class with key Id and, so that tests can see
// which path the object manager called with, the property RequestedClass.
CmpiCpp::CmpiInstance makeInstance(const CmpiCpp::CmpiBroker& broker, const CmpiCpp::CmpiObjectPath& request,
                                   const std::string& id);

// Serves the instances instancesOf gives for the class of the request's path.
class ListedInstances : public CmpiCpp::CmpiInstanceProvider {
public:
    void enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override;
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                       CmpiCpp::CmpiInstanceResult& result) override;
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                     CmpiCpp::CmpiInstanceResult& result) override;

protected:
    virtual std::vector<CmpiCpp::CmpiInstance> instancesOf(const CmpiCpp::CmpiContext& ctx,
                                                           const CmpiCpp::CmpiObjectPath& request) = 0;
};

// Delivers a QDT_TestAlert with AlertType and ProviderName (and Sequence and
// FanCount when given) to the object manager.
void deliverAlert(const CmpiCpp::CmpiBroker& broker, Logger& logger, const CmpiCpp::CmpiContext& ctx,
                  const std::string& alertType, const std::string& providerName, uint32_t sequence = 0,
                  uint32_t fanCount = 0);

}  // namespace QDTCimomTest

#endif
