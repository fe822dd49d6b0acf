/*
 * Exercises the document view's selection menu at three levels: through a document view model with
 * edit actions, as a menu on its own with its redaction callback wrapped, and loaded by a real
 * view in a window. MenuHostRig gives the edit actions and the view model the same canvas, so its
 * tests drive the menu by changing that canvas's selected annotations and read the result from the
 * menu, the clipboard or the loader.
 */
#include "Views/Parts/Document/DocumentEditFakes.h"
#include "Views/Parts/Document/DocumentViewFakes.h"
#include "Views/Parts/ContextMenus/SelectionMenuFakes.h"

#include "Kv.App/Views/Parts/Document/DocumentSelectionMenu.h"
#include "KvTesting/SharedTaskWait.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Data/DataTextRedactionPreview.h"

#include "Kv.App/Views/Parts/Document/DocumentView.h"

#include "KvTesting/QuickWindow.h"

#include "Kv.Shared.Canvas.Model/UI/State/Enums.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::Document {
namespace document_selection_menu_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Testing::FakeClipboard;
using Testing::MemoryContext;
using Testing::Rectangle2D;

// A document view model with the edit actions over a document in memory.
struct MenuHostRig
{
    MenuHostRig()
    {
        DocumentEditServices edits;
        edits.ContextDoc = Context;
        edits.CanvasModelUI = View.Canvas;
        edits.Clipboard = Clipboard;
        auto services = View.Services();
        // The actions have to be in the services before Create, as the services are moved away on
        // the next line.
        services.EditActions = std::make_shared<DocumentEditActions>(std::move(edits));
        ViewModel = DocumentViewModel::Create(std::move(services));
        ViewModel->Activate();
    }
    // Dispose runs before the members are destroyed, so the canvas, document and clipboard still
    // exist while the view model shuts down.
    ~MenuHostRig() { ViewModel->Dispose(); }

    Testing::DocumentViewRig View;
    std::shared_ptr<MemoryContext> Context =
        std::make_shared<MemoryContext>(QList<Rectangle2D>{Rectangle2D(0, 0, 612, 792)});
    std::shared_ptr<FakeClipboard> Clipboard = std::make_shared<FakeClipboard>();
    std::shared_ptr<DocumentViewModel> ViewModel;
};

TEST(DocumentSelectionMenu, TheMenuFollowsTheWindowsSelection)
{
    MenuHostRig rig;
    const auto& menu = rig.ViewModel->SelectionMenuVM();
    ASSERT_TRUE(menu);
    const auto rect = rig.Context->AddRectangle(1, {10, 10, 60, 60});
    // Nothing is said to the menu itself: the loaded flag, the delete option and the count of 1
    // must all follow from the canvas's collection.
    rig.View.Canvas->SelectedAnnotations().Add(rect);
    EXPECT_TRUE(rig.ViewModel->IsSelectionMenuLoaded());
    EXPECT_TRUE(menu->ShowDeleteOption());
    EXPECT_EQ(menu->SelectedElementCount(), 1);

    // The menu's copy goes through the view's clipboard.
    menu->CommandCopySelected.Execute();
    ASSERT_TRUE(rig.Clipboard->List);
    EXPECT_EQ(rig.Clipboard->List->CopyElements().size(), 1);

    menu->CommandUnselectAll.Execute();
    EXPECT_EQ(rig.View.Canvas->SelectedAnnotations().Count(), 0);
    EXPECT_FALSE(menu->ShowDeleteOption());
    EXPECT_EQ(menu->SelectedElementCount(), 0);

    // Picking a link's destination shows the menu's link controls.
    rig.ViewModel->SetEditMode(Shared::Canvas::Model::UI::State::EditMode::PageSelection);
    EXPECT_TRUE(menu->ShowHyperLinkSelection());
}

// Redacted text takes the built-in redaction tool's look, in one step.
TEST(DocumentSelectionMenu, RedactedTextIsMarkedInTheRedactionToolsLook)
{
    ContextMenus::Testing::MenuRig rig;
    auto services = rig.Services();
    services.ApplyRedactionAppearance = MakeSelectionMenuRedactionAppearance();
    int looks = 0;
    // The capture copies the callback before the assignment replaces it, so apply is the real one
    // and the wrapper does not call itself.
    services.ApplyRedactionAppearance = [&looks, apply = services.ApplyRedactionAppearance](
                                            Shared::Document::Data::DataTextRedactionPreview& record) {
        apply(record);
        looks += record.Appearance() != nullptr ? 1 : 0;
    };
    auto menu = std::make_shared<ContextMenus::SelectionMenuVM>(services, rig.Delegate, rig.Editor);
    // Two runs hold three rectangles between them, and two marks are expected, so a mark stands
    // for a run and not for a rectangle.
    rig.Delegate->Text = {rig.Run(1, {{10, 10, 20, 20}, {20, 10, 30, 20}}), rig.Run(2, {{40, 40, 50, 50}})};
    menu->Refresh();
    Kestrova::Testing::WaitFor(menu->OnRedactSelectedTextAsync());
    const auto marks = rig.Context->Annotations(1) + rig.Context->Annotations(2);
    ASSERT_EQ(marks.size(), 2);
    for (const auto& mark : marks)
        EXPECT_EQ(mark->Type(), Shared::Document::Annotations::AnnotationType::TextRedactionPreview);
    EXPECT_EQ(looks, 2);
    // One Undo must clear both pages, which holds only if the two marks were added as a single
    // undo step.
    rig.Context->DataEditor().Undo();
    EXPECT_TRUE((rig.Context->Annotations(1) + rig.Context->Annotations(2)).isEmpty());
}

TEST(DocumentSelectionMenu, TheDocumentViewLoadsTheMenuOverASelection)
{
    MenuHostRig rig;
    QuickWindow window(640, 480);
    DocumentView view(window.Engine);
    view.Root()->setParentItem(window.Root());
    view.Root()->setSize(QSizeF(640, 480));
    view.SetViewModel(rig.ViewModel);
    QuickWindow::ProcessEvents();
    auto* loader = view.Root()->findChild<QQuickItem*>(QStringLiteral("SelectionMenuLoader"));
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->property("item").value<QQuickItem*>(), nullptr);

    rig.View.Canvas->SelectedAnnotations().Add(rig.Context->AddRectangle(1, {10, 10, 60, 60}));
    // Loading may take several rounds of events, so the test waits for the item instead of reading
    // it straight after the selection.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return loader->property("item").value<QQuickItem*>() != nullptr; }));
    auto* menu = loader->property("item").value<QQuickItem*>();
    EXPECT_EQ(menu->objectName(), QStringLiteral("SelectionMenuView"));
    EXPECT_TRUE(loader->isVisible());

    rig.View.Canvas->SelectedAnnotations().Clear();
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(loader->isVisible());
    // The view lets go of the view model while the rig is still whole; the locals are then
    // destroyed in reverse, view first and rig last.
    view.SetViewModel(nullptr);
}

} // namespace

} // namespace document_selection_menu_test
} // namespace Kestrova::Views::Parts::Document
