/*
 * Checks which records the markup export yields for a page and what they carry: contents, colour,
 * tool, author, page number and dates. The first fixture lays a known line of words on an
 * in-memory page and can count how often the text was extracted. The second adds records to a PDF
 * opened by the kit, so the marks pass through real annotations before the export reads them. In
 * both, Markup() runs the export to its end and gathers the records, which come in the order the
 * marks were added. The last test checks the mapping from annotation kind to tool on its own.
 */
#include "Kv.DataModel/Markup/DocumentMarkupContextExtractor.h"

#include "KvTesting/Document/FakeGeometryService.h"
#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"
#include "KvTesting/Document/MemoryPage.h"
#include "KvTesting/Pdf/PdfTestFiles.h"

#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataNote.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataTextHighlight.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"
#include "Kv.Shared.Document/Text/TextExtractBuilder.h"

#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kestrova {
namespace document_markup_context_extractor_test {

namespace {

using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Document::Annotations::AnnotationType;
using Shared::Types::Color::ColorComponents;
using Testing::Document::MemoryDocument;
namespace Geo = Shared::Types::Geometry;
namespace Fake = Testing::Document;

// An appearance that only tells whether it is drawn as a highlighter.
class HighlightAppearance final : public Shared::Document::Elements::IDocumentAppearance
{
public:
    // The flag is fixed for the life of the object, so a stroke is made a highlighter or a plain
    // pen by the appearance it is given.
    explicit HighlightAppearance(bool highlight) : _highlight(highlight) {}

    Shared::Document::Objects::DocumentObjectType ObjectType() const override
    {
        return Shared::Document::Objects::DocumentObjectType::Appearance;
    }
    std::shared_ptr<Shared::Document::IPage> Page() const override { return nullptr; }
    Geo::Rectangle2D Bounds() const override { return {}; }
    std::int32_t Index() const override { return 0; }
    float ZIndex() const override { return 0; }
    std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation> Annotation() const override { return nullptr; }
    Geo::Matrix2D Matrix() const override { return Geo::Matrix2D::Identity(); }
    std::uint32_t PathCount() const override { return 0; }
    std::uint32_t ImageCount() const override { return 0; }
    // The one answer a test can vary; the other members return empty, null, zero or identity
    // values.
    bool UseHighlightMode() const override { return _highlight; }
    QList<std::shared_ptr<Shared::Document::Geometry::Elements::Path2D>> GetPaths() const override { return {}; }
    QList<std::shared_ptr<Shared::Document::Objects::IDocumentImage>> GetImages() const override { return {}; }
    QList<std::shared_ptr<Shared::Document::Geometry::Elements::Text2D>> GetText() const override { return {}; }
    std::shared_ptr<Shared::Document::Objects::IDocumentObject> GetReferenceContent() const override { return nullptr; }
    Geo::Matrix2D ComputeAppearanceSpaceToAnnotSpaceTransform() const override { return Geo::Matrix2D::Identity(); }

private:
    bool _highlight;
};

// One line at y 700 to 710, glyphs 5 wide, words 5 apart: "The" 100-115,
// "quick" 120-145, "brown" 150-175, "fox" 180-195.
class DocumentMarkupContextExtractorTest : public ::testing::Test
{
protected:
    // The builder is driven from the outside in: a line is begun, then each word, its characters
    // are committed one by one, and word and line are closed again. The root is taken once the
    // line is committed and becomes the text of page 1.
    void SetUp() override
    {
        Shared::Document::Text::TextExtractBuilder builder(_document->GetPage(1));
        double x = 100;
        builder.BeginLine(1, 1);
        for (const QString word : {"The", "quick", "brown", "fox"}) {
            builder.BeginWord();
            for (const QChar c : word) {
                builder.CommitCharacter(Geo::Rectangle2D(x, 700, x + 5, 710).ToQuadrilateral(), c);
                x += 5;
            }
            builder.CommitWord();
            // No space character is committed. The gap between words is just this step in x, so
            // the spaces in the expected texts do not stem from glyphs on the page.
            x += 5;
        }
        builder.CommitLine();
        Page()->SetText(builder.ExtractRoot());
    }

    // The cast reaches what belongs to the in-memory page: setting its text and reading its count
    // of extractions.
    std::shared_ptr<Fake::MemoryPage> Page() const
    {
        return std::dynamic_pointer_cast<Fake::MemoryPage>(_document->GetPage(1));
    }

