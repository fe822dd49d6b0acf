// The tool style panel: which editors each kind gets, fresh editors on every
// rebuild, the pen type's own editor, duplicate and delete, release, and the
// editors' shared percent form.
#include "Views/Toolbar/ToolbarTestFixture.h"

#include "Kv.App/Views/Toolbar/ToolbarEditView.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QImage>
#include <QMetaEnum>
#include <QMetaObject>

#include <map>
#include <thread>
#include <set>

namespace Kestrova::Views::Toolbar::Testing {
namespace toolbar_edit_view_model_test {

using K = ToolEditorKind;
using Shared::Canvas::Tools::Model::PenType;
using namespace std::chrono_literals;

// Adds to the shared toolbar fixture the three steps these tests repeat: making a tool of a given
// kind, asking the panel which editors it holds, and making a tool current with the resulting
// events delivered.
class ToolbarEditViewModelTest : public ToolbarFixture
{
protected:
    ToolPointer ToolOf(KvPdfToolType type)
    {
        // The tool is a copy of an existing one, so the tool list must not be empty. It is not
        // added to the favourites here; tests that need a favourite call Favourite instead.
        auto tool = tools->AllTools().front()->Duplicate(true);
        tool->SetType(type);
        return tool;
    }
    std::set<K> Present() const
    {
        std::set<K> result;
        for (int i = 0; i < kToolEditorKindCount; ++i) {
            // An absent editor comes back as null. The cast relies on the editor kinds running
            // from 0 to kToolEditorKindCount - 1 without gaps.
            if (edit->Editor(static_cast<K>(i)))
                result.insert(static_cast<K>(i));
        }
        return result;
    }
    void Choose(const ToolPointer& tool)
    {
        // The panel learns of a new current tool through queued work, so without the drain a check
        // straight after this call would still see the previous tool and its editors.
        ui->SetCurrentTool(tool);
        DrainToolbarEvents();
    }
};

TEST_F(ToolbarEditViewModelTest, MissingServicesAreNamedInOrder)
{
    auto factories = FakeEditorFactories(nullptr);
    // Each copy lacks exactly one factory, so the name in the exception can only come from that
    // gap.
    auto withoutInkToLine = factories;
    withoutInkToLine[K::InkToLine] = nullptr;
    auto withoutText = factories;
    withoutText[K::Text] = nullptr;
    // Each of the first three rows supplies one more service than the row before and leaves
    // everything after it missing. The expected name is therefore the first gap, which pins the
    // order of the checks: services first, then the factories.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"uiThreadService", [&] { ToolbarEditViewModel(nullptr, nullptr, nullptr, {}); }},
        {"canvasModelUI", [&] { ToolbarEditViewModel(uiThread, nullptr, nullptr, {}); }},
        {"appModelTools", [&] { ToolbarEditViewModel(uiThread, ui, nullptr, {}); }},
        {"toolbarInkToLineViewModelFactory", [&] { ToolbarEditViewModel(uiThread, ui, tools, withoutInkToLine); }},
        {"toolbarEditTextViewModelFactory", [&] { ToolbarEditViewModel(uiThread, ui, tools, withoutText); }},
    };
    for (const auto& [name, make] : cases) {
        try {
            make();
            // Reached only when the constructor accepted the missing input. An exception of
            // another type is not caught here and fails the test by itself.
            ADD_FAILURE() << name;
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(name));
        }
    }
    EXPECT_NO_THROW(ToolbarEditViewModel(uiThread, ui, tools, factories));
}

