/*
 * Tests how TypeNames spells a type: FullName keeps the enclosing namespaces, while Name strips
 * them from the type itself.
 */
#include "Kv.Shared.Diagnostics/TypeNames.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace Kestrova::Shared::Diagnostics {
namespace Outer::Inner {

struct Plain
{
};

template <typename T>
struct Holder
{
};

} // namespace Outer::Inner

TEST(TypeNamesTest, NameDropsTheNamespacesButKeepsTemplateArguments)
{
    using namespace Outer::Inner;
    EXPECT_EQ(TypeNames::FullName(typeid(Plain)), "Kestrova::Shared::Diagnostics::Outer::Inner::Plain");
    EXPECT_EQ(TypeNames::Name(typeid(Plain)), "Plain");
    // Only the outer qualifiers go; the argument inside the angle brackets stays fully qualified.
    EXPECT_EQ(TypeNames::Name(typeid(Holder<Plain>)),
              "Holder<Kestrova::Shared::Diagnostics::Outer::Inner::Plain>");
    EXPECT_EQ(TypeNames::Name(typeid(int)), "int");
}

} // namespace Kestrova::Shared::Diagnostics
