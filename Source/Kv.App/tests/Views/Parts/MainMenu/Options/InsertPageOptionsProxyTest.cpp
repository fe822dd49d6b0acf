/*
 * Tests the insert page menu against a fake owner with an in-memory document, checking its
 * starting values, what a reset reads, what an insert sends to the editor and which inserts are
 * refused. The usual path is to set the owner's active page, reset the menu, change the choices,
 * run the insert and then compare the recorded edits, use counts and dialogs. A reset overwrites
 * choices, so the tests make theirs after it. The fixture installs real English texts for the
 * length of a test, because refusal messages are compared word for word.
 */
#include "Views/Parts/MainMenu/Options/InsertPageFakes.h"
#include "Views/Parts/MainMenu/Pages/PageManagerFakes.h"

#include "Kv.App/Views/Parts/MainMenu/Options/InsertPageOptionsProxy.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services/Localization/LocalizationService.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::MainMenu::Options {
namespace insert_page_options_proxy_test {

namespace {

using Data::ColorOption;
using Kestrova::Testing::QuickWindow;
using Menus::Pages::Testing::RecordingDialogs;
using Shared::Document::PaperSize;
using Shared::Document::Enumerations::PageOverlayMode;
using Shared::Types::Geometry::Rectangle2D;
using Testing::CampaignContext;
using Testing::CountingSettings;
using Testing::FakeInsertDelegate;
using BeforeOrAfter = InsertPageOptionsProxy::BeforeOrAfter;
using PageOrientation = InsertPageOptionsProxy::PageOrientation;
using UseCount = Shared::Canvas::Model::Services::Settings::CampaignUseCountType;

PaperSize Sheet(double width, double height)
{
    return PaperSize(Shared::Types::Numerics::UDouble(width), Shared::Types::Numerics::UDouble(height));
}

const ColorOption& Option(const char* key)
{
    for (const auto& option : Data::PageOptionsStatics::ColorOptions())
        if (option.Key() == QLatin1String(key))
            return option;
    // Throwing makes a mistyped key in a row fail its test, where a fallback would quietly run it
    // with another colour.
    throw std::logic_error("no such colour option");
}

// What Localizer answers without a service: the key.
class KeysOnly : public Shared::Services::Localization::ILocalizationService
{
public:
    QString LocalizeByKeyOrDefault(const QString& key, const QVariantList&) override { return key; }
    QString LocalizeByKeyOrDefaultRaw(const QString& key, const QVariantList&) override { return key; }
    void SetLanguageOverride(const QString&) override {}
    QString GetLanguageOverride() override { return {}; }
    QStringList GetSupportedLanguageCodes() override { return {}; }
};

// Only the two lookups are forwarded to the real service. The language calls keep the empty bodies
// of KeysOnly, so the language chosen in the constructor stays for the object's whole life.
class AppStringsWhileTesting final : public KeysOnly
{
public:
    // Fixes the language, so the expected messages do not depend on the machine's locale.
    AppStringsWhileTesting() { _strings.SetLanguageOverride(QStringLiteral("en-US")); }
    QString LocalizeByKeyOrDefault(const QString& key, const QVariantList& args) override
    {
        return _strings.LocalizeByKeyOrDefault(key, args);
    }
    QString LocalizeByKeyOrDefaultRaw(const QString& key, const QVariantList& args) override
    {
        return _strings.LocalizeByKeyOrDefaultRaw(key, args);
    }

private:
    Shared::Services::Localization::LocalizationService _strings;
};

class InsertPageOptionsProxyTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    // The messages in the application's own words; the keys again after, as
    // the binary's other tests read them.
    void SetUp() override
    {
        AsyncTest::SetUp();
        // Remembered before the replacement goes in, since the service is shared by the whole test
        // binary and TearDown has to put it back.
        _previousStrings = Shared::Services::Localization::Localizer::Service();
        Shared::Services::Localization::Localizer::SetService(std::make_shared<AppStringsWhileTesting>());
    }
    void TearDown() override
    {
        // Without an earlier service a KeysOnly object is installed. It answers with the key, as
        // Localizer does with no service, so later tests read the same text.
        if (_previousStrings)
            Shared::Services::Localization::Localizer::SetService(_previousStrings);
        else
            Shared::Services::Localization::Localizer::SetService(std::make_shared<KeysOnly>());
        AsyncTest::TearDown();
    }
    std::shared_ptr<InsertPageOptionsProxy> Make(FakeInsertDelegate& owner)
    {
        // The menu receives the owner as a plain pointer. Tests declare the owner before the
        // proxy, so that the owner is destroyed after it.
        return std::make_shared<InsertPageOptionsProxy>(&owner, settings, dialogs, context);
    }

