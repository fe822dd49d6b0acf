/*
 * Loads PDF colour spaces through CPdfColorSpace::load and checks their family, name, component
 * count, initial colour and conversion to RGB. One fixture builds a small PDF in memory whose
 * object 2 maps a key to a well-formed space, and its tests fetch entries by key. A parameterised
 * suite then builds a tiny PDF for a malformed space and expects a PdfException with code 151. The
 * last tests load the spaces found in a corpus directory, if there is one, and a null object.
 * MuPDF calls run on the context from CPsFzContext::base().
 */
#include "PdfCorpus.h"
#include "PdsTestDocument.h"

#include "api/pdf_api_frame.h"
#include "content/pdf_color.h"
#include "content/pdf_color_space.h"
#include "sdk/ps_fz_context.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace pdf_color_space_test {

namespace {

using kv_test::corpus_dir;

// /Length counts the data bytes and leaves out the newline written before endstream. With "/N 3"
// and "icc" the dictionary becomes << /N 3 /Length 3 >>. The data may hold zero bytes, since its
// size comes from the string and not from a terminator.
std::string stream_object(const std::string& dict_entries, const std::string& data)
{
    return "<< " + dict_entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// Object 2 holds every case under a key; streams and functions are the
// objects after it.
class PdfColorSpaceTest : public testing::Test {
protected:
    // The position in this list is the object number: the catalog is 1, the spaces are 2, the ICC
    // streams 3 and 4, the lookup stream 5, the DeviceN function 6 and the referenced CalRGB array
    // 7. An object inserted in the middle shifts the numbers after it and breaks the "n 0 R"
    // references above. The lookup bytes begin with zeros, so their string needs the explicit
    // length of 12; without it the string would end before its first byte.
    PdsTestDocument file{make_registry_pdf({
        "<< /Type /Catalog /Spaces 2 0 R >>",
        "<< /Gray /DeviceGray /G /G /RGB /DeviceRGB /CMYK /DeviceCMYK /ArrayRGB [/DeviceRGB]"
        " /CalGray [/CalGray << /WhitePoint [0.9505 1 1.089] /Gamma 2.2 >>]"
        " /CalRGB [/CalRGB << /WhitePoint [0.9505 1 1.089] >>]"
        " /Lab [/Lab << /WhitePoint [0.9505 1 1.089] /Range [-128 127 -128 127] >>]"
        " /LabDefault [/Lab << /WhitePoint [0.9505 1 1.089] >>]"
        " /ICC3 [/ICCBased 3 0 R] /ICC4 [/ICCBased 4 0 R]"
        " /Indexed [/Indexed /DeviceRGB 1 <FF000000FF00>] /IndexedStream [/Indexed /DeviceRGB 2 5 0 R]"
        " /IndexedReal [/Indexed /DeviceRGB 1.0 <FF000000FF00>] /IndexedShort [/Indexed /DeviceRGB 1 <FF0000>] /IndexedLab [/Indexed [/Lab << /WhitePoint [1 1 1] /Range [0 100 0 100] >>] 0 <FF0000>]"
        " /Separation [/Separation /Spot /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 1 0 0] /N 1 >>]"
        " /DeviceN [/DeviceN [/A /B] /DeviceRGB 6 0 R]"
        " /IndexedSeparation [/Indexed [/Separation /Spot /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>] 1 <00FF>]"
        " /Pattern /Pattern /ColoredPattern [/Pattern] /UncoloredPattern [/Pattern /DeviceRGB]"
        " /Ref 7 0 R >>",
        stream_object("/N 3", "icc"),
        stream_object("/N 4 /Alternate /DeviceCMYK", "icc"),
        // Three entries wanted, four given: only what the table needs is read.
        stream_object("", std::string("\x00\x00\xFF\x00\xFF\x00\xFF\x00\x00\x11\x22\x33", 12)),
        stream_object("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1]", "{ 0 }"),
        "[/CalRGB << /WhitePoint [1 1 1] >>]",
    })};

    // The returned object is borrowed from the dictionary, so it must not be dropped and is good
    // while the fixture's file lives. An indirect value comes back as the reference itself, so
    // "Ref" hands load the reference to object 7 and not its array. A misspelt key gives null.
    pdf_obj* entry(const char* key)
    {
        fz_context* c = CPsFzContext::base();
        return pdf_dict_gets(c, file.dict(2).obj(), key);
    }
};

// One row of the table: the space to load, what its getters should report, and one colour with the
// RGB it should become. A key may appear in several rows with different values.
struct SpaceCase {
    const char* key;
    PdfColorSpaceFamily family;
    const char* name;
    int comps;
    // Input in the units of the space itself: 100 is the full L of a Lab colour, and 2 is a table
    // index for an Indexed space.
    std::vector<float> values;
    // Expected channels from 0 to 255, rounded to nearest, so 0.5 gives 127.5 and then 128.
    PdfRGB rgb;
};

// Runs a row through the exported getters first and then through CPdfColor::to_rgb, so a wrong
// family or name shows up apart from a wrong conversion.
TEST_F(PdfColorSpaceTest, EachFamilyLoadsWithItsNameComponentsAndRGB)
{
    // Some results need tracing. IndexedStream at 2 reads bytes 6 to 8 of its table, FF 00 00,
    // which is red. Separation at tint 1 yields CMYK 0 1 0 0, which is magenta. IndexedSeparation
    // at 1 reads FF, so tint 1, which its function turns into gray 0. The DeviceN function leaves
    // both inputs on the stack and pushes a 0, so the tints 1 0 become RGB 1 0 0.
    const SpaceCase cases[] = {
        {"Gray", kColorSpaceDeviceGray, "DeviceGray", 1, {0.5f}, {128, 128, 128}},
        {"G", kColorSpaceDeviceGray, "DeviceGray", 1, {1.0f}, {255, 255, 255}},
        {"RGB", kColorSpaceDeviceRGB, "DeviceRGB", 3, {1.0f, 0.5f, 0.0f}, {255, 128, 0}},
        {"ArrayRGB", kColorSpaceDeviceRGB, "DeviceRGB", 3, {0.0f, 0.0f, 1.0f}, {0, 0, 255}},
        {"CMYK", kColorSpaceDeviceCMYK, "DeviceCMYK", 4, {0.0f, 0.0f, 0.0f, 1.0f}, {0, 0, 0}},
        {"CalGray", kColorSpaceCalGray, "CalGray", 1, {1.0f}, {255, 255, 255}},
        {"CalRGB", kColorSpaceCalRGB, "CalRGB", 3, {1.0f, 0.0f, 0.0f}, {255, 0, 0}},
        {"Ref", kColorSpaceCalRGB, "CalRGB", 3, {0.0f, 1.0f, 0.0f}, {0, 255, 0}},
        {"Lab", kColorSpaceLab, "Lab", 3, {100.0f, 0.0f, 0.0f}, {255, 255, 255}},
        {"ICC3", kColorSpaceICCBase, "ICCBased", 3, {0.0f, 0.0f, 1.0f}, {0, 0, 255}},
        {"ICC4", kColorSpaceICCBase, "ICCBased", 4, {0.0f, 0.0f, 0.0f, 1.0f}, {0, 0, 0}},
        {"Indexed", kColorSpaceIndexed, "Indexed", 1, {1.0f}, {0, 255, 0}},
        {"IndexedStream", kColorSpaceIndexed, "Indexed", 1, {2.0f}, {255, 0, 0}},
        {"IndexedReal", kColorSpaceIndexed, "Indexed", 1, {0.0f}, {255, 0, 0}},
        // An index beyond hival is clamped to it.
        {"IndexedStream", kColorSpaceIndexed, "Indexed", 1, {9.0f}, {255, 0, 0}},
        // A short table reads as zeros past its end.
        {"IndexedShort", kColorSpaceIndexed, "Indexed", 1, {1.0f}, {0, 0, 0}},
        // Table bytes scale to the base's ranges: L 255 is 100.
        {"IndexedLab", kColorSpaceIndexed, "Indexed", 1, {0.0f}, {255, 255, 255}},
        {"IndexedSeparation", kColorSpaceIndexed, "Indexed", 1, {1.0f}, {0, 0, 0}},
        {"Separation", kColorSpaceSeparation, "Separation", 1, {1.0f}, {255, 0, 255}},
        {"Separation", kColorSpaceSeparation, "Separation", 1, {0.0f}, {255, 255, 255}},
        {"DeviceN", kColorSpaceDeviceN, "DeviceN", 2, {1.0f, 0.0f}, {255, 0, 0}},
        {"DeviceN", kColorSpaceDeviceN, "DeviceN", 2, {0.0f, 1.0f}, {0, 255, 0}},
    };
    for (const SpaceCase& c : cases) {
        SCOPED_TRACE(c.key);
        // The getters below take a raw pointer, so this shared pointer has to stay in scope for
        // the whole pass.
        const std::shared_ptr<CPdfColorSpace> space = CPdfColorSpace::load(entry(c.key));
        EXPECT_EQ(PdfColorSpaceGetFamilyType(space.get()), c.family);
        EXPECT_EQ(PdfColorSpaceGetNumComps(space.get()), c.comps);
        char16_t name[32] = {};
        const int length = PdfColorSpaceGetName(space.get(), name, 32);
        // The name is cut by the returned length, so the check does not depend on a terminator.
        // The expected text is widened character by character, which works because the family
        // names are ASCII.
        EXPECT_EQ(std::u16string(name, static_cast<std::size_t>(length)),
                  std::u16string(c.name, c.name + std::char_traits<char>::length(c.name)));
        CPdfColor color(space, c.values);
        // Starting from -1, which is no valid channel value, makes a channel that to_rgb leaves
        // unwritten fail the comparison.
        PdfRGB rgb{-1, -1, -1};
        // A failed ASSERT ends the test here and skips the remaining rows, while the EXPECT checks
        // let the loop go on.
        ASSERT_TRUE(color.to_rgb(rgb));
        EXPECT_EQ(rgb.r, c.rgb.r);
        EXPECT_EQ(rgb.g, c.rgb.g);
        EXPECT_EQ(rgb.b, c.rgb.b);
    }
}

// A Pattern space counts one component for the pattern itself plus those of its base, so a base of
// DeviceRGB gives 1 + 3 = 4. The array form with no base counts 1, like the bare name.
TEST_F(PdfColorSpaceTest, PatternSpacesConvertThroughTheirBase)
{
    const auto pattern = CPdfColorSpace::load(entry("Pattern"));
    EXPECT_EQ(pattern->family(), kColorSpacePattern);
    EXPECT_EQ(pattern->num_comps(), 1);
    EXPECT_EQ(CPdfColorSpace::load(entry("ColoredPattern"))->num_comps(), 1);
    const auto uncolored = CPdfColorSpace::load(entry("UncoloredPattern"));
    EXPECT_EQ(uncolored->num_comps(), 4);
    ASSERT_TRUE(uncolored->base());
    EXPECT_EQ(uncolored->base()->family(), kColorSpaceDeviceRGB);

    PdfRGB rgb{};
    // Without a base space there is nothing to convert, so to_rgb reports false.
    EXPECT_FALSE(CPdfColor::pattern(pattern, nullptr, {}).to_rgb(rgb));
    // The values belong to the base alone: three numbers for DeviceRGB although num_comps() is 4.
    // The null pattern object does not stand in the way of the conversion.
    ASSERT_TRUE(CPdfColor::pattern(uncolored, nullptr, {0.0f, 1.0f, 0.0f}).to_rgb(rgb));
    EXPECT_EQ(rgb.g, 255);
    EXPECT_EQ(rgb.r, 0);
}

// CMYK starts at black, and Separation and DeviceN start at full tint, one 1 for each colorant.
// Lab starts at zeros, which the default range taken for a missing /Range allows.
TEST_F(PdfColorSpaceTest, InitialColoursFollowTheStandard)
{
    EXPECT_EQ(CPdfColorSpace::load(entry("CMYK"))->default_color(), (std::vector<float>{0, 0, 0, 1}));
    EXPECT_EQ(CPdfColorSpace::load(entry("Separation"))->default_color(), (std::vector<float>{1}));
    EXPECT_EQ(CPdfColorSpace::load(entry("DeviceN"))->default_color(), (std::vector<float>{1, 1}));
    EXPECT_EQ(CPdfColorSpace::load(entry("LabDefault"))->default_color(), (std::vector<float>{0, 0, 0}));
    // The list is empty even though num_comps() is 1, because that one component is a pattern and
    // not a number. Code that sizes a loop by num_comps() must not index this list.
    EXPECT_TRUE(CPdfColorSpace::load(entry("Pattern"))->default_color().empty());
}

// A null buffer asks for the length, 9 for "DeviceRGB" without a terminator, and is not an error.
// A short buffer receives as many characters as fit, and the result is the number written.
TEST_F(PdfColorSpaceTest, NamesFollowTheBufferRule)
{
    const auto space = CPdfColorSpace::load(entry("RGB"));
    EXPECT_EQ(PdfColorSpaceGetName(space.get(), nullptr, 0), 9);
    EXPECT_EQ(api_error_code(), kPdfErrorNone);
    char16_t buffer[4] = {};
    EXPECT_EQ(PdfColorSpaceGetName(space.get(), buffer, 4), 4);
    // All four places hold letters and no terminator, so the string must be built with its length.
    EXPECT_EQ(std::u16string(buffer, 4), u"Devi");
    // Numbers that match no family, negative ones included, yield a fixed text.
    EXPECT_EQ(CPdfColorSpace::family_name(12), "Unknown");
    EXPECT_EQ(CPdfColorSpace::family_name(-1), "Unknown");
    EXPECT_EQ(CPdfColorSpace::family_name(kColorSpaceICCBase), "ICCBased");
}

// Both checks compare pointers, so obj() has to return the object it was given and not an equal
// copy. The second lookup of CalRGB gives the same pointer because the array sits directly in the
// dictionary, and PDF_NAME values are constants.
TEST_F(PdfColorSpaceTest, ObjectAndNameAreKept)
{
    const auto space = CPdfColorSpace::load(entry("CalRGB"));
    EXPECT_EQ(space->obj(), entry("CalRGB"));
    const auto name = CPdfColorSpace::load(PDF_NAME(DeviceGray));
    EXPECT_EQ(name->obj(), PDF_NAME(DeviceGray));
}

// Malformed spaces, each as its own small file: object 2 is the space.
struct MalformedCase {
    // Becomes the suffix of the test's name, so it must be unique in the suite and made of
    // letters, digits or underscores.
    const char* name;
    // The first string becomes object 2, the next object 3 and so on, because the test puts a
    // catalog in front. References inside the strings rely on this.
    std::vector<std::string> objects;
};

class PdfColorSpaceMalformedTest : public testing::TestWithParam<MalformedCase> {};

TEST_P(PdfColorSpaceMalformedTest, FailsWith151)
{
    std::vector<std::string> objects = {"<< /Type /Catalog >>"};
    for (const std::string& object : GetParam().objects)
        objects.push_back(object);
    PdsTestDocument file(make_registry_pdf(objects));
    fz_context* c = CPsFzContext::base();
    // The space is reached through a reference to object 2, so load must also resolve it, which is
    // what the cycle cases exercise. The reference is declared after the file and is therefore
    // released before the document closes.
    const PdfObjPtr reference(pdf_new_indirect(c, file.registry().doc(), 2, 0));
    try {
        CPdfColorSpace::load(reference.get());
        // Without this line a malformed space that loads would pass the test unnoticed.
        ADD_FAILURE() << "loaded " << GetParam().objects[0];
    } catch (const PdfException& e) {
        EXPECT_EQ(e.get_error_code(), 151) << GetParam().objects[0];
    }
}

// A linear function with one input and three outputs, as a Separation over DeviceRGB needs: tint
// 0.5 gives 0.5 0.5 0.5. The Separation cases that use it therefore have to fail for another
// reason.
const std::string kTint = "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [1 1 1] /N 1 >>";

// An Indexed hival must be a whole number from 0 to 255, so 256, -1 and 1.5 fail, while the 1.0 of
// the fixture above loads. The huge hival is the largest 32-bit int, where adding 1 to get the
// entry count would overflow. ICCAlternateSize pairs /N 4 with a three-component alternate.
// IndexedCycle names itself, and PatternCycle goes from 2 to 3 and back. TooDeep has no cycle:
// nine ICCBased spaces are nested through streams 3 to 11 and the last one is sound, so its length
// alone must stop it.
INSTANTIATE_TEST_SUITE_P(
    Spaces, PdfColorSpaceMalformedTest,
    testing::Values(
    MalformedCase{"UnknownName", {"/Foo"}},
    MalformedCase{"CalRGBAsName", {"/CalRGB"}},
    MalformedCase{"IndexedAsName", {"/Indexed"}},
    MalformedCase{"EmptyArray", {"[]"}},
    MalformedCase{"Number", {"42"}},
    MalformedCase{"NumberFamily", {"[42]"}},
    MalformedCase{"CalRGBWithoutDict", {"[/CalRGB]"}},
    MalformedCase{"CalRGBWithNumber", {"[/CalRGB 5]"}},
    MalformedCase{"LabRangeTooShort", {"[/Lab << /Range [0 1] >>]"}},
    MalformedCase{"LabRangeReversed", {"[/Lab << /Range [1 0 0 1] >>]"}},
    MalformedCase{"ICCDictionary", {"[/ICCBased << /N 3 >>]"}},
    MalformedCase{"ICCBadN", {"[/ICCBased 3 0 R]", stream_object("/N 2", "x")}},
    MalformedCase{"ICCWithoutN", {"[/ICCBased 3 0 R]", stream_object("", "x")}},
    MalformedCase{"ICCAlternateSize", {"[/ICCBased 3 0 R]", stream_object("/N 4 /Alternate /DeviceRGB", "x")}},
    MalformedCase{"ICCAlternatePattern", {"[/ICCBased 3 0 R]", stream_object("/N 1 /Alternate /Pattern", "x")}},
    MalformedCase{"IndexedHival256", {"[/Indexed /DeviceRGB 256 <00>]"}},
    MalformedCase{"IndexedHivalHuge", {"[/Indexed /DeviceRGB 2147483647 <00>]"}},
    MalformedCase{"IndexedHivalNegative", {"[/Indexed /DeviceRGB -1 <00>]"}},
    MalformedCase{"IndexedHivalReal", {"[/Indexed /DeviceRGB 1.5 <00>]"}},
    MalformedCase{"IndexedLookupNumber", {"[/Indexed /DeviceRGB 1 42]"}},
    MalformedCase{"IndexedWithoutLookup", {"[/Indexed /DeviceRGB 1]"}},
    MalformedCase{"IndexedOfIndexed", {"[/Indexed [/Indexed /DeviceRGB 0 <000000>] 0 <00>]"}},
    MalformedCase{"IndexedOfPattern", {"[/Indexed /Pattern 0 <00>]"}},
    MalformedCase{"IndexedOfUnknown", {"[/Indexed /Nonsense 0 <00>]"}},
    MalformedCase{"SeparationShort", {"[/Separation /S /DeviceRGB]"}},
    MalformedCase{"SeparationNameString", {"[/Separation (S) /DeviceRGB " + kTint + "]"}},
    MalformedCase{"SeparationOfIndexed", {"[/Separation /S [/Indexed /DeviceRGB 0 <000000>] " + kTint + "]"}},
    MalformedCase{"SeparationBadFunction", {"[/Separation /S /DeviceRGB 42]"}},
    MalformedCase{"DeviceNNoNames", {"[/DeviceN [] /DeviceRGB " + kTint + "]"}},
    MalformedCase{"DeviceNNameNumber", {"[/DeviceN [/A 1] /DeviceRGB " + kTint + "]"}},
    MalformedCase{"DeviceNTooManyNames", {"[/DeviceN [/A /A /A /A /A /A /A /A /A /A /A /A /A /A /A /A /A /A /A /A /A /A /A /A /A /A /A /A /A /A "
                                 "/A /A /A] /DeviceRGB " + kTint + "]"}},
    MalformedCase{"PatternOfPattern", {"[/Pattern /Pattern]"}},
    MalformedCase{"PatternTooLong", {"[/Pattern /DeviceRGB /DeviceRGB]"}},
    MalformedCase{"IndexedCycle", {"[/Indexed 2 0 R 0 <00>]"}},
    MalformedCase{"PatternCycle", {"[/Pattern 3 0 R]", "[/Pattern 2 0 R]"}},
    MalformedCase{"ICCAlternateCycle", {"[/ICCBased 3 0 R]", stream_object("/N 3 /Alternate 2 0 R", "x")}},
    MalformedCase{"ReferenceCycle", {"3 0 R", "2 0 R"}},
    MalformedCase{"TooDeep", {"[/ICCBased 3 0 R]", stream_object("/N 3 /Alternate [/ICCBased 4 0 R]", "x"),
                                 stream_object("/N 3 /Alternate [/ICCBased 5 0 R]", "x"),
                                 stream_object("/N 3 /Alternate [/ICCBased 6 0 R]", "x"),
                                 stream_object("/N 3 /Alternate [/ICCBased 7 0 R]", "x"),
                                 stream_object("/N 3 /Alternate [/ICCBased 8 0 R]", "x"),
                                 stream_object("/N 3 /Alternate [/ICCBased 9 0 R]", "x"),
                                 stream_object("/N 3 /Alternate [/ICCBased 10 0 R]", "x"),
                                 stream_object("/N 3 /Alternate [/ICCBased 11 0 R]", "x"),
                                 stream_object("/N 3", "x")}}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

// The /ColorSpace entries of every object: an image's own, each space of
// a resource dictionary.
std::vector<PdfObjPtr> color_spaces_of(pdf_document* doc)
{
    fz_context* c = CPsFzContext::base();
    std::vector<PdfObjPtr> spaces;
    // MuPDF reports errors by a long jump, so its calls here go through fz_guard, and the catch
    // below expects them as PdfException. The lambdas hold no objects with destructors that a jump
    // could skip. This first call stands outside the try, so its failure leaves the function.
    const int count = fz_guard(c, "test", 1, [&]() noexcept { return pdf_xref_len(c, doc); });
    // Object 0 heads the list of free objects in a PDF, so the walk starts at 1.
    for (int num = 1; num < count; ++num) {
        try {
            const PdfObjPtr obj(fz_guard(c, "test", 1, [&]() noexcept { return pdf_load_object(c, doc, num); }));
            // Borrowed from obj, which is released at the end of this pass. Whatever goes into the
            // result must therefore be kept first. An object that is no dictionary gives null here
            // and is skipped.
            pdf_obj* entry = fz_guard(c, "test", 1, [&]() noexcept { return pdf_dict_get(c, obj.get(), PDF_NAME(ColorSpace)); });
            if (!entry)
                continue;
            // In an image /ColorSpace is the space itself, while in a resource dictionary it maps
            // names to spaces. An array space on an image must not be walked as if it were such a
            // map.
            const bool image = fz_guard(c, "test", 1, [&]() noexcept {
                return pdf_name_eq(c, pdf_dict_get(c, obj.get(), PDF_NAME(Subtype)), PDF_NAME(Image)) != 0;
            });
            const int length = image ? 0 : fz_guard(c, "test", 1, [&]() noexcept { return pdf_dict_len(c, entry); });
            if (image)
                spaces.push_back(pdf_keep(entry));
            // The length is 0 for an image and for an entry that is no dictionary, so the loop
            // then adds nothing. If a value fails midway, the spaces gathered before it stay in
            // the list.
            for (int i = 0; i < length; ++i)
                spaces.push_back(pdf_keep(fz_guard(c, "test", 1, [&]() noexcept { return pdf_dict_get_val(c, entry, i); })));
        } catch (const PdfException&) {
            // A broken object is the document tests' concern.
        }
    }
    return spaces;
}

// Every /ColorSpace of every object in the outside corpus (resource
// dictionaries and images alike) loads, or fails with 151, and converts
// its initial colour without a crash.
TEST(PdfColorSpaceCorpusTest, EverySpaceOfRealFilesLoadsOrFailsClearly)
{
    namespace fs = std::filesystem;
    const fs::path corpus = corpus_dir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    int loaded = 0;
    for (const auto& item : fs::recursive_directory_iterator(corpus)) {
        // The directory test looks at the immediate parent only, so files deeper below "encrypted"
        // are still read.
        if (item.path().extension() != ".pdf" || item.path().parent_path().filename() == "encrypted")
            continue;
        SCOPED_TRACE(item.path().string());
        std::ifstream in(item.path(), std::ios::binary);
        // The extra parentheses around the first iterator stop the line from being parsed as a
        // function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::unique_ptr<PdsTestDocument> file;
        try {
            file = std::make_unique<PdsTestDocument>(bytes);
        } catch (...) {
            continue; // what the document tests cover
        }
        // Declared after the file, so the kept objects are released before their document.
        const std::vector<PdfObjPtr> spaces = color_spaces_of(file->registry().doc());
        for (const PdfObjPtr& space : spaces) {
            // The try sits inside the loop so that a space failing with 151 does not end the walk
            // over the others.
            try {
                const auto loaded_space = CPdfColorSpace::load(space.get());
                CPdfColor color;
                color.set_space(loaded_space);
                PdfRGB rgb{};
                // The result is not asserted because a Pattern space has no RGB and gives false.
                // The zeros that rgb starts with lie within the range checked next.
                color.to_rgb(rgb);
                EXPECT_GE(rgb.r, 0);
                EXPECT_LE(rgb.r, 255);
                ++loaded;
            } catch (const PdfException& e) {
                EXPECT_EQ(e.get_error_code(), 151);
            }
        }
    }
    // Guards against a run that proves nothing: without it, a corpus where no space loads would
    // pass.
    EXPECT_GT(loaded, 0);
}

// A null object has to end in the same error as a malformed space. This matters for callers that
// pass on a dictionary lookup, which gives null for a missing key.
TEST(PdfColorSpaceLoadTest, NullAndMissingObjectsFail)
{
    try {
        CPdfColorSpace::load(nullptr);
        ADD_FAILURE();
    } catch (const PdfException& e) {
        EXPECT_EQ(e.get_error_code(), 151);
    }
}

} // namespace

} // namespace pdf_color_space_test
