// The forms of the shared corpus read as qpdf reads them, and a value set
// and saved reads back in qpdf and shows in other renderers.
#include "PdfCorpus.h"
#include "PdfEngineTestSupport.h"
#include "PdfFormTestFiles.h"
#include "PdfToolRender.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>

namespace pdf_form_corpus_test {

namespace {

using namespace kv_test;
namespace fs = std::filesystem;

// Compares the engine's view of form fields with other tools. qpdf lists a file's fields as JSON,
// and helpers turn its types and values into the engine's terms. One test walks the corpus and
// matches fields by full name, passing over files for which qpdf prints nothing. The other sets a
// value, saves the document, reads it back through qpdf, then renders the source and the saved
// copy to see that the drawing changed at the field and not above it.
std::optional<nlohmann::json> qpdf_fields(const std::string& path)
{
    const std::string command = "qpdf --json=2 --json-key=acroform '" + path + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return std::nullopt;
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        text.append(buffer, n);
    if (text.empty())
        return std::nullopt;
    return nlohmann::json::parse(text)["acroform"]["fields"];
}

PdfFieldType qpdf_type(const nlohmann::json& field)
{
    // The type and flags may be absent or null in the JSON, so each is tested before it is read. A
    // field without a type ends as kFieldUnknown.
    const std::string type = field["fieldtype"].is_string() ? field["fieldtype"].get<std::string>() : "";
    const int flags = field["fieldflags"].is_number() ? field["fieldflags"].get<int>() : 0;
    if (type == "/Tx")
        return kFieldText;
    // 0x20000 is bit 18 of the field flags, which marks a choice field as a combo box.
    if (type == "/Ch")
        return (flags & 0x20000) ? kFieldCombo : kFieldList;
    if (type == "/Sig")
        return kFieldSignature;
    // What is neither a radio button nor a check box is a push button.
    if (type == "/Btn")
        return field["isradiobutton"].get<bool>() ? kFieldRadio : field["ischeckbox"].get<bool>() ? kFieldCheck : kFieldButton;
    return kFieldUnknown;
}

// qpdf's value as the engine reads it: strings as text, names without the
// slash, an array as its first element.
std::string qpdf_value(const nlohmann::json& value)
{
    // A multiple selection reads as its first value.
    if (value.is_array())
        return value.empty() ? "" : qpdf_value(value[0]);
    // A null value becomes empty text, which the corpus test treats as no value.
    if (!value.is_string())
        return "";
    const std::string text = value.get<std::string>();
    // qpdf's JSON marks text strings with "u:", so "u:KvBar" gives "KvBar". Names keep their slash
    // there, so "/Off" gives "Off"; other strings pass unchanged.
    if (text.rfind("u:", 0) == 0)
        return text.substr(2);
    if (text.rfind("/", 0) == 0)
        return text.substr(1);
    return text;
}

TEST(PdfFormCorpusTest, FieldsReadAsQpdfReadsThem)
{
    const fs::path corpus = corpus_dir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(corpus / "forms")) {
        if (entry.path().extension() != ".pdf")
            continue;
        const std::string path = entry.path().string();
        const auto fields = qpdf_fields(path);
        if (!fields)
            continue;
        PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wide(path).c_str(), nullptr);
        ASSERT_NE(doc, nullptr) << path;
        ++files;
        // Holds pointers into *fields, which must outlive the map. emplace keeps the first of
        // several fields with the same full name; the engine's map does the same, so the sizes
        // compare distinct names.
        std::map<std::string, const nlohmann::json*> expected;
        for (const auto& field : *fields)
            expected.emplace(field["fullname"].get<std::string>(), &field);
        std::map<std::string, PdfFormField*> ours;
        for (int i = 0; i < PdfDocGetNumFormFields(doc); ++i) {
            PdfFormField* field = PdfDocGetFormField(doc, i);
            ours.emplace(to_utf8(field_text(PdfFormFieldGetFullName, field)), field);
        }
        EXPECT_EQ(ours.size(), expected.size()) << path;
        for (const auto& [name, json] : expected) {
            const auto found = ours.find(name);
            // Has to stop the test, since found->second is used right below.
            ASSERT_NE(found, ours.end()) << path << ": " << name;
            const PdfFieldType type = qpdf_type(*json);
            EXPECT_EQ(PdfFormFieldGetType(found->second), type) << path << ": " << name;
            // For push buttons and signatures only the type is compared.
            if (type == kFieldButton || type == kFieldSignature)
                continue;
            const std::string value = to_utf8(field_text(PdfFormFieldGetValue, found->second));
            const std::string want = qpdf_value((*json)["value"]);
            if (want.empty()) {
                // Without V a button reads as Off, a choice as its DV.
                const std::string fallback = type == kFieldCheck || type == kFieldRadio
                                                 ? "Off"
                                                 : to_utf8(field_text(PdfFormFieldGetDefaultValue, found->second));
                EXPECT_TRUE(value.empty() || value == fallback) << path << ": " << name << ": " << value;
            } else {
                EXPECT_EQ(value, want) << path << ": " << name;
            }
        }
        PdfDocClose(doc);
    }
    // Fails the test if no file was compared, which would otherwise pass unnoticed.
    EXPECT_GT(files, 0);
}

