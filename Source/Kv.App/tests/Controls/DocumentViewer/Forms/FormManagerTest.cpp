// The form manager over a real viewer and kit document: when the pages get
// their field controls, which field takes the keyboard, and when they go.
#include "FormsTestSupport.h"

#include "Kv.App/Controls/DocumentViewer/Features/FormManager.h"
#include "Kv.App/Controls/DocumentViewer/Forms/IDocumentFormElement.h"
#include "Kv.App/Controls/DocumentViewer/Tools/LaserInkTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/LinkTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/PanTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/SelectionTools.h"

#include "Kv.Shared.Document/Annotations/IDocumentWidgetTextBox.h"

#include <QTest>

#include <type_traits>

namespace form_manager_test {

using namespace Kestrova::Controls;
using namespace Kestrova::Controls::FormsTesting;
using Kestrova::Controls::DocumentViewerFeatures::FormManager;
using Viewer::IToolSupportsFormElements;

// A tool's handler with or without the form mark.
class PlainToolHandler : public Viewer::Testing::FakeHandler
{
public:
    using FakeHandler::FakeHandler;
};
// Adds nothing but the mark as a base class, so a pair of fakes differs in type alone and a
// difference in the outcome comes from the mark.
class FormToolHandler final : public PlainToolHandler, public IToolSupportsFormElements
{
public:
    using PlainToolHandler::PlainToolHandler;
};

class FormManagerTest : public FormViewerFixture
{
protected:
    // The first argument takes the maker of signature boxes. FormPdf has no signature field, so
    // null will do here.
    void Attach()
    {
        manager = std::make_shared<FormManager>(nullptr, dispatcher, services.Display);
        manager->AttachViewer(viewer.get());
    }
    // Null when page 1 has no entry among the shown forms, so the tests tell hidden from shown by
    // this pointer.
    QQuickItem* Host() const
    {
        const auto found = manager->PagesWithShownForms().find(1);
        return found == manager->PagesWithShownForms().end() ? nullptr : found->second.FormHostElement.data();
    }
    // In the order the manager holds them, empty when page 1 shows no forms. The pointers are raw,
    // so ask again after a hide or a rebuild.
    std::vector<QQuickItem*> Controls() const
    {
        std::vector<QQuickItem*> items;
        const auto found = manager->PagesWithShownForms().find(1);
        if (found != manager->PagesWithShownForms().end())
            for (const auto& c : found->second.FormElements)
                items.push_back(c->Element());
        return items;
    }
    // Raises the viewer's event directly, without a mouse click, then runs the queued work so the
    // forms can be looked at on return. Focus may still take a while, so tests wait for it.
    void TapWidget(const QString& name)
    {
        viewer->WidgetTapped.Raise(viewer->GetPage(1), Widget<Annots::IDocumentWidget>(name));
        QuickWindow::ProcessEvents();
    }

