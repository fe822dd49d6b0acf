#include "Kv.DataModel/Markup/DocumentMarkupContextExtractor.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"
#include "KvTesting/Document/MemoryPage.h"

#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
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
            x += 5;
        }
        builder.CommitLine();
        Page()->SetText(builder.ExtractRoot());
    }

    std::shared_ptr<Fake::MemoryPage> Page() const
    {
        return std::dynamic_pointer_cast<Fake::MemoryPage>(_document->GetPage(1));
    }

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
        if (annotation->Bounds().Width() <= 0)
            annotation->SetBounds(Geo::Rectangle2D(10, 10, 20, 20));
        _document->Seed(1, annotation);
    }

    std::shared_ptr<Fake::MemoryPath> AddStroke(bool highlighter, double x1, double x2)
    {
        auto path = std::make_shared<Fake::MemoryPath>();
        auto geometry = std::make_shared<Geo::PathGeometry2D>(Geo::PathFigure2D::CreateLine(Geo::Line2D(x1, 705, x2, 705)));
        path->SetInkPaths(geometry);
        path->SetStrokeColor(ColorComponents(0x80FFFF00u));
        path->SetAppearance(std::make_shared<HighlightAppearance>(highlighter));
        Seed(path);
        return path;
    }

    std::shared_ptr<MemoryDocument> _document = MemoryDocument::Create({Geo::Rectangle2D(0, 0, 612, 792)});
};

TEST_F(DocumentMarkupContextExtractorTest, PagesWithoutExportedMarkupYieldNothingAndExtractNoText)
{
    EXPECT_TRUE(Markup().empty());
    auto rectangle = std::make_shared<Fake::MemoryRectangle>();
    Seed(rectangle);
    EXPECT_TRUE(Markup().empty());
    EXPECT_EQ(Page()->ExtractTextCalls(), 0);
}

TEST_F(DocumentMarkupContextExtractorTest, NotesAndTextBoxesGiveTheirContentsInBlack)
{
    auto note = std::make_shared<Fake::MemoryNote>();
    note->SetContents(QStringLiteral("check"));
    note->SetAuthor(QStringLiteral("Ann"));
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
    EXPECT_TRUE(records[0].DateModified.isNull());
    EXPECT_EQ(records[1].Contents, QStringLiteral("see here"));
    EXPECT_EQ(records[1].AnnotationTool, KvPdfToolType::Callout);
    EXPECT_EQ(Page()->ExtractTextCalls(), 0);
}

TEST_F(DocumentMarkupContextExtractorTest, AReviewMarkGivesTheTextItCoversEachRegionEndedBySpace)
{
    auto highlight = std::make_shared<Fake::MemoryTextHighlight>();
    highlight->SetRegions({Geo::Rectangle2D(120, 700, 175, 710).ToQuadrilateral()});
    highlight->SetColor(ColorComponents(0xFFFFEE00u));
    Seed(highlight);
    auto underline = std::make_shared<Fake::MemoryTextUnderline>();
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
    Page()->SetText(nullptr);
    auto underline = std::make_shared<Fake::MemoryTextUnderline>();
    underline->SetRegions({Geo::Rectangle2D(300, 300, 350, 310).ToQuadrilateral()});
    Seed(underline);
    EXPECT_TRUE(Markup().empty());
}

TEST_F(DocumentMarkupContextExtractorTest, OnlyAHighlighterStrokeGivesTheWordsItTouches)
{
    AddStroke(false, 122, 170);
    AddStroke(true, 122, 170);
    AddStroke(true, 300, 400); // over blank page

    const auto records = Markup();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Contents.simplified(), QStringLiteral("quick brown"));
    EXPECT_EQ(records[0].Color.Value(), 0x80FFFF00u);
    EXPECT_EQ(records[0].AnnotationTool, KvPdfToolType::HighlightPen);
}

TEST_F(DocumentMarkupContextExtractorTest, ACancelledTokenEndsTheSequence)
{
    auto note = std::make_shared<Fake::MemoryNote>();
    Seed(note);
    std::stop_source source;
    source.request_stop();
    EXPECT_THROW(Markup(source.get_token()), Shared::Types::Async::OperationCanceledException);
}

TEST(DocumentMarkupToolTypeTest, EachKindMapsToItsTool)
{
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
    for (const auto& c : cases)
        EXPECT_EQ(DocumentMarkupContextExtractor::GetMarkupToolType(c.type), c.tool) << static_cast<int>(c.type);
}

} // namespace

} // namespace document_markup_context_extractor_test
} // namespace Kestrova
