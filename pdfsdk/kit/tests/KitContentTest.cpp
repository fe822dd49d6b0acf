// Appearance forms written from content text and read back through the
// kit's own processor; the files they end up in pass qpdf and draw in
// MuPDF's and poppler's renderers.
#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_content_reader.h"
#include "kit_content_writer.h"
#include "kit_document.h"
#include "kit_error.h"

#include "pc_content_builder.h"
#include "pc_path_language.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace kit_content_test {

namespace {

using kit::ContentElement;
using kit::ContentKind;

// The components are alpha, red, green, blue. An alpha of 0 means that this side of the path is
// not painted at all, which is how kNone turns off a stroke or a fill.
constexpr pc_rgba kRed{255, 255, 0, 0};
constexpr pc_rgba kBlue{255, 0, 0, 255};
constexpr pc_rgba kNone{0, 0, 0, 0};

kit::Document one_page()
{
    return kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(1)));
}

// A PNG of one colour, made by MuPDF.
std::vector<unsigned char> png(int w, int h, unsigned char r, unsigned char g, unsigned char b)
{
    // The image is made in a MuPDF context of its own, independent of any kit document, and
    // everything made in it is dropped before the context is.
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    // The last argument asks for no alpha channel, so a pixel takes three bytes and pixel i starts
    // at i * 3.
    fz_pixmap* pix = fz_new_pixmap(ctx, fz_device_rgb(ctx), w, h, nullptr, 0);
    unsigned char* s = fz_pixmap_samples(ctx, pix);
    for (int i = 0; i < w * h; ++i) {
        s[i * 3] = r;
        s[i * 3 + 1] = g;
        s[i * 3 + 2] = b;
    }
    fz_buffer* buf = fz_new_buffer_from_pixmap_as_png(ctx, pix, fz_default_color_params);
    unsigned char* data = nullptr;
    // The pointer leads into the buffer's own memory, so the bytes must be copied out before the
    // buffer is dropped.
    const size_t len = fz_buffer_storage(ctx, buf, &data);
    std::vector<unsigned char> out(data, data + len);
    fz_drop_buffer(ctx, buf);
    fz_drop_pixmap(ctx, pix);
    fz_drop_context(ctx);
    return out;
}

// Puts the form as the normal appearance of a Square annotation over rect.
void annotate(kit::Document& doc, const kit::Obj& form, const kit::Rect& rect)
{
    kit::Obj page = doc.page(0).object();
    kit::Obj annot = doc.new_dict(6);
    annot.put("Type", doc.new_name("Annot"));
    annot.put("Subtype", doc.new_name("Square"));
    kit::Obj r = doc.new_array(4);
    for (const double v : {rect.x1, rect.y1, rect.x2, rect.y2})
        r.push(doc.new_real(v));
    annot.put("Rect", r);
    annot.put("F", doc.new_int(4));
    kit::Obj ap = doc.new_dict(1);
    ap.put("N", form);
    annot.put("AP", ap);
    // A page without an Annots array gets one on the first call; a second call on the same page
    // finds that array and adds to it, so earlier annotations stay.
    kit::Obj annots = page.get("Annots");
    if (annots.type() != kit::ObjType::Array) {
        annots = doc.new_array(1);
        page.put("Annots", annots);
    }
    annots.push(doc.add_object(annot));
}

// Every path made here starts at (10, 10) and is 2 thick; the coordinates, line widths and dash
// lengths expected below follow from these two values.
pc_content_path line(pc_rgba stroke, pc_rgba fill, std::vector<pc_segment> segments, bool closed = false)
{
    pc_content_path path;
    path.stroke = stroke;
    path.fill = fill;
    path.stroke_thickness = 2;
    path.figures.push_back({{10, 10}, closed, std::move(segments)});
    return path;
}

pc_segment to(double x, double y) { return {pc_segment_kind::Line, {x, y}}; }

double rgb_byte(float component) { return static_cast<int>(component * 255.0f + 0.5f); }

TEST(KitContent, EmptyContentIsAFormWithItsBoxAndMatrix)
{
    kit::Document doc = one_page();
    kit::ContentWriter writer(doc);
    const kit::Obj form = writer.finish(pc_content{}, {0, 0, 50, 20}, {1, 0, 0, 1, 5, 6});
    EXPECT_TRUE(form.is_stream());
    EXPECT_EQ(form.get("FormType").to_int(), 1);
    EXPECT_EQ(form.get("Subtype").to_name(), "Form");
    EXPECT_EQ(form.get("Type").to_name(), "XObject");
    EXPECT_EQ(form.get("BBox").at(2).to_real(), 50);
    EXPECT_EQ(form.get("Matrix").at(5).to_real(), 6);
    // No content reads as an empty list, not as an error.
    EXPECT_TRUE(kit::ContentReader::read(form).empty());
}