// Every kind (and one value that names none): its editors and whether the
// header shows the number.
TEST_F(ToolbarEditViewModelTest, EditorsByKind)
{
    // Keyed by the numeric value of the kind. A kind without an entry is expected to have no
    // editors and no number, so a new kind that gets editors needs a row here.
    const std::map<int, std::pair<std::set<K>, bool>> expected{
        {0, {{K::Signature}, true}},
        {1, {{K::Text}, true}},
        {2, {{K::PenStyle, K::InkToLine, K::InkPressure, K::Stroke}, true}},
        {3, {{K::PenStyle, K::InkToLine, K::InkPressure, K::Stroke}, true}},
        {5, {{K::PartialErase, K::Thickness}, true}},
        {10, {{K::Stroke, K::Line}, true}},
        {11, {{K::Stroke, K::Fill, K::Line}, true}},
        {12, {{K::Stroke, K::Line, K::LineEnd}, true}},
        {14, {{K::Stroke, K::Fill, K::Line, K::BorderStyle}, true}},
        {47, {{K::Stroke, K::Fill, K::Line, K::BorderStyle}, true}},
        {53, {{K::Stroke, K::Fill, K::Line, K::BorderStyle}, true}},
        {20, {{K::Sound}, true}},
        {22, {{K::Colour}, false}},
        {24, {{K::Colour}, false}},
        {25, {{K::Colour}, false}},
        {26, {{K::Colour}, false}},
        {45, {{K::Stroke}, true}},
        {48, {{K::Hyperlink}, false}},
        {55, {{K::Stroke, K::Line}, true}},
        {60, {{K::Stroke, K::Line}, true}},
        {56, {{K::Stroke, K::Fill, K::Line}, true}},
        {57, {{K::Stroke, K::Fill, K::Line}, true}},
        {59, {{K::Stroke, K::Line, K::LineEnd}, true}},
        {61, {{K::Text, K::Fill}, true}},
        {62, {{K::InkToLine, K::Stroke}, true}},
        {66, {{K::MarkupLibrary}, true}},
        {67, {{K::Fill}, false}},
        {68, {{K::Fill}, false}},
    };
    edit = MakeEdit();
    const QMetaEnum kinds = QMetaEnum::fromType<KvPdfToolType>();
    std::vector<int> values;
    // Walking the enum's own metadata brings newly added kinds into the test without a change
    // here.
    for (int i = 0; i < kinds.keyCount(); ++i)
        values.push_back(kinds.value(i));
    values.push_back(1000);
    // One panel goes through all the values, so each step also checks that the editors of the
    // previous kind are gone. For 22 the set is Colour alone with no number; for 1000 the lookup
    // fails and both the set and the number flag must be empty.
    for (int value : values) {
        SCOPED_TRACE(value);
        Choose(ToolOf(static_cast<KvPdfToolType>(value)));
        const auto it = expected.find(value);
        const std::set<K> editors = it == expected.end() ? std::set<K>{} : it->second.first;
        EXPECT_EQ(Present(), editors);
        EXPECT_EQ(edit->HasNumberDisplay(), it != expected.end() && it->second.second);
        EXPECT_EQ(edit->ToolType(), static_cast<KvPdfToolType>(value));
    }
}

// A current tool set off the UI thread reaches the panel only there.
TEST_F(ToolbarEditViewModelTest, ACurrentToolFromAnotherThreadArrivesOnTheUIThread)
{
    edit = MakeEdit();
    auto line = ToolOf(KvPdfToolType::ShapeLine);
    std::thread other([&] { ui->SetCurrentTool(line); });
    // After the join the setter has certainly returned, so the next check shows that the change is
    // waiting in the queue and not merely late. The drain then delivers it on the test's thread.
    other.join();
    EXPECT_NE(edit->Tool(), line);
    DrainToolbarEvents();
    EXPECT_EQ(edit->Tool(), line);
    EXPECT_TRUE(edit->Editor(K::LineEnd));
}

// Bindings that read the title while the editors are being replaced must already find the new
// kind's title, so the order of the notifications is part of the contract.
TEST_F(ToolbarEditViewModelTest, TheTitleChangesBeforeTheEditors)
{
    edit = MakeEdit();
    QStringList names;
    auto connection = edit->PropertyChanged.Subscribe([&](const QString& name) { names << name; });
    Choose(ToolOf(KvPdfToolType::ShapeRectangle));
    EXPECT_EQ(edit->Title(), Shared::Services::Localization::Localizer::Localize(QStringLiteral("KvPdfToolTypeShapeRectangle")));
    // indexOf gives -1 for a name that was never raised, and -1 would pass the comparison below.
    // This check rules that out for the title; a missing stroke notification gives -1 on the right
    // and fails by itself.
    ASSERT_TRUE(names.contains(QStringLiteral("Title")));
    EXPECT_LT(names.indexOf(QStringLiteral("Title")), names.indexOf(QStringLiteral("StrokeViewModel")));
}