    std::shared_ptr<FormManager> manager;
};

TEST_F(FormManagerTest, TheFiveFormToolsCarryTheMarkAndThePenDoesNot)
{
    // The second pair of brackets is needed: without it the macro would split its argument at the
    // comma between the template arguments.
    EXPECT_TRUE((std::is_base_of_v<IToolSupportsFormElements, PanTool>));
    EXPECT_TRUE((std::is_base_of_v<IToolSupportsFormElements, PageSelectionTool>));
    EXPECT_TRUE((std::is_base_of_v<IToolSupportsFormElements, AreaSelectionTool>));
    EXPECT_TRUE((std::is_base_of_v<IToolSupportsFormElements, RectangleSelectionTool>));
    EXPECT_TRUE((std::is_base_of_v<IToolSupportsFormElements, LinkTool>));
    EXPECT_FALSE((std::is_base_of_v<IToolSupportsFormElements, LaserInkTool>));
}

TEST_F(FormManagerTest, AToolChangeShowsOrHidesTheFormsByWhetherEachToolWorksWithThem)
{
    ASSERT_NO_FATAL_FAILURE(OpenForm(FormPdf()));
    Attach();
    // The names are labels for the trace and the fakes; the flag picks the handler class. Six
    // tools give 36 pairs, a change from a tool to one of its own kind included.
    const std::vector<std::pair<std::string, bool>> tools = {{"pan", true},  {"page", true}, {"area", true},
                                                             {"rectangle", true}, {"link", true}, {"pen", false}};
    const auto make = [](const std::pair<std::string, bool>& tool) -> std::shared_ptr<Viewer::IDocumentInputHandler> {
        if (tool.second)
            return std::make_shared<FormToolHandler>(tool.first);
        return std::make_shared<PlainToolHandler>(tool.first);
    };
    for (const auto& from : tools) {
        for (const auto& to : tools) {
            SCOPED_TRACE(from.first + " -> " + to.first);
            // Both are made anew, so even "pan -> pan" is a change between two different objects.
            const auto oldTool = make(from), newTool = make(to);
            // One manager serves the whole loop, so what the last pair left showing has to go
            // first.
            manager->HideAllForms();
            // A change from no tool at all sets the start: forms showing exactly when the old tool
            // has the mark.
            viewer->ToolChanged.Raise(nullptr, oldTool);
            ASSERT_EQ(Host() != nullptr, from.second);
            // A guarded pointer goes null with its item, so a new host that happened to get the
            // old address would still fail the comparison below.
            QPointer<QQuickItem> before = Host();
            viewer->ToolChanged.Raise(oldTool, newTool);
            EXPECT_EQ(Host() != nullptr, to.second);
            EXPECT_EQ(manager->IsShowingForm(), to.second);
            // Between two form tools nothing is rebuilt.
            if (from.second && to.second) {
                EXPECT_EQ(Host(), before.data());
            }
            if (Host()) {
                // Name, agree, notes, secret, three radios, pick and colour: 4 + 3 + 2 = 9. A
                // radio field gets one control for each of its widgets.
                EXPECT_EQ(Controls().size(), 9u);
            }
        }
    }
}

TEST_F(FormManagerTest, ATapShowsTheFormsAndFocusesOnlyTheTappedFieldOnce)
{
    ASSERT_NO_FATAL_FAILURE(OpenForm(FormPdf()));
    Attach();
    TapWidget(QStringLiteral("name"));
    ASSERT_NE(Host(), nullptr);
    EXPECT_EQ(Host()->objectName(), QString::fromLatin1(FormManager::HostName));
    EXPECT_EQ(Host()->parentItem(), viewer->GetPage(1)->Overlay());
    // The MediaBox of FormPdf without rotation, so the host is measured in page units and not by
    // the 700 x 900 viewer.
    EXPECT_NEAR(Host()->width(), 612, 0.01);
    EXPECT_NEAR(Host()->height(), 792, 0.01);
    const auto controls = Controls();
    ASSERT_EQ(controls.size(), 9u);
    // The controls follow the page's widget order, so index 0 is "name". Its focus may arrive
    // after the tap has been handled, hence the wait.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return controls[0]->hasActiveFocus(); }, 5000));
    for (std::size_t i = 1; i < controls.size(); ++i)
        EXPECT_FALSE(controls[i]->hasActiveFocus()) << i;
    Shot(QStringLiteral("form-manager.png"));

    // A second tap, on another field: the same controls, the focus stays.
    QPointer<QQuickItem> host = Host();
    // "pick" is control 7. A tap moves the focus when it brings the forms up; with the forms
    // already there it must not take the keyboard from the field in use.
    TapWidget(QStringLiteral("pick"));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(Host(), host.data());
    EXPECT_TRUE(controls[0]->hasActiveFocus());

    // Tab goes through the page's fields in order and wraps round.
    QTest::keyClick(window.Window.get(), Qt::Key_Tab);
    EXPECT_TRUE(controls[1]->hasActiveFocus());
    // From control 1, seven presses reach control 8 and the eighth wraps to 0. Each radio is a
    // stop of its own.
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(window.Window.get(), Qt::Key_Tab);
    EXPECT_TRUE(controls[0]->hasActiveFocus());
    QTest::keyClick(window.Window.get(), Qt::Key_Backtab);
    EXPECT_TRUE(controls[8]->hasActiveFocus());
}

TEST_F(FormManagerTest, HandledTapsKeepTheFormsAnUnhandledOneHidesThemAndSavesWhatWasTyped)
{
    ASSERT_NO_FATAL_FAILURE(OpenForm(FormPdf()));
    Attach();
    TapWidget(QStringLiteral("name"));
    ASSERT_NE(Host(), nullptr);
    // The flag says whether something took the tap.
    viewer->Tapped.Raise(true);
    EXPECT_NE(Host(), nullptr);
    Controls()[0]->setProperty("text", QStringLiteral("Typed"));
    // Taken before the hide, because Host() is null afterwards whether the item was destroyed or
    // merely dropped from the list.
    QPointer<QQuickItem> host = Host();
    viewer->Tapped.Raise(false);
    EXPECT_EQ(Host(), nullptr);
    EXPECT_FALSE(manager->IsShowingForm());
    EXPECT_TRUE(host.isNull()) << "the host leaves the page";
    // The hide destroys the control, so its text has to be written before that. Undo being
    // available shows that the write went through the document's editor.
    EXPECT_EQ(Widget<Annots::IDocumentWidgetTextBox>(QStringLiteral("name"))->Text(), QStringLiteral("Typed"));
    EXPECT_TRUE(context->DataEditor().CanUndo());
}

// A save or a close prompt asks the document for what the fields still
// hold first: text typed with the keyboard still in the field, and text
// whose save on leaving the field is still under way, each written once.
TEST_F(FormManagerTest, WhatIsTypedReachesTheDocumentBeforeASaveAsksOnceEach)
{
    ASSERT_NO_FATAL_FAILURE(OpenForm(FormPdf()));
    Attach();
    TapWidget(QStringLiteral("name"));
    ASSERT_NE(Host(), nullptr);
    const auto record = Widget<Annots::IDocumentWidgetTextBox>(QStringLiteral("name"));
    auto* field = Controls()[0];
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return field->hasActiveFocus(); }, 5000));

    field->setProperty("text", QStringLiteral("Still typing"));
    // The focus has not left the field, so the commit itself must fetch the text. It is asked of
    // the context and not of the manager.
    Kestrova::Testing::WaitFor(context->CommitPendingEdits());
    EXPECT_EQ(record->Text(), QStringLiteral("Still typing"));
    // Nothing has changed since the last commit, so this one must add no undo step; the count at
    // the end checks it.
    Kestrova::Testing::WaitFor(context->CommitPendingEdits());

    field->setProperty("text", QStringLiteral("Left the field"));
    // Leaving the field starts a save of its own. No events are run before the commit, so the
    // commit has to wait for that save and not write the value a second time.
    Controls()[1]->forceActiveFocus();
    Kestrova::Testing::WaitFor(context->CommitPendingEdits());
    EXPECT_EQ(record->Text(), QStringLiteral("Left the field"));

    int steps = 0;
    // The limit ends the loop even if undo never runs out, and the count then fails the test.
    while (context->DataEditor().CanUndo() && steps < 10) {
        context->DataEditor().Undo();
        ++steps;
    }
    EXPECT_EQ(steps, 2) << "one step for each value, none for a commit with nothing new";
    // FormPdf gives "name" the value "Ada", so two undos lead back to the start.
    EXPECT_EQ(record->Text(), QStringLiteral("Ada"));
}