    // The default token has no stop source and so can never ask for a stop. Running the sequence
    // to its end here also means that an error raised while stepping through it comes out of this
    // call.
    std::vector<UserMarkupContextData> Markup(std::stop_token token = {}) const
    {
        std::vector<UserMarkupContextData> records;
        for (const auto& record : DocumentMarkupContextExtractor::GetMarkup(_document->GetPage(1), token))
            records.push_back(record);
        return records;
    }

    // The page searches only annotations of some size.
    void Seed(const std::shared_ptr<Fake::MemoryAnnotation>& annotation)
    {
        // Bounds set by a test are kept; others become a 10 by 10 box far from the line of words.
        // The marks still give the right words, because those are found by regions or ink and not
        // by these bounds. The box has to be set before the mark is added to the page.
        if (annotation->Bounds().Width() <= 0)
            annotation->SetBounds(Geo::Rectangle2D(10, 10, 20, 20));
        _document->Seed(1, annotation);
    }

    // Draws a level line at y 705, the middle of the text line, so x1 and x2 alone decide which
    // words it crosses.
    std::shared_ptr<Fake::MemoryPath> AddStroke(bool highlighter, double x1, double x2)
    {
        auto path = std::make_shared<Fake::MemoryPath>();
        auto geometry = std::make_shared<Geo::PathGeometry2D>(Geo::PathFigure2D::CreateLine(Geo::Line2D(x1, 705, x2, 705)));
        path->SetInkPaths(geometry);
        path->SetStrokeColor(ColorComponents(0x80FFFF00u));
        // Pen and highlighter strokes get the same kind of ink and the same colour; the appearance
        // is the one thing that tells them apart.
        path->SetAppearance(std::make_shared<HighlightAppearance>(highlighter));
        Seed(path);
        return path;
    }

    // Built by the member initialiser, so it is there when SetUp asks for page 1. The test
    // framework makes a new fixture for each test, which also starts the extraction count afresh.
    std::shared_ptr<MemoryDocument> _document = MemoryDocument::Create({Geo::Rectangle2D(0, 0, 612, 792)});
};

TEST_F(DocumentMarkupContextExtractorTest, PagesWithoutExportedMarkupYieldNothingAndExtractNoText)
{
    EXPECT_TRUE(Markup().empty());
    auto rectangle = std::make_shared<Fake::MemoryRectangle>();
    Seed(rectangle);
    EXPECT_TRUE(Markup().empty());
    // The count covers both runs above, the one over an empty page and the one over a rectangle, a
    // kind that is not exported.
    EXPECT_EQ(Page()->ExtractTextCalls(), 0);
}

TEST_F(DocumentMarkupContextExtractorTest, NotesAndTextBoxesGiveTheirContentsInBlack)
{
    auto note = std::make_shared<Fake::MemoryNote>();
    note->SetContents(QStringLiteral("check"));
    note->SetAuthor(QStringLiteral("Ann"));
    // The note is dated 9:30 at five hours behind UTC, which is 14:30 UTC. The record must keep
    // 9:30 and drop the offset; a conversion to another zone would shift the hour.
    note->SetDateCreated(QDateTime(QDate(2026, 3, 1), QTime(9, 30), Qt::OffsetFromUTC, -5 * 3600));
    Seed(note);
    auto callout = std::make_shared<Fake::MemoryFreeTextCallout>();
    callout->SetContents(QStringLiteral("see here"));
    Seed(callout);

    const auto records = Markup();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Contents, QStringLiteral("check"));
    EXPECT_EQ(records[0].Color.Value(), 0xFF000000u);
    EXPECT_EQ(records[0].AnnotationTool, KvPdfToolType::NoteInsert);
    EXPECT_EQ(records[0].Author, QStringLiteral("Ann"));
    EXPECT_EQ(records[0].PageNumber, 1);
    EXPECT_EQ(records[0].DateCreated, QDateTime(QDate(2026, 3, 1), QTime(9, 30))); // its clock time
    // The note was given no modification date, and the record leaves it null instead of repeating
    // the creation date.
    EXPECT_TRUE(records[0].DateModified.isNull());
    EXPECT_EQ(records[1].Contents, QStringLiteral("see here"));
    EXPECT_EQ(records[1].AnnotationTool, KvPdfToolType::Callout);
    EXPECT_EQ(Page()->ExtractTextCalls(), 0);
}

TEST_F(DocumentMarkupContextExtractorTest, AReviewMarkGivesTheTextItCoversEachRegionEndedBySpace)
{
    auto highlight = std::make_shared<Fake::MemoryTextHighlight>();
    // The region runs from the start of "quick" at 120 to the end of "brown" at 175. It gives both
    // words with one space between them and one more to close the region.
    highlight->SetRegions({Geo::Rectangle2D(120, 700, 175, 710).ToQuadrilateral()});
    highlight->SetColor(ColorComponents(0xFFFFEE00u));
    Seed(highlight);
    auto underline = std::make_shared<Fake::MemoryTextUnderline>();
    // Two separate regions cover "The" and "fox". Each gives its word and a closing space, "The "
    // and "fox ", which join to "The fox "; the words between them are left out.
    underline->SetRegions({Geo::Rectangle2D(100, 700, 115, 710).ToQuadrilateral(),
                           Geo::Rectangle2D(180, 700, 195, 710).ToQuadrilateral()});
    Seed(underline);

    const auto records = Markup();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Contents, QStringLiteral("quick brown "));
    EXPECT_EQ(records[0].Color.Value(), 0xFFFFEE00u);
    EXPECT_EQ(records[0].AnnotationTool, KvPdfToolType::TextHighlight);
    EXPECT_EQ(records[1].Contents, QStringLiteral("The fox "));
    EXPECT_EQ(records[1].AnnotationTool, KvPdfToolType::TextUnderline);
    EXPECT_EQ(Page()->ExtractTextCalls(), 1); // once for both marks
}

