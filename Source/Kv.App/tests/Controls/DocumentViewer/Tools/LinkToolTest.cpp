/*
 * Drives a link tool with simulated taps, drags and hovers and checks what reaches the link menu,
 * the dialog, the highlight, the cursor and the destination text. The fixture joins the tool to
 * two recording fakes: one logs menu calls, the other keeps its dialog open until a test closes
 * it. A long drag passes through the panel callback to the modal fake, and the highlight lasts
 * until that modal's task completes. A test that closes the dialog must therefore run events
 * before it looks at the result.
 */
#include "ViewerToolBench.h"

#include "Kv.App/Controls/DocumentViewer/Tools/LinkTool.h"
#include "Kv.App/Services/Modal/IModalService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <gtest/gtest.h>

namespace Kestrova::Controls::Testing {
namespace link_tool_test {

namespace {

using Kestrova::Testing::Tools::NearColour;

using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Types::Color::ColorComponents;

// A modal service whose dialog stays open until the test calls Close, so that the state during the
// dialog can be checked as well as the state after it.
class HeldModal final : public Services::Modal::IModalService
{
public:
    Shared::Types::Async::SharedTask<void> ShowModal(std::shared_ptr<Services::Modal::IModalContent> content,
                                                     bool) override
    {
        // The content is recorded before the coroutine waits, so shown already holds the dialog
        // while it is still open.
        shown.push_back(std::move(content));
        auto wait = closed.Task();
        // Only Close completes this task. Until then the caller's await stays pending, which is
        // what keeps the highlight up in the long drag test.
        co_await std::move(wait);
    }
    void Close() override { closed.TrySetResult(); }
    void GoBack() override {}

    std::vector<std::shared_ptr<Services::Modal::IModalContent>> shown;
    Shared::Types::Async::TaskCompletionSource<void> closed;

protected:
    std::shared_ptr<Services::Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

class RecordingLinkHelper final : public IHyperLinkSelectionService
{
public:
    // Only the X of the page point goes into the entry: a tap at (120, 300) logs "Attach@120".
    // Attach and Detach share one list, so their order can be checked too.
    void AttachMenuToElement(IViewerToolInput& input) override
    {
        log << QStringLiteral("Attach@%1").arg(input.PagePoint().X());
    }
    void DetachCurrentMenuIfExists() override { log << QStringLiteral("Detach"); }
    void CreateSelectedAreaVisual(IViewerToolInput&,
                                  const std::shared_ptr<Shared::Document::Annotations::IDocumentLink>&) override
    {
    }
    QStringList log;
};

class Panel final : public Services::Modal::IModalContent
{
};

struct LinkFixture
{
    LinkFixture()
    {
        // The tool gets the same modal and helper objects that the fixture keeps, so a test reads
        // back exactly what the tool did to them.
        tool = std::make_shared<LinkTool>(
            v.bench.icons, v.geometry, v.canvas, v.settings, v.bench.settings, v.bench.EraserFactory(), modal,
            [this](const HyperLinkPanelOptions& o) {
                // The options are copied for later checks, and the non-null panel returned next is
                // what lets the tool go on to show a dialog.
                options.push_back(o);
                return std::make_shared<Panel>();
            },
            helper, true);
        // Opaque blue at opacity 0.5 is chosen so that the blend can be seen: half of 0xFF rounds
        // to 0x80, hence the 0x800000FF expected in the panel options.
        tool->SetTool(KvPdfTool::Create(KvPdfToolType::Link, Shared::Types::Numerics::ProportionF(0.5f),
                                        Shared::Types::Numerics::UFloat(1.0f), ColorComponents(0xFF0000FFu), nullptr,
                                        KvPdfTool::LineEndStyle::None, KvPdfTool::LineEndStyle::None,
                                        KvPdfTool::LinePatterns::None, ColorComponents(),
                                        Shared::Types::Numerics::ProportionF(1.0f)));
    }