TEST(KitContent, PathsReadBackAsWritten)
{
    pc_content_builder builder;
    // The path has neither stroke nor fill, yet it is still written and read back as an element
    // with both flags off. That is why three elements are expected and the dashed path is at index
    // 1.
    builder.add_path(line(kNone, kNone, {to(20, 10)}));                     // paints nothing
    pc_content_path dashed = line(kRed, kNone, {to(40, 10)});
    // Dashes are given in multiples of the stroke thickness, so 3 at a thickness of 2 reads back
    // as 6.
    dashed.dashes = {3, 3};
    dashed.multiply = true;
    dashed.transform = {2, 0, 0, 2, 1, 1};
    builder.add_path(dashed);
    pc_content_path kinds = line(kRed, pc_rgba{128, 0, 0, 255}, {}, true);
    kinds.fill_rule = pc_fill_rule::NonZero;
    // A segment names its end point first and its control points after it: the cubic ends at (30,
    // 30), and the quadratic ends at (10, 30) with its single control at (20, 40).
    kinds.figures[0].segments = {to(30, 10), {pc_segment_kind::Cubic, {30, 30}, {35, 15}, {35, 25}},
                                 {pc_segment_kind::Quadratic, {10, 30}, {20, 40}}};
    // The arc runs from (10, 30) back to the start at (10, 10). That distance of 20 is twice the
    // radius, so the arc is exactly half a circle.
    pc_segment arc{pc_segment_kind::Arc, {10, 10}};
    arc.radius_x = arc.radius_y = 10;
    kinds.figures[0].segments.push_back(arc);
    builder.add_path(kinds);
    const pc_content content = builder.take();

    kit::Document doc = one_page();
    kit::ContentWriter writer(doc);
    const kit::Obj form = writer.finish(content, {0, 0, 100, 100}, {});
    const std::vector<ContentElement> read = kit::ContentReader::read(form);
    ASSERT_EQ(read.size(), 3u);

    EXPECT_FALSE(read[0].stroked);
    EXPECT_FALSE(read[0].filled);

    const ContentElement& d = read[1];
    EXPECT_TRUE(d.stroked);
    EXPECT_FALSE(d.filled);
    EXPECT_EQ(d.state.dashes, (std::vector<double>{6, 6}));
    EXPECT_EQ(d.state.blend_mode, "Multiply");
    EXPECT_EQ(d.state.ctm, (kit::Matrix{2, 0, 0, 2, 1, 1}));
    EXPECT_EQ(d.state.line_width, 2);
    EXPECT_EQ(d.state.stroke_space, "DeviceRGB");
    // In ops, 1 is a move and 2 a line, each with one point in coords; a 3 is a cubic with three
    // points. Here that makes two ops and four numbers.
    EXPECT_EQ(d.ops, (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(d.coords, (std::vector<double>{10, 10, 40, 10}));

    const ContentElement& k = read[2];
    EXPECT_TRUE(k.stroked && k.filled);
    EXPECT_FALSE(k.even_odd);
    // The fill's alpha of 128 becomes a fill opacity of about 0.502, while the opaque stroke keeps
    // its own value of 1: the two are held apart in the graphics state.
    EXPECT_NEAR(k.state.fill_alpha, 128 / 255.0, 1e-6);
    EXPECT_EQ(k.state.stroke_alpha, 1);
    EXPECT_EQ(rgb_byte(k.state.fill_color[2]), 255);
    // line, cubic, quadratic as a cubic, a half-circle arc in two, close
    EXPECT_EQ(k.ops, (std::vector<std::uint8_t>{1, 2, 3, 3, 3, 3, 6}));
    // The quadratic after the cubic's end (30, 30): controls two thirds
    // of the way towards (20, 40).
    EXPECT_NEAR(k.coords[10], 30 + (20 - 30) * 2.0 / 3, 1e-4);
    // The quadratic's numbers start at index 10, after two for the move, two for the line and six
    // for the first cubic. Its first control is measured from the start (30, 30) and comes to
    // about (23.33, 36.67); the second is measured from the end (10, 30) and comes to about
    // (16.67, 36.67).
    EXPECT_NEAR(k.coords[11], 30 + (40 - 30) * 2.0 / 3, 1e-4);
    EXPECT_NEAR(k.coords[12], 10 + (20 - 10) * 2.0 / 3, 1e-4);
    EXPECT_NEAR(k.coords[13], 30 + (40 - 30) * 2.0 / 3, 1e-4);
    // The close adds an op but no coordinates, so the last number is still the y of the arc's end.
    EXPECT_EQ(k.coords.back(), 10);
}

TEST(KitContent, RectanglesAndShortFormsOfCurves)
{
    kit::Document doc = one_page();
    // The operator v leaves out the first control point, which is then the current point, and y
    // leaves out the second, which is then the end point. The reader must fill in both so that
    // each curve has six numbers. The last path is only used for clipping and ends in n, which
    // paints nothing.
    const kit::Obj form = doc.add_stream(doc.new_dict(1), kit_test::to_bytes("1 2 m 3 4 5 6 v 7 8 9 10 y S 0 0 5 -5 re f 1 1 m 2 2 l W n"), false);
    const std::vector<ContentElement> read = kit::ContentReader::read(form);
    ASSERT_EQ(read.size(), 2u); // the clipping path is no element
    EXPECT_EQ(read[0].ops, (std::vector<std::uint8_t>{1, 3, 3}));
    // After the move to (1, 2), the v curve becomes 1 2 3 4 5 6 with the current point repeated in
    // front, and the y curve 7 8 9 10 9 10 with its end repeated.
    EXPECT_EQ(read[0].coords, (std::vector<double>{1, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 10}));
    // A rectangle stays one op with x, y, width and height as given; the negative height of -5 is
    // not turned into a positive one with a moved corner.
    EXPECT_EQ(read[1].ops, (std::vector<std::uint8_t>{5}));
    EXPECT_EQ(read[1].coords, (std::vector<double>{0, 0, 5, -5}));
}

TEST(KitContent, TextRunsReadBackWithTheirText)
{
    kit::Document doc = one_page();
    kit::ContentWriter writer(doc);
    // The three break characters in a row check the splitting of mixed line ends: together they
    // bring World down by a single line, and no empty run is read between the two words.
    const std::string text = "Hello\n\r\nWorld";
    const kit::FontResource font = writer.add_font("No Such Family Anywhere", text);
    // An unknown family is no error; the font returned names the fallback family, so a caller can
    // see which one was really used.
    EXPECT_EQ(font.family, kit::kFallbackFontFamily);
    pc_content_text run;
    run.font = font.name;
    run.font_size = 12;
    run.line_height = 14;
    run.fill = kBlue;
    run.stroke = kRed;
    run.stroke_thickness = 0.5;
    run.transform = {1, 0, 0, 1, 10, 50};
    // The pieces are encoded with the name that add_font returned, since a run holds codes of that
    // font and not plain text. The reader has to turn the codes back into the same text.
    for (const std::string& piece : pc_split_text_lines(text))
        run.lines.push_back(writer.encode(font.name, piece));
    pc_content_builder builder;
    builder.add_text(run);
    const kit::Obj form = writer.finish(builder.content(), {0, 0, 100, 100}, {});
    const std::vector<ContentElement> read = kit::ContentReader::read(form);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].kind, ContentKind::Text);
    EXPECT_EQ(read[0].text, "Hello");
    EXPECT_EQ(read[1].text, "World");
    EXPECT_EQ(read[0].font_size, 12);
    // A run with both a fill and a stroke colour uses text rendering mode 2, which fills the
    // glyphs and then strokes them.
    EXPECT_EQ(read[0].render_mode, 2);
    EXPECT_NEAR(read[0].rise, 2.8, 1e-6);
    EXPECT_EQ(read[0].leading, 14);
    EXPECT_EQ(read[0].text_matrix, (kit::Matrix{1, 0, 0, 1, 10, 50}));
    // The second line starts one leading lower: 50 - 14 = 36, with x unchanged.
    EXPECT_EQ(read[1].text_matrix, (kit::Matrix{1, 0, 0, 1, 10, 36})); // one T* down
    EXPECT_NE(read[0].font_name.find("Liberation"), std::string::npos) << read[0].font_name;

    // A list of families is tried from the left and the first one found is used: the first name is
    // unknown, so DejaVu Sans is taken although Liberation Sans would do as well.
    EXPECT_EQ(writer.add_font("Nowhere Sans, DejaVu Sans, Liberation Sans", "x").family, "DejaVu Sans");

    // The second family use embeds nothing new.
    const int objects = doc.object_count();
    // A new writer on the same document shows that the embedded font is found again through the
    // document and does not depend on the writer that added it.
    kit::ContentWriter again(doc);
    again.add_font("No Such Family Anywhere", "x");
    EXPECT_EQ(doc.object_count(), objects);
}

