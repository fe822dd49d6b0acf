/*
 * Drives HyperLinkPanelViewModel through its setters and commands, without a window, and checks
 * what reaches the document editor. Create gives a panel for a new link, whose result arrives at
 * the mocked AddAnnotation; Edit gives one for an existing link, whose result arrives at
 * RecordingLinkEditor::UpdateLink. Both panels share the fixture's canvas, selection and screen
 * state, and the tests use these to act out an area pick. Saves started directly are awaited with
 * BlockingWait, while those started by the end of a pick need the event loop to run.
 */
#include "Controls/DocumentViewer/Tools/ViewerToolBench.h"
#include "Controls/HyperLinks/HyperLinkFakes.h"

#include "Kv.App/Controls/HyperLinks/HyperLinkAddress.h"
#include "Kv.App/Controls/HyperLinks/HyperLinkPanelViewModel.h"

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/UI/SelectionState.h"
#include "Kv.Shared.Document/Data/DataLink.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include "Kv.Shared.Types/Async/BlockingWait.h"

#include "KvTesting/Document/MemoryDocument.h"

#include <QTest>

#include <gtest/gtest.h>

namespace hyper_link_panel_test {

using Kestrova::Controls::HyperLinks::HyperLinkAddress;
using Kestrova::Controls::HyperLinks::HyperLinkPanelViewModel;
using Kestrova::Controls::HyperLinks::Testing::PagedDisplay;
using Kestrova::Controls::HyperLinks::Testing::RecordingLinkEditor;
using Kestrova::Controls::HyperLinks::Testing::RecordingModals;
using Kestrova::Controls::HyperLinks::Testing::StyledLink;
using Kestrova::Controls::HyperLinks::Testing::TemporarySettings;
using Kestrova::Controls::Testing::FakeCanvasModelUI;
using Kestrova::Shared::Canvas::Model::UI::State::EditMode;
using Kestrova::Shared::Document::Data::DataLink;
using Kestrova::Shared::Document::Enumerations::LinkAnnotationBorderStyle;
using Kestrova::Shared::Document::Enumerations::LinkType;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using BorderThickness = HyperLinkPanelViewModel::BorderThickness;
using ::testing::_;

// The panel takes and returns link types as displayed labels, so tests look labels up by key
// instead of fixing one language.
QString Text(const char* key)
{
    return Kestrova::Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QString::fromLatin1(key), {});
}

// GoogleTest builds a new fixture for each test, so settings, selection and recorded edits do not
// carry over from one test to the next.
class HyperLinkPanelTest : public ::testing::Test
{
protected:
    HyperLinkPanelViewModel::Services Services()
    {
        // The values fill the Services members by position, so this order has to follow their
        // declaration. The pointers are shared: what a test sets on selection or canvas is what
        // the panel sees.
        return {modals, canvas, selection, store.settings, display, screen};

    }
    std::shared_ptr<HyperLinkPanelViewModel> Create()
    {
        return std::make_shared<HyperLinkPanelViewModel>(Services(), document->GetPage(1), Rectangle2D(10, 10, 110, 30),
                                                         editor);
    }
    std::shared_ptr<HyperLinkPanelViewModel> Edit(std::shared_ptr<StyledLink> link)
    {
        return std::make_shared<HyperLinkPanelViewModel>(Services(), std::move(link), editor);
    }

    TemporarySettings store;
    // The document has a single page, while display reports five. The page limits tested below are
    // those of the display, not of this document.
    std::shared_ptr<Kestrova::Testing::Document::MemoryDocument> document =
        Kestrova::Testing::Document::MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    std::shared_ptr<RecordingModals> modals = std::make_shared<RecordingModals>();
    std::shared_ptr<FakeCanvasModelUI> canvas = std::make_shared<FakeCanvasModelUI>();
    std::shared_ptr<Kestrova::AppData::UI::SelectionState> selection =
        std::make_shared<Kestrova::AppData::UI::SelectionState>();
    std::shared_ptr<PagedDisplay> display = std::make_shared<PagedDisplay>(5);
    std::shared_ptr<Kestrova::AppData::UI::ActiveScreenState> screen =
        std::make_shared<Kestrova::AppData::UI::ActiveScreenState>();
    std::shared_ptr<RecordingLinkEditor> editor = std::make_shared<RecordingLinkEditor>();
};

