// Images for new documents, page backgrounds, element boxes and the overlay
// of content deletion.
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "../PdfTronTestSupport.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/Data/DataRedactionAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Geometry/Elements/VectorElementBase2D.h"
#include "Kv.Shared.Types/Geometry/LineSegment2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include "kit_content_reader.h"
#include "kit_image.h"
#include "kit_page_tree.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

namespace tron_extensions_pages_test {

namespace {

using Kestrova::Shared::Diagnostics::ArgumentException;
using Kestrova::Shared::Diagnostics::NotSupportedException;
using Kestrova::Shared::Document::Data::DataRedactionAppearance;
using Kestrova::Shared::Document::Geometry::Elements::IVectorElement2D;
using Kestrova::Shared::Document::Geometry::Elements::Path2D;
using Kestrova::Shared::Document::Geometry::Elements::Text2D;
using Kestrova::Shared::Document::Geometry::Elements::VectorElementBase2D;
using Kestrova::Shared::Document::Geometry::Elements::VectorElementType;
using Kestrova::Shared::Document::PdfTron::Extensions::TronExtensions;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::LineSegment2D;
using Kestrova::Shared::Types::Geometry::Matrix2D;
using Kestrova::Shared::Types::Geometry::PathFigure2D;
using Kestrova::Shared::Types::Geometry::PathGeometry2D;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Reports a format that Qt cannot write by its name here, instead of letting empty bytes fail
    // later in a less obvious place.
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

QImage Filled(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The bytes are taken by value because QBuffer works on an array it can modify. The buffer lives
// only for this call, so the image has to be complete when CreateImage returns.
kit::Obj ImageOf(kit::Document& document, QByteArray bytes)
{
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    return TronExtensions::CreateImage(document, stream);
}

// A stream's filter may be missing, a single name or an array of names. This returns the first
// name, or an empty string where there is none, so callers can compare without checking the type.
std::string Filter(const kit::Obj& image)
{
    const kit::Obj filter = image.get("Filter");
    if (filter.type() == kit::ObjType::Array)
        return filter.size() ? filter.at(0).to_name() : std::string();
    return filter.is_null() ? std::string() : filter.to_name();
}

// An element of a kind content cannot hold (a placed picture, say).
class PictureElement final : public VectorElementBase2D<PictureElement>
{
public:
    // Unknown matches no kind that can be written as page content, which is what makes
    // SetBackground refuse this element.
    VectorElementType Type() const override { return VectorElementType::Unknown; }
    std::shared_ptr<PictureElement> CloneTyped() const override { return std::make_shared<PictureElement>(*this); }
    // The matrix is ignored, as the element has no geometry to transform.
    std::shared_ptr<PictureElement> CloneTyped(const Matrix2D&) const override { return CloneTyped(); }
    Rectangle2D ComputeBounds() const override { return {}; }
};

// A horizontal line across a page 612 wide, leaving 36 at either side (612 - 576 = 36). The height
// is counted from the bottom of the page.
std::shared_ptr<Path2D> RuledLine(double y)
{
    auto figure = std::make_shared<PathFigure2D>(Point2D(36, y));
    figure->Segments().push_back(std::make_shared<LineSegment2D>(Point2D(576, y)));
    auto path = std::make_shared<Path2D>();
    path->SetData(std::make_shared<PathGeometry2D>(std::move(figure)));
    path->SetStroke(ColorComponents(255, 0, 0, 255));
    path->SetStrokeThickness(Kestrova::Shared::Types::Numerics::UFloat(1.0f));
    return path;
}

// Joins the bytes of the page's content in order, whether it is one stream or an array of them,
// and gives an empty string for a page without content. Comparing two results shows whether a call
// changed what the page draws.
std::string Contents(const kit::Page& page)
{
    std::string out;
    const kit::Obj contents = page.object().get("Contents");
    const auto add = [&](const kit::Obj& stream) {
        const std::vector<unsigned char> bytes = stream.stream_bytes();
        out.append(bytes.begin(), bytes.end());
    };
    if (contents.type() == kit::ObjType::Array) {
        for (int i = 0; i < contents.size(); ++i)
            add(contents.at(i));
    } else if (contents.is_stream()) {
        add(contents);
    }
    return out;
}

// MuPDF's formats go in as they are (JPEG byte for byte), Qt's others as
// PNG; what nothing decodes, or claims too many pixels, is refused.
TEST(TronExtensionsPagesTest, ImagesFromStreams)
{
    kit::Document document = kit::Document::create();
    const QImage picture = Filled(6, 4, QColor(200, 30, 40));
    struct Case {
        const char* name;
        QByteArray bytes;
        bool jpeg;
    };
    // Encoded once, so that the bytes compared with the stored stream are the very ones that went
    // in.
    const QByteArray jpeg = Encoded(picture, "JPEG");
    for (const Case& c : {Case{"jpeg", jpeg, true}, Case{"png", Encoded(picture, "PNG"), false},
                          Case{"bmp", Encoded(picture, "BMP"), false},
                          Case{"xpm, Qt only", Encoded(picture, "XPM"), false}}) {
        const kit::Obj image = ImageOf(document, c.bytes);
        EXPECT_EQ(image.get("Width").to_int(), 6) << c.name;
        EXPECT_EQ(image.get("Height").to_int(), 4) << c.name;
        // The comparison works in both directions: the JPEG must keep its own filter, and none of
        // the other formats may end up with it.
        EXPECT_EQ(Filter(image) == "DCTDecode", c.jpeg) << c.name;
        if (c.jpeg) {
            // The raw bytes are the stream before its filter is undone, which for a JPEG is the
            // complete file as it was given.
            const std::vector<unsigned char> raw = image.raw_stream_bytes();
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(raw.data()), static_cast<qsizetype>(raw.size())), c.bytes)
                << c.name;
        }
        // Decoded back, the pixels are the picture's (JPEG within its loss).
        const kit::PngImage png = kit::image_as_png(document, image);
        const QColor pixel = QImage::fromData(png.png.data(), static_cast<int>(png.png.size())).pixelColor(2, 2);
        // JPEG may shift a channel by a few levels, so it is allowed 8 of 255; the lossless
        // formats must match exactly.
        const int tolerance = c.jpeg ? 8 : 0;
        EXPECT_NEAR(pixel.red(), 200, tolerance) << c.name;
        EXPECT_NEAR(pixel.green(), 30, tolerance) << c.name;
        EXPECT_NEAR(pixel.blue(), 40, tolerance) << c.name;
    }