TEST(KitContent, ImagesWithASoftMask)
{
    kit::Document doc = one_page();
    kit::ContentWriter writer(doc);
    // The mask is 4 x 4 while the image is 4 x 3, so the two need not have the same size. The mask
    // is also an RGB image and must end up as DeviceGray.
    const std::vector<unsigned char> mask = png(4, 4, 128, 128, 128);
    const kit::ImageResource image = writer.add_image(png(4, 3, 0, 255, 0), &mask);
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 3);
    pc_content_builder builder;
    // The last value is the opacity; it comes back as the fill opacity of the graphics state the
    // image is drawn in.
    builder.add_image({image.name, image.width, image.height, 0.5});
    const kit::Obj form = writer.finish(builder.content(), {0, 0, 4, 3}, {});
    // The name in the image resource is the key under the form's XObject resources, and it is also
    // what the content uses to draw the image.
    const kit::Obj xobject = form.get("Resources").get("XObject").get(image.name);
    EXPECT_TRUE(xobject.get("SMask").is_stream());
    EXPECT_EQ(xobject.get("SMask").get("ColorSpace").to_name(), "DeviceGray");
    const std::vector<ContentElement> read = kit::ContentReader::read(form);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].kind, ContentKind::Image);
    EXPECT_EQ(read[0].width, 4);
    EXPECT_NEAR(read[0].state.fill_alpha, 0.5, 1e-6);
}