    // Kept in the fixture as well as passed to the proxy, so a test can read afterwards what was
    // counted, asked and tracked.
    std::shared_ptr<CountingSettings> settings = std::make_shared<CountingSettings>();
    std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
    std::shared_ptr<CampaignContext> context = std::make_shared<CampaignContext>();

private:
    std::shared_ptr<Shared::Services::Localization::ILocalizationService> _previousStrings;
};

// Reads the menu before any reset. The position is 0 and the count 1 although the owner has two
// pages, so the document is not consulted until a reset; the size is simply the first entry of the
// list.
TEST_F(InsertPageOptionsProxyTest, StartsOnTheOwnersFirstChoicesAndRefusesAMissingList)
{
    auto owner = FakeInsertDelegate::Letter(2);
    auto proxy = Make(*owner);
    EXPECT_EQ(proxy->PageSizeOptions().Count(), 14);
    EXPECT_EQ(proxy->SelectedPageSize(), PaperSize::A0());
    EXPECT_EQ(proxy->ColorOptions().Count(), 11);
    EXPECT_EQ(proxy->SelectedColor().Key(), "White");
    EXPECT_EQ(proxy->PagesToAdd(), 1u);
    EXPECT_EQ(proxy->InsertPagePosition(), 0u);
    EXPECT_EQ(proxy->PageCount(), 1u);
    EXPECT_EQ(proxy->SelectedPlacement(), BeforeOrAfter::After);
    // The same value comes back as the background in the CustomColour row below.
    EXPECT_EQ(proxy->CustomColor().Value(), 0xFF608B8Bu);
    EXPECT_EQ(InsertPageOptionsProxy::BackgroundPattern().size(), 23);
    EXPECT_EQ(InsertPageOptionsProxy::BackgroundPattern().first(), PageOverlayMode::None);
    EXPECT_EQ(InsertPageOptionsProxy::PlacementOptions(), (QList<BeforeOrAfter>{BeforeOrAfter::Before, BeforeOrAfter::After}));

    // Two rounds, each with one list missing and the other present, so either list alone is shown
    // to be required. Both give the same parameter name.
    for (const bool colours : {true, false}) {
        auto missing = FakeInsertDelegate::Letter(1);
        if (colours)
            missing->Colors = std::nullopt;
        else
            missing->Sizes = std::nullopt;
        try {
            Make(*missing);
            ADD_FAILURE() << "made without " << (colours ? "colours" : "sizes");
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), "collection");
        }
    }
}

// One insert: the choices to make, then the values expected in the editor's arguments and in the
// use counts.
struct InsertRow
{
    const char* name;
    // The active page, which the reset turns into the page the insert is placed before or after.
    std::uint32_t reference;
    BeforeOrAfter placement;
    PageOrientation orientation;
    const char* colour;
    PageOverlayMode pattern;
    // First new page number: After gives the reference plus one and Before gives the reference
    // itself. For page 3 that is 4 or 3.
    std::uint32_t start;
    // The size with orientation applied: A4 is 595 by 842 upright and 842 by 595 in landscape.
    double width, height;
    std::uint32_t background;
    // The use counts in the order they are recorded; the comparison is sensitive to that order and
    // to duplicates.
    QList<int> counted;
};

class InsertPageOptionsProxyInserts : public InsertPageOptionsProxyTest, public ::testing::WithParamInterface<InsertRow>
{
};

