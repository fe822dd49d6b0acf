// The system font standing in for a font the document does not embed is
// the family fontconfig picks for the font's name, and always one that is
// installed.
#include "PdfContentTestFiles.h"
#include "PdfEngineTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace system_font_name_test {

using namespace kv_test;

namespace {

// Asks for the length with a null buffer first, then fills a string of that size. Each UTF-16 unit
// is cut to one char, so the result compares correctly only for ASCII family names.
std::string system_name(PdfFont* font)
{
    std::u16string out(static_cast<size_t>(PdfFontGetSystemFontName(font, nullptr, 0)), u'\0');
    PdfFontGetSystemFontName(font, out.data(), static_cast<int>(out.size()));
    return std::string(out.begin(), out.end());
}

// The object must be a text object, as the cast does not check it. The zeroed state gives a null
// font if the call fills nothing in, which the caller asserts against.
PdfFont* font_of(PdsPageObject* object)
{
    PdfTextState state{};
    PdsTextGetTextState(reinterpret_cast<PdsText*>(object), &state);
    return state.font;
}

// Every family fontconfig lists, each name of a family on its own.
std::set<std::string> installed_families()
{
    std::set<std::string> out;
    std::istringstream lines(command_output("fc-list : family 2>/dev/null"));
    for (std::string line; std::getline(lines, line);) {
        // fc-list joins the names of one family with commas, so a line "A,B" adds both "A" and "B"
        // and either can be looked up alone.
        std::istringstream names(line);
        for (std::string name; std::getline(names, name, ',');)
            out.insert(name);
    }
    return out;
}

std::string fc_match_family(const std::string& query)
{
    // Only the first family name is printed and the format has no newline, so the output can be
    // compared as it is. The query sits in single quotes and must not contain one.
    return command_output("fc-match -f '%{family[0]}' '" + query + "' 2>/dev/null");
}

TEST(SystemFontNameTest, CommonBaseNamesFindTheFamilyFontconfigPicks)
{
    if (command_output("command -v fc-match").empty())
        GTEST_SKIP() << "fontconfig's fc-match is needed";
    struct Case {
        const char* subtype;
        const char* base;
        const char* query; // what a person asks fontconfig for
        bool bold;
        bool italic;
    };
    // The position in this table ties everything together: case i is font resource Fi, PDF object
    // 5 + i and page object i.
    const Case cases[] = {
        {"TrueType", "TimesNewRomanPS-BoldMT", "Times New Roman:bold", true, false},
        {"TrueType", "TimesNewRomanPSMT", "Times New Roman", false, false},
        {"TrueType", "ArialMT", "Arial", false, false},
        {"TrueType", "Arial-BoldMT", "Arial:bold", true, false},
        {"TrueType", "Arial-ItalicMT", "Arial:italic", false, true},
        {"TrueType", "CourierNewPSMT", "Courier New", false, false},
        {"Type1", "Helvetica-Bold", "Helvetica:bold", true, false},
        {"Type1", "Times-Roman", "Times", false, false},
        {"TrueType", "Verdana-Bold", "Verdana:bold", true, false},
        {"TrueType", "Georgia,Italic", "Georgia:italic", false, true},
    };
    std::string resources = "/Font <<";
    std::string content = "BT ";
    std::vector<std::string> fonts;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Case 0 becomes "/F0 5 0 R", so the extra objects have to be numbered from 5 in the order
        // they are pushed to fonts.
        resources += " /F" + number_text(static_cast<long long>(i)) + " " + number_text(static_cast<long long>(5 + i)) + " 0 R";
        // One Tj after each Tf gives each font a text object of its own, which the count asserted
        // below relies on.
        content += "/F" + number_text(static_cast<long long>(i)) + " 10 Tf (a) Tj ";
        fonts.push_back(std::string("<< /Type /Font /Subtype /") + cases[i].subtype + " /BaseFont /" + cases[i].base +
                        " /Encoding /WinAnsiEncoding >>");
    }
    OpenedPdf pdf(content_pdf(content + "ET", resources + " >>", fonts));
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), static_cast<int>(std::size(cases)));
    const std::set<std::string> installed = installed_families();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.base);
        PdfFont* font = font_of(pdf.object(static_cast<int>(i)));
        ASSERT_NE(font, nullptr);
        EXPECT_FALSE(PdfFontGetEmbedded(font));
        const std::string family = system_name(font);
        EXPECT_EQ(family, fc_match_family(c.query));
        // Matching fc-match is not enough to show that the family exists, so it is also looked up
        // in the fc-list output.
        EXPECT_TRUE(installed.contains(family)) << family;
        // The family name carries no style, so weight and slant are checked through their own
        // flags.
        EXPECT_EQ(PdfFontGetSystemFontBold(font), c.bold);
        EXPECT_EQ(PdfFontGetSystemFontItalic(font), c.italic);
    }
}

} // namespace

} // namespace system_font_name_test