TEST(KitContent, BadImagesFailBeforeAnyFormExists)
{
    kit::Document doc = one_page();
    kit::ContentWriter writer(doc);
    const std::vector<unsigned char> garbage = kit_test::to_bytes("not an image at all");
    EXPECT_THROW(writer.add_image(garbage, nullptr), kit::Error);
    EXPECT_THROW(writer.add_image({}, nullptr), kit::Error);
    const std::vector<unsigned char> good = png(2, 2, 1, 2, 3);
    // A good image does not excuse a bad mask: the call fails as a whole instead of adding the
    // image without its mask.
    EXPECT_THROW(writer.add_image(good, &garbage), kit::Error);
    // A PNG header claiming 100000 x 100000 pixels.
    std::vector<unsigned char> huge = png(1, 1, 0, 0, 0);
    // In a PNG the width is at byte 16 and the height at byte 20, each as four bytes with the
    // highest first: 0x000186A0 is 65536 + 34464 = 100000.
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
    huge[20] = 0x00, huge[21] = 0x01, huge[22] = 0x86, huge[23] = 0xA0;
    EXPECT_THROW(writer.add_image(huge, nullptr), kit::Error);
}

TEST(KitContent, HostileContentReadsWhatItCan)
{
    kit::Document doc = one_page();
    const std::vector<std::string> streams = {
        "Q Q Q 1 2 m 3 4 l S",                          // more restores than saves
        "BT /F9 12 Tf (abc) Tj [(d) -250 (e)] TJ ET",   // a font the resources lack
        "/Im9 Do /Fm9 Do 1 1 m 2 2 l S",                // missing XObjects
        "1 2 3 4 5 6 7 8 9 zz 0 0 m 1 1 l f [1 2 3] 0 d", // unknown operator, stray operands
        "0 0 m 1 1 l (unterminated",
        std::string("0 0 m \0\1\2 l S", 13), // control bytes
    };
    for (const std::string& text : streams) {
        // The empty dictionary gives the form no resources, so the fonts and XObjects named in
        // these streams cannot be found.
        const kit::Obj form = doc.add_stream(doc.new_dict(1), kit_test::to_bytes(text), false);
        std::vector<ContentElement> read;
        try {
            // This overload appends to the caller's vector, so the elements read before an
            // exception are still there to be checked. The one that returns a vector would lose
            // them.
            kit::ContentReader::read(form, kit::Obj(), read);
        } catch (const kit::Error&) {
            // A failure keeps what was read before it.
        }
        // Coordinates are kept as x and y pairs even when an operator had stray or too few
        // operands, so code that walks them in steps of two never finds half a point.
        for (const ContentElement& e : read)
            EXPECT_EQ(e.coords.size() % 2, 0u) << text;
    }
}

