// The root: one handle, its version, settings read from streams, plug-ins,
// font folders, and the teardown that frees whatever was left.
#include "PdfEngineTestSupport.h"

#include "sdk/pdf_pdfsdk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace pdf_sdk_test {

namespace {

using kv_test::error_code;

// How often the root searches folder for fonts.
long searched(const std::string& folder)
{
    // The root and its folder list are shared by the tests of this process, so callers count one
    // path of their own instead of checking the size of the list.
    const std::vector<std::string>& folders = CPdfSDK::instance().font_search_folders();
    return std::count(folders.begin(), folders.end(), folder);
}

// The caller either destroys the returned stream or leaves it for the root's teardown. Empty text
// skips the write and yields a stream of size zero, which the tests use as empty input.
PsMemoryStream* memory_holding(std::string_view text)
{
    PsMemoryStream* stream = PdfSDKCreateMemStream(GetPdfSDK());
    if (!text.empty())
        PsStreamWrite(stream, 0, reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
    return stream;
}

TEST(PdfSDKTest, TheRootIsOneHandleThatOutlivesDestroy)
{
    PdfSDK* sdk = GetPdfSDK();
    ASSERT_NE(sdk, nullptr);
    EXPECT_EQ(GetPdfSDK(), sdk);
    // Destroy empties the root but does not end it: the same pointer comes back afterwards and
    // still answers calls. Later tests rely on this, since they call PdfSDKDestroy on the shared
    // root too.
    PdfSDKDestroy(sdk);
    EXPECT_EQ(GetPdfSDK(), sdk);
    EXPECT_EQ(PdfSDKGetVersionMajor(sdk), 1);
    EXPECT_EQ(PdfSDKGetVersionMinor(sdk), 0);
    EXPECT_EQ(PdfSDKGetVersionPatch(sdk), 0);
}

TEST(PdfSDKTest, BringingTheRootUpLoadsTheBuiltInSettings)
{
    GetPdfSDK();
    EXPECT_EQ(CPdfSDK::instance().settings().profiler_path(), "~/profiler.txt");
    EXPECT_TRUE(CPdfSDK::instance().settings().retain_pdfua());
}

TEST(PdfSDKTest, LoadsSettingsFromJsonAndXmlStreams)
{
    PdfSDK* sdk = GetPdfSDK();
    PsMemoryStream* json = memory_holding(R"({"user": {"retain_pdfua": false, "font_search_paths": ["/j"]}})");
    EXPECT_TRUE(PdfSDKLoadSettingsFromStream(sdk, json, kDataFormatJson));
    EXPECT_EQ(error_code(), kPdfErrorNone);
    EXPECT_FALSE(CPdfSDK::instance().settings().retain_pdfua());

    PsMemoryStream* xml = memory_holding("<user><retain_pdfua>true</retain_pdfua>"
                                         "<font_search_paths><p>/x</p></font_search_paths></user>");
    // Besides testing XML, this load puts the retention back to true on the shared root, the value
    // BringingTheRootUpLoadsTheBuiltInSettings expects whatever order the tests run in.
    EXPECT_TRUE(PdfSDKLoadSettingsFromStream(sdk, xml, kDataFormatXml));
    EXPECT_TRUE(CPdfSDK::instance().settings().retain_pdfua());
    EXPECT_EQ(searched("/j"), 1);
    EXPECT_EQ(searched("/x"), 1);

    // Loading the same settings again searches no folder twice.
    PsStreamDestroy(json);
    // "/j" is already searched and only "/k" is new, so each ends up with a count of one.
    json = memory_holding(R"({"user": {"font_search_paths": ["/j", "/k"]}})");
    EXPECT_TRUE(PdfSDKLoadSettingsFromStream(sdk, json, kDataFormatJson));
    EXPECT_EQ(searched("/j"), 1);
    EXPECT_EQ(searched("/k"), 1);
    PsStreamDestroy(json);
    PsStreamDestroy(xml);
}

// Claims one byte less than was asked for and leaves the buffer untouched. Together with
// ten_bytes, a request for the whole stream is answered with 9 of 10 bytes, which has to count as
// a failed read.
int short_read(int, uint8_t*, int size, void*)
{
    return size - 1;
}

int ten_bytes(void*)
{
    return 10;
}

TEST(PdfSDKTest, SettingsThatCannotBeReadGiveTheirCode)
{
    PdfSDK* sdk = GetPdfSDK();
    PsMemoryStream* json = memory_holding(R"({"user": {}})");
    // The stream holds valid JSON, so the refusal can only come from the format argument.
    EXPECT_FALSE(PdfSDKLoadSettingsFromStream(sdk, json, kDataFormatTxt));
    EXPECT_EQ(error_code(), kPdfErrorDataFormat);
    EXPECT_STREQ(PdfSDKGetError(sdk), "Invalid data format.");
    PsMemoryStream* text = memory_holding("not settings");
    EXPECT_FALSE(PdfSDKLoadSettingsFromStream(sdk, text, kDataFormatJson));
    EXPECT_EQ(error_code(), kPdfErrorReadData);
    // An empty stream is an error as JSON, which needs at least one value, but acceptable as XML
    // below.
    PsMemoryStream* empty = memory_holding("");
    EXPECT_FALSE(PdfSDKLoadSettingsFromStream(sdk, empty, kDataFormatJson));
    EXPECT_EQ(error_code(), kPdfErrorReadData);
    EXPECT_TRUE(PdfSDKLoadSettingsFromStream(sdk, empty, kDataFormatXml)); // no elements, nothing changes
    EXPECT_FALSE(PdfSDKLoadSettingsFromStream(sdk, nullptr, kDataFormatJson));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);

    PsCustomStream* custom = PdfSDKCreateCustomStream(sdk, short_read, nullptr);
    EXPECT_FALSE(PdfSDKLoadSettingsFromStream(sdk, custom, kDataFormatJson));
    EXPECT_EQ(error_code(), kPdfErrorStreamSizeProc); // no size procedure: the stream's own failure
    // Once the size is known the loader gets as far as reading, so the failure changes from the
    // missing size procedure to the short read.
    PsCustomStreamSetGetSizeProc(custom, ten_bytes);
    EXPECT_FALSE(PdfSDKLoadSettingsFromStream(sdk, custom, kDataFormatJson));
    EXPECT_EQ(error_code(), kPdfErrorReadData);

    // The handles have different stream types; naming PsStream* as the element type converts them
    // to the common base, so one loop can destroy them.
    for (PsStream* stream : std::initializer_list<PsStream*>{json, text, empty, custom})
        PsStreamDestroy(stream);
}

TEST(PdfSDKTest, FontSearchPathsAreAddedOnce)
{
    PdfSDK* sdk = GetPdfSDK();
    // The path comes in as UTF-16 and is kept as UTF-8: U+00E9 becomes the two bytes C3 A9, the
    // form the count below looks for. Adding it a second time succeeds but changes nothing.
    EXPECT_TRUE(PdfSDKAddFontSearchPath(sdk, u"/fonts/\u00e9"));
    EXPECT_TRUE(PdfSDKAddFontSearchPath(sdk, u"/fonts/\u00e9"));
    EXPECT_EQ(searched("/fonts/\xC3\xA9"), 1);
    // Folders added directly are not part of the settings.
    const std::vector<std::string>& settings = CPdfSDK::instance().settings().font_search_paths();
    EXPECT_EQ(std::count(settings.begin(), settings.end(), "/fonts/\xC3\xA9"), 0);
    EXPECT_FALSE(PdfSDKAddFontSearchPath(sdk, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

// A plug-in that reports whatever version it was built with. Registration asks for these three
// numbers and compares them with the root's own 1.0.0.
struct TestPlugin final : CPdfSDKPluginBase {
    TestPlugin(int major, int minor, int patch)
        : version{major, minor, patch}
    {
    }
    int GetPdfSDKVersionMajor() override { return version[0]; }
    int GetPdfSDKVersionMinor() override { return version[1]; }
    int GetPdfSDKVersionPatch() override { return version[2]; }
    int version[3];
};

TEST(PdfSDKTest, PluginsBuiltForThisVersionAreRegisteredByName)
{
    PdfSDK* sdk = GetPdfSDK();
    TestPlugin first(1, 0, 0);
    TestPlugin second(1, 0, 0);
    // An unknown name is an ordinary answer: null with no error set. A null name also gives null
    // but sets kPdfErrorMalformedInput, so callers need the error code to tell the two apart.
    EXPECT_EQ(PdfSDKGetPluginByName(sdk, u"never registered"), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorNone);
    EXPECT_TRUE(PdfSDKRegisterPlugin(sdk, &first, u"ocr"));
    EXPECT_EQ(PdfSDKGetPluginByName(sdk, u"ocr"), &first);
    // Registering under a name already taken succeeds and replaces the earlier plug-in.
    EXPECT_TRUE(PdfSDKRegisterPlugin(sdk, &second, u"ocr"));
    EXPECT_EQ(PdfSDKGetPluginByName(sdk, u"ocr"), &second);
    // Names are matched by exact case, so "OCR" does not find "ocr".
    EXPECT_EQ(PdfSDKGetPluginByName(sdk, u"OCR"), nullptr);
    // The root does not own them: they stay registered through a teardown.
    PdfSDKDestroy(sdk);
    EXPECT_EQ(PdfSDKGetPluginByName(sdk, u"ocr"), &second);
}

TEST(PdfSDKTest, PluginsForAnotherVersionOrWithoutNameAreRefused)
{
    PdfSDK* sdk = GetPdfSDK();
    // Each version differs from 1.0.0 in some part, and both newer and older ones are refused. A
    // different patch number alone is enough.
    for (TestPlugin plugin : {TestPlugin(1, 0, 1), TestPlugin(1, 1, 0), TestPlugin(2, 0, 0), TestPlugin(0, 0, 0)}) {
        EXPECT_FALSE(PdfSDKRegisterPlugin(sdk, &plugin, u"old"));
        EXPECT_EQ(error_code(), kPdfErrorPluginVersion);
        EXPECT_STREQ(PdfSDKGetError(sdk), "Plugin version is incomatible.");
    }
    // The refused attempts must not leave an entry behind under their name.
    EXPECT_EQ(PdfSDKGetPluginByName(sdk, u"old"), nullptr);
    TestPlugin plugin(1, 0, 0);
    EXPECT_FALSE(PdfSDKRegisterPlugin(sdk, nullptr, u"none"));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PdfSDKRegisterPlugin(sdk, &plugin, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_EQ(PdfSDKGetPluginByName(sdk, nullptr), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

// Teardown: what the caller left is freed in creation order, each destroy
// procedure runs once, and procedures that call back in are safe.
struct Teardown {
    // Tags in the order the destroy procedures ran; a tag appearing twice would mean a stream was
    // freed twice.
    std::vector<int> destroyed;
    // A stream for the next destroy procedure to free from inside its own call; it is cleared when
    // taken.
    PsStream* destroy_next = nullptr;
    // Asks the next destroy procedure to create a new stream, once.
    bool create_more = false;
};

// The data pointer of a custom stream. It is read when the stream is destroyed, so it and its
// Teardown must live until then.
struct Tagged {
    Teardown* teardown;
    int tag;
};

void record_destroy(void* data)
{
    auto* tagged = static_cast<Tagged*>(data);
    Teardown& teardown = *tagged->teardown;
    teardown.destroyed.push_back(tagged->tag);
    // The field is cleared before the nested destroy because that call comes back into
    // record_destroy with the same Teardown. If it were still set, the inner call would destroy
    // the same stream again.
    if (PsStream* next = std::exchange(teardown.destroy_next, nullptr))
        PsStreamDestroy(next);
    // Nobody keeps this handle, so the stream belongs to the root alone, which is in the middle of
    // its teardown at that moment.
    if (std::exchange(teardown.create_more, false))
        PdfSDKCreateMemStream(GetPdfSDK());
}

// No read procedure is given, since these streams exist only to be destroyed. Callers may drop the
// result and leave the stream to the root.
PsCustomStream* custom_stream(Tagged& tagged)
{
    PsCustomStream* stream = PdfSDKCreateCustomStream(GetPdfSDK(), nullptr, &tagged);
    PsCustomStreamSetDestroyProc(stream, record_destroy);
    return stream;
}

TEST(PdfSDKTest, DestroyFreesWhatWasLeftOnce)
{
    PdfSDK* sdk = GetPdfSDK();
    Teardown teardown;
    Tagged one{&teardown, 1};
    Tagged two{&teardown, 2};
    Tagged three{&teardown, 3};
    custom_stream(one);
    memory_holding("left behind");
    PsCustomStream* second = custom_stream(two);
    custom_stream(three);
    // Destroying a stream by hand runs its procedure at once and takes it off the root's list, so
    // the teardown must not meet it again.
    PsStreamDestroy(second);
    EXPECT_EQ(teardown.destroyed, std::vector<int>{2});

    // Only 1 and 3 are left, freed in creation order after the earlier 2, which gives 2, 1, 3. The
    // second destroy finds nothing more, so the count stays at three.
    PdfSDKDestroy(sdk);
    EXPECT_EQ(teardown.destroyed, (std::vector<int>{2, 1, 3}));
    PdfSDKDestroy(sdk);
    EXPECT_EQ(teardown.destroyed.size(), 3u);
    EXPECT_EQ(GetPdfSDK(), sdk);
}

TEST(PdfSDKTest, DestroyProceduresMayCallBackIntoTheEngine)
{
    PdfSDK* sdk = GetPdfSDK();
    Teardown teardown;
    Tagged one{&teardown, 1};
    Tagged two{&teardown, 2};
    custom_stream(one);
    teardown.destroy_next = custom_stream(two); // freed from inside the first's procedure
    teardown.create_more = true;                // made while the root tears down
    PdfSDKDestroy(sdk);
    // The root reaches stream 1, whose procedure records 1 and then destroys stream 2, which
    // records 2. The root must notice that stream 2 has gone while it was working; otherwise 2
    // would show up twice.
    EXPECT_EQ(teardown.destroyed, (std::vector<int>{1, 2}));
}

TEST(PdfSDKTest, EventRegistrationsOutliveDestroy)
{
    PdfSDK* sdk = GetPdfSDK();
    // The lambda must capture nothing to convert to a plain procedure pointer, so the counter has
    // to be static. It is reset below because a static keeps its value when the test is repeated
    // in one process.
    static int calls;
    calls = 0;
    const PdfEventProc count = [](void*) { ++calls; };
    ASSERT_TRUE(PdfSDKRegisterEvent(sdk, kEventDocDidOpen, count, nullptr));
    PdfSDKDestroy(sdk);
    GetPdfSDK();
    CPdfSDK::instance().emit_event(std::make_unique<CPsEvent>(kEventDocDidOpen));
    EXPECT_EQ(calls, 1);
    // Success here shows the registration was still in place, and it takes the procedure off the
    // shared root again.
    EXPECT_TRUE(PdfSDKUnregisterEvent(sdk, kEventDocDidOpen, count, nullptr));
}

// What the root made besides documents, streams, regular expressions,
// images, system fonts and signatures outlives PdfSDKDestroy: handles the
// caller still holds keep working.
TEST(PdfSDKTest, DestroyKeepsContextsCommandsFormDataAndSecurityHandlers)
{
    PdfSDK* sdk = GetPdfSDK();
    // The address merely serves as a non-null device. It is static because the context is not
    // destroyed in this test and may outlast it.
    static int device;
    PsRenderDeviceContext* context = PdfSDKCreateRenderDeviceContext(sdk, &device, kRenderDeviceTypeDirectX);
    ASSERT_NE(context, nullptr);
    PsCommand* command = PdfSDKCreateCommand(sdk, nullptr);
    PsMemoryStream* description = memory_holding(R"({"command": {"name": "x"}})");
    ASSERT_TRUE(PsCommandLoadFromStream(command, description, kDataFormatJson));
    // The command has taken what it needs from the stream by now; saving it further down works
    // without the description. The form data and its FDF stream are handled the same way.
    PsStreamDestroy(description);
    PsMemoryStream* fdf = memory_holding("%FDF-1.2\n1 0 obj\n<< /FDF << /Fields [] >> >>\nendobj\n"
                                         "trailer\n<< /Root 1 0 R >>\n%%EOF\n");
    PdfFormData* data = PdfSDKLoadFormDataFromStream(sdk, fdf, kFormDataFormatFDF);
    PsStreamDestroy(fdf);
    ASSERT_NE(data, nullptr) << error_code();
    const PdfStandardSecurityParams params{-1, 4, 2, 1};
    PdfStandardSecurityHandler* handler = PdfSDKCreateStandardSecurityHandler(sdk, u"user", u"owner", &params);
    ASSERT_NE(handler, nullptr);

    PdfSDKDestroy(sdk);

    EXPECT_EQ(PsRenderDeviceContextGetType(context), kRenderDeviceTypeDirectX);
    // A new stream can be made right after the teardown, with the same root handle.
    PsMemoryStream* saved = PdfSDKCreateMemStream(sdk);
    ASSERT_TRUE(PsCommandSaveToStream(command, saved, kDataFormatJson));
    EXPECT_EQ(PsStreamGetSize(saved), 20); // {"name": "x"}, pretty
    EXPECT_EQ(PdfFormDataGetFormat(data), kFormDataFormatFDF);
    char16_t filter[16] = {};
    // The result is the length of "Standard" without its terminator, 8, and the buffer of 16 has
    // room for both.
    EXPECT_EQ(PdfSecurityHandlerGetFilter(reinterpret_cast<PdfSecurityHandler*>(handler), filter, 16), 8);
    EXPECT_EQ(std::u16string(filter), u"Standard");
    PdfDoc* doc = PdfSDKCreateDoc(sdk);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(PdfDocSetSecurityHandler(doc, reinterpret_cast<PdfSecurityHandler*>(handler))) << error_code();
    // The document that uses the handler is closed first; the handler is destroyed last, by the
    // caller who created it.
    PdfDocClose(doc);

    PsStreamDestroy(saved);
    PsCommandDestroy(command);
    PdfFormDataDestroy(data);
    PdfSecurityHandlerDestroy(reinterpret_cast<PdfSecurityHandler*>(handler));
}

// Left for the end of the process: the root frees these when it goes, after
// the test's own objects are gone, so the procedure touches only a plain int.
int destroyed_at_exit = 0;

TEST(PdfSDKTest, StreamsLeftAtProcessEndAreFreedByTheRoot)
{
    PdfSDK* sdk = GetPdfSDK();
    PsCustomStream* custom = PdfSDKCreateCustomStream(sdk, nullptr, &destroyed_at_exit);
    PsCustomStreamSetDestroyProc(custom, [](void* count) { ++*static_cast<int*>(count); });
    memory_holding(std::string(100000, 'x'));
    // The process id keeps the names apart when several runs share the temporary folder.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kv-left-at-exit-" + std::to_string(getpid()) + ".bin");
    EXPECT_NE(PdfSDKCreateFileStream(sdk, path.u16string().c_str(), kPsTruncate), nullptr);
    // On POSIX systems, removing the name leaves an open file usable, so nothing stays on disk
    // although the stream is still open when the test ends.
    std::filesystem::remove(path); // the stream keeps the open file
}

} // namespace

} // namespace pdf_sdk_test
