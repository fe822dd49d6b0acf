// Engine settings from JSON and XML: what is read, what is left alone, and
// the failures of a wrong format or unreadable text.
#include "api/pdf_api_frame.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_pdfsdk_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pdf_sdk_settings_test {

namespace {

using Paths = std::vector<std::string>;

TEST(PdfSDKSettingsTest, StartsWithTheRetentionOnAndNothingElse)
{
    // The retention starts out true, so tests that want to see it being read have to load false
    // first or expect false.
    CPdfSDKSettings settings;
    EXPECT_TRUE(settings.retain_pdfua());
    EXPECT_EQ(settings.profiler_path(), "");
    EXPECT_TRUE(settings.font_search_paths().empty());
}

TEST(PdfSDKSettingsTest, TheBuiltInSettingsSetOnlyTheProfilerPath)
{
    EXPECT_EQ(CPdfSDKSettings::defaults().size(), 334u);
    EXPECT_TRUE(CPdfSDKSettings::defaults().ends_with("}\n}"));
    CPdfSDKSettings settings;
    // load returns just the font folders this call added, not the full list. An empty result means
    // the text named no new folder.
    EXPECT_EQ(settings.load(CPdfSDKSettings::defaults(), kDataFormatJson), Paths{});
    EXPECT_TRUE(settings.retain_pdfua()); // its key is "retain_pdf_ua", not read
    EXPECT_EQ(settings.profiler_path(), "~/profiler.txt");
}

TEST(PdfSDKSettingsTest, ReadsJson)
{
    CPdfSDKSettings settings;
    // The "@retain_pdfua<type>" entry is a key of its own next to the real one. Its string "bool"
    // must not disturb the value false read from "retain_pdfua".
    const Paths added = settings.load(R"({
        "user": {"@retain_pdfua<type>": "bool", "retain_pdfua": false,
                 "font_search_paths": ["/usr/share/fonts", "/opt/fonts"]},
        "developer": {"profiler_path": "/tmp/profile.txt"}
    })",
                                      kDataFormatJson);
    EXPECT_FALSE(settings.retain_pdfua());
    EXPECT_EQ(settings.profiler_path(), "/tmp/profile.txt");
    EXPECT_EQ(added, (Paths{"/usr/share/fonts", "/opt/fonts"}));
    EXPECT_EQ(settings.font_search_paths(), added);
}

TEST(PdfSDKSettingsTest, ReadsXml)
{
    CPdfSDKSettings settings;
    // The text opens with a UTF-8 byte order mark, a declaration and a comment, and has two
    // top-level elements instead of a single root; the reader has to accept all of these. The
    // blanks around the 0 are ignored as well.
    const Paths added = settings.load("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n"
                                      "<!-- engine settings -->\n"
                                      "<user>\n"
                                      "  <retain_pdfua> 0 </retain_pdfua>\n"
                                      "  <font_search_paths><path>/a</path><path>/b</path></font_search_paths>\n"
                                      "</user>\n"
                                      "<developer><profiler_path>p.txt</profiler_path></developer>\n",
                                      kDataFormatXml);
    EXPECT_FALSE(settings.retain_pdfua());
    EXPECT_EQ(settings.profiler_path(), "p.txt");
    EXPECT_EQ(added, (Paths{"/a", "/b"}));
}

TEST(PdfSDKSettingsTest, TruthValuesAndWhatIsNotOne)
{
    struct Case {
        const char* value;
        bool expected;
    };
    // Only true and 1 turn the setting on. A string, an object or another number such as 2 leaves
    // it false here.
    for (const Case& c : {Case{"true", true}, Case{"false", false}, Case{"1", true}, Case{"0", false},
                          Case{"\"yes\"", false}, Case{"{\"a\": 1}", false}, Case{"2", false}}) {
        CPdfSDKSettings settings;
        // Starting from false matters: with the default of true, a value that was merely ignored
        // would look as if it had been read as true.
        settings.load(R"({"user": {"retain_pdfua": false}})", kDataFormatJson);
        // The value is spliced in as raw JSON, so "\"yes\"" arrives as a JSON string and {"a": 1}
        // as an object.
        settings.load(std::string(R"({"user": {"retain_pdfua": )") + c.value + "}}", kDataFormatJson);
        EXPECT_EQ(settings.retain_pdfua(), c.expected) << c.value;
    }
}

TEST(PdfSDKSettingsTest, LaterLoadsOverwriteAndFontPathsOnlyGrowEachOnce)
{
    CPdfSDKSettings settings;
    EXPECT_EQ(settings.load(R"({"user": {"font_search_paths": ["/a"]}, "developer": {"profiler_path": "x"}})",
                            kDataFormatJson),
              Paths{"/a"});
    // Of the three entries only "/b" is returned: "/a" is already held and the empty string is
    // dropped. The full list keeps the order of arrival, "/a" and then "/b".
    EXPECT_EQ(settings.load(R"({"user": {"font_search_paths": ["/b", "/a", ""]}})", kDataFormatJson), Paths{"/b"});
    EXPECT_EQ(settings.font_search_paths(), (Paths{"/a", "/b"}));
    EXPECT_EQ(settings.profiler_path(), "x"); // absent keys keep their value
}

TEST(PdfSDKSettingsTest, BadSettingsAreRefused)
{
    struct Case {
        const char* what;
        std::string text;
        PsDataFormat format;
        int code;
    };
    // The brackets balance, so this is well-formed JSON and its nesting of 1000 levels is the sole
    // reason for the refusal.
    const std::string deep_json = std::string(1000, '[') + std::string(1000, ']');
    std::string deep_xml;
    for (int i = 0; i < 1000; ++i)
        deep_xml += "<a>";
    // Code 570 stands for a format that is neither JSON nor XML, code 7 for text that can't be
    // read in the format given. The first two cases pass valid JSON, so the format alone decides
    // them.
    const Case cases[] = {
        {"text format", "{}", kDataFormatTxt, 570},
        {"unknown format", "{}", 7, 570},
        {"not JSON", "user = 1", kDataFormatJson, 7},
        {"empty JSON", "", kDataFormatJson, 7},
        {"broken XML", "<user><retain_pdfua>", kDataFormatXml, 7},
        {"deep JSON", deep_json, kDataFormatJson, 7},
        {"deep XML", deep_xml, kDataFormatXml, 7},
    };
    for (const Case& c : cases) {
        CPdfSDKSettings settings;
        try {
            settings.load(c.text, c.format);
            // ADD_FAILURE records the problem and lets the loop go on, whereas FAIL would return
            // and skip the remaining cases.
            ADD_FAILURE() << c.what;
        } catch (const PdfException& e) {
            EXPECT_EQ(e.get_error_code(), c.code) << c.what;
            // The exception carries the name of the root's loading function even though load is
            // called directly here.
            EXPECT_EQ(e.function(), "CPdfSDK::load_settings_from_stream") << c.what;
        }
    }
}

// The quoted '>' must not end the tag. If it did, the "/>" would be missed and each element would
// count as left open, giving 1000 levels of nesting, the shape that BadSettingsAreRefused expects
// to fail. Read properly, the elements are siblings and the depth stays small.
TEST(PdfSDKSettingsTest, ManyFlatElementsAreNotDeep)
{
    std::string xml = "<user><font_search_paths>";
    for (int i = 0; i < 1000; ++i)
        xml += "<p a='>'/>";
    xml += "</font_search_paths></user>";
    CPdfSDKSettings settings;
    EXPECT_NO_THROW(settings.load(xml, kDataFormatXml));
}

} // namespace

} // namespace pdf_sdk_settings_test