    // A PNG header claiming 100000 x 100000 pixels, and bytes of no image.
    QByteArray huge = Encoded(Filled(1, 1, Qt::white), "PNG");
    // In a PNG, 8 bytes of signature, 4 of length and 4 of chunk type come before the width at 16
    // and the height at 20, both with the high byte first. The bytes 00 01 86 A0 make 65536 +
    // 34464 = 100000.
    for (int i = 16; i < 24; i += 4) {
        huge[i] = 0;
        huge[i + 1] = 1;
        huge[i + 2] = static_cast<char>(0x86);
        huge[i + 3] = static_cast<char>(0xA0);
    }
    // The refusal has to look the same for no bytes, for bytes that are no picture and for a
    // picture with too many pixels: an ArgumentException that names the stream parameter.
    for (const auto& [name, bytes] : std::vector<std::pair<const char*, QByteArray>>{
             {"empty", QByteArray()}, {"text", QByteArray("not an image at all")}, {"huge", huge}}) {
        try {
            ImageOf(document, bytes);
            // Records the failure and lets the loop go on, so the remaining inputs are tried as
            // well.
            ADD_FAILURE() << name << ": no error";
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.ParamName(), "stream") << name;
        }
    }
}

TEST(TronExtensionsPagesTest, APictureFillsAPageOfItsSizeAtNinetySixPixelsPerInch)
{
    kit::Document document = kit::Document::create();
    struct Case {
        int width, height;
        double points_w, points_h;
    };
    // Points are pixels * 72 / 96, so 960 pixels become 720 points. The picture one pixel high
    // gives 0.75, which shows that the size is not rounded to whole points.
    for (const Case& c : {Case{960, 480, 720, 360}, Case{96, 1, 72, 0.75}}) {
        const Rectangle2D bounds = TronExtensions::GetPageBounds(ImageOf(document, Encoded(Filled(c.width, c.height, Qt::blue), "PNG")));
        EXPECT_EQ(bounds.MinX(), 0);
        EXPECT_EQ(bounds.MinY(), 0);
        EXPECT_NEAR(bounds.MaxX(), c.points_w, 0.01) << c.width;
        EXPECT_NEAR(bounds.MaxY(), c.points_h, 0.01) << c.height;
    }
}

