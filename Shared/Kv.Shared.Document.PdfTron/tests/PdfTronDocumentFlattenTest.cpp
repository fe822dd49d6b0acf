// Annotations burnt into the page content: what stays an annotation, and
// that the page draws as it did.
#include "PdfTronAnnotationFixtures.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPageAnnotationCache.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>

namespace pdf_tron_document_flatten_test {

namespace {

using namespace PdfTronTest;
using namespace Kestrova::Shared::Document;
using namespace Kestrova::Shared::Document::PdfTron;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

// Both annotations are raw dictionaries whose NM entry is the name the tests compare. WithField
// puts them into the file as objects 4 and 5, ahead of the field in the page's Annots.
const std::string Note = "<< /Type /Annot /Subtype /Text /NM (note) /Rect [10 700 30 720] >>";
// A border width of 0 keeps a viewer from drawing a frame around the link.
const std::string Link = "<< /Type /Annot /Subtype /Link /NM (link) /Rect [10 600 60 620] /BS << /W 0 >> >>";

// The objects are numbered by their place in the list, and the references rely on that: page 3,
// note 4, link 5, field 6, its appearance 7, page content 8. Inserting an object means renumbering
// the references after it. The content scales by 0.5 and does not restore the matrix, so its blue
// box at 800 200, 200 wide, lands at x 400 to 500 and y 100 to 200. Anything appended to that
// content without undoing the matrix would be halved as well.
std::string WithField(const std::string& appearance)
{
    return kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [6 0 R] >> >>",
         "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R 5 0 R 6 0 R] /Contents 8 0 R >>",
         Note, Link,
         "<< /Type /Annot /Subtype /Widget /FT /Tx /T (f) /NM (field) /Rect [300 600 400 630] /AP << /N 7 0 R >> >>",
         appearance, kit_test::stream_object("", "0.5 0 0 0.5 0 0 cm 0 0 1 rg 800 200 200 200 re f")});
}

// Reads the page's annotation cache, not the Annots array, so a test that wants both to agree has
// to look at the array itself.
std::vector<std::string> Names(PdfTronPage& page)
{
    std::vector<std::string> names;
    for (const auto& a : page.AnnotationCache()->Annotations())
        names.push_back(a->Id().toStdString());
    return names;
}

// The id set here is what Names later returns for the square. Nothing is added to the page yet;
// that happens when the record is passed to AddElements.
std::shared_ptr<Data::DataRectangle> Square(const std::shared_ptr<IPage>& page, const QString& id,
                                            const Rectangle2D& bounds)
{
    auto square = std::make_shared<Data::DataRectangle>();
    square->SetPage(page);
    square->SetId(id);
    square->SetBounds(bounds);
    square->SetStrokeThickness(Kestrova::Shared::Types::Numerics::UFloat(4.0f));
    square->SetStrokeColor(ColorComponents(255, 0, 0, 255));
    square->SetFillColor(ColorComponents(0, 255, 0, 255));
    // Built last because it is made from the record itself: bounds, thickness and colours have to
    // be in place before this call.
    square->SetAppearance(Data::DataAppearance::From(*square));
    return square;
}

// Saves the whole document next to the picture and has mutool draw page 1 at 72 dpi, which makes
// one pixel of one point. The result is the raw PPM file, header included, so a change of picture
// size shows up as well as a change of colour. The name keeps the files of two calls in one
// directory apart.
std::vector<unsigned char> Draw(PdfTronDocument& document, const QString& dir, const QString& name)
{
    const std::string pdf = (dir + "/" + name + ".pdf").toStdString();
    const std::string ppm = (dir + "/" + name + ".ppm").toStdString();
    document.TronDocument()->save_full(pdf);
    EXPECT_EQ(std::system(("mutool draw -q -r 72 -o '" + ppm + "' '" + pdf + "' 1").c_str()), 0);
    std::ifstream in(ppm, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

class PdfTronDocumentFlatten : public ::testing::Test
{
protected:
    // gtest builds a new fixture for each test, so this runs ahead of every test body in the
    // suite.
    void SetUp() override { UseFakeGeometry(); }
};

// The page starts with note, link and field, and a square is added. Without forms just the square
// is burnt in, so the event carries 1 element and three names stay. With forms the field goes too:
// 2 elements, and note and link are left.
TEST_F(PdfTronDocumentFlatten, NotesLinksAndFieldsStayUnlessFormsAreIncluded)
{
    const std::string field = kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 100 30]",
                                                      "1 0 0 rg 0 0 100 30 re f");
    // Each round builds its own document, since flattening changes the one it is called on.
    for (const bool includeForms : {false, true}) {
        auto document = DocumentOf(WithField(field));
        const auto page = FirstPage(*document);
        document->AddElements({Square(page, QStringLiteral("square"), Rectangle2D(100, 100, 200, 200))});
        int changes = 0;
        // Subscribed after the square was added, so the count covers the flattening alone: one
        // event for the page, however many annotations were burnt in.
        auto connection = page->AnnotationsChanged.Subscribe([&](const auto&, const Elements::ElementChangeArgs& args) {
            ++changes;
            EXPECT_EQ(args.Action(), Enumerations::PageElementAction::Flatten);
            EXPECT_EQ(args.Elements().size(), includeForms ? 2 : 1);
        });
        // Page numbers in the set start at 1, so this names the document's single page.
        document->FlattenAnnotations(QSet<std::uint32_t>{1}, includeForms);
        EXPECT_EQ(changes, 1);
        const std::vector<std::string> left = includeForms ? std::vector<std::string>{"note", "link"}
                                                           : std::vector<std::string>{"note", "link", "field"};
        EXPECT_EQ(Names(*page), left);
        // The cache was compared above; this looks at the page dictionary, so a flattened
        // annotation that is still listed there would be caught.
        EXPECT_EQ(page->TronPage()->object().get("Annots").size(), static_cast<int>(left.size()));
        // A flattened field leaves the form as well.
        EXPECT_EQ(document->TronDocument()->catalog().get("AcroForm").get("Fields").size(), includeForms ? 0 : 1);
        if (kit_test::have_qpdf()) {
            QTemporaryDir dir;
            const std::string path = dir.filePath("flat.pdf").toStdString();
            document->TronDocument()->save_full(path);
            std::string output;
            EXPECT_EQ(kit_test::run_qpdf("--check '" + path + "'", &output), 0) << output;
        }
    }
}