TEST_F(HyperLinkPanelTest, AcceptsAndCompletesWebAddresses)
{
    struct Case
    {
        const char* address;
        bool valid;
        // Null where the address is refused, which also skips the completion check for that row.
        const char* stored;
    } const cases[] = {
        {"example.com", true, "http://example.com"},
        {"abc123.org", true, "http://abc123.org"},
        {"www.example.co.uk/path", true, "http://www.example.co.uk/path"},
        {"http://a.bc", true, "http://a.bc"},
        {"https://example.org/a?b=1&c=2", true, "https://example.org/a?b=1&c=2"},
        {"ftp://files.example.org/pub", true, "ftp://files.example.org/pub"},
        {"HTTPS://a.b", true, "HTTPS://a.b"},
        {"example", false, nullptr},
        {"http://localhost", false, nullptr},
        {"see http://a.bc now", false, nullptr},
        {"", false, nullptr},
    };
    for (const auto& c : cases) {
        const QString address = QString::fromUtf8(c.address);
        EXPECT_EQ(HyperLinkPanelViewModel::ValidateWebAddress(address), c.valid) << c.address;
        if (c.stored) {
            EXPECT_EQ(HyperLinkAddress::AddHttpProtocol(address, LinkType::Website), QString::fromUtf8(c.stored))
                << c.address;
        }
    }
    // Only website links are completed; with the type Page the same text comes back unchanged.
    EXPECT_EQ(HyperLinkAddress::AddHttpProtocol(QStringLiteral("example.com"), LinkType::Page),
              QStringLiteral("example.com"));
    EXPECT_TRUE(HyperLinkAddress::AddHttpProtocol({}, LinkType::Website).isNull());
}

TEST_F(HyperLinkPanelTest, ValidatesThePageAsItIsTyped)
{
    auto panel = Create();
    panel->SetSelectedLinkType(Text("Page"));
    // The rows share one panel and depend on their order: "abc" is expected to leave page 2, which
    // the row before it set.
    struct Case
    {
        const char* typed;
        int page;
        bool canSave;
    } const cases[] = {{"5", 5, true}, {"6", 6, false}, {"0", 0, false}, {"2", 2, true}, {"abc", 2, false}};
    for (const auto& c : cases) {
        panel->SetNumberBoxInput(QString::fromUtf8(c.typed));
        // A number outside the document is still taken over, so "6" gives page 6 and only the
        // validation refuses it. Text that is no number leaves the page alone.
        EXPECT_EQ(panel->SelectedPage(), c.page) << c.typed;
        // Validity follows the typed text and not just the page: after "abc" the page is still 2,
        // a valid one, yet saving is refused.
        EXPECT_EQ(panel->ValidatePageNumber(), c.canSave) << c.typed;
    }
}

TEST_F(HyperLinkPanelTest, StepsThroughPagesWithinTheDocument)
{
    auto panel = Create();
    // The panel starts on page 1, so this step has nowhere to go and must not reach 0.
    panel->DoDecrementPage();
    EXPECT_EQ(panel->SelectedPage(), 1);
    // Six steps from page 1 would lead to 7; the count has to stop at the display's 5.
    for (int i = 0; i < 6; ++i)
        panel->DoIncrementPage();
    EXPECT_EQ(panel->SelectedPage(), 5);
    // The text in the number box must follow the steps, not only the page behind it.
    EXPECT_EQ(panel->NumberBoxInput(), QStringLiteral("5"));
}

TEST_F(HyperLinkPanelTest, SavesOnlyWhatIsValidForTheChosenType)
{
    auto panel = Create();
    // A new panel has no address yet, so there is nothing to save.
    EXPECT_FALSE(panel->CommandSave.IsEnabled());
    panel->SetWebAddress(QStringLiteral("example.com"));
    // No type was chosen before this, which shows that a new panel starts as a website link.
    EXPECT_TRUE(panel->CommandSave.IsEnabled());
    panel->SetSelectedLinkType(Text("Areaindocument"));
    EXPECT_FALSE(panel->CommandSave.IsEnabled()) << "an area is saved by picking it";
    // A label that matches no link type must disable saving, although a valid address is still
    // filled in.
    panel->SetSelectedLinkType(QStringLiteral("Somewhere else"));
    EXPECT_FALSE(panel->CommandSave.IsEnabled());
    panel->SetSelectedLinkType(Text("Page"));
    // Nothing was typed for the page: the initial page 1 is already valid.
    EXPECT_TRUE(panel->CommandSave.IsEnabled());
}

