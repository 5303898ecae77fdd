// The machine's management controller. This build reaches the maker's
// controller only; on a machine without one every open fails at once, so
// callers that run everywhere pay nothing for it.
#include "BmcBackend.h"

namespace {

class BmcAbsentBackend : public BmcBackend {
public:
    int open(unsigned int, BmcSessionContent&) override { return BMC_E_NO_DEVICE; }
};

}  // namespace

std::shared_ptr<BmcBackend> makeMachineBmcBackend()
{
    return std::make_shared<BmcAbsentBackend>();
}