// The elements become the page's own operators, after what it showed;
// an element of another kind fails before anything is written.
TEST(TronExtensionsPagesTest, BackgroundElementsAreWrittenOntoThePage)
{
    kit::Document document = kit::Document::create();
    // The page starts with a small square of its own, so the test can tell whether the background
    // comes after existing content or replaces it.
    kit::Page page = kit::insert_blank_page(document, 0, kit::Rect{0, 0, 612, 792}, "0 0 1 rg 0 0 5 5 re f");
    auto text = std::make_shared<Text2D>();
    text->SetText(QStringLiteral("Notes"));
    text->SetFontSize(Kestrova::Shared::Types::Numerics::UFloat(12.0f));
    text->SetFill(ColorComponents(255, 0, 0, 255));
    // The null entry must be skipped without an error and without leaving an element behind.
    const QList<std::shared_ptr<IVectorElement2D>> elements{RuledLine(700), nullptr, RuledLine(680), text};

    const std::string before = Contents(page);
    // The valid line stands before the refused element. Writing while checking would leave that
    // line on the page, so unchanged contents prove that the whole list is checked first.
    const QList<std::shared_ptr<IVectorElement2D>> withPicture{RuledLine(1), std::make_shared<PictureElement>()};
    EXPECT_THROW(TronExtensions::SetBackground(page, document, withPicture), NotSupportedException);
    EXPECT_EQ(Contents(page), before);
    // An empty list must not add even an empty stream.
    TronExtensions::SetBackground(page, document, QList<std::shared_ptr<IVectorElement2D>>{});
    EXPECT_EQ(Contents(page), before);

    TronExtensions::SetBackground(page, document, elements);
    std::vector<kit::ContentElement> read;
    const kit::Obj contents = page.object().get("Contents");
    // The background goes into a stream of its own beside the page's, so the contents are now an
    // array.
    ASSERT_EQ(contents.type(), kit::ObjType::Array);
    // Page content streams carry no resources themselves, so the page's dictionary is passed
    // along, and each call appends to the same list. The list then has the order in which the page
    // draws.
    for (int i = 0; i < contents.size(); ++i)
        kit::ContentReader::read(contents.at(i), page.object().get("Resources"), read);
    // The page's square, the two lines and the text make four.
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0].kind, kit::ContentKind::Path); // the page's own square
    EXPECT_EQ(read[1].kind, kit::ContentKind::Path);
    EXPECT_EQ(read[1].coords, (std::vector<double>{36, 700, 576, 700}));
    EXPECT_EQ(read[2].coords, (std::vector<double>{36, 680, 576, 680}));
    EXPECT_EQ(read[3].kind, kit::ContentKind::Text);
    EXPECT_EQ(read[3].text, "Notes");

    // Poppler reads the text from the saved page.
    if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
        // This part runs only where pdftotext is installed; the checks above do not depend on it.
        // The scratch directory holds both the saved page and the extracted text.
        kit_test::ScratchDir dir;
        const auto path = dir.file("background.pdf");
        const std::vector<unsigned char> bytes = document.save_to_buffer();
        kit_test::write_file(path, std::string(bytes.begin(), bytes.end()));
        const auto out = dir.file("text.txt");
        // The output file can only be read if the tool succeeded, so a non-zero exit ends the test
        // here.
        ASSERT_EQ(std::system(("pdftotext -q '" + path.string() + "' '" + out.string() + "'").c_str()), 0);
        EXPECT_NE(kit_test::read_file(out).find("Notes"), std::string::npos);
    }
}

