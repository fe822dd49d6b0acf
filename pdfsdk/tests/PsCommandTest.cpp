// Commands: the description loaded from JSON or XML (its "command" member
// merged), saved as pretty JSON, and Execute doing no work.
#include "PdfEngineTestSupport.h"

#include "api/pdf_interfaces.h"

#include <gtest/gtest.h>

#include <string>

namespace ps_command_test {

namespace {

using kv_test::error_code;

// Owns one command for the length of a test. A copy would destroy the same command twice, so pass
// the pointer inside and not the struct.
struct Command {
    PsCommand* command = PdfSDKCreateCommand(GetPdfSDK(), nullptr);
    ~Command() { PsCommandDestroy(command); }
};

// The caller has to destroy the returned stream.
PsMemoryStream* stream_of(const std::string& text)
{
    PsMemoryStream* stream = PdfSDKCreateMemStream(GetPdfSDK());
    PsStreamWrite(stream, 0, reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
    return stream;
}

// Asks for the size first and then reads everything from offset 0. The check on the save does not
// end the function, since gtest's ASSERT macros cannot be used where a value is returned.
std::string saved(PsCommand* command)
{
    PsMemoryStream* stream = PdfSDKCreateMemStream(GetPdfSDK());
    EXPECT_TRUE(PsCommandSaveToStream(command, stream, kDataFormatXml)); // always JSON
    std::string text(static_cast<std::size_t>(PsStreamGetSize(stream)), '\0');
    PsStreamRead(stream, 0, reinterpret_cast<uint8_t*>(text.data()), static_cast<int>(text.size()));
    PsStreamDestroy(stream);
    return text;
}

// The load's result; code receives its last error.
bool load(PsCommand* command, const std::string& text, PsDataFormat format, int* code = nullptr)
{
    PsMemoryStream* stream = stream_of(text);
    const bool loaded = PsCommandLoadFromStream(command, stream, format);
    // The code has to be fetched before the stream is destroyed, because a later call can replace
    // the last error.
    if (code)
        *code = error_code();
    PsStreamDestroy(stream);
    return loaded;
}

// Loading the same member twice leaves one entry, members outside "command" are ignored, and
// numbers come back as strings: 2 is saved as "2".
TEST(PsCommandTest, LoadsMergeTheCommandMember)
{
    const struct {
        std::string text;
        PsDataFormat format;
        int loads;
        const char* saved;
    } cases[] = {
        {R"({"command": {"name": "x"}})", kDataFormatJson, 1, "{\n    \"name\": \"x\"\n}\n"},
        {R"({"command": {"name": "x"}})", kDataFormatJson, 2, "{\n    \"name\": \"x\"\n}\n"},
        {R"({"other": {"name": "x"}})", kDataFormatJson, 1, "{\n}\n"},
        {"<command><name>x</name><n>2</n></command>", kDataFormatXml, 1, "{\n    \"name\": \"x\",\n    \"n\": \"2\"\n}\n"},
        {R"({"command": {"list": [1, 2]}})", kDataFormatJson, 1,
         "{\n    \"list\": [\n        \"1\",\n        \"2\"\n    ]\n}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Command cmd;
        for (int i = 0; i < c.loads; ++i)
            ASSERT_TRUE(load(cmd.command, c.text, c.format));
        EXPECT_EQ(saved(cmd.command), c.saved);
    }
}

// A save writes the members without the "command" wrapper. Loading that text therefore succeeds
// but finds nothing to merge, and the second command stays empty.
TEST(PsCommandTest, SavedTextLoadsBackOnlyWithItsOwnCommandMember)
{
    Command cmd;
    ASSERT_TRUE(load(cmd.command, R"({"command": {"name": "x"}})", kDataFormatJson));
    const std::string text = saved(cmd.command);
    Command other;
    ASSERT_TRUE(load(other.command, text, kDataFormatJson));
    EXPECT_EQ(saved(other.command), "{\n}\n");
}

// An unsupported format, unreadable text and a null stream each have their own code. Execute
// returns the in-error state yet leaves no error code behind.
TEST(PsCommandTest, RefusalsAndTheirCodes)
{
    Command cmd;
    int code = 0;
    EXPECT_FALSE(load(cmd.command, R"({"command": {}})", kDataFormatTxt, &code));
    EXPECT_EQ(code, kPdfErrorDataFormat);
    EXPECT_FALSE(load(cmd.command, "not json", kDataFormatJson, &code));
    EXPECT_EQ(code, kPdfErrorReadData);
    EXPECT_FALSE(PsCommandLoadFromStream(cmd.command, nullptr, kDataFormatJson));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PsCommandSaveToStream(cmd.command, nullptr, kDataFormatJson));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_EQ(PsCommandExecute(cmd.command, nullptr, nullptr), kAVCommandInError);
    EXPECT_EQ(error_code(), kPdfErrorNone);
}

TEST(PsCommandTest, AStreamThatTakesFewerBytesFailsTheSave)
{
    Command cmd;
    ASSERT_TRUE(load(cmd.command, R"({"command": {"name": "x"}})", kDataFormatJson));
    PsCustomStream* stream = PdfSDKCreateCustomStream(
        GetPdfSDK(), [](int, uint8_t*, int, void*) { return 0; }, nullptr);
    // The procedures set below need a stream to act on, so the test stops here without one.
    ASSERT_NE(stream, nullptr);
    // Takes half of what it is given.
    PsCustomStreamSetWriteProc(stream, [](int, const uint8_t*, int size, void*) { return size / 2; });
    // Answers the size so that a missing size procedure cannot be the reason for the refusal; the
    // short write is what has to cause it.
    PsCustomStreamSetGetSizeProc(stream, [](void*) { return 0; });
    EXPECT_FALSE(PsCommandSaveToStream(cmd.command, stream, kDataFormatJson));
    EXPECT_EQ(error_code(), kPdfErrorWriteData);
    PsStreamDestroy(stream);
}

// The text is well formed, with 200000 levels opened and closed in balance, so depth is the only
// ground for refusing it. A parser that recursed once per level could run out of stack.
TEST(PsCommandTest, ADeeplyNestedDescriptionIsRefusedInsteadOfExhaustingTheStack)
{
    const struct {
        std::string open;
        std::string close;
        PsDataFormat format;
    } cases[] = {
        {"[", "]", kDataFormatJson},
        {"<a>", "</a>", kDataFormatXml},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        std::string text = c.format == kDataFormatJson ? "{\"command\": " : "<command>";
        for (int i = 0; i < 200000; ++i)
            text += c.open;
        for (int i = 0; i < 200000; ++i)
            text += c.close;
        text += c.format == kDataFormatJson ? "}" : "</command>";
        Command cmd;
        int code = 0;
        EXPECT_FALSE(load(cmd.command, text, c.format, &code));
        EXPECT_EQ(code, kPdfErrorReadData);
        // The refused load must leave nothing behind in the command.
        EXPECT_EQ(saved(cmd.command), "{\n}\n");
    }
}

} // namespace

} // namespace ps_command_test