TEST(KitContent, FormsAreReportedNotEntered)
{
    kit::Document doc = one_page();
    kit::ContentWriter inner_writer(doc);
    pc_content_builder inner;
    inner.add_path(line(kRed, kNone, {to(5, 5)}));
    const kit::Obj inner_form = inner_writer.finish(inner.content(), {0, 0, 10, 10}, {});
    // The outer form is put together by hand, so that its content draws the inner form by name and
    // does nothing else.
    kit::Obj resources = doc.new_dict(1);
    kit::Obj xobjects = doc.new_dict(1);
    xobjects.put("Fm0", inner_form);
    resources.put("XObject", xobjects);
    kit::Obj dict = doc.new_dict(1);
    dict.put("Resources", resources);
    const kit::Obj outer = doc.add_stream(dict, kit_test::to_bytes("q /Fm0 Do Q"), false);
    const std::vector<ContentElement> read = kit::ContentReader::read(outer);
    // The inner form holds a path. A reader that went into it would report that path as well; the
    // single element with the resource name leaves it to the caller to follow the form.
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].kind, ContentKind::Form);
    EXPECT_EQ(read[0].name, "Fm0");
}

TEST(KitContent, PageOfAnotherDocumentAsAForm)
{
    kit::Document source = kit::Document::open_bytes(kit_test::to_bytes(kit_test::marked_pdf()));
    kit::Document doc = one_page();
    kit::ContentWriter writer(doc);
    // The page comes from a different document than the one the form is written to. The form's box
    // follows the source page, 200 wide, not the page of the receiving document.
    const kit::Obj form = writer.finish_with_page(source, 0, {});
    EXPECT_EQ(form.get("BBox").at(2).to_real(), 200);
    const std::vector<ContentElement> read = kit::ContentReader::read(form);
    EXPECT_GE(read.size(), 2u); // the red rectangle and the black square
}

// Runs through the shell with all output hidden; a result of 0 means success. With command -v this
// also tells whether a tool is installed.
int command(const std::string& text) { return std::system((text + " >/dev/null 2>&1").c_str()); }

// The colour at (x, y) of a PPM (P6, 8 bits) file.
std::vector<int> ppm_pixel(const std::string& path, int x, int y)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    // Exactly one whitespace byte stands between the header and the pixels. It is taken off here
    // because read does not skip it, and leaving it would shift every colour by one byte.
    in.get();
    std::vector<char> bytes(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A missing file leaves magic empty and so returns an empty vector as well, which matches no
    // expected colour.
    if (magic != "P6" || x >= w || y >= h)
        return {};
    // Rows are stored from the top, three bytes to a pixel: (150, 642) in an image 612 wide is at
    // (642 * 612 + 150) * 3 = 1179162.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
    // A plain char may be signed, so without the cast a component of 200 could come back as -56.
    return {static_cast<unsigned char>(bytes[at]), static_cast<unsigned char>(bytes[at + 1]),
            static_cast<unsigned char>(bytes[at + 2])};
}