TEST_F(DocumentMarkupContextExtractorTest, AReviewMarkOnAPageWithoutTextGivesNothing)
{
    // Takes away the text that SetUp laid on the page. The mark then yields no record at all,
    // rather than one with empty contents.
    Page()->SetText(nullptr);
    auto underline = std::make_shared<Fake::MemoryTextUnderline>();
    underline->SetRegions({Geo::Rectangle2D(300, 300, 350, 310).ToQuadrilateral()});
    Seed(underline);
    EXPECT_TRUE(Markup().empty());
}

TEST_F(DocumentMarkupContextExtractorTest, OnlyAHighlighterStrokeGivesTheWordsItTouches)
{
    // Both strokes from 122 to 170 start inside "quick" (120 to 145) and end inside "brown" (150
    // to 175). The plain one is skipped, and the highlighter gives both words whole though it
    // covers neither fully.
    AddStroke(false, 122, 170);
    AddStroke(true, 122, 170);
    AddStroke(true, 300, 400); // over blank page

    const auto records = Markup();
    ASSERT_EQ(records.size(), 1u);
    // simplified() trims the ends and joins runs of white space, so the test fixes the words and
    // not the spacing around them.
    EXPECT_EQ(records[0].Contents.simplified(), QStringLiteral("quick brown"));
    EXPECT_EQ(records[0].Color.Value(), 0x80FFFF00u);
    EXPECT_EQ(records[0].AnnotationTool, KvPdfToolType::HighlightPen);
}

TEST_F(DocumentMarkupContextExtractorTest, ACancelledTokenEndsTheSequence)
{
    auto note = std::make_shared<Fake::MemoryNote>();
    Seed(note);
    std::stop_source source;
    // The stop is requested before the export starts. Markup() both makes the call and steps
    // through the result, so the test holds whether the exception comes at the call or at the
    // first step.
    source.request_stop();
    EXPECT_THROW(Markup(source.get_token()), Shared::Types::Async::OperationCanceledException);
}

// The same export over the page of a document the kit opened: its search
// for the exported kinds, its text tree, its selection along a mark's
// regions and by a stroke's boxes, and its highlighter appearances.
class DocumentMarkupContextOnAKitPage : public ::testing::Test
{
protected:
    // The document is already open by now, through its member initialiser. The fake services are
    // put in place before its page is fetched and before any test adds elements.
    void SetUp() override
    {
        Shared::Document::Services::ServiceLocator::CanvasServiceLocator::Initialise(
            std::make_shared<Fake::FakeCanvasServiceLocator>());
        _page = _document->GetPage(1);
    }