// Resources the page inherits stay reachable, and a name the page already
// uses for another font makes the background one form of its own; either
// way poppler reads the page's text and the background's.
TEST(TronExtensionsPagesTest, BackgroundsKeepThePagesOwnResources)
{
    // Every case here is judged by the text that pdftotext extracts, so without the tool the whole
    // test is skipped.
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "poppler missing";
    const std::string font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    struct Case {
        const char* name;
        std::string pages; // object 2
        std::string page;  // object 3
        bool placedAsForm;
    };
    // In the first case the page has no resources and finds its font through the parent node. In
    // the second the page already uses F0 and F1, so a background font under such a name would
    // clash with it.
    const std::vector<Case> cases{
        {"inherited", "<< /Type /Pages /Kids [3 0 R] /Count 1 /Resources << /Font << /F1 5 0 R >> >> >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>", false},
        {"same name", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F0 5 0 R /F1 5 0 R >> >> "
         "/Contents 4 0 R >>",
         true},
    };
    for (const Case& c : cases) {
        // Objects are numbered from 1 in the order of this list, which makes the content stream
        // object 4 and the font object 5. The references in the cases depend on that order.
        const std::string pdf = kit_test::pdf_of_objects(
            {"<< /Type /Catalog /Pages 2 0 R >>", c.pages, c.page,
             kit_test::stream_object("", "BT /F1 12 Tf 72 600 Td (Old) Tj ET BT /F0 12 Tf 72 500 Td (Zero) Tj ET"),
             font});
        kit::Document document = kit::Document::open_bytes(kit_test::to_bytes(pdf));
        kit::Page page = document.page(0);
        auto text = std::make_shared<Text2D>();
        text->SetText(QStringLiteral("Notes"));
        text->SetFontSize(Kestrova::Shared::Types::Numerics::UFloat(12.0f));
        text->SetFill(ColorComponents(0, 0, 0, 255));
        TronExtensions::SetBackground(page, document, {RuledLine(700), text});
        // A form has to be listed among the page's XObjects, so that entry shows which way the
        // background was written.
        EXPECT_EQ(!page.object().get("Resources").get("XObject").is_null(), c.placedAsForm) << c.name;

        kit_test::ScratchDir dir;
        const auto path = dir.file("page.pdf");
        const std::vector<unsigned char> bytes = document.save_to_buffer();
        kit_test::write_file(path, std::string(bytes.begin(), bytes.end()));
        const auto out = dir.file("text.txt");
        ASSERT_EQ(std::system(("pdftotext -q '" + path.string() + "' '" + out.string() + "'").c_str()), 0) << c.name;
        const std::string words = kit_test::read_file(out);
        // Finding Old shows that the page still reaches its own font after the change, and Notes
        // that the background's font is reachable too.
        for (const char* word : {"Old", "Notes"})
            EXPECT_NE(words.find(word), std::string::npos) << c.name << ": " << word << " in " << words;
        // The word Zero is drawn with F0, which only the case with the clashing name defines. It
        // would be lost if the background's font had taken over that name.
        if (c.placedAsForm) {
            EXPECT_NE(words.find("Zero"), std::string::npos) << c.name;
        }
    }
}

TEST(TronExtensionsPagesTest, ABackgroundColourIsOneOpaqueRectangleOverTheMediaBox)
{
    kit::Document document = kit::Document::create();
    kit::Page page = kit::insert_blank_page(document, 0, kit::Rect{0, 0, 200, 100});
    // The packed value reads alpha 80, red 33, green 66, blue 99 in hexadecimal. The alpha is not
    // carried over: the fill is expected at full opacity.
    TronExtensions::SetBackground(page, document, ColorComponents(0x80336699u));
    std::vector<kit::ContentElement> read;
    // The content is read with an empty resources object, so the rectangle has to be drawn without
    // any named resource.
    kit::ContentReader::read(page.object().get("Contents"), kit::Obj(), read);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(read[0].filled);
    // A rectangle's coordinates are x, y, width and height. They equal the media box only because
    // that box starts at the origin.
    EXPECT_EQ(read[0].coords, (std::vector<double>{0, 0, 200, 100}));
    EXPECT_EQ(read[0].state.fill_space, "DeviceRGB");
    // Components are scaled from 255 to 1: hexadecimal 33 is 51, and 51 / 255 = 0.2; hexadecimal
    // 99 is 153, which gives 0.6.
    EXPECT_NEAR(read[0].state.fill_color.at(0), 0x33 / 255.0, 1e-4);
    EXPECT_NEAR(read[0].state.fill_color.at(2), 0x99 / 255.0, 1e-4);
    EXPECT_EQ(read[0].state.fill_alpha, 1);
}

