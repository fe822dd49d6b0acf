/*
 * Covers regex searches, command execution and storage, and the delegates through which a caller's
 * object travels as std::any. The regex test runs one object through a chain of searches, so each
 * check depends on the search before it. The delegate tests follow the object from the call into
 * the callback, and check that a return value of 1 cancels the work.
 */
#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/PsCommand.h"
#include "Kestrova.PDF.SDK.UWP/PsRegex.h"

#include <memory>

namespace Kestrova::Sdk::Testing {
namespace ps_regex_command_test {

namespace {

using PsRegexCommandTest = BindingTest;

TEST_F(PsRegexCommandTest, RegexSearchKeepsItsLastMatch)
{
    auto regex = sdk.CreateRegex();
    ASSERT_TRUE(regex) << LastError();
    // The pattern is in capitals and the texts in small letters, so the matches below also show
    // that a search ignores case by default.
    const bool set = regex->SetPattern(QStringLiteral("B(C)"));
    ASSERT_TRUE(set) << LastError();
    EXPECT_EQ(regex->GetPosition(), -1);
    EXPECT_EQ(regex->GetLength(), 0);
    EXPECT_EQ(regex->GetNumMatches(), 0);
    EXPECT_EQ(regex->GetText(), QStringLiteral(""));

    ASSERT_TRUE(regex->Search(QStringLiteral("abcxxbc"), 0));
    EXPECT_EQ(regex->GetPosition(), 1);
    EXPECT_EQ(regex->GetLength(), 2);
    // The count includes the whole match: index 0 is "bc" and index 1 the group "c". Index 2 is
    // therefore out of range and gives an empty text with an error.
    EXPECT_EQ(regex->GetNumMatches(), 2);
    EXPECT_EQ(regex->GetText(), QStringLiteral("bc"));
    EXPECT_EQ(regex->GetMatchText(1), QStringLiteral("c"));
    EXPECT_EQ(regex->GetMatchText(2), QStringLiteral(""));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorIndexOutOfBounds);
    ASSERT_TRUE(regex->Search(QStringLiteral("abcxxbc"), 2));
    // The position counts from the start index and not from the start of the text: the second "bc"
    // begins at 5, and 5 - 2 = 3.
    EXPECT_EQ(regex->GetPosition(), 3);
    // A start index equal to the length, 3 for "abc", is already out of bounds.
    EXPECT_FALSE(regex->Search(QStringLiteral("abc"), 3));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorIndexOutOfBounds);
    // A search forgets the last match first; an empty text finds nothing
    // and is no failure.
    ASSERT_TRUE(regex->Search(QStringLiteral("abc"), 0));
    EXPECT_FALSE(regex->Search(QStringLiteral(""), 0));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorNone);
    EXPECT_EQ(regex->GetPosition(), -1);
    EXPECT_EQ(regex->GetNumMatches(), 0);
}

TEST_F(PsRegexCommandTest, CommandExecuteReleasesTheCallerObject)
{
    auto command = sdk.CreateCommand(QStringLiteral("cmd"));
    ASSERT_TRUE(command) << LastError();
    auto caller = std::make_shared<int>(5);
    std::weak_ptr<int> watch = caller;
    int asked = 0;
    // The caller object is moved in, so the weak pointer expires just when Execute and its
    // std::any have let go of it too. That holds although the command ends in error without asking
    // the delegate.
    const PsCommandStatus status = command->Execute([&](const std::any&) { ++asked; return 1; }, std::move(caller));
    EXPECT_EQ(status, kAVCommandInError);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(watch.expired());

    auto stream = sdk.CreateMemStream();
    ASSERT_TRUE(stream.has_value());
    EXPECT_TRUE(command->SaveToStream(&*stream, kDataFormatXml));
    QByteArray first(1, '\0');
    ASSERT_TRUE(stream->Read(0, first));
    EXPECT_EQ(first, QByteArray("{")) << "the tree is written as JSON whatever the format says";
    // Saving ignores the format but loading does not: the text format is refused with a data
    // format error.
    EXPECT_FALSE(command->LoadFromStream(&*stream, kDataFormatTxt));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorDataFormat);
    EXPECT_FALSE(command->LoadFromStream(nullptr, kDataFormatJson));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
}

TEST_F(PsRegexCommandTest, CancelDelegatesSeeTheCallerObject)
{
    PdfDoc doc = OpenSimple(2);
    int seen = 0;
    // The 42 arrives wrapped in std::any, and any_cast needs the exact type int. Returning 1
    // cancels, so the call reports false.
    const bool done = doc.AddFontMissingUnicode([&](const std::any& data) {
        seen = std::any_cast<int>(data);
        return 1;
    }, 42);
    EXPECT_FALSE(done);
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorCancelled);
    EXPECT_EQ(seen, 42);
    auto throwing = DelegateExtensions::Convert([](const std::any&) -> int32_t { throw std::runtime_error("x"); });
    // An exception inside a delegate comes out as 1, the cancelling value, and does not pass on to
    // the code that called the procedure.
    EXPECT_EQ(throwing.Proc()(throwing.Data()), 1);
    auto missing = DelegateExtensions::Convert({});
    EXPECT_EQ(missing.Proc(), nullptr);
    bool hadObject = true;
    // The comma expression records whether an object came along and then returns 0, which means
    // carry on.
    auto noObject = DelegateExtensions::Convert([&](const std::any& data) { return hadObject = data.has_value(), 0; });
    EXPECT_EQ(noObject.Proc()(noObject.Data()), 0);
    EXPECT_FALSE(hadObject);
}

} // namespace

} // namespace ps_regex_command_test
} // namespace Kestrova::Sdk::Testing