    ViewerBench v;
    std::shared_ptr<HeldModal> modal = std::make_shared<HeldModal>();
    std::shared_ptr<RecordingLinkHelper> helper = std::make_shared<RecordingLinkHelper>();
    std::vector<HyperLinkPanelOptions> options;
    std::shared_ptr<LinkTool> tool;
};

TEST(LinkToolTest, EveryServiceIsRequired)
{
    ViewerBench v;
    // A plain try block is used instead of EXPECT_THROW because the name carried by the exception
    // is checked too. FAIL is reached only if the constructor accepts the null modal service.
    try {
        LinkTool tool(v.bench.icons, v.geometry, v.canvas, v.settings, v.bench.settings, v.bench.EraserFactory(),
                      nullptr, [](const HyperLinkPanelOptions&) { return nullptr; },
                      std::make_shared<RecordingLinkHelper>(), true);
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("modalService"));
    }
}

TEST(LinkToolTest, ATapMovesTheHyperlinkMenuToTheElementUnderIt)
{
    LinkFixture f;
    EXPECT_TRUE(f.v.Tap(*f.tool, Point2D(120, 300)));
    // The old menu has to go before the new one is attached, so the order of the two entries
    // matters.
    EXPECT_EQ(f.helper->log, (QStringList{QStringLiteral("Detach"), QStringLiteral("Attach@120")}));
    EXPECT_TRUE(f.modal->shown.empty());
}

TEST(LinkToolTest, ADragShorterThanFifteenOnlyEndsItsBand)
{
    LinkFixture f;
    // Both sides are 10 and the diagonal is about 14.1, so the drag is under fifteen by either
    // measure. The empty log below shows that not even the current menu is detached.
    f.v.Drag(*f.tool, Point2D(100, 100), Point2D(110, 110));
    EXPECT_TRUE(f.modal->shown.empty());
    EXPECT_TRUE(f.v.world.viewer->highlights.empty());
    EXPECT_TRUE(f.helper->log.isEmpty());
}

TEST(LinkToolTest, TheBandIsSolidYellow)
{
    LinkFixture f;
    f.v.Press(*f.tool, Point2D(100, 100));
    f.v.Move(*f.tool, Point2D(160, 140));
    // This has to be an ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(f.v.bench.Page()->bands.empty());
    auto band = f.v.bench.Page()->bands.back();
    // Solid: the top edge is one run, and fill and outline blend alike.
    EXPECT_LE(band->Dashes().size(), 1u) << "no dashes";
    // Yellow at alpha 0x4D, which is 77 of 255 or about 30 percent. The tolerance of 4 leaves room
    // for rounding in the blend.
    EXPECT_TRUE(NearColour(band->Fill(), 0x4DFFFF00u, 4)) << band->Fill().name(QColor::HexArgb).toStdString();
    EXPECT_GT(band->LitPixels(), 0);
    f.v.Release(*f.tool, Point2D(160, 140));
}

TEST(LinkToolTest, ALongDragHighlightsTheAreaUntilTheDialogCloses)
{
    LinkFixture f;
    f.v.Drag(*f.tool, Point2D(100, 100), Point2D(200, 150));
    ASSERT_EQ(f.modal->shown.size(), 1u);
    // The modal's task is still pending here, so the checks from here to Close describe the tool
    // with its dialog open.
    EXPECT_TRUE(f.tool->IsDialogOpen());
    EXPECT_EQ(f.helper->log, QStringList{QStringLiteral("Detach")});
    ASSERT_EQ(f.options.size(), 1u);
    EXPECT_EQ(f.options[0].PageNumber, 1u);
    EXPECT_EQ(f.options[0].Area, Rectangle2D(100, 100, 200, 150));
    // The record's colour at its opacity.
    EXPECT_EQ(f.options[0].Color, ColorComponents(0x800000FFu));
    const auto shown = f.v.world.viewer->Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].area, Rectangle2D(100, 100, 200, 150));
    EXPECT_EQ(shown[0].color, ColorComponents(0x4DFFFF00u));

