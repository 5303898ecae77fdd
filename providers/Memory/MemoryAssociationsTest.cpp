// The containment and location associations of the memory tree: their
// reference order and the other end each one answers.
#include <gtest/gtest.h>

#include <memory>

#include "MemoryAssociations.h"
#include "MemoryTestSupport.h"

using namespace CmpiCpp;
using namespace QDT;
using namespace MemoryTesting;

namespace {

using MemoryAssociations = MemoryTest;

// One association to build from two ends, with the exact path it must give, keys in the
// association's own order.
struct ReferenceOrderCase {
    std::function<std::unique_ptr<TwoEndedAssociation>(AssociationEnd, AssociationEnd)> make;
    const char* expected;  // the path with ends "First" and "Second"
};

// Wraps an association's constructor in the common factory type so that different association
// classes can sit in one table.
template <class Association>
std::unique_ptr<TwoEndedAssociation> make(AssociationEnd first, AssociationEnd second)
{
    return std::make_unique<Association>(std::move(first), std::move(second));
}

TEST_F(MemoryAssociations, ReferencesInTheirOrderAndTheOtherEndAnswered)
{
    // The three containment shapes keep constructor order in their keys; the two location shapes
    // and the realizes shape put the second end first.
    const ReferenceOrderCase cases[] = {
        {make<QDT_MemoryBoardInSlot>, "QDT_MemoryBoardInSlot(Antecedent=First(Tag=1),Dependent=Second(Tag=2))"},
        {make<QDT_MemoryModuleInSlot>, "QDT_MemoryModuleInSlot(Antecedent=First(Tag=1),Dependent=Second(Tag=2))"},
        {make<QDT_MemoryModuleSlotOnBoard>,
         "QDT_MemoryModuleSlotOnBoard(GroupComponent=First(Tag=1),PartComponent=Second(Tag=2))"},
        {make<QDT_MemoryModuleSlotElementLocation>,
         "QDT_MemoryModuleSlotElementLocation(PhysicalLocation=Second(Tag=2),Element=First(Tag=1))"},
        {make<QDT_MemoryBoardSlotElementLocation>,
         "QDT_MemoryBoardSlotElementLocation(PhysicalLocation=Second(Tag=2),Element=First(Tag=1))"},
        {make<QDT_RealizesMemoryModule>,
         "QDT_RealizesMemoryModule(Dependent=Second(Tag=2),Antecedent=First(Tag=1))"},
    };
    // Returns a maker, not a path, because each AssociationEnd here is built from a callable that
    // yields the path, just as the header's example passes a function.
    auto pathOf = [](const char* className, const char* tag) {
        return [className, tag] {
            CmpiObjectPath path = makeCmpiObjectPath(CmpiBroker(QDTUtil::getBroker()), "root/qkz", className);
            path.addKey("Tag", tag);
            return path;
        };
    };
    const CmpiObjectPath first = pathOf("First", "1")();
    const CmpiObjectPath second = pathOf("Second", "2")();
    // Same class as the first end but another Tag, so matching an end must compare keys as well as
    // class.
    const CmpiObjectPath unrelated = pathOf("First", "3")();
    for (const ReferenceOrderCase& c : cases) {
        SCOPED_TRACE(c.expected);
        std::unique_ptr<TwoEndedAssociation> association = c.make(pathOf("First", "1"), pathOf("Second", "2"));
        EXPECT_EQ(describe(association->getPath()), c.expected);
        // The ends' paths set no host, so the association's path takes its host on its own.
        EXPECT_EQ(association->getPath().getHost(), HostName);
        const std::vector<std::string> names = propertyNames(association->getInstance());
        ASSERT_EQ(names.size(), 2u);
        // The instance's first property must also open the path, so instance and path list the
        // references in one order.
        EXPECT_NE(std::string(c.expected).find("(" + names[0] + "="), std::string::npos);
        EXPECT_EQ(describe(association->getAssociatedPath(first)), describe(second));
        EXPECT_EQ(describe(association->getAssociatedPath(second)), describe(first));
        // A path that is neither end gets an empty path back.
        EXPECT_TRUE(association->getAssociatedPath(unrelated).empty());
    }
}

}  // namespace