TEST(TronExtensionsPagesTest, ElementBoxesInTheSpaceTheContentStartsIn)
{
    kit::Document document = kit::Document::create();
    struct Case {
        const char* name;
        std::string content;
        Rectangle2D expected;
    };
    // Under the scale, x values 10 and 5 become 2 * 10 + 1 = 21 and 11, and y values 10 and 14
    // become 3 * 10 + 1 = 31 and 43. The image is a unit square, and its matrix maps x to 50 - y,
    // hence 49 to 50. The box of a curve includes control points that the curve itself never
    // reaches, here 40 and -10.
    const std::vector<Case> cases{
        {"line", "10 20 m 30 5 l S", Rectangle2D(10, 5, 30, 20)},
        {"rectangle under a scale", "2 0 0 3 1 1 cm 10 10 -5 4 re f", Rectangle2D(11, 31, 21, 43)},
        {"curve with its control points", "0 0 m 10 40 20 -10 30 0 c S", Rectangle2D(0, -10, 30, 40)},
        {"turned image", "0 1 -1 0 50 0 cm /Im0 Do", Rectangle2D(49, 0, 50, 1)},
        {"text", "BT /F1 12 Tf 100 100 Td (x) Tj ET", Rectangle2D()},
    };
    for (const Case& c : cases) {
        kit::Obj resources = document.new_dict(1);
        // Only this case draws a named image, so only it needs the resource. The pixel size has no
        // effect on the box, because an image fills the unit square of its matrix.
        if (c.name == std::string("turned image")) {
            kit::Obj xobjects = document.new_dict(1);
            xobjects.put("Im0", ImageOf(document, Encoded(Filled(2, 2, Qt::red), "PNG")));
            resources.put("XObject", xobjects);
        }
        kit::Obj dict = document.new_dict(1);
        dict.put("Resources", resources);
        // The content is wrapped in a stream with its own resources, so the reader can resolve
        // names without a page around it.
        const kit::Obj stream =
            document.add_stream(dict, std::vector<unsigned char>(c.content.begin(), c.content.end()), false);
        const std::vector<kit::ContentElement> read = kit::ContentReader::read(stream);
        ASSERT_EQ(read.size(), 1u) << c.name;
        // The line's box has no allowance for the stroke width, and text gives an empty rectangle
        // instead of a measured one.
        EXPECT_EQ(TronExtensions::GetBounds(read[0]), c.expected) << c.name;
    }
}

TEST(TronExtensionsPagesTest, TheOverlayTakesTheColourAsRedGreenAndBlue)
{
    struct Case {
        const char* name;
        ColorComponents colour;
        // An empty optional means that nothing is painted over the deleted area.
        std::optional<std::array<double, 3>> overlay;
    };
    for (const Case& c : {Case{"opaque red", ColorComponents(255, 0, 0, 255), std::array<double, 3>{1, 0, 0}},
                          Case{"teal", ColorComponents(0, 128, 128, 255), std::array<double, 3>{0, 128 / 255.0, 128 / 255.0}},
                          Case{"no colour", ColorComponents(0, 0, 0, 0), std::nullopt}}) {
        DataRedactionAppearance options;
        // The colour is left unset where alpha is 0, so that case tests options without any colour
        // and expects no overlay.
        if (c.colour.Alpha() != 0)
            options.SetColour(c.colour);
        const kit::RedactionAppearance made = TronExtensions::ToRedactorAppearance(options);
        EXPECT_FALSE(made.border) << c.name;
        // Channels are divided by 255, so teal's 128 becomes about 0.502. The same colour has to
        // appear in both overlays, and alpha has no place in the three numbers.
        EXPECT_EQ(made.positive_overlay, c.overlay) << c.name;
        EXPECT_EQ(made.negative_overlay, c.overlay) << c.name;
    }
}

} // namespace

} // namespace tron_extensions_pages_test