// The pressure editor depends on the pen type as well as on the kind of tool, so it is rebuilt
// alone while its neighbours keep their identity.
TEST_F(ToolbarEditViewModelTest, APenTypeChangeReplacesOnlyThePressureEditor)
{
    edit = MakeEdit();
    auto pen = ToolOf(KvPdfToolType::Pen1);
    Choose(pen);
    // Holding the old editors keeps them alive after the panel lets go, so they can still be asked
    // whether they were disposed and a new editor cannot reuse their address.
    auto pressure = edit->Editor(K::InkPressure);
    auto style = edit->Editor(K::PenStyle);
    auto stroke = edit->Editor(K::Stroke);
    // No drain follows: the panel answers a change of the tool's own properties within the setter
    // call.
    pen->SetPenType(PenType::Pressure);
    EXPECT_NE(edit->Editor(K::InkPressure), pressure);
    EXPECT_TRUE(pressure->IsDisposed());
    EXPECT_EQ(edit->Editor(K::PenStyle), style);
    EXPECT_EQ(edit->Editor(K::Stroke), stroke);
    EXPECT_FALSE(stroke->IsDisposed());
}

TEST_F(ToolbarEditViewModelTest, EveryRebuildGivesFreshEditors)
{
    edit = MakeEdit();
    Choose(ToolOf(KvPdfToolType::ShapeLine));
    auto stroke = edit->Editor(K::Stroke);
    // The second tool has the same kind as the first, so the new editor can only be due to the
    // change of tool.
    auto other = ToolOf(KvPdfToolType::ShapeLine);
    Choose(other);
    EXPECT_NE(edit->Editor(K::Stroke), stroke);
    EXPECT_TRUE(stroke->IsDisposed());
    EXPECT_EQ(edit->Editor(K::Stroke)->Tool(), other);
    // A change of kind in place rebuilds for the new kind.
    other->SetToolType(KvPdfToolType::ShapeRectangle);
    EXPECT_TRUE(edit->Editor(K::BorderStyle));
    EXPECT_EQ(edit->ToolType(), KvPdfToolType::ShapeRectangle);
    // No tool: the editors stay.
    auto border = edit->Editor(K::BorderStyle);
    // Clearing the current tool is not a rebuild: the border editor must be the same object as
    // before, not an equal new one.
    Choose(nullptr);
    EXPECT_EQ(edit->Editor(K::BorderStyle), border);
}

// Covers where the copy goes, what it carries over, and the 100 ms that pass before it becomes the
// current tool.
TEST_F(ToolbarEditViewModelTest, DuplicatingInsertsAfterTheToolAndMakesTheCopyCurrent)
{
    edit = MakeEdit();
    std::vector<ToolPointer> favourites;
    for (KvPdfToolType type : {KvPdfToolType::Pen1, KvPdfToolType::ShapeLine, KvPdfToolType::ShapeArrow,
                               KvPdfToolType::TextInsert})
        favourites.push_back(Favourite(type));
    favourites[2]->SetIsToolLocked(true);
    Choose(favourites[2]);
    edit->DuplicateCommand.Execute(QVariant());
    // The arrow sits at index 2, so its copy takes index 3 and the text tool that was there moves
    // on. The copy keeps the kind and the lock but gets an id of its own.
    auto copy = tools->FavouriteTools()[3];
    EXPECT_NE(copy, favourites[3]);
    EXPECT_EQ(copy->Type(), KvPdfToolType::ShapeArrow);
    EXPECT_NE(copy->Id(), favourites[2]->Id());
    EXPECT_TRUE(copy->IsToolLocked());
    // The two steps bracket the delay: after 99 ms the original is still current, and the
    // hundredth millisecond switches to the copy.
    Advance(99ms);
    EXPECT_EQ(ui->CurrentTool(), favourites[2]);
    Advance(1ms);
    EXPECT_EQ(ui->CurrentTool(), copy);
    EXPECT_EQ(edit->Tool(), copy);

    // A static tool's copy goes first, the last favourite's at the end.
    Choose(tools->StaticTools().front());
    edit->DoDuplicate();
    EXPECT_EQ(tools->FavouriteTools()[0]->Type(), tools->StaticTools().front()->Type());
    // Lets the pending switch to the copy happen before the next tool is chosen, so the two
    // duplicates do not overlap.
    Advance(100ms);
    auto last = tools->FavouriteTools()[tools->FavouriteTools().Count() - 1];
    Choose(last);
    edit->DoDuplicate();
    EXPECT_EQ(tools->FavouriteTools()[tools->FavouriteTools().Count() - 1]->Type(), last->Type());
    EXPECT_NE(tools->FavouriteTools()[tools->FavouriteTools().Count() - 1], last);
}