TEST(KitContent, AnnotationsCarryingThemPassQpdfAndDraw)
{
    kit::Document doc = one_page();
    {
        kit::ContentWriter writer(doc);
        pc_content_builder builder;
        // The red area covers 10 to 90 in the form's space. The annotation places the 100 x 100
        // box at (100, 100) without scaling, so the spot (150, 150) tested below is the form's
        // point (50, 50), well away from the blue outline.
        pc_content_path square = line(kBlue, kRed, {to(90, 10), to(90, 90), to(10, 90)}, true);
        builder.add_path(square);
        const kit::FontResource font = writer.add_font("Liberation Sans", "Ab");
        pc_content_text text;
        text.font = font.name;
        text.fill = kBlue;
        text.stroke_thickness = 0;
        text.transform = {1, 0, 0, 1, 20, 40};
        text.lines = {writer.encode(font.name, "Ab")};
        builder.add_text(text);
        annotate(doc, writer.finish(builder.content(), {0, 0, 100, 100}, {}), {100, 100, 200, 200});
    }
    {
        kit::ContentWriter writer(doc);
        // An all-white mask leaves the image fully opaque, so the green must arrive unchanged. The
        // 8 x 8 box is stretched to 80 x 80, and (340, 140) is its middle.
        const std::vector<unsigned char> mask = png(8, 8, 255, 255, 255);
        const kit::ImageResource image = writer.add_image(png(8, 8, 0, 200, 0), &mask);
        pc_content_builder builder;
        builder.add_image({image.name, image.width, image.height, 1});
        annotate(doc, writer.finish(builder.content(), {0, 0, 8, 8}, {}), {300, 100, 380, 180});
    }
    kit_test::ScratchDir dir;
    const std::string path = dir.file("appearances.pdf").string();
    doc.save_full(path);
    if (kit_test::have_qpdf()) {
        std::string output;
        EXPECT_EQ(kit_test::run_qpdf("--check '" + path + "'", &output), 0) << output;
    }
    // User space (150, 150) and (340, 140) at 72 dpi on a 792-point page.
    const std::vector<std::pair<int, int>> spots = {{150, 792 - 150}, {340, 792 - 140}};
    // One colour for each spot in the same order: the fill of the square, then the image.
    const std::vector<std::vector<int>> colours = {{255, 0, 0}, {0, 200, 0}};
    // A renderer that is not installed is passed over without failing the test. For one that is,
    // the drawing itself must succeed before any pixel is looked at.
    if (command("command -v mutool") == 0) {
        const std::string out = dir.file("mutool.ppm").string();
        ASSERT_EQ(command("mutool draw -q -r 72 -o '" + out + "' '" + path + "' 1"), 0);
        for (std::size_t i = 0; i < spots.size(); ++i)
            EXPECT_EQ(ppm_pixel(out, spots[i].first, spots[i].second), colours[i]) << "mutool, spot " << i;
    }
    if (command("command -v pdftoppm") == 0) {
        // With -singlefile, pdftoppm takes a name without an ending and adds .ppm itself, so the
        // prefix and the file read below differ.
        const std::string prefix = dir.file("poppler").string();
        ASSERT_EQ(command("pdftoppm -r 72 -singlefile '" + path + "' '" + prefix + "'"), 0);
        for (std::size_t i = 0; i < spots.size(); ++i) {
            const std::vector<int> got = ppm_pixel(prefix + ".ppm", spots[i].first, spots[i].second);
            // An unreadable picture gives an empty vector; the test must stop here, before the
            // loop indexes three components.
            ASSERT_EQ(got.size(), 3u);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(got[static_cast<std::size_t>(c)], colours[i][static_cast<std::size_t>(c)], 2) << "poppler, spot " << i;
        }
    }
}

// A caller that needs only the start of a stream stops the reader there;
// the elements after the stop are never appended.
TEST(KitContent, ReadingStopsWhenTheCallerHasEnough)
{
    // Path i is a level line at height i, so the y of a path's first point tells which one it is.
    // The 500 paths and the two text runs after them make 502 elements.
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += "0 " + std::to_string(i) + " m 100 " + std::to_string(i) + " l S\n";
    // The number between the strings splits the array into two runs, so the reader can also be
    // stopped in the middle of a single TJ.
    text += "BT /F1 12 Tf [(tail) -20 (more)] TJ ET\n";
    kit::Document doc = one_page();
    const kit::Obj stream = doc.add_stream(doc.new_dict(1), std::vector<unsigned char>(text.begin(), text.end()), false);

    struct Case {
        const char* name;
        std::size_t stopAfter; // 0: never stop
        std::size_t expected;
    };
    for (const Case& c : {Case{"first element", 1, 1}, Case{"hundred and one", 101, 101},
                          Case{"last path", 500, 500}, Case{"first run of the text", 501, 501},
                          Case{"never", 0, 502}}) {
        std::vector<ContentElement> read;
        std::size_t asked = 0;
        // The callback is asked once for each element, and the element it says no to is still
        // kept. With stopAfter at 1, asked becomes 1, 1 < 1 is false, and exactly one element is
        // read.
        kit::ContentReader::read(stream, kit::Obj(), read, [&](const ContentElement&) {
            ++asked;
            return c.stopAfter == 0 || asked < c.stopAfter;
        });
        EXPECT_EQ(read.size(), c.expected) << c.name;
        EXPECT_EQ(asked, c.expected) << c.name;
        ASSERT_FALSE(read.empty()) << c.name;
        EXPECT_EQ(read.back().kind, c.expected > 500 ? ContentKind::Text : ContentKind::Path) << c.name;
        // What was read is complete: the last path is the stopping one.
        if (read.back().kind == ContentKind::Path) {
            // The stopping path has the index expected - 1: stopping after 101 elements ends on
            // the line at y = 100.
            EXPECT_EQ(read.back().coords.at(1), static_cast<double>(c.expected - 1)) << c.name;
        }
    }
}

} // namespace

} // namespace kit_content_test
