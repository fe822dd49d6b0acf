/*
 * Checks the view model of the tool diagnostics page through the models it stands on. The fixture
 * builds an application model and a UI model over one set of stores, and Make puts a fresh view
 * model on top. Tests then change the favourites, a setting or the current tool and read the
 * answer from the view model, or run a command and read the models. State that the view model
 * picks up when it is built has to be set before Make, while later changes must reach it by
 * themselves.
 */
#include "Kv.App/Views/Diagnostics/Tools/ToolDiagnosticViewModel.h"

#include "DiagnosticsFakes.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Services/Tools/ToolbarState.h"

#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "DiagnosticsPageLoad.h"

#include <gtest/gtest.h>

namespace tool_diagnostic_view_model_test {

using namespace Kestrova;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Views::Diagnostics::Tools::ToolDiagnosticViewModel;
namespace Keys = AppData::Settings::Keys;
using ToolPtr = std::shared_ptr<KvPdfTool>;

// The remove test relies on two calls with the same type giving two separate objects, so a tool
// must not be cached or shared here.
ToolPtr Tool(KvPdfToolType type)
{
    using namespace Shared::Types;
    return KvPdfTool::Create(type, Numerics::ProportionF(1.0f), Numerics::UFloat(1.0f), Color::ColorComponents(), {},
                             KvPdfTool::LineEndStyle::None, KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None,
                             Color::ColorComponents(), Numerics::ProportionF(1.0f));
}

// Favourites the test changes in every way a collection can change.
class EditableToolsState final : public AppData::IToolsState
{
public:
    using Collection = Shared::Types::Collections::ObservableCollection<ToolPointer>;
    using ColourCollection = Shared::Types::Collections::ObservableCollection<ColorComponents>;

    const Shared::Types::Collections::ReadOnlyObservableCollection<ToolPointer>& FavouriteTools() const override
    {
        return _readOnly;
    }
    const std::shared_ptr<const ToolList>& RadialTools() const override { return _radial; }
    const Shared::Types::Collections::ReadOnlyObservableCollection<ColorComponents>& FavouriteColours() const override
    {
        return _coloursReadOnly;
    }
    // AllTools and StaticTools share one empty list, so tests see tools through the favourites or
    // through what SetRadialTools was given.
    const ToolList& AllTools() const override { return _none; }
    const ToolList& StaticTools() const override { return _none; }
    // The tool type is ignored: each type gets the same collection as FavouriteColours.
    const Shared::Types::Collections::ReadOnlyObservableCollection<ColorComponents>&
    GetFavouriteColours(KvPdfToolType) const override
    {
        return _coloursReadOnly;
    }
    void AddFavouriteTool(ToolPointer tool) override { Favourites.Add(std::move(tool)); }
    void InsertFavouriteTool(int index, ToolPointer tool) override { Favourites.Insert(index, std::move(tool)); }
    void RemoveFavoriteTool(const ToolPointer& tool) override
    {
        // Counted before the search, so the number tells how often removal was asked for, even
        // when no entry matches.
        ++Removals;
        // Takes out the first match and stops. With pen, twin, pen and a request for pen, entry 0
        // goes and twin, pen stay behind, so a mirror that drops both pens does so by its own
        // rule.
        for (int i = 0; i < Favourites.Count(); ++i) {
            if (Favourites[i] == tool) {
                Favourites.RemoveAt(i);
                return;
            }
        }
    }
    void SetFavouriteTools(const ToolList& tools) override
    {
        for (const auto& tool : tools)
            Favourites.Add(tool);
    }
    void SetRadialTools(std::shared_ptr<const ToolList> tools) override { _radial = std::move(tools); }

    // Public so that tests can call Move, Set, RemoveAt and Clear, which the interface has no
    // methods for.
    Collection Favourites;
    int Removals = 0;

private:
    // Built from Favourites, which must stay declared above it: members are initialised in the
    // order of their declaration, whatever the access section.
    Shared::Types::Collections::ReadOnlyObservableCollection<ToolPointer> _readOnly{Favourites};
    ColourCollection _colours;
    // The same order rule holds here: _colours has to exist before its read-only view.
    Shared::Types::Collections::ReadOnlyObservableCollection<ColorComponents> _coloursReadOnly{_colours};
    // Null until SetRadialTools is called, so RadialTools then returns a reference to an empty
    // pointer, not to an empty list.
    std::shared_ptr<const ToolList> _radial;
    // A member because AllTools and StaticTools return references, which must outlive the call.
    ToolList _none;
};

class ToolDiagnosticViewModelTest : public ::testing::Test
{
protected:
    // Each call gives a new view model over the same two models, so a test can set up state first
    // and see what a newly opened page would start with.
    std::shared_ptr<ToolDiagnosticViewModel> Make() { return std::make_shared<ToolDiagnosticViewModel>(appModel, ui); }
    // Collects the tool pointers in the order shown. Comparing two such lists compares objects,
    // not their contents, so a twin with the same type and colours counts as different.
    QList<ToolPtr> Shown(const ToolDiagnosticViewModel& model) const
    {
        QList<ToolPtr> tools;
        for (const auto& item : model.Tools)
            tools << item->Tool();
        return tools;
    }

