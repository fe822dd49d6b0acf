/*
 * Checks that the compact caller text is built as file name without folder and extension, a dot,
 * the member, a colon and the line.
 */
#include "Kv.Shared.Diagnostics/ClassCallerExtensions.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Diagnostics {
namespace class_caller_extensions_test {

namespace {

TEST(ClassCallerExtensionsTest, CompactFormIsClassMemberAndLine)
{
    struct Case
    {
        QString path;
        QString expected;
    };
    // Both slash kinds separate folders, a name without extension is kept whole, and an empty path
    // still leaves the leading dot.
    const Case cases[] = {
        {"Source/Kv.App/Startup/Bootstrapper.cpp", "Bootstrapper.DoBootstrap:120"},
        {"C:\\src\\Bootstrapper.cs", "Bootstrapper.DoBootstrap:120"},
        {"Source/Makefile", "Makefile.DoBootstrap:120"},
        {QString(), ".DoBootstrap:120"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassCallerExtensions::CompactCallerDetailsFromFilePath(c.path, "DoBootstrap", 120), c.expected);
}

} // namespace

} // namespace class_caller_extensions_test
} // namespace Kestrova::Shared::Diagnostics