TEST_F(HyperLinkPanelTest, StoresNoBorderAsThicknessZero)
{
    std::shared_ptr<Kestrova::Shared::Document::Data::DataMarkupBase> added;
    // SaveArg keeps the data passed to the editor for the checks below. The mock returns null, so
    // the panel has to finish and close without using a returned annotation.
    EXPECT_CALL(*editor, AddAnnotation(_)).WillOnce(::testing::DoAll(::testing::SaveArg<0>(&added), ::testing::Return(nullptr)));
    auto panel = Create();
    int closed = 0;
    auto connection = panel->OnClose.Subscribe([&] { ++closed; });
    panel->SetWebAddress(QStringLiteral("example.com"));
    // Thick is chosen first on purpose: the style None must win over a thickness that is already
    // set.
    panel->SetSelectedBorderThickness(BorderThickness::Thick);
    panel->SetSelectedBorderStyle(LinkAnnotationBorderStyle::None);
    Kestrova::Shared::Types::Async::BlockingWait(panel->DoCreateLink());

    const auto link = std::dynamic_pointer_cast<DataLink>(added);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->StrokeThickness(), 0.0f);
    EXPECT_EQ(link->WebAddress(), QStringLiteral("http://example.com"));
    EXPECT_EQ(link->LinkType(), LinkType::Website);
    EXPECT_EQ(closed, 1);
}

TEST_F(HyperLinkPanelTest, OpensALinkWithoutThicknessAsNoBorder)
{
    auto link = std::make_shared<StyledLink>();
    // Thickness 0 contradicts the dashed style, and the panel is expected to let the thickness
    // decide and show None.
    link->thickness = 0;
    link->style = LinkAnnotationBorderStyle::Dashed;
    link->targetPageNumber = 3;
    auto panel = Edit(link);
    EXPECT_EQ(panel->SelectedBorderStyle(), LinkAnnotationBorderStyle::None);
    // StyledLink is a page link by default, so only the page number had to be set.
    EXPECT_EQ(panel->SelectedLinkType(), Text("Page"));
    EXPECT_EQ(panel->SelectedPage(), 3);
    EXPECT_EQ(panel->SaveButtonText(), Text("_LinkUpdate"));
    // Page 3 lies within the display's five pages, so an opened link can be saved without any
    // change.
    EXPECT_TRUE(panel->CommandSave.IsEnabled());
}

TEST_F(HyperLinkPanelTest, KeepsThePanelOpenWhenTheDocumentRefuses)
{
    EXPECT_CALL(*editor, AddAnnotation(_)).WillOnce(::testing::Throw(std::runtime_error("read-only document")));
    auto create = Create();
    int closed = 0;
    auto closing = create->OnClose.Subscribe([&] { ++closed; });
    // Stands for an earlier pick, so that the check below can tell whether a failed save clears
    // the selection.
    selection->SetSelectedPage(4);
    create->SetWebAddress(QStringLiteral("example.com"));
    Kestrova::Shared::Types::Async::BlockingWait(create->DoCreateLink());
    EXPECT_EQ(create->ErrorMessage(), QStringLiteral("Unable to create links"));
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(selection->SelectedPage(), 4) << "the pick is kept";
    EXPECT_TRUE(create->CommandSave.IsEnabled()) << "the user may try again";

    create->DoClose();
    // Updates do not pass through the mocked AddAnnotation, so this flag makes UpdateLink throw
    // instead.
    editor->fail = true;
    auto link = std::make_shared<StyledLink>();
    link->targetPageNumber = 2;
    auto edit = Edit(link);
    int updated = 0;
    auto updating = edit->OnElementUpdated.Subscribe([&] { ++updated; });
    // The exception must end up in ErrorMessage and not escape through the awaited task.
    Kestrova::Shared::Types::Async::BlockingWait(edit->DoUpdateLink());
    EXPECT_EQ(edit->ErrorMessage(), QStringLiteral("Unable to edit link"));
    EXPECT_EQ(updated, 0);

    // The same panel tries again, which shows that a failure leaves it usable and that a success
    // clears the old message.
    editor->fail = false;
    Kestrova::Shared::Types::Async::BlockingWait(edit->DoUpdateLink());
    EXPECT_TRUE(edit->ErrorMessage().isEmpty());
    EXPECT_EQ(updated, 1);
    // One entry after two attempts: the refused one threw before it was recorded.
    ASSERT_EQ(editor->updates.size(), 1u);
    EXPECT_EQ(editor->updates[0].TargetPage(), 2);
}