    // Comes first because the two models below take their stores from it while the fixture is
    // being built.
    Testing::Diagnostics::DiagnosticsStores stores;
    // The test and the application model hold the same object, so an edit to tools->Favourites is
    // an edit to the model's own favourites.
    std::shared_ptr<EditableToolsState> tools = std::make_shared<EditableToolsState>();
    std::shared_ptr<AppData::AppModelInstance> appModel = std::make_shared<AppData::AppModelInstance>(
        stores.App, tools, std::make_shared<AppData::User::AppUserState>(),
        std::make_shared<AppData::Window::AppModelWindows>());
    std::shared_ptr<AppData::UI::AppModelUI> ui = std::make_shared<AppData::UI::AppModelUI>(
        stores.Settings, std::make_shared<AppData::UI::DocumentHostDisplay>(),
        std::make_shared<AppData::UI::ActiveScreenState>(), std::make_shared<AppData::Chrome::AppChromeState>(stores.Settings),
        std::make_shared<Shared::Canvas::Model::UI::Pointer::CanvasPointerState>(),
        std::make_shared<Services::Tools::ToolbarState>());
    ToolPtr pen = Tool(KvPdfToolType::Pen1);
    ToolPtr note = Tool(KvPdfToolType::NoteInsert);
    ToolPtr line = Tool(KvPdfToolType::ShapeLine);
};

TEST_F(ToolDiagnosticViewModelTest, TheMirrorFollowsAddsRemovesAndMovesAtOnce)
{
    // Added before Make, so the first check covers the initial fill and the later ones cover
    // changes that arrive while the view model lives.
    tools->Favourites.Add(pen);
    const auto model = Make();
    EXPECT_EQ(Shown(*model), QList<ToolPtr>{pen});

    tools->Favourites.Add(note);
    tools->Favourites.Add(line);
    EXPECT_EQ(Shown(*model), (QList<ToolPtr>{pen, note, line}));
    EXPECT_EQ(model->ToolNames(), (QStringList{"Pen1", "NoteInsert", "ShapeLine"}));

    // Takes line from index 2 to the front: pen, note, line becomes line, pen, note.
    tools->Favourites.Move(2, 0);
    EXPECT_EQ(Shown(*model), (QList<ToolPtr>{line, pen, note}));
    // The target index counts after the removal. Without line the list is pen, note, and inserting
    // at 2 puts line at the end; counting before the removal would give pen, line, note.
    tools->Favourites.Move(0, 2);
    EXPECT_EQ(Shown(*model), (QList<ToolPtr>{pen, note, line}));

    tools->Favourites.RemoveAt(1);
    EXPECT_EQ(Shown(*model), (QList<ToolPtr>{pen, line}));
}

TEST_F(ToolDiagnosticViewModelTest, ReplaceAndResetRebuildTheList)
{
    tools->Favourites.Add(pen);
    tools->Favourites.Add(note);
    const auto model = Make();
    // Replaces pen in place, so line must show up at index 0 and note keep index 1, with no entry
    // added at the end.
    tools->Favourites.Set(0, line);
    EXPECT_EQ(Shown(*model), (QList<ToolPtr>{line, note}));
    tools->Favourites.Clear();
    EXPECT_TRUE(model->Tools.IsEmpty());
}

TEST_F(ToolDiagnosticViewModelTest, EitherLockFlagStartsTheToggleOnAndOffClearsBoth)
{
    struct Row
    {
        bool single, repeated, expected;
    };
    // The four rows are the whole truth table of the two flags, and the expected value is their
    // OR.
    for (const Row row : {Row{false, false, false}, Row{true, false, true}, Row{false, true, true}, Row{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << row.single << row.repeated);
        stores.Settings->Set(Keys::IsToolLockSingleUseTooltipAcknowledged, row.single);
        stores.Settings->Set(Keys::IsToolLockRepeatedUseTooltipAcknowledged, row.repeated);
        // Built anew for each row, after the flags are set, because the starting state of the
        // toggle is what is checked.
        const auto model = Make();
        EXPECT_EQ(model->IsLockedTooltipAcknowledged(), row.expected);
        // Row false, true shows why this matters: the toggle starts on, and writing that back
        // would turn the single-use flag from false to true.
        EXPECT_EQ(stores.Settings->Get(Keys::IsToolLockSingleUseTooltipAcknowledged), row.single) << "opening writes nothing";
        // Sets the opposite of the starting value so that it is a real change. Row true, false
        // starts on and ends with both flags false; row false, false starts off and ends with both
        // true.
        model->SetIsLockedTooltipAcknowledged(!row.expected);
        EXPECT_EQ(stores.Settings->Get(Keys::IsToolLockSingleUseTooltipAcknowledged), !row.expected);
        EXPECT_EQ(stores.Settings->Get(Keys::IsToolLockRepeatedUseTooltipAcknowledged), !row.expected);
    }
}

TEST_F(ToolDiagnosticViewModelTest, TheScalingsAreWrittenOnEveryChange)
{
    // Two different values, so that getters reading each other's key would fail.
    stores.Settings->Set(Keys::StylusEraserScaling, 3.0);
    stores.Settings->Set(Keys::VelocityEraserScaling, 4.0);
    const auto model = Make();
    EXPECT_EQ(model->StylusEraserScaling(), 3.0);
    EXPECT_EQ(model->EraserVelocityScaling(), 4.0);
    for (double value : {1.5, 2.25, 7.0}) {
        model->SetStylusEraserScaling(value);
        EXPECT_EQ(stores.Settings->Get(Keys::StylusEraserScaling), value);
        // One more than the stylus value, for example 2.5 beside 1.5, so a setter that writes to
        // the wrong key is noticed.
        model->SetEraserVelocityScaling(value + 1);
        EXPECT_EQ(stores.Settings->Get(Keys::VelocityEraserScaling), value + 1);
    }
}

TEST_F(ToolDiagnosticViewModelTest, RemoveTakesExactlyTheItemsOfThatToolObject)
{
    // Same type as pen but another object, which tells removal by identity from removal by
    // content.
    const ToolPtr twin = Tool(KvPdfToolType::Pen1);
    tools->Favourites.Add(pen);
    tools->Favourites.Add(twin);
    tools->Favourites.Add(pen);
    const auto model = Make();
    // No index has been set yet, so both commands must leave the favourites and the current tool
    // alone.
    model->RemoveFavoriteCommand().Execute({});
    model->SelectToolCommand().Execute({});
    EXPECT_EQ(tools->Removals, 0) << "nothing selected, nothing done";
    EXPECT_EQ(ui->CurrentTool(), nullptr);

    model->SetSelectedIndex(0);
    // The state removes only its first equal entry; the mirror drops every
    // item holding that very object, and keeps its equal twin.
    model->RemoveFavoriteCommand().Execute({});
    EXPECT_EQ(tools->Removals, 1);
    EXPECT_EQ(Shown(*model), QList<ToolPtr>{twin});
    // The selected row is gone, so the selection must not go on holding the removed tool.
    EXPECT_EQ(model->SelectedTool(), nullptr);
}

TEST_F(ToolDiagnosticViewModelTest, SelectMakesTheCurrentToolWhichTheHeaderFollows)
{
    tools->Favourites.Add(note);
    const auto model = Make();
    EXPECT_EQ(model->CurrentToolName(), "");
    // There is a favourite in the list but no current tool yet, so there is nothing to add.
    EXPECT_FALSE(model->AddFavoriteCommand().CanExecute({}));
    model->SetSelectedIndex(0);
    model->SelectToolCommand().Execute({});
    EXPECT_EQ(ui->CurrentTool(), note);
    EXPECT_EQ(model->CurrentTool(), note);
    EXPECT_EQ(model->CurrentToolName(), "NoteInsert");
    // Goes round the view model on purpose: the new name can appear only if the view model follows
    // the UI model.
    ui->SetCurrentTool(line);
    EXPECT_EQ(model->CurrentToolName(), "ShapeLine");
}

TEST_F(ToolDiagnosticViewModelTest, TheArgumentsAreRequired)
{
    // Passes when the constructor throws for the named parameter. Reaching ADD_FAILURE means
    // nothing was thrown, and an exception of another type escapes and fails the test.
    auto named = [](const char* name, const std::function<void()>& make) {
        try {
            make();
            ADD_FAILURE() << name;
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QLatin1String(name));
        }
    };
    // One argument is null at a time, so the reported name can come from no other check.
    named("appModel", [&] { ToolDiagnosticViewModel(nullptr, ui); });
    named("canvasModelUI", [&] { ToolDiagnosticViewModel(appModel, nullptr); });
}

TEST_F(ToolDiagnosticViewModelTest, ThePageLoadsCleanly)
{
    // Gives the page a row to build, so the row's own bindings are loaded as well.
    tools->Favourites.Add(pen);
    // ShowPage returns a list of strings, and an empty one is what counts as a pass.
    EXPECT_EQ(Testing::Diagnostics::ShowPage(QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/Tools/ToolDiagnosticView.qml"),
                                             Make()),
              QStringList());
}

} // namespace tool_diagnostic_view_model_test