    // Close only completes the task. The tool's code after its await clears the highlight, so
    // events are run before the checks.
    f.modal->Close();
    f.v.bench.RunEvents();
    EXPECT_FALSE(f.tool->IsDialogOpen());
    EXPECT_TRUE(f.v.world.viewer->Shown().empty());
    // The dialog adds the link; the tool itself adds nothing.
    EXPECT_EQ(f.v.bench.RecordCount(), 0u);
}

TEST(LinkToolTest, WithoutADialogTheHighlightGoesAtOnce)
{
    ViewerBench v;
    auto modal = std::make_shared<HeldModal>();
    // The panel callback returns null here, which leaves the tool nothing to show.
    auto tool = std::make_shared<LinkTool>(v.bench.icons, v.geometry, v.canvas, v.settings, v.bench.settings,
                                           v.bench.EraserFactory(), modal,
                                           [](const HyperLinkPanelOptions&) { return nullptr; },
                                           std::make_shared<RecordingLinkHelper>(), true);
    v.Drag(*tool, Point2D(100, 100), Point2D(200, 150));
    // No events are run between the drag and these checks, unlike in the dialog case, because
    // there is no pending dialog to wait for.
    EXPECT_TRUE(modal->shown.empty());
    EXPECT_FALSE(tool->IsDialogOpen());
    EXPECT_TRUE(v.world.viewer->Shown().empty());
}

TEST(LinkToolTest, TheHandShowsOverALinkAndTheArrowElsewhere)
{
    LinkFixture f;
    auto link = std::make_shared<TestLink>();
    Place(f.v.MemoryPage(), link, Rectangle2D(100, 100, 200, 120), QStringLiteral("link"));
    // The first point lies inside the link's 100 to 200 by 100 to 120 area, the second well
    // outside it.
    f.v.Move(*f.tool, Point2D(150, 110));
    EXPECT_EQ(f.v.world.cursor, ToolCursors::Hand);
    f.v.Move(*f.tool, Point2D(300, 300));
    EXPECT_EQ(f.v.world.cursor, ToolCursors::Arrow);
}

TEST(LinkToolTest, AHoveredLinkTellsWhereItGoes)
{
    LinkFixture f;
    auto web = std::make_shared<TestLink>();
    web->linkType = Shared::Document::Enumerations::LinkType::Website;
    web->uri = QUrl(QStringLiteral("https://example.org/terms"));
    Place(f.v.MemoryPage(), web, Rectangle2D(100, 100, 200, 120), QStringLiteral("web"));
    auto internal = std::make_shared<TestLink>();
    internal->targetPageNumber = 4;
    Place(f.v.MemoryPage(), internal, Rectangle2D(100, 300, 200, 320), QStringLiteral("internal"));
    auto nowhere = std::make_shared<TestLink>();
    Place(f.v.MemoryPage(), nowhere, Rectangle2D(100, 500, 200, 520), QStringLiteral("nowhere"));

    // The order of the rows matters, since one tool runs through them. The empty spot follows
    // "Page 4" and so proves that the old text is cleared. The last row then shows that the hand
    // depends on the link alone, not on its having a destination.
    const struct
    {
        Point2D at;
        const char* shown;
        int cursor;
    } cases[] = {
        {Point2D(150, 110), "https://example.org/terms", ToolCursors::Hand},
        {Point2D(150, 310), "Page 4", ToolCursors::Hand},
        {Point2D(400, 400), "", ToolCursors::Arrow},
        {Point2D(150, 510), "", ToolCursors::Hand}, // a link without a destination
    };
    for (const auto& c : cases) {
        f.v.Move(*f.tool, c.at);
        EXPECT_EQ(f.v.world.viewer->hyperlinkDestination, QString::fromUtf8(c.shown)) << c.at.X() << "," << c.at.Y();
        EXPECT_EQ(f.v.world.cursor, c.cursor) << c.at.X() << "," << c.at.Y();
    }
}

} // namespace

} // namespace link_tool_test
} // namespace Kestrova::Controls::Testing
