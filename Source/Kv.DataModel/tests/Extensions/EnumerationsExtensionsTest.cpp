/*
 * Checks the mappings from document enums to campaign counters and names, the splitting of a
 * sequence into batches, and the table of what a role may do. The counter and batch functions
 * return lazy sequences: nothing is computed, and no warning logged, until a test walks them,
 * usually through ToVector. For that reason the tests attach a log sink before the walk and look
 * at its entries after it. Values cast from plain numbers stand for enumerators that the functions
 * do not know.
 */
#include "Kv.DataModel/Extensions/EnumerationsExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

#include <list>
#include <stdexcept>
#include <vector>

namespace Kestrova::Enumerations {
namespace enumerations_extensions_test {

namespace {

using Cloud::Enumerations::UserPermissions;
using Cloud::Enumerations::UserRole;
using Shared::Canvas::Model::Services::Settings::CampaignUseCountType;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Document::PageType;
using Shared::Document::Enumerations::PageOverlayMode;
using C = CampaignUseCountType;
using Counts = std::vector<CampaignUseCountType>;

// The logger base supplies AttachSink, whose sink collects the entries that the tests count and
// inspect.
class EnumerationsExtensionsTest : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{
};

TEST_F(EnumerationsExtensionsTest, PageSizesOfANewDocument)
{
    const auto sink = AttachSink();
    struct Case
    {
        PageType type;
        Counts expected;
    };
    // Custom has no counter and is expected to give nothing silently, unlike an unknown type,
    // which gives nothing but also warns.
    const Case cases[] = {
        {PageType::Custom, {}},
        {PageType::A0, {C::CreateDocumentPageSizeA0}},
        {PageType::A5, {C::CreateDocumentPageSizeA5}},
        {PageType::B0, {C::CreateDocumentPageSizeB0}},
        {PageType::B5, {C::CreateDocumentPageSizeB5}},
        {PageType::USLegal, {C::CreateDocumentPageSizeUsLegal}},
        {PageType::USLetter, {C::CreateDocumentPageSizeUsLetter}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnumerationsExtensions::GetCampaignUseCountTypes(c.type).ToVector(), c.expected)
            << static_cast<int>(c.type);
    EXPECT_TRUE(sink->Entries.empty());

    // ToVector is needed for more than the comparison: without a walk the warning would not be
    // logged.
    EXPECT_TRUE(EnumerationsExtensions::GetCampaignUseCountTypes(static_cast<PageType>(15)).ToVector().empty());
    // Asserted rather than expected, because the next lines index the first entry and would read
    // past the end of an empty list.
    ASSERT_EQ(sink->Entries.size(), 1u);
    EXPECT_EQ(sink->Entries[0].Level, SeverityLevel::Warning);
    EXPECT_EQ(sink->Entries[0].Message, QStringLiteral("Can't find metric to record for page type"));
    // No enumerator has the value 15, so the property carries the number as text. A known value is
    // logged by its name, as the "CornellNotes" check further down shows.
    EXPECT_EQ(sink->Entries[0].Properties->Value(QStringLiteral("pageType")), QStringLiteral("15"));
    EXPECT_EQ(sink->Entries[0].Member, QStringLiteral("GetCampaignUseCountTypes"));
}

TEST_F(EnumerationsExtensionsTest, PageTemplatesAndOverlays)
{
    struct Case
    {
        PageOverlayMode mode;
        // The counter of the template itself comes first and the general one second. Vector
        // equality makes that order part of the expectation.
        Counts createDocument;
        Counts overlay;
        // True where a mode has no counter of its own. Creating a document then still gives the
        // general counter, while an overlay gives none at all.
        bool warns;
    };
    const Case cases[] = {
        {PageOverlayMode::None, {}, {}, false},
        {PageOverlayMode::Notebook,
         {C::CreateDocumentBlankPageTemplateNotebook, C::CreateDocumentBlankPageTemplate},
         {C::PageOverlayNotebook, C::PageOverlay}, false},
        {PageOverlayMode::GreggRuled,
         {C::CreateDocumentBlankPageTemplateGregg, C::CreateDocumentBlankPageTemplate},
         {C::PageOverlayGregg, C::PageOverlay}, false},
        {PageOverlayMode::PitmanRuled,
         {C::CreateDocumentBlankPageTemplatePitman, C::CreateDocumentBlankPageTemplate},
         {C::PageOverlayPitman, C::PageOverlay}, false},
        {PageOverlayMode::GridEngineering,
         {C::CreateDocumentBlankPageTemplateEngineeringGrid, C::CreateDocumentBlankPageTemplate},
         {C::PageOverlayEngineeringGrid, C::PageOverlay}, false},
        {PageOverlayMode::GridLightBlueOneQuarterInch,
         {C::CreateDocumentBlankPageTemplateGraph1_4Inch, C::CreateDocumentBlankPageTemplate},
         {C::PageOverlayGraph1_4Inch, C::PageOverlay}, false},
        {PageOverlayMode::GridLightBlueOneEighthInch,
         {C::CreateDocumentBlankPageTemplateGraph1_8Inch, C::CreateDocumentBlankPageTemplate},
         {C::PageOverlayGraph1_8Inch, C::PageOverlay}, false},
        {PageOverlayMode::GridLightBlueOneCentimeter,
         {C::CreateDocumentBlankPageTemplateGraph1cm, C::CreateDocumentBlankPageTemplate},
         {C::PageOverlayGraph1cm, C::PageOverlay}, false},
        {PageOverlayMode::GridLightBlueOneHalfCentimeter,
         {C::CreateDocumentBlankPageTemplateGraph1_2cm, C::CreateDocumentBlankPageTemplate},
         {C::PageOverlayGraph1_2cm, C::PageOverlay}, false},
        {PageOverlayMode::IsometricLightBlueOneHalfInch,
         {C::CreateDocumentBlankPageTemplateIsometricGrid1_2Inch, C::CreateDocumentBlankPageTemplate},
         {C::PageOverlayIsometricGrid1_2Inch, C::PageOverlay}, false},
        {PageOverlayMode::IsometricLightBlueOneCentimeter,
         {C::CreateDocumentBlankPageTemplateIsometricGrid1cm, C::CreateDocumentBlankPageTemplate},
         {C::PageOverlayIsometricGrid1cm, C::PageOverlay}, false},
        // Without a counter of its own a template still counts as a template.
        {PageOverlayMode::CornellNotes, {C::CreateDocumentBlankPageTemplate}, {}, true},
        {PageOverlayMode::GridLightBlueOneMillimeter, {C::CreateDocumentBlankPageTemplate}, {}, true},
        {PageOverlayMode::BlankStaveSheet, {C::CreateDocumentBlankPageTemplate}, {}, true},
        {static_cast<PageOverlayMode>(40), {C::CreateDocumentBlankPageTemplate}, {}, true},
    };
    for (const Case& c : cases) {
        // A fresh sink for each row, detached at the end of the round, keeps the count of entries
        // limited to that row.
        const auto sink = AttachSink();
        EXPECT_EQ(EnumerationsExtensions::GetCampaignCreateDocumentUseCountTypes(c.mode).ToVector(), c.createDocument)
            << static_cast<int>(c.mode);
        EXPECT_EQ(EnumerationsExtensions::GetCampaignPageOverlayUseCountTypes(c.mode).ToVector(), c.overlay)
            << static_cast<int>(c.mode);
        // Two walks, one for the document and one for the overlay, each log one warning for a mode
        // without a counter. The entries therefore follow the order of the two calls above.
        ASSERT_EQ(sink->Entries.size(), c.warns ? 2u : 0u) << static_cast<int>(c.mode);
        if (c.warns) {
            EXPECT_EQ(sink->Entries[0].Message, QStringLiteral("Can't find metric to record for page overlay mode"));
            EXPECT_EQ(sink->Entries[0].Member, QStringLiteral("GetCampaignCreateDocumentUseCountTypes"));
            EXPECT_EQ(sink->Entries[1].Member, QStringLiteral("GetCampaignPageOverlayUseCountTypes"));
            // The key is compared as spelt, with a small m in "mode", so it differs in form from
            // the message and the member name.
            EXPECT_TRUE(sink->Entries[1].Properties->Contains(QStringLiteral("pageOverlaymode")));
        }
        Shared::Diagnostics::Logging::Logger::Detach(sink);
    }
}

// Traces when warnings appear: 0 after the call, 0 after Enumerate, 1 once begin has run to the
// first value, and 3 after two more complete walks. Caching the result or checking the mode up
// front would change these numbers.
TEST_F(EnumerationsExtensionsTest, WarningsComeWhileWalkingAndOnEveryWalk)
{
    const auto sink = AttachSink();
    const auto counts = EnumerationsExtensions::GetCampaignCreateDocumentUseCountTypes(PageOverlayMode::CornellNotes);
    EXPECT_TRUE(sink->Entries.empty());

    auto walk = counts.Enumerate();
    EXPECT_TRUE(sink->Entries.empty());
    // begin runs the sequence as far as its first value, and the warning is logged on the way
    // there, before that value can be read.
    auto it = walk.begin();
    EXPECT_EQ(*it, C::CreateDocumentBlankPageTemplate);
    EXPECT_EQ(sink->Entries.size(), 1u);

    counts.ToVector();
    counts.ToVector();
    EXPECT_EQ(sink->Entries.size(), 3u);
    EXPECT_EQ(sink->Entries[2].Properties->Value(QStringLiteral("pageOverlaymode")), QStringLiteral("CornellNotes"));
}

// A converted Word, Excel or PowerPoint file counts under its own format and
// under all conversions; an unknown format under all conversions only.
TEST_F(EnumerationsExtensionsTest, AConvertedDocumentCountsItsFormatAndAllConversions)
{
    struct Case
    {
        // A plain int, so that the table can also hold 7 and -1, which are meant as unknown
        // formats. Formats 1 and 2 share the Word counter, and 0 means that nothing was converted
        // and so counts nothing.
        int format;
        Counts expected;
    };
    const Case cases[] = {
        {0, {}},
        {1, {C::ConvertFromOfficeWord, C::ConvertFromOffice}},
        {2, {C::ConvertFromOfficeWord, C::ConvertFromOffice}},
        {3, {C::ConvertFromOfficeExcel, C::ConvertFromOffice}},
        {4, {C::ConvertFromOfficePowerpoint, C::ConvertFromOffice}},
        {7, {C::ConvertFromOffice}},
        {-1, {C::ConvertFromOffice}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnumerationsExtensions::GetCampaignUseCountTypes(static_cast<SourceDocumentFormatType>(c.format))
                      .ToVector(),
                  c.expected)
            << c.format;
}

// The campaign names are strings of their own and not the enumerator names, for example
// "InsertSignature" for Signature. They are compared exactly, so a respelling in the mapping fails
// here.
TEST(EnumerationsExtensionsNamesTest, CampaignNamesOfToolKinds)
{
    EXPECT_EQ(EnumerationsExtensions::ToCampaignString(KvPdfToolType::Signature), QStringLiteral("InsertSignature"));
    EXPECT_EQ(EnumerationsExtensions::ToCampaignString(KvPdfToolType::MeasureCalibration),
              QStringLiteral("CallibrateTool"));
    EXPECT_EQ(EnumerationsExtensions::ToCampaignString(KvPdfToolType::HighlightPen),
              QStringLiteral("FreehandHighliter"));
    EXPECT_EQ(EnumerationsExtensions::ToCampaignString(KvPdfToolType::Redaction), QStringLiteral("RedactionRectangle"));
    EXPECT_EQ(EnumerationsExtensions::ToCampaignString(KvPdfToolType::Eraser), QStringLiteral(""));
    // Needed beside the comparison above, because Qt treats a null QString as equal to an empty
    // one. The result has to be empty but not null.
    EXPECT_FALSE(EnumerationsExtensions::ToCampaignString(KvPdfToolType::Eraser).isNull());
    EXPECT_EQ(EnumerationsExtensions::ToCampaignString(static_cast<KvPdfToolType>(99)), QStringLiteral(""));
}

TEST(BatchTest, CutsIntoConsecutiveBatches)
{
    using Batches = std::vector<std::vector<int>>;
    // Five items in twos give two full batches and a short last one. An empty source gives no
    // batch at all rather than one empty batch, and a size above the length gives a single batch
    // with everything.
    EXPECT_EQ(EnumerationsExtensions::Batch(std::vector{1, 2, 3, 4, 5}, 2).ToVector(), (Batches{{1, 2}, {3, 4}, {5}}));
    EXPECT_EQ(EnumerationsExtensions::Batch(std::vector<int>{}, 2).ToVector(), Batches{});
    // A std::list has no random access, so batching must get by with stepping through the source.
    EXPECT_EQ(EnumerationsExtensions::Batch(std::list{1, 2, 3}, 10).ToVector(), (Batches{{1, 2, 3}}));
    EXPECT_EQ(EnumerationsExtensions::Batch(std::vector{1, 2}, 1).ToVector(), (Batches{{1}, {2}}));
}

TEST(BatchTest, ReadsTheSourceAgainOnEveryWalk)
{
    std::vector<int> source{1, 2, 3};
    // views::all on a named vector only refers to it, so source must outlive batches. The
    // reference is to the vector and not to its elements, so growing it stays visible even when
    // push_back moves the storage.
    const auto batches = EnumerationsExtensions::Batch(std::views::all(source), 2);
    source.push_back(4);
    using Batches = std::vector<std::vector<int>>;
    // The 4 was added after Batch returned and still appears, so the source is read at the walk.
    // The 5 added next shows up in the second walk as a new short batch.
    EXPECT_EQ(batches.ToVector(), (Batches{{1, 2}, {3, 4}}));
    source.push_back(5);
    EXPECT_EQ(batches.ToVector(), (Batches{{1, 2}, {3, 4}, {5}}));
}

TEST(BatchTest, ASizeBelowOneIsRefused)
{
    for (int size : {0, -3}) {
        try {
            // The result is never walked: the size has to be refused by the call itself, although
            // the batches are made lazily.
            EnumerationsExtensions::Batch(std::vector{1}, size);
            FAIL() << size;
        } catch (const Shared::Diagnostics::ArgumentOutOfRangeException& e) {
            // Callers see the name of the parameter at fault, so renaming it in Batch must be
            // matched here.
            EXPECT_EQ(e.ParamName(), QStringLiteral("batchSize"));
        }
    }
}

TEST(HasPermissionTest, RoleTable)
{
    using P = UserPermissions;
    // One action with the expected answer for each role. The rights grow from left to right:
    // whatever a reader may do a collaborator may too, and an owner may do everything listed.
    struct Row
    {
        P action;
        bool reader, collaborator, owner;
    };
    const Row rows[] = {
        {P::MakeAnnotations, false, true, true},
        {P::EditOwnAnnotations, false, true, true},
        {P::EditUnownedAnnotations, false, false, true},
        {P::DeleteOwnAnnotations, false, true, true},
        {P::DeleteUnownedAnnotations, false, false, true},
        {P::RevokeDocumentAccess, false, false, true},
        {P::ReadDocument, true, true, true},
        {P::RenameDocument, false, false, true},
        {P::ShareDocument, false, false, true},
        {P::IncreaseRole, false, false, true},
        {P::RemoveDocument, false, false, true},
    };
    for (const Row& row : rows) {
        const int n = static_cast<int>(row.action);
        EXPECT_EQ(EnumerationsExtensions::HasPermission(UserRole::Reader, row.action), row.reader) << n;
        EXPECT_EQ(EnumerationsExtensions::HasPermission(UserRole::Collaborator, row.action), row.collaborator) << n;
        EXPECT_EQ(EnumerationsExtensions::HasPermission(UserRole::Owner, row.action), row.owner) << n;
        // A role outside the three known ones is denied every action, even ReadDocument, and
        // without an exception.
        EXPECT_FALSE(EnumerationsExtensions::HasPermission(static_cast<UserRole>(3), row.action)) << n;
    }
}

TEST(HasPermissionTest, AnUnknownActionIsAnErrorForAKnownRoleOnly)
{
    // Both numbers lie outside the known actions. A known role makes them an error, but the
    // unknown role 3 still gets a plain false, so the role has to be decided before the action is
    // judged.
    for (int action : {-1, 11}) {
        for (UserRole role : {UserRole::Reader, UserRole::Collaborator, UserRole::Owner})
            EXPECT_THROW(EnumerationsExtensions::HasPermission(role, static_cast<UserPermissions>(action)),
                         Shared::Diagnostics::ArgumentException);
        EXPECT_FALSE(EnumerationsExtensions::HasPermission(static_cast<UserRole>(3), static_cast<UserPermissions>(action)));
    }
}

} // namespace

} // namespace enumerations_extensions_test
} // namespace Kestrova::Enumerations