// Compares pixels from before and after flattening. Both saves go through the same Draw, so a
// difference can come just from the flattening between them.
TEST_F(PdfTronDocumentFlatten, TheFlattenedPageDrawsAsBefore)
{
    if (std::system("command -v mutool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "mutool missing";
    QTemporaryDir dir;
    auto document = DocumentOf(WithField(kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 100 30]",
                                                                 "1 0 0 rg 0 0 100 30 re f")));
    const auto page = FirstPage(*document);
    document->AddElements({Square(page, QStringLiteral("a"), Rectangle2D(100, 100, 200, 200)),
                           Square(page, QStringLiteral("b"), Rectangle2D(150, 300, 350, 350))});
    // The page's content leaves its matrix changed: what is burnt in must
    // not move with it.
    const std::vector<unsigned char> before = Draw(*document, dir.path(), "before");
    // One annotation goes through the overload that takes a list, and the page overload then takes
    // what is left, field included. The final picture so covers both ways in, and a second
    // flattening on top of an already changed page content.
    document->FlattenAnnotations(QList<std::shared_ptr<Annotations::IDocumentAnnotation>>{page->Find(3)});
    document->FlattenAnnotations(QSet<std::uint32_t>{1}, true);
    EXPECT_EQ(Names(*page), (std::vector<std::string>{"note", "link"}));
    const std::vector<unsigned char> after = Draw(*document, dir.path(), "after");
    // Has to stop the test on a mismatch, because the loop below indexes both buffers with the
    // size of the first.
    ASSERT_EQ(before.size(), after.size());
    int differing = 0;
    // A difference of 1 in a byte is let through as rounding: 255 against 254 passes, 255 against
    // 253 is counted.
    for (std::size_t i = 0; i < before.size(); ++i)
        if (std::abs(static_cast<int>(before[i]) - static_cast<int>(after[i])) > 1)
            ++differing;
    EXPECT_EQ(differing, 0);
}

// An empty set of pages and an empty list each report the document as modified, which makes 2,
// while no annotation change is raised.
TEST_F(PdfTronDocumentFlatten, AnEmptyCallOnlyMarksTheDocument)
{
    auto document = DocumentOf(WithField(kit_test::stream_object("/BBox [0 0 1 1]", "")));
    int changes = 0, modified = 0;
    auto c1 = document->AnnotationsChanged.Subscribe([&](const auto&) { ++changes; });
    auto c2 = document->DocModified.Subscribe([&] { ++modified; });
    document->FlattenAnnotations(QSet<std::uint32_t>{}, false);
    document->FlattenAnnotations(QList<std::shared_ptr<Annotations::IDocumentAnnotation>>{});
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(modified, 2);
}

// The document has one page, so of 0, 1 and 99 just 1 exists. The other two must neither throw nor
// stop page 1 from being flattened, and the whole call reports one modification, not one per
// number.
TEST_F(PdfTronDocumentFlatten, PageNumbersOutsideTheDocumentAreSkipped)
{
    auto document = DocumentOf(WithField(kit_test::stream_object("/BBox [0 0 1 1]", "")));
    const auto page = FirstPage(*document);
    document->AddElements({Square(page, QStringLiteral("square"), Rectangle2D(100, 100, 200, 200))});
    int pageChanges = 0, modified = 0;
    auto c1 = page->AnnotationsChanged.Subscribe([&](const auto&, const auto&) { ++pageChanges; });
    auto c2 = document->DocModified.Subscribe([&] { ++modified; });
    EXPECT_NO_THROW(document->FlattenAnnotations(QSet<std::uint32_t>{0, 1, 99}, false));
    EXPECT_EQ(Names(*page), (std::vector<std::string>{"note", "link", "field"}));
    EXPECT_EQ(pageChanges, 1);
    EXPECT_EQ(modified, 1);
}

} // namespace

} // namespace pdf_tron_document_flatten_test
