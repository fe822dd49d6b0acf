/*
 * Checks how a function signature is cut down to its bare member name, and how a
 * std::source_location becomes the file, member and line of a log entry.
 */
#include "Kv.Shared.Diagnostics/Logging/CallerInfo.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Diagnostics::Logging {
namespace caller_info_test {

namespace {

TEST(CallerInfoTest, MemberNameIsTheBareNameOfTheFunction)
{
    struct Case
    {
        const char* signature;
        const char* member;
    };
    // The name ends where its parameter list begins, so the first brackets of operator()(int)
    // still belong to it, and a lambda yields the function around it.
    const Case cases[] = {
        {"void Kestrova::Shared::Document::Reader::CopyData(int)", "CopyData"},
        {"Kestrova::Reader::CopyData(int)::<lambda()>", "CopyData"},
        {"int main()", "main"},
        {"Kestrova::Reader::Reader()", "Reader"},
        {"bool Kestrova::Point::operator==(const Kestrova::Point&) const", "operator=="},
        {"void Kestrova::Handler::operator()(int)", "operator()"},
        {"Kestrova::Handler::operator bool() const", "operator bool"},
        {"void Kestrova::Cache<Kestrova::Key::Id>::Store(T) [with T = int]", "Store"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CallerInfo::MemberName(c.signature), QString::fromUtf8(c.member)) << c.signature;
}

TEST(CallerInfoTest, SourceLocationGivesRepositoryRelativeFileAndLine)
{
    const auto where = std::source_location::current();
    const CallerInfo caller = CallerInfo::From(where);
    // This literal is the path of this very file from the repository root, so it must change when
    // the file moves. TestBody below is the method that GoogleTest's TEST macro generates.
    EXPECT_EQ(caller.FilePath, "Shared/Kv.Shared.Diagnostics/tests/Logging/CallerInfoTest.cpp");
    EXPECT_EQ(caller.Member, "TestBody");
    EXPECT_EQ(caller.LineNumber, static_cast<int>(where.line()));
}

} // namespace

} // namespace caller_info_test
} // namespace Kestrova::Shared::Diagnostics::Logging