    // Where the kit's search finds the words on page 1.
    Geo::Rectangle2D RegionOf(const QString& words) const
    {
        // A missing hit is reported with an expectation, since the fatal assertions cannot be used
        // in a function that returns a value. The test then goes on with an empty rectangle,
        // because front() on an empty vector is undefined.
        const auto hits = _document->SearchText(words, true, true).ToVector();
        EXPECT_FALSE(hits.empty()) << words.toStdString();
        return hits.empty() ? Geo::Rectangle2D() : hits.front().Region;
    }

    // Fills in what the marks share, so that callers add just what is special to their kind. The
    // modification time is 9:30 UTC, and the export is expected to give that clock time back.
    template <class Record>
    std::shared_ptr<Record> Placed(const Geo::Rectangle2D& bounds, const QString& id) const
    {
        auto record = std::make_shared<Record>();
        record->SetPage(_page);
        record->SetId(id);
        record->SetBounds(bounds);
        record->SetAuthor(QStringLiteral("Ann"));
        record->SetDateModified(QDateTime(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC));
        return record;
    }

    // An ink stroke along the middle of a region, drawn as the pen tool
    // draws it: multiplied when it is a highlighter.
    std::shared_ptr<Shared::Document::Data::DataPath> Stroke(const Geo::Rectangle2D& over, bool highlighter,
                                                             const QString& id) const
    {
        // With thickness 12 the stroke reaches 6 above and below this line, which is the height
        // given to the bounds below. The line stops 2 short of the region at each end.
        const double y = over.Center().Y();
        auto geometry =
            std::make_shared<Geo::PathGeometry2D>(Geo::PathFigure2D::CreateLine(Geo::Line2D(over.MinX() + 2, y, over.MaxX() - 2, y)));
        const Geo::Rectangle2D bounds(over.MinX(), y - 6, over.MaxX(), y + 6);
        auto record = Placed<Shared::Document::Data::DataPath>(bounds, id);
        record->SetInkPaths(geometry);
        record->SetStrokeColor(ColorComponents(0x80FFFF00u));
        record->SetStrokeThickness(Shared::Types::Numerics::UFloat(12.0f));
        // The choice between pen and highlighter is made twice, as a flag on the record and as the
        // blend mode of the drawn path. Both must agree for the record to describe one kind of
        // stroke.
        record->SetIsHighlightMode(highlighter);
        // Thickness and colour are read back from the record, so they have to be set before this
        // call for the drawn ink to match it.
        auto path = Shared::Document::Data::DataAppearance::CreateInk(geometry, record->StrokeThickness(),
                                                                      record->StrokeColor(), ColorComponents());
        path->SetBlendMode(highlighter ? Geo::Enumerations::BlendMode2D::Multiply : Geo::Enumerations::BlendMode2D::Normal);
        record->SetAppearance(std::make_shared<Shared::Document::Data::DataAppearance>(bounds, path));
        return record;
    }

    std::vector<UserMarkupContextData> Markup() const
    {
        std::vector<UserMarkupContextData> records;
        for (const auto& record : DocumentMarkupContextExtractor::GetMarkup(_page, {}))
            records.push_back(record);
        return records;
    }

    // The page needs real text, as the tests search it for their words and place the marks on the
    // regions found.
    std::shared_ptr<Shared::Document::PdfTron::PdfTronDocument> _document =
        std::make_shared<Shared::Document::PdfTron::PdfTronDocument>(
            kit::Document::open_bytes(kit_test::to_bytes(kit_test::text_pdf(1))));
    std::shared_ptr<Shared::Document::IPage> _page;
};

