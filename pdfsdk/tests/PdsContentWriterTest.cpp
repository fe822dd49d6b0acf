// The content writer and the page write-back: parsing what the writer
// wrote gives the same objects, MuPDF draws the written page as it drew
// the original, the write-back goes into the undo step, and what cannot be
// written fails without touching the page.
#include "PdfContentTestFiles.h"
#include "PdfDocTestSupport.h"
#include "PdfMuPdfRender.h"
#include "PdfTestDump.h"

#include "document/pdf_doc.h"
#include "content/pdf_font.h"
#include "document/pdf_page.h"
#include "content/pds_content.h"
#include "content/pds_content_writer.h"
#include "content/pds_form.h"
#include "content/pds_image.h"
#include "content/pds_path.h"
#include "content/pds_shading.h"
#include "content/pds_text.h"

#include <gtest/gtest.h>
#include <mupdf/fitz.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace pds_content_writer_test {

using namespace kv_test;

namespace {

// Numbers go through the writer's own number formatting, so a value such as -0.0004 rounds to -0
// and still prints as "0". Dumps taken before and after a write-back therefore cannot differ by
// the sign of a zero. The trailing space keeps neighbouring numbers apart.
void put(std::string& out, double v)
{
    CPdsContentWriter::append_number(out, std::round(v * 1000.0) / 1000.0);
    out += ' ';
}

// Order a b c d e f, the operand order of cm, so a dump can be read against the content text.
void put_matrix(std::string& out, const fz_matrix& m)
{
    for (const float v : {m.a, m.b, m.c, m.d, m.e, m.f})
        put(out, v);
}

// A colour without a space prints "none". For a pattern colour the components are those of the
// underlying colour.
void put_color(std::string& out, const PdsColorValue& c)
{
    out += c.color.space() ? std::string(CPdfColorSpace::family_name(c.color.space()->family())) : "none";
    out += '(';
    const auto& pattern = c.color.pattern_value();
    for (const float v : pattern ? pattern->underlying : c.color.values())
        put(out, v);
    // Tells that a pattern is present, not which one. Which pattern was painted shows in the pixel
    // comparison.
    out += pattern && pattern->pattern ? "pattern" : "";
    out += ')';
}

// Points are given after the matrix, so the same geometry dumps alike however it is split between
// path and matrix. With 2 0 0 2 100 100 the point 20 20 prints as 140 140. An "h" before the colon
// marks a point that closes its subpath.
void put_points(std::string& out, const PdsPathData& path, const fz_matrix& m)
{
    for (const PdsPathPointData& p : path.points) {
        const fz_point q = fz_transform_point(fz_point{p.x, p.y}, m);
        out += std::to_string(static_cast<int>(p.type));
        out += p.close ? "h" : "";
        out += ':';
        put(out, q.x);
        put(out, q.y);
    }
}

// What the parse gives of each object, the numbers rounded to 1/1000.
// Text is given glyph by glyph (code, place and state): runs the writer
// shows with one operator read back as one object.
void dump_content(std::string& all, const CPdsContent& content, int depth = 0)
{
    // Objects are dumped in content order, which is painting order, so a reordering shows up as a
    // difference too.
    for (int i = 0; i < content.size(); ++i) {
        const CPdsPageObject& o = content.at(i);
        // Two spaces of indent for each form level, so an object that moves in or out of a form
        // changes its line.
        const std::string head = std::string(static_cast<std::size_t>(depth) * 2, ' ') + std::to_string(static_cast<int>(o.kind()));
        std::string placed = " m=";
        // A form is described by its form matrix; the other kinds give the matrix of the object
        // itself.
        put_matrix(placed, o.kind() == kPdsPageForm ? static_cast<const CPdsForm&>(o).form_matrix() : o.object_matrix());
        std::string state;
        // An alias of the state string: what goes to out is held back, while what goes to all is
        // final. Text needs the split because it repeats the finished state on each glyph line.
        std::string& out = state;
        // Dereferenced without a check, so an object put into the content by hand needs a graphic
        // state before it can be dumped.
        const PdsGraphicState& g = *o.gstate();
        out += "lw=";
        put(out, g.line_width);
        out += "cap=" + std::to_string(g.line_cap) + " join=" + std::to_string(g.line_join) + " miter=";
        put(out, g.miter_limit);
        out += "dash=";
        for (const float v : g.dash)
            put(out, v);
        // The phase follows the dash lengths directly: [3 2] 1 d gives "3 2 1 ", and a solid line
        // gives just its phase.
        put(out, g.dash_phase);
        out += "fill=";
        put_color(out, g.fill);
        out += " stroke=";
        put_color(out, g.stroke);
        out += " ca=";
        put(out, g.fill_alpha);
        out += "CA=";
        put(out, g.stroke_alpha);
        // A soft mask is compared by presence only, while the blend mode and rendering intent are
        // compared by name.
        out += "bm=" + g.blend_mode + " smask=" + (g.soft_mask ? "yes" : "no") + " ri=" + g.rendering_intent;
        // No clip at all prints nothing, which differs from a clip with an empty path list.
        if (o.clip()) {
            out += " clip[";
            for (const PdsClipPath& c : o.clip()->paths) {
                out += c.even_odd ? "eo " : "nz ";
                // Each clip path carries a matrix of its own, since the matrix in force when it
                // was set need not be that of the object it clips.
                put_points(out, *c.path, c.matrix);
            }
            // Clipping text is only counted here; its shape is left to the pixel comparison.
            out += "] texts=" + std::to_string(o.clip()->texts.size());
        }
        out += " marks[";
        for (std::size_t t = 0; t < o.marks().count(); ++t) {
            const CPdsContentMarkItem& tag = o.marks().tag(t);
            out += tag.name + "/" + std::to_string(static_cast<int>(tag.kind)) + "/";
            // Tells whether a mark has a property dictionary, without comparing what is in it.
            out += tag.properties ? "dict" : "-";
            out += ' ';
        }
        out += "] ";
        if (o.kind() == kPdsPageText) {
            const PdsTextRunData& run = static_cast<const CPdsText&>(o).run();
            out += "font=" + (run.params.font ? run.params.font->base_font() : std::string("none")) + " size=";
            put(out, run.params.font_size);
            put(out, run.params.char_spacing);
            put(out, run.params.word_spacing);
            out += "tr=" + std::to_string(run.params.render_mode);
            // A vertical font advances along y, so the glyph positions below are offsets on that
            // axis instead of x.
            const bool vertical = run.params.font && run.params.font->is_vertical();
            const fz_matrix& m = run.matrix;
            // Only the linear part of the matrix is repeated for each glyph. Its translation is
            // already in the "at" point, and printing it would tell apart one merged run from the
            // two runs it came from.
            std::string linear = " lin=";
            for (const float v : {m.a, m.b, m.c, m.d})
                put(linear, v);
            for (const auto& item : run.items) {
                // A kerning entry is not a glyph. What is compared is where the glyphs land, so
                // the split into TJ pieces does not matter.
                if (item.code == PdsTextRunData::kKerning)
                    continue;
                // Glyph origin in the space the run matrix leads to: position 30 under the matrix
                // 1 0 0 1 10 10 gives 40 10.
                const fz_point at = fz_transform_point(
                    vertical ? fz_point{0, item.position} : fz_point{item.position, 0}, m);
                all += head + " at=";
                put(all, at.x);
                put(all, at.y);
                // The state must be complete before this loop, because each glyph line takes a
                // copy of it.
                all += linear + state + " code=" + std::to_string(item.code) + '\n';
            }
            // A run without characters would otherwise leave no trace, and its loss in the
            // write-back would go unnoticed.
            if (run.num_chars() == 0)
                all += head + placed + state + " empty\n";
            // Skips the shared ending below, which would add one more line holding the state
            // alone.
            continue;
        }
        all += head + placed;
        switch (o.kind()) {
        case kPdsPagePath: {
            const auto& path = static_cast<const CPdsPath&>(o);
            out += std::string("stroke=") + (path.stroke() ? "1" : "0") + " fill=" + std::to_string(path.fill_rule()) + " ";
            // Points stay in the path's own space, since the object matrix is already on the line.
            put_points(out, path.path(), fz_identity);
            break;
        }
        case kPdsPageImage: {
            const fz_image* image = static_cast<const CPdsImage&>(o).image();
            // Size, component count and mask flag only. A changed sample has to be caught by the
            // rendering.
            out += "image " + std::to_string(image->w) + "x" + std::to_string(image->h) + " n=" + std::to_string(image->n) +
                   " mask=" + std::to_string(image->imagemask);
            break;
        }
        case kPdsPageShading:
            out += static_cast<const CPdsShading&>(o).shading() ? "shading" : "no shading";
            break;
        case kPdsPageForm:
            // The form's own line goes out before its content, so the nested lines follow their
            // parent.
            all += state + "form\n";
            dump_content(all, static_cast<const CPdsForm&>(o).form_content(), depth + 1);
            // Empties out as well, being the same string; without it the shared ending would print
            // the form's state a second time.
            state.clear();
            break;
        default:
            break;
        }
        all += state + '\n';
    }
}

// Asks the page for its content on each call, so no content pointer is held across a write-back or
// an undo.
std::string dump_page(PdfPage* page)
{
    std::string out;
    dump_content(out, *static_cast<CPdsContent*>(PdfPageGetContent(page)));
    return out;
}

// Saves to a file and reads it back. The flag is true only when the save succeeded and qpdf
// accepts the result; the check is skipped if the save failed. Bytes are returned either way, so
// the caller has to look at the flag.
std::string saved_bytes(PdfDoc* doc, const TempDir& dir, const std::string& name, bool& clean)
{
    const std::string path = dir.file(name);
    const std::u16string wide_path = wide(path);
    clean = PdfDocSave(doc, wide_path.c_str(), kSaveFull) && qpdf_check(path);
    return read_file(path);
}

const std::string kHelvetica = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
const std::string kCourier = "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>";
// An axial shading from red at x = 0 to blue at x = 200, written as a direct dictionary so that it
// can stand both in the shading resources and inside a pattern.
const std::string kShading =
    "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 200 0] "
    "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>";

// One source page and the name its test is shown under. The expected result is not stored: it is
// what the source page itself parses to and renders as.
struct Feature {
    const char* name;
    std::string content;
    std::string resources;
    // Bodies of additional objects. The resources refer to them by number in list order, starting
    // at 5 0 R, so inserting one at the front shifts the references of the rest.
    std::vector<std::string> extra;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Feature& feature, std::ostream* out)
{
    *out << feature.name;
}

// Adding a writer feature to the round trip takes one more entry here. Several entries go back to
// an earlier state on purpose, through Q or by setting a value again, because a state left over
// from the object before is what a writer of minimal changes gets wrong most easily.
std::vector<Feature> features()
{
    // The length is given because the samples contain zero bytes, at which a plain C string would
    // end. Two by two pixels of three 8-bit components make 12 bytes.
    const std::string inline_pixels("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF\x00", 12);
    return {
        {"text with scaling, rise, spacing and kerning",
         "BT /F1 12 Tf 50 Tz 3 Ts 1 0 0 1 100 700 Tm (Hello) Tj 2 Tc 1 Tw (a b) Tj [(A) -120 (B) 30 (C)] TJ "
         "0 -20 Td 100 Tz 0 Ts (x\\(y\\)\\\\) Tj 2 Tr 0 0.5 0 RG (Outline) Tj 3 Tr (Hidden) Tj ET "
         "BT /F1 9 Tf 0.7 0.7 -0.7 0.7 300 300 Tm (\\310H) Tj ET",
         "/Font << /F1 5 0 R >>",
         {kHelvetica}},
        {"clips, nested and even-odd",
         "q 10 10 100 100 re W n 1 0 0 rg 0 0 50 50 re f Q 0 0 1 rg 20 20 30 30 re f* "
         "q 0 0 200 200 re W* n q 50 50 m 100 50 l 100 100 l h W n 0 0 300 300 re f Q 5 5 10 10 re B Q "
         "q 2 0 0 2 100 100 cm 0 0 20 20 re W n 0 1 0 rg 0 0 100 100 re f Q",
         "",
         {}},
        {"clipping text",
         "BT /F1 48 Tf 7 Tr 100 500 Td (Clip) Tj ET 1 0 0 rg 0 0 612 792 re f "
         "BT 4 Tr 100 300 Td (Fill) Tj ET 0 0 1 rg 100 280 200 80 re f",
         "/Font << /F1 5 0 R >>",
         {kHelvetica}},
        {"marked content",
         "/Span << /MCID 3 /Lang (en) >> BDC /P /MC1 BDC 0 0 10 10 re f EMC 20 20 5 5 re f EMC "
         "/Artifact BMC 1 1 5 5 re S EMC 30 30 5 5 re f",
         "/Properties << /MC1 << /Foo 1 >> >>",
         {}},
        {"inline images and image XObjects",
         "q 100 0 0 50 10 10 cm BI /W 2 /H 2 /BPC 8 /CS /RGB ID " + inline_pixels + " EI Q "
         "q 0 0 1 rg 50 0 0 50 200 200 cm BI /W 8 /H 1 /IM true ID \x55 EI Q "
         "q 30 0 0 30 300 300 cm /Im1 Do Q",
         "/XObject << /Im1 5 0 R >>",
         {stream_object("/Type /XObject /Subtype /Image /Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray",
                        std::string("\x20\xE0", 2))}},
        {"forms, nested and reused",
         "q 1 0 0 1 50 50 cm /Fm1 Do Q 1 0 0 rg /Fm1 Do q 0.5 0 0 0.5 300 300 cm /Fm2 Do Q",
         "/XObject << /Fm1 5 0 R /Fm2 6 0 R >>",
         {stream_object("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Matrix [2 0 0 2 0 0]",
                        "0 0 10 10 re f 0 1 0 rg 20 20 10 10 re f"),
          stream_object("/Type /XObject /Subtype /Form /BBox [0 0 300 300] /Resources << /XObject << /Fm1 5 0 R >> >>",
                        "q 1 0 0 1 100 0 cm /Fm1 Do Q 2 w 0 0 m 300 300 l S")}},
        {"shadings and shading patterns",
         "q 0 0 200 100 re W n /Sh1 sh Q /Pattern cs /P1 scn 300 300 100 100 re f",
         "/Shading << /Sh1 " + kShading + " >> /Pattern << /P1 << /PatternType 2 /Shading " + kShading + " >> >>",
         {}},
        {"line style and graphic state",
         "2 w 1 J 1 j 5 M [3 2] 1 d /GS1 gs 10 10 m 100 100 l S /Perceptual ri 0.5 w [] 0 d "
         "/GS2 gs 10 200 m 20 230 40 250 60 210 c 70 270 80 280 v 90 290 100 300 y h B",
         "/ExtGState << /GS1 << /ca 0.5 /CA 0.4 /BM /Multiply >> /GS2 << /ca 1 /BM /Normal /OP true >> >>",
         {}},
        {"colour spaces",
         "/CS1 cs 0.5 sc 0 0 10 10 re f /CS2 CS 0.2 0.3 0.4 SC 0 0 10 10 re S 0.1 0.2 0.3 0.4 k 5 5 5 5 re f "
         "/CS3 cs 1 sc 20 20 5 5 re f /CS4 cs 0.7 scn 30 30 5 5 re f 0.25 G 1 1 m 2 2 l S",
         "/ColorSpace << /CS1 [/CalGray << /WhitePoint [0.95 1 1.09] >>] /CS2 [/CalRGB << /WhitePoint [0.95 1 1.09] >>] "
         "/CS3 [/Indexed /DeviceRGB 1 <FF000000FF00>] "
         "/CS4 [/Separation /Spot /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 1 0 0] /N 1 >>] >>",
         {}},
    };
}

class PdsContentWriterRoundTripTest : public testing::TestWithParam<Feature> {};

// Takes one dump of the source page and compares the dumps after the first and the second
// write-back with it, then renders the saved file against the source bytes. The dump names what
// differs; the rendering covers what the dump only counts or flags.
TEST_P(PdsContentWriterRoundTripTest, WrittenContentParsesToTheSameObjectsAndPixels)
{
    const Feature& f = GetParam();
    const std::string pdf = content_pdf(f.content, f.resources, f.extra);
    OpenedPdf opened(pdf);
    ASSERT_NE(opened.page(), nullptr);
    const std::string before = dump_page(opened.page());
    // Two empty dumps would be equal, and the comparisons below would prove nothing.
    ASSERT_FALSE(before.empty());

    ASSERT_TRUE(PdfPageSetContent(opened.page())) << error_code();
    EXPECT_EQ(dump_page(opened.page()), before);
    // A second write-back of the written content changes nothing either.
    ASSERT_TRUE(PdfPageSetContent(opened.page())) << error_code();
    EXPECT_EQ(dump_page(opened.page()), before);

    TempDir dir;
    bool clean = false;
    const std::string written = saved_bytes(opened.doc(), dir, "written.pdf", clean);
    EXPECT_TRUE(clean);
    // Rendered from the source string, which the write-backs on the opened document do not alter.
    const auto original_pixels = mupdf_render(pdf);
    const auto written_pixels = mupdf_render(written);
    ASSERT_TRUE(original_pixels && written_pixels);
    // No tolerance: a single differing channel fails, so numbers have to be written precisely
    // enough for identical rendering.
    EXPECT_EQ(differing_channels(*original_pixels, *written_pixels), 0);
}

// The names become part of the test names, where spaces and punctuation are not accepted, so
// "clips, nested and even-odd" turns into "clips__nested_and_even_odd". Two features must not
// become equal this way, as duplicate test names are refused.
INSTANTIATE_TEST_SUITE_P(Features, PdsContentWriterRoundTripTest, testing::ValuesIn(features()),
                         [](const testing::TestParamInfo<Feature>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// Runs the writer alone on a parsed page and returns its text, without storing anything in the
// page. The document is declared before the writer and so outlives it, and the text is returned by
// value because both end here.
std::string written_text(const std::string& content, const std::string& resources = "",
                         const std::vector<std::string>& extra = {})
{
    OpenedPdf opened(content_pdf(content, resources, extra));
    auto* page = static_cast<CPdfPage*>(opened.page());
    CPdsContentWriter writer(*static_cast<CPdfDoc*>(PdfPageGetDoc(page)), false);
    writer.write(*page->content());
    return writer.text();
}

// Values pass through float, which explains several expectations: 4/3 ends in the digits of the
// nearest float, 1e20 prints as the exact value of its nearest float, and 1e-50 underflows to
// zero. Digits are always written out because PDF numbers have no exponent form, and NaN and
// infinity, which PDF cannot express, become 0.
TEST(PdsContentWriterTest, NumbersAreTheShortestTextThatReadsBackAndNeverASignedZero)
{
    const std::vector<std::pair<double, std::string>> cases = {
        {12, "12"},
        {-3, "-3"},
        {0, "0"},
        {-0.0, "0"},
        {0.5, "0.5"},
        {4.0 / 3.0, "1.3333334"},
        {-0.25, "-0.25"},
        {-1.4167f, "-1.4167"},
        {0.000012345f, "0.000012345"},
        {1e-9, "0.000000001"},
        {-1e-9, "-0.000000001"},
        {1e-50, "0"},
        {-1e-50, "0"},
        {1e20, "100000002004087734272"},
        {NAN, "0"},
        {INFINITY, "0"},
    };
    for (const auto& [value, text] : cases) {
        std::string out;
        CPdsContentWriter::append_number(out, value);
        EXPECT_EQ(out, text) << value;
    }
}

TEST(PdsContentWriterTest, AComputedOperandIsTheShortestDecimalThatReadsBack)
{
    // The reader adds the operand to 100 in float: 98.5833 - 100 lands
    // on the stored 98.5833 as -1.4167, though the exact difference is not.
    const float stored = 98.5833f;
    // In double the difference is about -1.4167023. Floats near 98.58 lie about 0.0000076 apart,
    // so the shorter -1.4167 still rounds to the stored value when 100 is added.
    const double operand = static_cast<double>(stored) - 100.0;
    // The predicate plays the reader: it repeats the float addition and accepts a candidate only
    // if exactly the stored number comes out.
    const double written =
        CPdsContentWriter::shortest_reading_back(operand, [&](float v) { return 100.0f + v == stored; });
    std::string out;
    CPdsContentWriter::append_number(out, written);
    EXPECT_EQ(out, "-1.4167");
    // Nothing reads back: the value as it is.
    EXPECT_EQ(CPdsContentWriter::shortest_reading_back(0.123, [](float) { return false; }), 0.123);
}

// The expected text is exact, so it also fixes the line breaks and the choice of operators. State
// that equals the initial state is left out: the black fill of the first case needs no colour
// operator.
TEST(PdsContentWriterTest, WritesEachObjectWithTheLeastStateChange)
{
    struct Case {
        const char* name;
        std::string content;
        std::string expected;
    };
    // The width case sits one float step above the initial width of 1 and must count as unchanged.
    // In the shared placement the q stays open over both scaled rectangles and closes before the
    // unscaled one. The all-zero matrix has no inverse, so no later cm could undo it and only Q
    // leads back.
    const std::vector<Case> cases = {
        {"filled rectangle", "0 0 100 50 re f", "0 0 100 50 re\nf\n"},
        {"stroked open path", "10 10 m 20 20 l S", "10 10 m\n20 20 l\nS\n"},
        {"width change", "2 w 0 0 m 1 1 l S", "2 w 0 0 m\n1 1 l\nS\n"},
        {"width within tolerance", "1.0000001 w 0 0 m 1 1 l S", "0 0 m\n1 1 l\nS\n"},
        {"colour once for two objects", "1 0 0 rg 0 0 1 1 re f 2 2 1 1 re f", "1 0 0 rg\n0 0 1 1 re\nf\n2 2 1 1 re\nf\n"},
        {"placement in a q of its own", "q 2 0 0 2 10 10 cm 0 0 1 1 re f Q", "q\n2 0 0 2 10 10 cm\n0 0 1 1 re\nf\nQ\n"},
        {"placement shared by the same matrix", "q 2 0 0 2 0 0 cm 0 0 1 1 re f 1 1 1 1 re f Q 0 0 1 1 re f",
         "q\n2 0 0 2 0 0 cm\n0 0 1 1 re\nf\n1 1 1 1 re\nf\nQ\n0 0 1 1 re\nf\n"},
        {"degenerate matrix in q", "q 0 0 0 0 1 1 cm 0 0 1 1 re f Q", "q\n0 0 0 0 1 1 cm\n0 0 1 1 re\nf\nQ\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(written_text(c.content), c.expected) << c.name;
}

// Text objects the source showed one after another from the pen, in one
// font, size and text state, are shown by one operator: one string, or a
// TJ array when one holds adjustments. A run the source moved keeps its
// move, even onto the pen: a move computed from one reader's widths would
// shift it in another.
TEST(PdsContentWriterTest, RunsFromThePenShareOneShowOperator)
{
    struct Case {
        const char* name;
        std::string content;
        std::string expected;
    };
    // The font comes out as F0 whatever the source called it, because the writer hands out its own
    // names. Codes outside ASCII switch a string to hex: octal 110 and 310 become 48 and C8. A
    // literal and a hex string are not joined, even when the second starts at the pen.
    const std::vector<Case> cases = {
        {"second starts where the first ends", "BT /F1 10 Tf 10 10 Td (Hello) Tj (World) Tj ET",
         "BT\n/F0 10 Tf\n10 10 Td\n(HelloWorld)Tj\nET\n"},
        {"three runs", "BT /F1 10 Tf (a) Tj (b) Tj (c) Tj ET", "BT\n/F0 10 Tf\n(abc)Tj\nET\n"},
        {"kerned run after", "BT /F1 10 Tf (ab) Tj [(c) -250 (d)] TJ ET", "BT\n/F0 10 Tf\n[(ab)(c)-250(d)]TJ\nET\n"},
        {"run after a kerned one", "BT /F1 10 Tf [(a) 100 (b)] TJ (cd) Tj ET",
         "BT\n/F0 10 Tf\n[(a)100(b)(cd)]TJ\nET\n"},
        {"moved onto the pen", "BT /F1 10 Tf 10 10 Td (Hello) Tj 30 0 Td (World) Tj ET",
         "BT\n/F0 10 Tf\n10 10 Td\n(Hello)Tj\n30 0 Td\n(World)Tj\nET\n"},
        {"moved by nothing after a show", "BT /F1 10 Tf 10 10 Td (ab) Tj 0 0 Td (cd) Tj ET",
         "BT\n/F0 10 Tf\n10 10 Td\n(ab)Tj\n0 0 Td\n(cd)Tj\nET\n"},
        {"same baseline, 10 units further", "BT /F1 10 Tf 10 10 Td (Hello) Tj 40 0 Td (World) Tj ET",
         "BT\n/F0 10 Tf\n10 10 Td\n(Hello)Tj\n40 0 Td\n(World)Tj\nET\n"},
        {"next line", "BT /F1 10 Tf 10 10 Td (ab) Tj 0 -12 Td (cd) Tj ET",
         "BT\n/F0 10 Tf\n10 10 Td\n(ab)Tj\n0 -12 Td\n(cd)Tj\nET\n"},
        {"hex codes", "BT /F1 10 Tf (\\110\\310) Tj ET", "BT\n/F0 10 Tf\n<48C8>Tj\nET\n"},
        {"hex runs together", "BT /F1 10 Tf (\\310) Tj (\\311) Tj ET", "BT\n/F0 10 Tf\n<C8C9>Tj\nET\n"},
        {"hex after literal", "BT /F1 10 Tf (H) Tj (\\310) Tj ET", "BT\n/F0 10 Tf\n(H)Tj\n<C8>Tj\nET\n"},
        {"escapes", "BT /F1 10 Tf (a\\(b) Tj (\\)\\\\) Tj ET", "BT\n/F0 10 Tf\n(a\\(b\\)\\\\)Tj\nET\n"},
        {"spacing change between", "BT /F1 10 Tf (ab) Tj 2 Tc (cd) Tj ET", "BT\n/F0 10 Tf\n(ab)Tj\n2 Tc (cd)Tj\nET\n"},
        {"size change between", "BT /F1 10 Tf (ab) Tj /F1 20 Tf (cd) Tj ET",
         "BT\n/F0 10 Tf\n(ab)Tj\n/F0 20 Tf\n(cd)Tj\nET\n"},
        {"colour change between", "BT /F1 10 Tf (ab) Tj 1 0 0 rg (cd) Tj ET",
         "BT\n/F0 10 Tf\n(ab)Tj\n1 0 0 rg\n(cd)Tj\nET\n"},
        {"path after", "BT /F1 10 Tf (ab) Tj (cd) Tj ET 0 0 1 1 re f", "BT\n/F0 10 Tf\n(abcd)Tj\nET\n0 0 1 1 re\nf\n"},
    };
    // Courier has a fixed advance of 600/1000, so "Hello" at size 10 is 30 units wide. That makes
    // 30 0 Td a move exactly onto the pen and 40 0 Td one that ends 10 units beyond it.
    for (const Case& c : cases)
        EXPECT_EQ(written_text(c.content, "/Font << /F1 5 0 R >>", {kCourier}), c.expected) << c.name;
}

// Marked sequences open inside or around the text object as they did in
// the source; a run in another sequence is shown by its own operator.
TEST(PdsContentWriterTest, TextKeepsTheMarkedSequencesOfItsRuns)
{
    struct Case {
        const char* name;
        std::string content;
        std::string expected;
    };
    // A sequence opened within BT and ET has its BDC after BT, and one opened outside has it
    // before. The font is set once, inside the first sequence, and is not repeated in the second,
    // since EMC does not restore graphic state. In the one-line case the runs would otherwise be
    // joined; the differing MCID keeps them apart.
    const std::vector<Case> cases = {
        {"sequences inside the text object",
         "BT /F1 10 Tf 10 10 Td /P <</MCID 0>> BDC (ab) Tj EMC /P <</MCID 1>> BDC 0 -12 Td (cd) Tj EMC ET",
         "BT\n/P <</MCID 0>>BDC\n/F0 10 Tf\n10 10 Td\n(ab)Tj\nEMC\n/P <</MCID 1>>BDC\n0 -12 Td\n(cd)Tj\nEMC\nET\n"},
        {"sequences on one line", "BT /F1 10 Tf /P <</MCID 0>> BDC (ab) Tj EMC /P <</MCID 1>> BDC (cd) Tj EMC ET",
         "BT\n/P <</MCID 0>>BDC\n/F0 10 Tf\n(ab)Tj\nEMC\n/P <</MCID 1>>BDC\n(cd)Tj\nEMC\nET\n"},
        {"sequence around the text object", "/P <</MCID 0>> BDC BT /F1 10 Tf (ab) Tj ET EMC",
         "/P <</MCID 0>>BDC\nBT\n/F0 10 Tf\n(ab)Tj\nET\nEMC\n"},
        {"sequence shared by text and a path", "/P <</MCID 0>> BDC BT /F1 10 Tf (ab) Tj ET 0 0 1 1 re f EMC",
         "/P <</MCID 0>>BDC\nBT\n/F0 10 Tf\n(ab)Tj\nET\n0 0 1 1 re\nf\nEMC\n"},
        {"sequence inside, then a path", "BT /F1 10 Tf /P <</MCID 0>> BDC (ab) Tj EMC ET 0 0 1 1 re f",
         "BT\n/P <</MCID 0>>BDC\n/F0 10 Tf\n(ab)Tj\nEMC\nET\n0 0 1 1 re\nf\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(written_text(c.content, "/Font << /F1 5 0 R >>", {kHelvetica}), c.expected) << c.name;
}

TEST(PdsContentWriterTest, AnImageIsPlacedInsideItsOwnSaveAndAFormIsWrittenOnce)
{
    // An image fills the unit square and gets its size and place from the matrix alone, hence the
    // cm of its own. The forms are drawn without a placement and need no q.
    const std::string text =
        written_text("q 10 0 0 10 5 5 cm /Im1 Do Q /Fm1 Do /Fm1 Do", "/XObject << /Im1 5 0 R /Fm1 6 0 R >>",
                     {stream_object("/Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 "
                                    "/ColorSpace /DeviceGray",
                                    std::string(1, '\x80')),
                      stream_object("/Type /XObject /Subtype /Form /BBox [0 0 1 1]", "0 0 1 1 re f")});
    EXPECT_EQ(text, "q\n10 0 0 10 5 5 cm\n/Im0 Do\nQ\n/Fm0 Do\n/Fm0 Do\n");
}

// Each resource the writing uses gets the category's prefix and the first
// free counter from 0, in the order it is met; a resource met again keeps
// its name, and a form met again is not written again.
TEST(PdsContentWriterTest, ResourcesGetFreshNamesStableWithinTheWriter)
{
    // The source names run against the drawing order: Fm7 is drawn first and must come out as Fm0,
    // so a writer that kept or sorted the source names would fail here.
    OpenedPdf opened(content_pdf("/Fm7 Do /Fm1 Do /Fm7 Do BT /F3 10 Tf (a) Tj ET",
                                 "/XObject << /Fm1 5 0 R /Fm7 6 0 R >> /Font << /F3 7 0 R >>",
                                 {stream_object("/Type /XObject /Subtype /Form /BBox [0 0 1 1]", "0 0 1 1 re f"),
                                  stream_object("/Type /XObject /Subtype /Form /BBox [0 0 2 2]", "0 0 2 2 re f"),
                                  kHelvetica}));
    auto* page = static_cast<CPdfPage*>(opened.page());
    ASSERT_NE(page, nullptr);
    auto& doc = *static_cast<CPdfDoc*>(PdfPageGetDoc(page));
    CPdsContentWriter writer(doc);
    writer.write(*page->content());
    EXPECT_EQ(writer.text(), "/Fm0 Do\n/Fm1 Do\n/Fm0 Do\nBT\n/F0 10 Tf\n(a)Tj\nET\n");
    fz_context* ctx = doc.ctx();
    pdf_obj* xobjects = pdf_dict_get(ctx, writer.resources(), PDF_NAME(XObject));
    // The new name has to lead to the same object as before, here object 6, the source's Fm7. A
    // direct copy of the form would have no object number and read as 0.
    EXPECT_EQ(pdf_to_num(ctx, pdf_dict_gets(ctx, xobjects, "Fm0")), 6);
    EXPECT_EQ(pdf_to_num(ctx, pdf_dict_gets(ctx, xobjects, "Fm1")), 5);
    pdf_obj* fonts = pdf_dict_get(ctx, writer.resources(), PDF_NAME(Font));
    EXPECT_EQ(pdf_to_num(ctx, pdf_dict_gets(ctx, fonts, "F0")), 7);
}

TEST(PdsContentWriterTest, ExtGStateEntriesWithoutAFieldOfTheirOwnAreKept)
{
    // SA and TR are in force for the first object only: its ExtGState
    // carries them, the second object's sets them back.
    OpenedPdf opened(content_pdf("q /GS1 gs 0 0 1 1 re f Q 2 2 1 1 re f",
                                 "/ExtGState << /GS1 << /SA true /TR /Identity /ca 0.5 >> >>"));
    auto* page = static_cast<CPdfPage*>(opened.page());
    CPdfDoc& doc = *static_cast<CPdfDoc*>(PdfPageGetDoc(page));
    CPdsContentWriter writer(doc, false);
    writer.write(*page->content());
    fz_context* ctx = doc.ctx();
    pdf_obj* states = pdf_dict_get(ctx, writer.resources(), PDF_NAME(ExtGState));
    // Exactly two dictionaries: one that sets the entries and one that takes them back for the
    // second rectangle.
    ASSERT_EQ(pdf_dict_len(ctx, states), 2) << writer.text();
    pdf_obj* first = pdf_dict_get_val(ctx, states, 0);
    pdf_obj* second = pdf_dict_get_val(ctx, states, 1);
    // Told apart by their alpha, so the test does not depend on the order in the dictionary. The
    // exact comparison holds because 0.5 has an exact float value.
    if (pdf_dict_get_real(ctx, first, PDF_NAME(ca)) != 0.5f)
        std::swap(first, second);
    EXPECT_TRUE(pdf_to_bool(ctx, pdf_dict_gets(ctx, first, "SA")));
    EXPECT_TRUE(pdf_name_eq(ctx, pdf_dict_get(ctx, first, PDF_NAME(TR)), PDF_NAME(Identity)));
    EXPECT_FALSE(pdf_to_bool(ctx, pdf_dict_gets(ctx, second, "SA")));
    EXPECT_TRUE(pdf_name_eq(ctx, pdf_dict_get(ctx, second, PDF_NAME(TR)), PDF_NAME(Default)));

    // An entry with no initial value to go back to is set in a q of its
    // own: the Q ends it.
    OpenedPdf smoothness(content_pdf("q /GS1 gs 0 0 1 1 re f Q 2 2 1 1 re f", "/ExtGState << /GS1 << /SM 0.02 >> >>"));
    auto* smooth_page = static_cast<CPdfPage*>(smoothness.page());
    CPdsContentWriter smooth_writer(*static_cast<CPdfDoc*>(PdfPageGetDoc(smooth_page)), false);
    smooth_writer.write(*smooth_page->content());
    // The second rectangle stands after the Q and needs no ExtGState of its own.
    EXPECT_EQ(smooth_writer.text(), "q\n/GS0 gs\n0 0 1 1 re\nf\nQ\n2 2 1 1 re\nf\n");
    EXPECT_TRUE(PdfPageSetContent(smoothness.page())) << error_code();
}

TEST(PdsContentWriterTest, AWriteBackThatWouldLoseAnObjectFailsAndLeavesThePage)
{
    // The form comes first: its rewrite must not be stored either.
    OpenedPdf opened(content_pdf("0 0 10 10 re f /Fm1 Do", "/XObject << /Fm1 5 0 R >>",
                                 {stream_object("/Type /XObject /Subtype /Form /BBox [0 0 9 9]", "1 1 2 2 re f")}));
    auto* content = static_cast<CPdsContent*>(opened.content());
    ASSERT_NE(content, nullptr);
    // A path without a painting operator of its own.
    auto path = std::make_shared<PdsPathData>();
    path->points = {{0, 0, kPathMoveTo, false}, {5, 5, kPathLineTo, false}};
    CPdfDoc& doc = *static_cast<CPdfDoc*>(opened.doc());
    // Neither stroked nor filled by a rule the writer has an operator for, so there is no text
    // that would paint this object.
    content->append(std::make_unique<CPdsPath>(doc, path, fz_identity, false, static_cast<PdfFillRule>(7)));
    // An appended object has no parsed state, so it borrows that of the first rectangle, without a
    // clip. Index 2 is the new path, after the rectangle and the form.
    content->at(2).set_states(content->at(0).gstate(), nullptr, content->at(0).marks());
    // Taken after the append, so that a difference further down can come only from the failed
    // write-back.
    const std::string before = dump(opened.doc());
    EXPECT_FALSE(PdfPageSetContent(opened.page()));
    EXPECT_EQ(error_code(), kPdfErrorNotImplemented);
    EXPECT_EQ(dump(opened.doc()), before);
    // The unwritable path stays in the content as well: the failure does not drop it to make the
    // rest fit.
    EXPECT_EQ(PdsContentGetNumObjects(opened.content()), 3);
}

TEST(PdsContentWriterTest, WriteBackIsUndoneAndRedoneWithTheStep)
{
    OpenedPdf opened(content_pdf("1 0 0 rg 10 10 50 50 re f 0 0 1 rg 100 100 20 20 re f"));
    PdfDoc* doc = opened.doc();
    const std::string objects_before = dump_page(opened.page());
    const std::string doc_before = dump(doc);

    // The edit and the write-back both run between begin and end, so one step covers them
    // together.
    PdfDocUndo* step = PdfDocCreateUndo(doc, u"Move", nullptr);
    ASSERT_TRUE(PdfDocUndoBeginOperation(step));
    const PdfMatrix moved{1, 0, 0, 1, 200, 300};
    ASSERT_TRUE(PdsPageObjectSetMatrix(opened.object(0), &moved));
    ASSERT_TRUE(PdfPageSetContent(opened.page()));
    ASSERT_TRUE(PdfDocUndoEndOperation(step));
    const std::string objects_after = dump_page(opened.page());
    const std::string doc_after = dump(doc);
    // Guards the comparisons below: if the move had changed nothing, undo and redo would pass
    // without doing anything.
    ASSERT_NE(objects_after, objects_before);
    EXPECT_GT(PdfDocUndoGetNumEntries(step), 0);

    // The same call works both ways: the first execution undoes the step, the second redoes it.
    // Document and page objects are compared each time, since restoring the file objects alone
    // would leave the page showing the moved rectangle.
    ASSERT_TRUE(PdfDocUndoExecute(step)) << error_code();
    EXPECT_EQ(dump(doc), doc_before);
    EXPECT_EQ(dump_page(opened.page()), objects_before);
    ASSERT_TRUE(PdfDocUndoExecute(step)) << error_code();
    EXPECT_EQ(dump_page(opened.page()), objects_after);
    EXPECT_EQ(dump(doc), doc_after);
}

// None of the three blocks calls PdfPageSetContent. The write-back has to come from the save in
// the first two and from the release in the third.
TEST(PdsContentWriterTest, ChangedPagesAreWrittenBackBySaveAndByTheLastRelease)
{
    TempDir dir;
    {
        // A path edit raises no content event: the object's mark counts.
        OpenedPdf opened(content_pdf("10 10 m 50 50 l S"));
        const PdfPoint to{90, 20};
        ASSERT_TRUE(PdsPathLineTo(reinterpret_cast<PdsPath*>(opened.object(0)), &to));
        bool clean = false;
        OpenedPdf reopened(saved_bytes(opened.doc(), dir, "path.pdf", clean));
        EXPECT_TRUE(clean);
        PdfRect box{};
        PdsPageObjectGetBBox(reopened.object(0), &box);
        // The source line ends at x = 50, so a right edge near 90 can only come from the added
        // segment. The tolerance leaves room for a box that takes in the line width.
        EXPECT_NEAR(box.right, 90, 1);
    }
    {
        OpenedPdf opened(content_pdf("10 10 50 50 re f"));
        const PdfMatrix moved{1, 0, 0, 1, 100, 0};
        ASSERT_TRUE(PdsPageObjectSetMatrix(opened.object(0), &moved));
        // Bit 0x1 marks a page whose content has changed since it was last written. The edit sets
        // it, and the save below must clear it.
        ASSERT_TRUE(PdfPageGetFlags(opened.page()) & 0x1);
        bool clean = false;
        const std::string saved = saved_bytes(opened.doc(), dir, "saved.pdf", clean);
        EXPECT_TRUE(clean);
        EXPECT_EQ(PdfPageGetFlags(opened.page()) & 0x1, 0);
        OpenedPdf reopened(saved);
        PdfRect box{};
        PdsPageObjectGetBBox(reopened.object(0), &box);
        // The rectangle starts at 10 and is moved by 100, read from the reopened file and not from
        // the edited page.
        EXPECT_FLOAT_EQ(box.left, 110);
    }
    {
        OpenedPdf opened(content_pdf("10 10 50 50 re f"));
        PdfPage* second = PdfDocAcquirePage(opened.doc(), 0);
        // Acquiring the same page again gives the same object, so two holders now share it and one
        // release does not end it.
        ASSERT_EQ(second, opened.page());
        const PdfMatrix moved{1, 0, 0, 1, 0, 100};
        ASSERT_TRUE(PdsPageObjectSetMatrix(opened.object(0), &moved));
        PdfPageRelease(second);
        // One holder is left, so the change is still pending; the write-back waits for the release
        // that follows.
        EXPECT_TRUE(PdfPageGetFlags(opened.page()) & 0x1);
        PdfPageRelease(opened.page());
        PdfPage* again = PdfDocAcquirePage(opened.doc(), 0);
        PdfRect box{};
        PdsPageObjectGetBBox(PdsContentGetObject(PdfPageGetContent(again), 0), &box);
        // Bottom edge 10 plus the move of 100, read after the page has been acquired anew from the
        // document.
        EXPECT_FLOAT_EQ(box.bottom, 110);
        PdfPageRelease(again);
    }
}

} // namespace

} // namespace pds_content_writer_test