TEST_F(HyperLinkPanelTest, CreatesTheLinkOnceTheAreaIsPicked)
{
    std::shared_ptr<Kestrova::Shared::Document::Data::DataMarkupBase> added;
    EXPECT_CALL(*editor, AddAnnotation(_)).WillOnce(::testing::DoAll(::testing::SaveArg<0>(&added), ::testing::Return(nullptr)));
    auto panel = Create();
    panel->SetSelectedLinkType(Text("Areaindocument"));
    // Starts the pick and returns; the link is made later, when the canvas leaves area selection.
    panel->DoSelectArea();
    EXPECT_EQ(canvas->ActiveEditMode(), EditMode::AreaSelection);
    EXPECT_FALSE(selection->IsCreateLink());
    EXPECT_EQ(screen->ActiveContextTip(), Kestrova::AppData::UI::ContextTipType::HyperLinkArea);

    // Page and area have to be in place before the edit mode changes, because the panel reads them
    // when the pick ends.
    selection->SetSelectedPage(3);
    selection->SetSelectedArea(Rectangle2D(5, 5, 50, 50));
    // Leaving AreaSelection is the signal that the pick is over. The wait that follows runs the
    // event loop until the page is back at 0; only then is it certain that the added data has been
    // captured.
    canvas->SetActiveEditMode(EditMode::None);
    // Cleared on the UI thread once the editor's add returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return selection->SelectedPage() == 0; }));
    const auto link = std::dynamic_pointer_cast<DataLink>(added);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->TargetPage(), 3);
    EXPECT_EQ(link->DestinationArea(), std::optional<Rectangle2D>(Rectangle2D(5, 5, 50, 50)));
    // The area is cleared together with the page, so the next link does not start with this pick.
    EXPECT_FALSE(selection->SelectedArea());
}

// A new link's modal closes for the pick and lets go of its panel: the
// panel still makes the link when the pick ends.
TEST_F(HyperLinkPanelTest, APanelLetGoOfForItsPickStillCreatesTheLink)
{
    std::shared_ptr<Kestrova::Shared::Document::Data::DataMarkupBase> added;
    EXPECT_CALL(*editor, AddAnnotation(_)).WillOnce(::testing::DoAll(::testing::SaveArg<0>(&added), ::testing::Return(nullptr)));
    auto panel = Create();
    // Watches the panel without owning it, so the test can tell when the last owner is gone.
    std::weak_ptr<HyperLinkPanelViewModel> watched = panel;
    panel->SetSelectedLinkType(Text("Areaindocument"));
    panel->DoSelectArea();
    // Drops the test's own reference; from here the panel lives only if the running pick holds it.
    panel.reset();
    ASSERT_FALSE(watched.expired()) << "the pick holds its panel";

    selection->SetSelectedPage(1);
    selection->SetSelectedArea(Rectangle2D(5, 5, 50, 50));
    // Ending the pick must reach the panel although the test no longer has a pointer to it.
    canvas->SetActiveEditMode(EditMode::None);
    ASSERT_TRUE(QTest::qWaitFor([&] { return selection->SelectedPage() == 0; }));
    const auto link = std::dynamic_pointer_cast<DataLink>(added);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->DestinationArea(), std::optional<Rectangle2D>(Rectangle2D(5, 5, 50, 50)));
    // Waits separately, since the panel may be released a little after the selection is cleared. A
    // panel that held itself for good would time out here.
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.expired(); })) << "and lets it go once the link is made";
}

} // namespace hyper_link_panel_test