// Three pages into a ten-page document, A4 chosen, one undoable edit each.
TEST_P(InsertPageOptionsProxyInserts, AsChosen)
{
    const auto& row = GetParam();
    auto owner = FakeInsertDelegate::Letter(10);
    owner->Active = row.reference;
    auto proxy = Make(*owner);
    // Comes before the setters because a reset puts the number of pages back to 1 and picks the
    // active page's size, which would undo the row's choices.
    proxy->OnCommandReset();
    proxy->SetSelectedPageSize(PaperSize::A4());
    proxy->SetPagesToAdd(3);
    proxy->SetSelectedPlacement(row.placement);
    proxy->SetSelectedOrientation(row.orientation);
    proxy->SetSelectedColor(Option(row.colour));
    proxy->SetSelectedBackgroundPattern(row.pattern);
    Wait(proxy->OnCommandInsert());

    // Has to be fatal: front() on an empty list would be undefined behaviour. Exactly one entry
    // also shows that three pages make one edit and not three.
    ASSERT_EQ(owner->Editor->Added.size(), 1u);
    const auto& args = owner->Editor->Added.front();
    EXPECT_EQ(args.StartPage(), row.start);
    EXPECT_EQ(args.NewPageCount(), 3u);
    EXPECT_EQ(args.Size().Dimensions().Width(), row.width);
    EXPECT_EQ(args.Size().Dimensions().Height(), row.height);
    EXPECT_EQ(args.BackgroundColor().Value(), row.background);
    EXPECT_EQ(args.BackgroundPatternType(), row.pattern);
    EXPECT_EQ(args.BackgroundPattern().has_value(), row.pattern != PageOverlayMode::None) << "the pattern is drawn";
    EXPECT_EQ(owner->Memory->PageCount(), 13u);
    // Looks the page up in the document itself. Its width of 595 or 842 differs from Letter's 612,
    // so an old page at this position would be noticed.
    EXPECT_EQ(owner->Memory->GetPage(row.start)->PaperSize().Dimensions().Width(), row.width);
    EXPECT_EQ(proxy->PageCount(), 10u) << "the count before the insert, until the next reset";
    EXPECT_EQ(context->Tracker->Inserts, 1);
    EXPECT_EQ(settings->Counted, row.counted);
    EXPECT_TRUE(proxy->CommandInsert.IsEnabled());
    EXPECT_TRUE(dialogs->Asked.isEmpty());
}

// Plain integers, because the fake settings record the counted types as integers.
constexpr int Insert = static_cast<int>(UseCount::PageManipulationInsert);
constexpr int Colour = static_cast<int>(UseCount::PageManipulationInsertBlankPageColour);

// White is never counted as a colour, and neither is grid paper, with or without its pattern. A
// pattern counts the insert, its own template and templates in general; a colour counts the
// insert, colours in general and its own type. The landscape row works on page 10 of 10, so its
// pages start at 11, behind the last one.
INSTANTIATE_TEST_SUITE_P(
    Rows, InsertPageOptionsProxyInserts,
    ::testing::Values(
        InsertRow{"AfterPage3", 3, BeforeOrAfter::After, PageOrientation::Portrait, "White", PageOverlayMode::None, 4, 595,
                  842, 0xFFFFFFFFu, {Insert}},
        InsertRow{"BeforePage3", 3, BeforeOrAfter::Before, PageOrientation::Portrait, "White", PageOverlayMode::None, 3,
                  595, 842, 0xFFFFFFFFu, {Insert}},
        InsertRow{"LandscapeA4", 10, BeforeOrAfter::After, PageOrientation::Landscape, "White", PageOverlayMode::None, 11,
                  842, 595, 0xFFFFFFFFu, {Insert}},
        InsertRow{"GridPaperWithoutAPatternIsPlainWhite", 1, BeforeOrAfter::Before, PageOrientation::Portrait, "GridPaper",
                  PageOverlayMode::None, 1, 595, 842, 0xFFFFFFFFu, {Insert}},
        InsertRow{"GridPaperEngineeringIsWhiteWithItsGrid", 2, BeforeOrAfter::After, PageOrientation::Portrait,
                  "GridPaper", PageOverlayMode::GridEngineering, 3, 595, 842, 0xFFFFFFFFu,
                  {Insert, static_cast<int>(UseCount::PageManipulationInsertBlankPageTemplateEngineeringGrid),
                   static_cast<int>(UseCount::PageManipulationInsertBlankPageTemplate)}},
        InsertRow{"CustomColour", 5, BeforeOrAfter::After, PageOrientation::Portrait, "CustomColor", PageOverlayMode::None,
                  6, 595, 842, 0xFF608B8Bu,
                  {Insert, Colour, static_cast<int>(UseCount::PageManipulationInsertBlankPageColourCustom)}},
        InsertRow{"PlainColour", 5, BeforeOrAfter::After, PageOrientation::Portrait, "Beige", PageOverlayMode::None, 6,
                  595, 842, 0xFFF5F5DCu,
                  {Insert, Colour, static_cast<int>(UseCount::PageManipulationInsertBlankPageColourBeige)}}),
    [](const auto& info) { return std::string(info.param.name); });

// The size of the active page, then what the menu should show for it after a reset.
struct ResetRow
{
    const char* name;
    double width, height;
    PageOrientation orientation;
    // An upright size even for a landscape page, since the orientation is a separate choice: a
    // page of 842 by 595 is A4 plus Landscape.
    PaperSize selected;
    // 14 when the size is in the standard list, 15 when the reset has to add it.
    int sizes;
};