TEST_F(DocumentMarkupContextOnAKitPage, TheMarksOfTheFileGiveTheTextTheyCoverAndNotesTheirContents)
{
    // The page has text from the start but no marks, so text alone yields no record.
    EXPECT_TRUE(Markup().empty());

    const auto quickBrown = RegionOf(QStringLiteral("quick brown"));
    const auto lazyDog = RegionOf(QStringLiteral("lazy dog"));
    auto highlight = Placed<Shared::Document::Data::DataTextHighlight>(quickBrown, QStringLiteral("mark"));
    highlight->SetRegions(QList<Geo::TextQuad2D>{quickBrown.ToQuadrilateral()});
    highlight->SetColor(ColorComponents(0xFFFFEE00u));
    auto note = Placed<Shared::Document::Data::DataNote>(Geo::Rectangle2D(500, 100, 520, 120), QStringLiteral("note"));
    note->SetContents(QStringLiteral("check"));
    auto box = Placed<Shared::Document::Data::DataRectangle>(Geo::Rectangle2D(300, 100, 400, 200), QStringLiteral("box"));
    box->SetStrokeColor(ColorComponents(0xFFFF0000u));
    box->SetStrokeThickness(Shared::Types::Numerics::UFloat(2.0f));
    // Both strokes lie over the same words, so position cannot explain why one is exported and the
    // other is not. The order of this list is also the order in which the records are expected:
    // highlight, note, highlighter.
    _document->AddElements({highlight, note, box, Stroke(lazyDog, false, QStringLiteral("pen")),
                            Stroke(lazyDog, true, QStringLiteral("highlighter"))});
    // Makes sure that all five were placed. Fewer records below then come from the export's choice
    // and not from marks that failed to reach the page.
    ASSERT_EQ(_page->GetAllAnnotations().size(), 5);

    const auto records = Markup();
    ASSERT_EQ(records.size(), 3u); // the rectangle and the plain pen stroke are left out
    EXPECT_EQ(records[0].Contents, QStringLiteral("quick brown "));
    EXPECT_EQ(records[0].Color.Value(), 0xFFFFEE00u);
    EXPECT_EQ(records[0].AnnotationTool, KvPdfToolType::TextHighlight);
    EXPECT_EQ(records[0].Author, QStringLiteral("Ann"));
    EXPECT_EQ(records[0].PageNumber, 1);
    EXPECT_EQ(records[0].DateModified, QDateTime(QDate(2026, 3, 1), QTime(9, 30)));
    EXPECT_EQ(records[1].Contents, QStringLiteral("check"));
    EXPECT_EQ(records[1].Color.Value(), 0xFF000000u);
    EXPECT_EQ(records[1].AnnotationTool, KvPdfToolType::NoteInsert);
    // Checks just that the words are there, leaving spacing and neighbouring characters open.
    // "quick" must be absent, which shows that the selection stays near the stroke.
    EXPECT_TRUE(records[2].Contents.contains(QStringLiteral("lazy"))) << records[2].Contents.toStdString();
    EXPECT_TRUE(records[2].Contents.contains(QStringLiteral("dog"))) << records[2].Contents.toStdString();
    EXPECT_FALSE(records[2].Contents.contains(QStringLiteral("quick"))) << records[2].Contents.toStdString();
    EXPECT_EQ(records[2].Color.Value(), 0x80FFFF00u);
    EXPECT_EQ(records[2].AnnotationTool, KvPdfToolType::HighlightPen);
}

TEST(DocumentMarkupToolTypeTest, EachKindMapsToItsTool)
{
    // Path and Rectangle both answer HighlightPen, although rectangles are not exported. The
    // mapping therefore does not tell whether a kind is exported; the export decides that
    // separately.
    const struct
    {
        AnnotationType type;
        KvPdfToolType tool;
    } cases[] = {
        {AnnotationType::TextHighlight, KvPdfToolType::TextHighlight},
        {AnnotationType::TextUnderline, KvPdfToolType::TextUnderline},
        {AnnotationType::TextStrikeout, KvPdfToolType::TextStrikeout},
        {AnnotationType::TextSquiggly, KvPdfToolType::TextSquiggly},
        {AnnotationType::FreeText, KvPdfToolType::TextInsert},
        {AnnotationType::Note, KvPdfToolType::NoteInsert},
        {AnnotationType::FreeTextCallout, KvPdfToolType::Callout},
        {AnnotationType::RichMedia, KvPdfToolType::SoundInsert},
        {AnnotationType::Path, KvPdfToolType::HighlightPen},
        {AnnotationType::Rectangle, KvPdfToolType::HighlightPen},
    };
    // The number of the kind is printed on failure, because all rows share this one check.
    for (const auto& c : cases)
        EXPECT_EQ(DocumentMarkupContextExtractor::GetMarkupToolType(c.type), c.tool) << static_cast<int>(c.type);
}

} // namespace

} // namespace document_markup_context_extractor_test
} // namespace Kestrova
