// System fonts through fontconfig, and the root's font folders.
#include "PdfEngineTestSupport.h"

#include "fonts/ps_sys_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ps_sys_font_test {

namespace {

using namespace kv_test;

// These are bits of the Flags entry in a PDF font descriptor: Italic is bit 7 and ForceBold bit
// 19, counted from 1.
constexpr int kItalic = 0x40;
constexpr int kForceBold = 0x40000;

TEST(PsSysFontTest, FindsDejaVuSansByWeightAndSlant)
{
    if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
        GTEST_SKIP() << "fonts-dejavu-core is needed";
    struct Case {
        int flags;
        const char* file;
        bool bold;
        bool italic;
    };
    // The file name is compared without ".ttf" and as a prefix. "DejaVuSans" would therefore also
    // accept the bold file, and it is the bold and italic values that settle which face was found.
    const Case cases[] = {
        {0, "DejaVuSans.ttf", false, false},
        {kForceBold, "DejaVuSans-Bold.ttf", true, false},
        {kItalic, "DejaVuSans-Oblique.ttf", false, true},
    };
    for (const Case& c : cases) {
        PsSysFont* font = PdfSDKFindSysFont(GetPdfSDK(), u"DejaVu Sans", c.flags, 0);
        ASSERT_NE(font, nullptr) << c.file;
        // The flat type does not show what was matched, so the test goes down to the engine class
        // behind it.
        const auto& match = static_cast<CPsSysFont*>(font)->match();
        EXPECT_EQ(match.family, "DejaVu Sans");
        EXPECT_EQ(match.bold, c.bold) << c.file;
        EXPECT_EQ(match.italic, c.italic) << c.file;
        // fonts-dejavu-extra may add the oblique elsewhere; the name tells.
        EXPECT_EQ(std::filesystem::path(match.path).filename().string().substr(0, std::string(c.file).size() - 4),
                  std::string(c.file).substr(0, std::string(c.file).size() - 4))
            << match.path;
        PsSysFontDestroy(font);
        EXPECT_EQ(error_code(), 0);
    }
    EXPECT_EQ(PdfSDKFindSysFont(GetPdfSDK(), nullptr, 0, 0), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

TEST(PsSysFontTest, SearchFoldersSkipFilesFreeTypeRefuses)
{
    TempDir dir;
    // Has a font's extension but no font data, so the folder scan has to pass over it and go on to
    // the good file beside it.
    write_file(dir.file("broken.ttf"), "not a font at all");
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", dir.file("Own.ttf"));
    ASSERT_TRUE(PdfSDKAddFontSearchPath(GetPdfSDK(), wide(dir.path().string()).c_str()));
    // Adding the same folder again succeeds as well.
    ASSERT_TRUE(PdfSDKAddFontSearchPath(GetPdfSDK(), wide(dir.path().string()).c_str()));
    PsSysFont* font = PdfSDKFindSysFont(GetPdfSDK(), u"DejaVu Sans", 0, 0);
    // Either copy of the family will do, the system's or the one in the folder, so the path is not
    // checked.
    ASSERT_NE(font, nullptr);
    PsSysFontDestroy(font);
    EXPECT_EQ(error_code(), 0);
}

} // namespace

} // namespace ps_sys_font_test