TEST_F(FormManagerTest, TheActivePageGetsFormsWhileShowingAndADisposedPageLosesThem)
{
    ASSERT_NO_FATAL_FAILURE(OpenForm(FormPdf()));
    Attach();
    TapWidget(QStringLiteral("name"));
    manager->HideFormElements(viewer->GetPage(1));
    EXPECT_EQ(Host(), nullptr);
    EXPECT_TRUE(manager->IsShowingForm()) << "one page going leaves the showing state";
    // A change of another display property must not bring the forms back, even though the manager
    // still counts as showing.
    services.Display->PropertyChanged.Raise(QStringLiteral("SearchHighlight"));
    EXPECT_EQ(Host(), nullptr);
    services.Display->SetActivePageNumber(1, false);
    // Raised by hand, so the check does not depend on whether setting the number counted as a
    // change.
    services.Display->PropertyChanged.Raise(QStringLiteral("ActivePageNumber"));
    EXPECT_NE(Host(), nullptr);

    // Attached again (another document view), all is hidden.
    manager->AttachViewer(viewer.get());
    EXPECT_EQ(Host(), nullptr);
    EXPECT_FALSE(manager->IsShowingForm());
    TapWidget(QStringLiteral("agree"));
    EXPECT_NE(Host(), nullptr);
    // Detached, the controls stay; a disposed page loses them.
    manager->DetachViewer();
    EXPECT_NE(Host(), nullptr);
    // Attaching hides what was left over, so the forms need another tap before the page can lose
    // them.
    manager->AttachViewer(viewer.get());
    TapWidget(QStringLiteral("agree"));
    viewer->GetPage(1)->Dispose();
    EXPECT_EQ(Host(), nullptr);
    // As with hiding a single page, the showing state outlives the page.
    EXPECT_TRUE(manager->IsShowingForm());
}

TEST_F(FormManagerTest, APageWithoutWidgetsGetsNoHostAndLeavesTheShowingStateOff)
{
    ASSERT_NO_FATAL_FAILURE(OpenForm(kit_test::text_pdf(1)));
    Attach();
    // There is no widget to tap, so the manager is asked directly. Without a control to show it
    // must not create an empty host.
    manager->ShowAllFormElements(viewer->GetPage(1), nullptr);
    EXPECT_EQ(Host(), nullptr);
    EXPECT_FALSE(manager->IsShowingForm());
}

} // namespace form_manager_test