// Channels that differ between two drawings inside a box of page pixels.
int changed_inside(const Pixels& a, const Pixels& b, int left, int top, int right, int bottom)
{
    // Both checks in the caller, above 0 and equal to 0, fail on -1, so a change of page size
    // cannot pass.
    if (a.w != b.w || a.h != b.h)
        return -1;
    int n = 0;
    // The box is cut to the image, with right and bottom exclusive. A box wholly outside gives 0.
    for (int y = std::max(0, top); y < std::min(a.h, bottom); ++y)
        for (int x = std::max(0, left); x < std::min(a.w, right); ++x)
            for (int c = 0; c < 3; ++c) {
                // Rows are stored top down with three bytes a pixel. In an image 600 wide, x = 10,
                // y = 2, c = 1 is byte (2 x 600 + 10) x 3 + 1 = 3631.
                const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(a.w) + static_cast<std::size_t>(x)) * 3 + static_cast<std::size_t>(c);
                n += a.rgb[i] != b.rgb[i];
            }
    return n;
}

TEST(PdfFormCorpusTest, ASetValueIsSavedAndShown)
{
    const fs::path corpus = corpus_dir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    const std::string source = (corpus / "forms" / "pdfjs__prefilled_f1040.pdf").string();
    const std::u16string name = u"topmostSubform[0].Page1[0].p1-t1[0]";
    TempDir dir;
    const std::string out = dir.file("filled.pdf");
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wide(source).c_str(), nullptr);
    ASSERT_NE(doc, nullptr);
    PdfFormField* field = PdfDocGetFormFieldByName(doc, name.c_str());
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(PdfFormFieldGetNumExportValues(field), 1);
    ASSERT_TRUE(PdfFormFieldSetValue(field, u"KvBar"));
    // The widget's box on page 1, in pixels at 72 dpi.
    PdfRect rect{};
    // Read from the field's own dictionary, which works because this field has its Rect there. The
    // numbers are copied out, so they stay usable after the document is closed.
    PdsDictionaryGetRect(PdfFormFieldGetObject(field), u"Rect", &rect);
    ASSERT_TRUE(PdfDocSave(doc, wide(out).c_str(), kSaveFull));
    PdfDocClose(doc);

    EXPECT_TRUE(qpdf_check(out));
    const auto fields = qpdf_fields(out);
    ASSERT_TRUE(fields.has_value());
    bool found = false;
    for (const auto& f : *fields)
        found = found || (f["fullname"] == to_utf8(name) && qpdf_value(f["value"]) == "KvBar");
    EXPECT_TRUE(found);

    // The corners of a Rect may come in either order, so they are sorted first.
    const float l = std::min(rect.left, rect.right), r = std::max(rect.left, rect.right);
    const float b = std::min(rect.top, rect.bottom), t = std::max(rect.top, rect.bottom);
    for (auto render : {poppler_render, mutool_render}) {
        const auto before = render(source, dir, 0);
        const auto after = render(out, dir, 0);
        // A renderer that gives no picture is passed over, so this part checks only those that do.
        if (!before || !after)
            continue;
        // PDF measures y upward from the bottom and the image downward from the top. On a page 792
        // high, a top edge at 700 falls on row 92.
        const int top = before->h - static_cast<int>(t), bottom = before->h - static_cast<int>(b);
        EXPECT_GT(changed_inside(*before, *after, static_cast<int>(l), top, static_cast<int>(r), bottom), 0);
        // The full width above the field must stay identical. Two rows are left out for strokes or
        // smoothing at the box's edge; for a field at the very top the strip is empty and gives 0.
        EXPECT_EQ(changed_inside(*before, *after, 0, 0, before->w, std::max(0, top - 2)), 0);
    }
}

} // namespace

} // namespace pdf_form_corpus_test