// The delayed switch must give way when another tool was chosen in the meantime. Advancing 200 ms
// goes well past the 100 ms delay, so a switch that was still pending would have shown.
TEST_F(ToolbarEditViewModelTest, ACurrentToolChosenDuringTheDuplicateWaitWins)
{
    edit = MakeEdit();
    auto line = Favourite(KvPdfToolType::ShapeLine);
    Choose(line);
    edit->DoDuplicate();
    auto chosen = tools->StaticTools().front();
    Choose(chosen);
    Advance(200ms);
    EXPECT_EQ(ui->CurrentTool(), chosen);
}

TEST_F(ToolbarEditViewModelTest, DeleteRemovesTheFavouriteAndNothingWithoutATool)
{
    edit = MakeEdit();
    // Nothing has been chosen yet, so both calls run without a tool and must leave the favourites
    // empty.
    edit->DoDelete();
    edit->DoDuplicate();
    EXPECT_TRUE(tools->FavouriteTools().IsEmpty());
    auto line = Favourite(KvPdfToolType::ShapeLine);
    Choose(line);
    edit->DeleteCommand.Execute(QVariant());
    EXPECT_TRUE(tools->FavouriteTools().IsEmpty());
}

TEST_F(ToolbarEditViewModelTest, AfterDisposeNothingReachesThePanelOrItsEditors)
{
    edit = MakeEdit();
    auto line = ToolOf(KvPdfToolType::ShapeLine);
    Choose(line);
    // The cast is unchecked and holds only while the panel under test is built with the fake
    // editors. The fake counts the tool changes it hears of.
    auto stroke = std::static_pointer_cast<FakeToolEditor>(edit->Editor(K::Stroke));
    edit->Dispose();
    EXPECT_TRUE(stroke->IsDisposed());
    const int changes = stroke->ToolChanges;
    // A property change, a change of kind and a new current tool would each reach a live panel.
    // After disposal the panel keeps its last tool and kind, even though that tool has itself
    // become a rectangle.
    line->SetThickness(Shared::Types::Numerics::UFloat(7.0f));
    line->SetToolType(KvPdfToolType::ShapeRectangle);
    Choose(ToolOf(KvPdfToolType::Pen1));
    EXPECT_EQ(stroke->ToolChanges, changes);
    EXPECT_EQ(edit->Tool(), line);
    EXPECT_EQ(edit->ToolType(), KvPdfToolType::ShapeLine);
    // Disposing a second time must be harmless.
    edit->Dispose();
}

TEST_F(ToolbarEditViewModelTest, AnEditorFollowsItsToolUntilReleased)
{
    auto tool = ToolOf(KvPdfToolType::ShapeLine);
    FakeToolEditor editor(tool, K::Stroke, tools);
    EXPECT_EQ(editor.Tool(), tool);
    // Compared by address: the editor must point at the tool list's own colours for this kind, not
    // at a copy of them.
    EXPECT_EQ(editor.FavouriteColours(), &tools->GetFavouriteColours(KvPdfToolType::ShapeLine));
    tool->SetColor(Shared::Types::Color::ColorComponents(0xFF112233u));
    EXPECT_EQ(editor.ToolChanges, 1);
    editor.Dispose();
    editor.Dispose();
    // The colour differs from the one before, so an editor that was still subscribed would count a
    // second change.
    tool->SetColor(Shared::Types::Color::ColorComponents(0xFF445566u));
    EXPECT_EQ(editor.ToolChanges, 1);
}