class InsertPageOptionsProxyResets : public InsertPageOptionsProxyTest, public ::testing::WithParamInterface<ResetRow>
{
};

TEST_P(InsertPageOptionsProxyResets, FollowTheActivePage)
{
    const auto& row = GetParam();
    // Only the middle, active page has the row's size. Its neighbours are Letter, so for the other
    // sizes a reset that read the wrong page would show.
    FakeInsertDelegate owner({{0, 0, 612, 792}, {0, 0, row.width, row.height}, {0, 0, 612, 792}});
    owner.Active = 2;
    auto proxy = Make(owner);
    // Any number other than 1 will do; it makes the return to 1 visible.
    proxy->SetPagesToAdd(7);
    // The second round must find the entry the first one added. For 500 by 700 the list stays at
    // 15 entries and does not grow to 16.
    for (int reset = 0; reset < 2; ++reset) {
        proxy->OnCommandReset();
        EXPECT_EQ(proxy->InsertPagePosition(), 2u);
        EXPECT_EQ(proxy->PageCount(), 3u);
        EXPECT_EQ(proxy->PagesToAdd(), 1u);
        EXPECT_EQ(proxy->SelectedOrientation(), row.orientation);
        EXPECT_EQ(proxy->SelectedPageSize(), row.selected);
        EXPECT_EQ(proxy->PageSizeOptions().Count(), row.sizes) << "a size no entry matches is added once, at the head";
    }
    // Only the rows that add a size have something new at the head of the list.
    if (row.sizes > 14) {
        EXPECT_EQ(proxy->PageSizeOptions().At(0), row.selected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InsertPageOptionsProxyResets,
    ::testing::Values(ResetRow{"LandscapeA4PicksTheUprightEntry", 842, 595, PageOrientation::Landscape, PaperSize::A4(), 14},
                      ResetRow{"LetterPortrait", 612, 792, PageOrientation::Portrait, PaperSize::USLetter(), 14},
                      ResetRow{"UnknownSizeIsAddedUpright", 500, 700, PageOrientation::Portrait, Sheet(500, 700), 15},
                      ResetRow{"UnknownLandscapeIsAddedUpright", 700, 500, PageOrientation::Landscape,
                               Sheet(500, 700), 15}),
    [](const auto& info) { return std::string(info.param.name); });

// The first reset reads 4 pages and position 3. After the document is gone, a second one keeps
// those two and the chosen orientation, but the size returns to the first entry, A0, and the
// number of pages to 1.
TEST_F(InsertPageOptionsProxyTest, AResetWithoutADocumentOnlyResetsTheSizeAndTheCount)
{
    auto owner = FakeInsertDelegate::Letter(4);
    owner->Active = 3;
    auto proxy = Make(*owner);
    proxy->OnCommandReset();
    proxy->SetSelectedOrientation(PageOrientation::Landscape);
    proxy->SetSelectedPageSize(PaperSize::A5());
    proxy->SetPagesToAdd(5);
    owner->HasDocument = false;
    proxy->OnCommandReset();
    EXPECT_EQ(proxy->PageCount(), 4u);
    EXPECT_EQ(proxy->InsertPagePosition(), 3u);
    EXPECT_EQ(proxy->SelectedOrientation(), PageOrientation::Landscape);
    EXPECT_EQ(proxy->SelectedPageSize(), PaperSize::A0());
    EXPECT_EQ(proxy->PagesToAdd(), 1u);
}

// One insert that must leave the document as it was, with the dialogs expected and the page count
// the menu shows afterwards.
struct RefusalRow
{
    const char* name;
    std::uint32_t pages;
    std::uint32_t reference;  // 0: no reset ran
    BeforeOrAfter placement;
    // Null stands for a camera option, which the test builds itself instead of looking it up by
    // key.
    const char* colour;
    bool document;
    bool failing;
    // An empty list means that the insert ends without telling the user anything.
    QStringList told;
    // 9 is the number the test planted, so it means that no reset followed; 4 is the real count
    // and means that one did.
    std::uint32_t pageCountAfter;
};

class InsertPageOptionsProxyRefusals : public InsertPageOptionsProxyTest,
                                       public ::testing::WithParamInterface<RefusalRow>
{
};

TEST_P(InsertPageOptionsProxyRefusals, InsertNothingAndEnableTheCommandAgain)
{
    const auto& row = GetParam();
    auto owner = FakeInsertDelegate::Letter(4);
    owner->Active = 2;
    owner->Editor->Fail = row.failing;
    auto proxy = Make(*owner);
    // With reference 0 both calls are left out, so the position keeps its starting value of 0,
    // which is no page.
    if (row.reference != 0) {
        proxy->OnCommandReset();
        proxy->SetInsertPagePosition(row.reference);
    }
    // Deliberately not the document's real count of 4, so that a reset would change it.
    proxy->SetPageCount(9);
    proxy->SetPagesToAdd(row.pages);
    proxy->SetSelectedPlacement(row.placement);
    proxy->SetSelectedColor(row.colour ? Option(row.colour) : ColorOption(QStringLiteral("Camera"), {}, ColorOption::Type::Camera));
    // Taken away only now, after the reset, so the menu already holds a valid position when the
    // insert finds no document.
    owner->HasDocument = row.document;
    Wait(proxy->OnCommandInsert());
    EXPECT_TRUE(owner->Editor->Added.empty());
    EXPECT_EQ(owner->Memory->PageCount(), 4u);
    EXPECT_EQ(dialogs->Asked, row.told);
    EXPECT_EQ(proxy->PageCount(), row.pageCountAfter);
    EXPECT_EQ(context->Tracker->Inserts, 0);
    EXPECT_TRUE(settings->Counted.isEmpty());
    EXPECT_TRUE(proxy->CommandInsert.IsEnabled());
    if (row.failing) {
        EXPECT_EQ(proxy->InsertPagePosition(), 2u) << "a failure resets the menu";
    }
}

// No pages, no document and a camera background end silently; a page out of range and a failing
// editor are told. The range in the message is 1 to 4 although the menu's own count says 9, so it
// comes from the document. Page 5 is refused there even though 5 is below 9.
INSTANTIATE_TEST_SUITE_P(
    Rows, InsertPageOptionsProxyRefusals,
    ::testing::Values(
        RefusalRow{"NoPages", 0, 2, BeforeOrAfter::After, "White", true, false, {}, 9},
        RefusalRow{"WithoutADocument", 1, 2, BeforeOrAfter::After, "White", false, false, {}, 9},
        RefusalRow{"BeforeAnyReset", 1, 0, BeforeOrAfter::Before, "White", true, false,
                   {"Ok:Insertion failed/Page 0 is not in this document: choose a page from 1 to 4."}, 9},
        RefusalRow{"PastTheEnd", 1, 5, BeforeOrAfter::After, "White", true, false,
                   {"Ok:Insertion failed/Page 5 is not in this document: choose a page from 1 to 4."}, 9},
        RefusalRow{"CameraBackground", 1, 2, BeforeOrAfter::After, nullptr, true, false, {}, 9},
        RefusalRow{"TheEditorFails", 1, 2, BeforeOrAfter::After, "White", true, true,
                   {"Ok:Insertion failed/The pages could not be inserted. If this keeps happening, please contact "
                    "support."},
                   4}),
    [](const auto& info) { return std::string(info.param.name); });

// Holds the first insert inside the editor, tries to start a second and changes the number of
// pages meanwhile. One edit of one page must result, taking the document from 2 pages to 3.
TEST_F(InsertPageOptionsProxyTest, TheCommandStartsNothingWhileAnInsertRuns)
{
    auto owner = FakeInsertDelegate::Letter(2);
    owner->Editor->Held = true;
    auto proxy = Make(*owner);
    proxy->OnCommandReset();
    // Not waited for yet, because the held editor would keep the task from finishing.
    auto running = proxy->OnCommandInsert();
    EXPECT_FALSE(proxy->CommandInsert.IsEnabled());
    // Goes through the command, as a button would, and not straight to OnCommandInsert: the
    // disabled command is what stops the second insert.
    proxy->CommandInsert.Execute();
    proxy->SetPagesToAdd(4);  // counts for later inserts only
    // Must come before the wait below, which could not end while the editor is held.
    owner->Editor->Release();
    Wait(std::move(running));
    // Polled for up to 20 seconds, so the test does not assume that the command is enabled at the
    // very moment the task ends.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return proxy->CommandInsert.IsEnabled(); }, 20000));
    ASSERT_EQ(owner->Editor->Added.size(), 1u);
    EXPECT_EQ(owner->Editor->Added.front().NewPageCount(), 1u);
    EXPECT_EQ(owner->Memory->PageCount(), 3u);
}

} // namespace
} // namespace insert_page_options_proxy_test
} // namespace Kestrova::Views::Parts::MainMenu::Options
