// One toolbar item: the derived flags, adding a catalogue tool as a new
// favourite (lock rule, pen type, local-only tools over a cloud document,
// the 100 ms wait) and changing the current tool's kind in place.
#include "Views/Toolbar/ToolbarTestFixture.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Views::Toolbar::Testing {
namespace tool_view_model_test {

using AppData::Settings::Keys::EnablePressureSensitiveInk;
using AppData::Settings::Keys::IsToolLockOn;
using Shared::Canvas::Tools::Model::PenType;
using namespace std::chrono_literals;

// Drives one toolbar item through a real tool list, canvas state and settings, with time moved by
// hand through Advance. A test fetches an item from the catalogue with Entry, calls one of its
// actions, then compares the current tool and the newest favourite with what was there before. The
// item reports through two callbacks that only raise counters, so a test can tell whether the
// options were opened or the catalogue closed. The callbacks capture the fixture, so items must
// not outlive it.
class ToolViewModelTest : public ToolbarFixture
{
protected:
    std::shared_ptr<ToolViewModel> Entry(KvPdfToolType type)
    {
        for (const auto& tool : tools->AllTools()) {
            if (tool->Type() == type) {
                auto item = MakeItem(tool);
                item->ConfigureCallbacks([this] { ++edits; }, [this] { ++closes; });
                return item;
            }
        }
        // ADD_FAILURE does not stop the test, so a usable item is still returned and the caller
        // has no null to dereference. That item has no counting callbacks.
        ADD_FAILURE() << "no catalogue tool of kind " << static_cast<int>(type);
        return MakeItem(tools->AllTools().front());
    }
    ToolPointer LastFavourite() const
    {
        const auto& favourites = tools->FavouriteTools();
        // Null on an empty list, as Count() - 1 would otherwise index before the start.
        return favourites.IsEmpty() ? nullptr : favourites[favourites.Count() - 1];
    }

    int edits = 0;
    int closes = 0;
};

TEST_F(ToolViewModelTest, NeedsTheCanvasState)
{
    try {
        ToolViewModel item(tools->AllTools().front(), nullptr, display, tools, settings, uiThread);
        // Reached only if the constructor accepts the null canvas state; the name checked below
        // ties the error to that argument rather than another.
        FAIL() << "no error";
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("canvasModelUI"));
    }
}

TEST_F(ToolViewModelTest, ChangeToolModeSwapsTheButtons)
{
    auto item = Entry(KvPdfToolType::ShapeLine);
    EXPECT_FALSE(item->IsChangeToolVisible());
    EXPECT_TRUE(item->IsDragToolVisible());
    item->SetIsChangeTool(true);
    EXPECT_TRUE(item->IsChangeToolVisible());
    EXPECT_FALSE(item->IsDragToolVisible());
}

struct AddCase
{
    // With lockOn set, the text, link, snapshot and sound rows expect an unlocked favourite, the
    // pen and rectangle rows a locked one. The link row with lockOn off expects a locked one.
    KvPdfToolType type;
    bool lockOn;
    bool pressure;
    bool cloud;
    bool locked;          // the new favourite's lock
    bool madeCurrent;     // after 100 ms
    bool panelOpened;
    bool flyoutClosed;
};

TEST_F(ToolViewModelTest, AddingACatalogueTool)
{
    const AddCase cases[] = {
        {KvPdfToolType::Pen1, true, true, false, true, true, true, false},
        {KvPdfToolType::Pen1, true, false, false, true, true, true, false},
        {KvPdfToolType::TextInsert, true, false, false, false, true, true, false},
        {KvPdfToolType::Link, true, false, false, false, true, true, false},
        {KvPdfToolType::Link, false, false, false, true, true, true, false},
        {KvPdfToolType::ShapeRectangle, true, false, false, true, true, true, false},
        {KvPdfToolType::Snapshot, true, false, false, false, true, false, false},
        {KvPdfToolType::SoundInsert, true, false, true, false, false, false, true},
        {KvPdfToolType::SoundInsert, true, false, false, false, true, true, false},
        {KvPdfToolType::ShapeRectangle, true, false, true, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        settings->Set(IsToolLockOn, c.lockOn);
        settings->Set(EnablePressureSensitiveInk, c.pressure);
        ShowDocument(c.cloud);
        // The counters belong to the fixture, so without this reset the second row would already
        // start with edits at 1.
        edits = closes = 0;
        auto before = ui->CurrentTool();
        auto item = Entry(c.type);
        item->DoAddTool();
        auto added = LastFavourite();
        ASSERT_TRUE(added);
        // The favourite is a record of its own, not the catalogue's tool. This holds even for the
        // sound tool over a cloud document, which is added but never made current.
        EXPECT_NE(added->Id(), item->Tool()->Id());
        EXPECT_EQ(added->Type(), c.type);
        EXPECT_EQ(added->IsToolLocked(), c.locked);
        if (c.type == KvPdfToolType::Pen1 || c.type == KvPdfToolType::Pen2) {
            EXPECT_EQ(added->PenType(), c.pressure ? PenType::Pressure : PenType::Standard);
        }
        // Pins both sides of the wait: at 99 ms the old tool is still current, and the last
        // millisecond brings the switch.
        Advance(99ms);
        EXPECT_EQ(ui->CurrentTool(), before);
        Advance(1ms);
        EXPECT_EQ(ui->CurrentTool() == added, c.madeCurrent);
        EXPECT_EQ(edits, c.panelOpened ? 1 : 0);
        EXPECT_EQ(closes, c.flyoutClosed ? 1 : 0);
    }
}

TEST_F(ToolViewModelTest, AToolChosenDuringTheWaitStaysCurrent)
{
    auto item = Entry(KvPdfToolType::ShapeEllipse);
    item->DoAddTool();
    auto chosen = tools->StaticTools().front();
    ui->SetCurrentTool(chosen);
    EXPECT_EQ(closes, 0);
    Advance(200ms);
    EXPECT_EQ(ui->CurrentTool(), chosen);
    EXPECT_EQ(edits, 0);
    EXPECT_EQ(closes, 1) << "nothing picked, so the catalogue is closed";
}

TEST_F(ToolViewModelTest, AWaitOutlivingTheItemDoesNothing)
{
    auto item = Entry(KvPdfToolType::ShapeEllipse);
    auto before = ui->CurrentTool();
    item->DoAddTool();
    item->Dispose();
    // Drops the test's reference while the wait is still pending, so its end must cope without the
    // item.
    item.reset();
    Advance(200ms);
    EXPECT_EQ(ui->CurrentTool(), before);
}

TEST_F(ToolViewModelTest, ChangingTheKindKeepsTheRecord)
{
    // Works on a duplicate, so changing the kind in place leaves the catalogue's own first tool as
    // it was.
    auto current = tools->AllTools().front()->Duplicate(true);
    ui->SetCurrentTool(current);
    const QUuid id = current->Id();
    auto item = Entry(KvPdfToolType::ShapeArrow);
    item->DoChangeTool();
    EXPECT_EQ(ui->CurrentTool(), current);
    EXPECT_EQ(current->Id(), id);
    EXPECT_EQ(current->Type(), KvPdfToolType::ShapeArrow);
    EXPECT_EQ(edits, 1);
}

} // namespace tool_view_model_test
} // namespace Kestrova::Views::Toolbar::Testing
