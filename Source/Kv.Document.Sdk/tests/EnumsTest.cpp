/*
 * Pins the numbers behind PageCountType and the conversion between its values and their names, one
 * value in each direction, so that reordering or renaming an enumerator fails here.
 */
#include "Kv.Document.Sdk/Enums.h"

#include "Kv.Shared.Types/EnumName.h"

#include <gtest/gtest.h>

namespace Kestrova::Sdk {
namespace enums_test {

namespace {

TEST(SdkEnumsTest, PageCountTypeNumbersAndNamesAreFixed)
{
    EXPECT_EQ(static_cast<int>(PageCountType::FinalPageCount), 0);
    EXPECT_EQ(static_cast<int>(PageCountType::IntermediatePageCount), 1);
    EXPECT_EQ(Shared::Types::EnumName(PageCountType::IntermediatePageCount), QStringLiteral("IntermediatePageCount"));
    EXPECT_EQ(Shared::Types::EnumFromName<PageCountType>(QStringLiteral("FinalPageCount")),
              PageCountType::FinalPageCount);
}

} // namespace

} // namespace enums_test
} // namespace Kestrova::Sdk