TEST_F(ToolbarEditViewModelTest, PercentsRoundTrip)
{
    using Edit::ToolEditorViewModel;
    for (int percent = 0; percent <= 100; ++percent)
        EXPECT_EQ(ToolEditorViewModel::ToPercent(ToolEditorViewModel::FromPercent(percent).Value()), percent) << percent;
    // Fractions are cut, not rounded: 0.555 gives 55 and 0.507 gives 50. Yet 0.29f and 0.57f lie
    // just below 29 and 57 hundredths as floats, and cutting their exact values would give 28 and
    // 56, so the conversion has to absorb that error.
    const std::pair<float, int> stored[] = {{0.53f, 53}, {0.507f, 50}, {0.555f, 55}, {0.29f, 29}, {0.57f, 57}, {1.0f, 100}};
    for (auto [value, percent] : stored)
        EXPECT_EQ(ToolEditorViewModel::ToPercent(value), percent) << value;
    // The loop above accepts both ends, 0 and 100; the first values outside them throw instead of
    // being clamped.
    EXPECT_THROW(ToolEditorViewModel::FromPercent(101), Shared::Diagnostics::ArgumentOutOfRangeException);
    EXPECT_THROW(ToolEditorViewModel::FromPercent(-1), Shared::Diagnostics::ArgumentOutOfRangeException);
}

QString ToolbarEditArtifact(const QString& name)
{
#ifdef KV_TEST_ARTIFACTS
    // Saving an image does not create missing directories, so the artifact directory is made
    // first.
    QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
    return QDir(QStringLiteral(KV_TEST_ARTIFACTS)).filePath(name);
#else
    return QDir(QString::fromStdString(::testing::TempDir())).filePath(name);
#endif
}

// The panel on screen over a real panel view model for a rectangle tool:
// the header, the number, and the lock switch writing the tool's lock.
TEST_F(ToolbarEditViewModelTest, ThePanelViewShowsARectangleToolAndFlipsItsLock)
{
    Kestrova::Testing::QuickWindow window{360, 260};
    auto rectangle = Favourite(KvPdfToolType::ShapeRectangle);
    ASSERT_TRUE(rectangle);
    rectangle->SetDisplayNumber(QStringLiteral("3"));
    rectangle->SetIsToolLocked(false);
    edit = MakeEdit();
    Choose(rectangle);

    auto view = std::make_unique<ToolbarEditView>(window.Engine, window.Root());
    // Looks items up by their object name in the QML. A renamed item yields null, which the checks
    // below would dereference.
    auto find = [&view](const char* name) { return view->Item()->findChild<QQuickItem*>(QString::fromLatin1(name)); };
    // Without a view model nothing is bound.
    EXPECT_EQ(find("title")->property("text").toString(), QString());
    view->SetViewModel(edit);
    view->Item()->setSize({360, 260});
    window.ProcessEvents();

    EXPECT_EQ(find("title")->property("text").toString(), edit->Title());
    EXPECT_FALSE(edit->Title().isEmpty());
    EXPECT_TRUE(find("numberBorder")->isVisible());
    EXPECT_TRUE(find("numberGrid")->isVisible());
    EXPECT_EQ(find("number")->property("text").toString(), QStringLiteral("3"));
    EXPECT_EQ(find("toolIcon")->property("tool").toInt(), static_cast<int>(KvPdfToolType::ShapeRectangle));

    auto* lock = find("lockSwitch");
    EXPECT_FALSE(lock->property("checked").toBool());
    // The first call flips the checked state and the second raises the signal by hand, standing in
    // for a user's click that would do both.
    QMetaObject::invokeMethod(lock, "toggle");
    QMetaObject::invokeMethod(lock, "toggled");
    window.ProcessEvents();
    EXPECT_TRUE(rectangle->IsToolLocked());
    // The tool's own changes reach the switch after the flip.
    rectangle->SetIsToolLocked(false);
    window.ProcessEvents();
    EXPECT_FALSE(lock->property("checked").toBool());
    rectangle->SetIsToolLocked(true);
    window.ProcessEvents();
    EXPECT_TRUE(lock->property("checked").toBool());

    // No number: its grid goes, the border stays with the kind.
    rectangle->SetDisplayNumber(std::nullopt);
    window.ProcessEvents();
    EXPECT_FALSE(find("numberGrid")->isVisible());
    EXPECT_TRUE(find("numberBorder")->isVisible());

    // Puts the number back so that the saved picture shows the complete header.
    rectangle->SetDisplayNumber(QStringLiteral("3"));
    window.ProcessEvents();
    const QImage shot = window.Window->grabWindow();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(ToolbarEditArtifact(QStringLiteral("toolbar-edit-panel.png"))));
    // The view was built on the window's engine and root item, so it is released while both still
    // exist.
    view.reset();
}

} // namespace toolbar_edit_view_model_test
} // namespace Kestrova::Views::Toolbar::Testing
