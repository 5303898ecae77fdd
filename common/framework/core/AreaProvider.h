// The fixed operations of an area provider: one that builds its instances
// when it starts, answers requests from its collection and does its periodic
// work when its worker registration invokes "PerformWork". It is never
// unloaded, has nothing to give back at cleanup, accepts every indication
// filter without polling and keeps whether indications are enabled, which
// its worker reads on another thread (hence atomic).
#ifndef QDT_FRAMEWORK_AREAPROVIDER_H
#define QDT_FRAMEWORK_AREAPROVIDER_H

#include <atomic>
#include <functional>

#include "CmpiIndicationProvider.h"
#include "CmpiMethodProvider.h"
#include "CollectionAnsweredProvider.h"
#include "Logger.h"

namespace QDT {

class AreaProvider : public CollectionAnsweredProvider,
                     public CmpiCpp::CmpiMethodProvider,
                     public CmpiCpp::CmpiIndicationProvider {
public:
    // 2: never unload.
    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;

    // Filters are accepted and not polled (the base's answers); the flag follows enable and disable.
    void enableIndications(const CmpiCpp::CmpiContext& ctx) override;
    void disableIndications(const CmpiCpp::CmpiContext& ctx) override;

    // "PerformWork" runs the worker and delivers its uint32 result (the
    // autostart decorator lets it through only on the worker registration's
    // path). Any other method is answered as the provider was built to:
    // with the uint32 1, or with CMPI status 17 and the method's name;
    // neither acts.
    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result) override;

protected:
    enum class OtherMethods { AnswerOne, NotFound };

    // Records the process's broker and logs cxtorLine under the creator's
    // source, unchanged. (The most derived class still names the broker to
    // the virtual CmpiProvider base.)
    AreaProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger, const char* cxtorLine,
                 OtherMethods otherMethods = OtherMethods::AnswerOne);

    // Runs build, the making of the instances; whatever it throws is logged
    // and fails the construction as a bare std::exception.
    void _buildInstances(const std::function<void()>& build);

    Logger _logger;
    // The heartbeat marker, read once when the provider is built.
    const bool _heartbeatEnabled;
    std::atomic<bool> _indicationsEnabled{false};

private:
    // One "PerformWork": its answer is delivered as the method's result.
    virtual int _backgroundWorker(const CmpiCpp::CmpiContext& ctx) = 0;

    const OtherMethods _otherMethods;
};

}  // namespace QDT

#endif
