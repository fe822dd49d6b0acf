/*
 * Checks the selection menu's rules and actions against the fakes of MenuRig. Most tests follow
 * one path: put elements or text runs into the delegate, call Refresh so the menu works out its
 * options, then compare the options or run an action and look at the document, the dialogs or the
 * recorded calls. Asynchronous actions go through WaitFor, which makes their outcome, exceptions
 * included, available to the next line. Tables of cases build a new rig for each row, so no
 * selection, undo step or permission leaks from one row to the next.
 */
#include "Views/Parts/ContextMenus/SelectionMenuFakes.h"

#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"
#include "KvTesting/Document/MemoryViewport.h"
#include "KvTesting/Document/OnlineDocument.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include "Kv.Shared.Document/Data/DataTextHighlight.h"
#include "Kv.Shared.Document/Data/DataTextUnderline.h"
#include "Kv.Shared.Document/Markup/IDocumentTextReview.h"
#include "Kv.Shared.Diagnostics/Exception.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::ContextMenus {
namespace selection_menu_vm_test {

namespace {

using Kestrova::Testing::WaitFor;
using namespace Testing;
using AnnotationType = Shared::Document::Annotations::AnnotationType;
using EditMode = Shared::Canvas::Model::UI::State::EditMode;
namespace Mem = Kestrova::Testing::Document;

// Builds a markup that belongs to no page. That is enough for the tests about visible options;
// those that compare the contents of a page use the context's AddRectangle instead.
std::shared_ptr<Mem::MemoryMarkup> Markup(AnnotationType type, QString author = {}, QString contents = {})
{
    std::shared_ptr<Mem::MemoryMarkup> markup;
    switch (type) {
    case AnnotationType::Rectangle:
        markup = std::make_shared<Mem::MemoryRectangle>();
        break;
    case AnnotationType::Note:
        markup = std::make_shared<Mem::MemoryNote>();
        break;
    case AnnotationType::Link:
        markup = std::make_shared<Mem::MemoryLink>();
        break;
    case AnnotationType::FreeText:
        markup = std::make_shared<Mem::MemoryFreeText>();
        break;
    default:
        // Kinds without a case of their own, such as RichMedia and SnapshotPreview, get the
        // general class and differ by their type value alone.
        markup = std::make_shared<Mem::MemoryMarkup>(type);
        break;
    }
    markup->SetAuthor(author);
    markup->SetContents(contents);
    return markup;
}

struct Expected
{
    const char* Name;
    // A factory instead of a list, so each row creates its markups when it runs and shares none
    // with another row.
    std::function<ElementList()> Elements;
    bool WithText;
    int Count;
    QStringList Shown;
};

// The visible items of the menu, by name.
QStringList ShownItems(const SelectionMenuVM& vm)
{
    QStringList shown;
    // The order of this table is the order of the result. The expected lists are compared as
    // lists, so they have to name their items in the same order.
    const std::pair<const char*, bool> items[] = {
        {"EditText", vm.ShowEditTextOption()},   {"Comment", vm.ShowCommentOption()},
        {"Play", vm.ShowPlayOption()},           {"ApplyToPages", vm.ShowApplyToPagesOption()},
        {"Duplicate", vm.ShowDuplicateOption()}, {"Delete", vm.ShowDeleteOption()},
        {"Flatten", vm.ShowFlattenOption()},     {"Copy", vm.ShowCopyOption()},
        {"Redact", vm.ShowRedactOption()},       {"Highlight", vm.ShowHighlightOption()},
        {"Underline", vm.ShowUnderlineOption()}, {"Strikeout", vm.ShowStrikeoutOption()},
        {"Squiggle", vm.ShowSquiggleOption()},   {"CopyContent", vm.ShowCopyContent()},
        {"CutContent", vm.ShowCutContent()},     {"EraseContent", vm.ShowEraseContent()},
        {"Edit", vm.ShowEditOption()},           {"EditLink", vm.ShowEditLinkOption()},
    };
    for (const auto& [name, on] : items) {
        if (on)
            shown.append(QString::fromLatin1(name));
    }
    return shown;
}

TEST(SelectionMenuVM, OffersTheItemsTheSelectionAllows)
{
    // Markups with the same primary form one group. Here "a" and "b" both name "a" as primary, so
    // the two count as one selected element, and with a single rectangle beside them the count is
    // 2.
    const auto grouped = [](const QString& id, const QString& primary) {
        auto m = Markup(AnnotationType::Rectangle);
        m->SetId(id);
        m->SetGroup(true, primary, {QStringLiteral("a"), QStringLiteral("b")});
        return m;
    };
    // Used for a rectangle both with and without selected text: as soon as an element is selected,
    // the text items such as Highlight disappear.
    const QStringList single = {"Comment", "ApplyToPages", "Duplicate", "Delete", "Flatten", "Copy", "Edit"};
    const Expected cases[] = {
        {"nothing", [] { return ElementList{}; }, false, 0, {"Edit"}},
        {"text only", [] { return ElementList{}; }, true, 0,
         {"Copy", "Redact", "Highlight", "Underline", "Strikeout", "Squiggle", "Edit"}},
        {"text and a rectangle", [] { return ElementList{Markup(AnnotationType::Rectangle)}; }, true, 1, single},
        {"one rectangle", [] { return ElementList{Markup(AnnotationType::Rectangle)}; }, false, 1, single},
        {"an area snapshot", [] { return ElementList{Markup(AnnotationType::SnapshotPreview)}; }, false, 1,
         {"Copy", "CopyContent", "CutContent", "EraseContent", "Edit"}},
        {"a link", [] { return ElementList{Markup(AnnotationType::Link)}; }, false, 0, {"Delete", "Edit", "EditLink"}},
        {"a link among others", [] { return ElementList{Markup(AnnotationType::Link), Markup(AnnotationType::Rectangle)}; },
         false, 0, {"Delete", "Edit"}},
        {"one group", [=] { return ElementList{grouped("a", "a"), grouped("b", "a")}; }, false, 1,
         {"ApplyToPages", "Duplicate", "Delete", "Flatten", "Copy", "Edit"}},
        {"a group and a markup",
         [=] { return ElementList{grouped("a", "a"), grouped("b", "a"), Markup(AnnotationType::Rectangle)}; }, false, 2,
         {"ApplyToPages", "Duplicate", "Delete", "Flatten", "Copy", "Edit"}},
        {"a viewport", [] { return ElementList{std::make_shared<Mem::MemoryViewport>()}; }, false, 1,
         {"EditText", "ApplyToPages", "Duplicate", "Delete", "Copy", "Edit"}},
        {"a text box", [] { return ElementList{Markup(AnnotationType::FreeText)}; }, false, 1,
         {"EditText", "ApplyToPages", "Duplicate", "Delete", "Flatten", "Copy", "Edit"}},
        {"a sound", [] { return ElementList{Markup(AnnotationType::RichMedia)}; }, false, 1,
         {"Play", "ApplyToPages", "Duplicate", "Delete", "Copy", "Edit"}},
        // A kind the type tests refuse: nothing but what the editor says.
        {"an erased region", [] { return ElementList{std::make_shared<Mem::MemoryEraseContent>()}; }, false, 1, {"Edit"}},
    };
    for (const auto& c : cases) {
        MenuRig rig;
        rig.Delegate->Elements = c.Elements();
        // One null run is enough to make the text selection non-empty. It also means that Refresh
        // has to decide without looking into the runs.
        if (c.WithText)
            rig.Delegate->Text = {nullptr};
        // Switched on beforehand so that the check for false below proves that Refresh ends
        // editing, and does not just see the initial value.
        rig.Menu->SetIsEditing(true);
        rig.Menu->Refresh();
        EXPECT_EQ(ShownItems(*rig.Menu), c.Shown) << c.Name;
        EXPECT_EQ(rig.Menu->SelectedElementCount(), c.Count) << c.Name;
        // Text counts as selected only while no element is. In the row with text and a rectangle
        // this is false although the delegate holds a run.
        EXPECT_EQ(rig.Menu->TextIsSelected(), c.WithText && rig.Delegate->Elements.isEmpty()) << c.Name;
        // Asks for the selection itself and not for the count: a selected link has a count of 0
        // and can still be unselected.
        EXPECT_EQ(rig.Menu->CommandUnselectAll.IsEnabled(), c.WithText || !rig.Delegate->Elements.isEmpty()) << c.Name;
        EXPECT_EQ(rig.Menu->CommandCopySelected.IsEnabled(), rig.Menu->ShowCopyOption()) << c.Name;
        EXPECT_FALSE(rig.Menu->IsEditing()) << c.Name;
        // A local document names no contributors.
        EXPECT_EQ(rig.Menu->UserCount(), 0) << c.Name;
    }
}

TEST(SelectionMenuVM, TheEditorIsToldOfTheSelectionOnlyWhenItMayOpen)
{
    MenuRig rig;
    rig.Menu->Refresh();
    // An empty selection notifies too, since the fake reports it as editable. The second Refresh
    // below is refused by the editor and must leave the number at 1.
    EXPECT_EQ(rig.Editor->Notified, 1);
    rig.Editor->Editable = false;
    rig.Delegate->Elements = {Markup(AnnotationType::Rectangle)};
    rig.Menu->Refresh();
    EXPECT_FALSE(rig.Menu->ShowEditOption());
    EXPECT_EQ(rig.Editor->Notified, 1);
    // The editor closes itself through its host.
    rig.Menu->SetIsEditing(true);
    // The menu has to have installed this callback through SetDoStopEditing; calling an empty
    // std::function would throw.
    rig.Editor->StopEditing();
    EXPECT_FALSE(rig.Menu->IsEditing());
}

TEST(SelectionMenuVM, ANoteAndTheLastEditShowForOneAnnotation)
{
    MenuRig rig;
    auto note = Markup(AnnotationType::Rectangle, QStringLiteral("ann"), QStringLiteral("a note"));
    // With no modification date set, the creation date is shown. Once the markup has one, that
    // date wins, so the text moves from 2024-03-09 to 2025-01-02.
    note->SetDateCreated(QDateTime(QDate(2024, 3, 9), QTime(12, 0)));
    rig.Delegate->Elements = {note};
    rig.Menu->Refresh();
    EXPECT_TRUE(rig.Menu->SelectionHasNote());
    EXPECT_EQ(rig.Menu->LastEdited(), QStringLiteral("2024-03-09"));
    note->SetDateModified(QDateTime(QDate(2025, 1, 2), QTime(12, 0)));
    rig.Menu->Refresh();
    EXPECT_EQ(rig.Menu->LastEdited(), QStringLiteral("2025-01-02"));
    rig.Delegate->Elements = {note, Markup(AnnotationType::Rectangle)};
    rig.Menu->Refresh();
    // Null and not just empty: with two elements there is no single date to show, even though the
    // first one has both dates.
    EXPECT_TRUE(rig.Menu->LastEdited().isNull());
    EXPECT_FALSE(rig.Menu->SelectionHasNote());
}

TEST(SelectionMenuVM, GroupingItemsFollowTheDelegate)
{
    MenuRig rig;
    rig.Delegate->Elements = {Markup(AnnotationType::Rectangle), Markup(AnnotationType::Rectangle)};
    // CanUngroup keeps its default of false, so one of the two grouping items must show and the
    // other must not.
    rig.Delegate->CanGroup = true;
    rig.Delegate->CanSave = true;
    rig.Menu->Refresh();
    EXPECT_TRUE(rig.Menu->ShowGroupAnnotations());
    EXPECT_FALSE(rig.Menu->ShowUngroupAnnotations());
    EXPECT_TRUE(rig.Menu->ShowSaveToMarkupLibrary());
    rig.Menu->GroupCommand.Execute(QVariant());
    rig.Menu->SaveToMarkupLibraryCommand.Execute(QVariant());
    EXPECT_EQ(rig.Delegate->Calls, (QStringList{"Group", "SaveToMarkupLibrary"}));
}

// The same rules in a cloud document: the user's permissions and who made
// the selected markups.

struct CloudCase
{
    const char* Name;
    std::function<ElementList()> Elements;
    // Receives the selected elements as well as the document, so a rule can single out one
    // particular markup.
    std::function<void(Mem::OnlineDocument&, const ElementList&)> Permissions;
    QStringList Shown;
};

TEST(SelectionMenuVM, ACloudDocumentOffersOnlyWhatTheUserMayDo)
{
    const auto rectangle = [] { return ElementList{Markup(AnnotationType::Rectangle)}; };
    const auto allowed = [](Mem::OnlineDocument&, const ElementList&) {};
    const auto noAdding = [](Mem::OnlineDocument& d, const ElementList&) { d.SetCanAdd(false); };
    // The user may not touch the last selected element, only the others.
    const auto lastIs = [](void (Mem::OnlineDocument::*set)(Mem::OnlineDocument::ElementRule)) {
        // set is a pointer to either SetEditRule or SetDeleteRule, so one helper serves both. The
        // refused element is captured by value because the rule is called later, during Refresh.
        // With one element selected the last is the only one; with two, the first passes and the
        // second is refused, and the option must disappear for both.
        return [set](Mem::OnlineDocument& d, const ElementList& e) {
            const Mem::OnlineDocument::ElementPtr denied = e.isEmpty() ? nullptr : e.back();
            (d.*set)([denied](const Mem::OnlineDocument::ElementPtr& element) { return element != denied; });
        };
    };
    const auto noEditOfLast = lastIs(&Mem::OnlineDocument::SetEditRule);
    const auto noDeleteOfLast = lastIs(&Mem::OnlineDocument::SetDeleteRule);
    const auto two = [](AnnotationType type) {
        return [type] { return ElementList{Markup(type), Markup(type)}; };
    };
    const CloudCase cases[] = {
        // Comments and flattening stay with local documents.
        {"one rectangle", rectangle, allowed, {"ApplyToPages", "Duplicate", "Delete", "Copy", "Edit"}},
        {"no adding", rectangle, noAdding, {"Delete", "Copy", "Edit"}},
        {"no deleting", rectangle, noDeleteOfLast, {"ApplyToPages", "Duplicate", "Copy", "Edit"}},
        {"no editing", rectangle, noEditOfLast, {"ApplyToPages", "Duplicate", "Delete", "Copy"}},
        {"a text box", [] { return ElementList{Markup(AnnotationType::FreeText)}; }, allowed,
         {"EditText", "ApplyToPages", "Duplicate", "Delete", "Copy", "Edit"}},
        {"a text box not to edit", [] { return ElementList{Markup(AnnotationType::FreeText)}; }, noEditOfLast,
         {"ApplyToPages", "Duplicate", "Delete", "Copy"}},
        {"a viewport not to edit", [] { return ElementList{std::make_shared<Mem::MemoryViewport>()}; }, noEditOfLast,
         {"ApplyToPages", "Duplicate", "Delete", "Copy"}},
        // Kinds that live only in local documents are not copied one at a time...
        {"a sound", [] { return ElementList{Markup(AnnotationType::RichMedia)}; }, allowed, {"Play", "Delete", "Edit"}},
        {"a snapshot", [] { return ElementList{Markup(AnnotationType::Snapshot)}; }, allowed, {"Delete", "Edit"}},
        {"an area snapshot", [] { return ElementList{Markup(AnnotationType::SnapshotPreview)}; }, allowed,
         {"CopyContent", "CutContent", "EraseContent", "Edit"}},
        // ...but several of them are.
        {"two sounds", two(AnnotationType::RichMedia), allowed, {"ApplyToPages", "Duplicate", "Delete", "Copy", "Edit"}},
        // Every selected element must pass.
        {"two, the last not to edit", two(AnnotationType::Rectangle), noEditOfLast,
         {"ApplyToPages", "Duplicate", "Delete", "Copy"}},
        {"two, the last not to delete", two(AnnotationType::Rectangle), noDeleteOfLast,
         {"ApplyToPages", "Duplicate", "Copy", "Edit"}},
        {"two, no adding", two(AnnotationType::Rectangle), noAdding, {"Delete", "Copy", "Edit"}},
        // Without selected elements the permissions are not asked.
        {"text only, no adding", [] { return ElementList{}; }, noAdding,
         {"Copy", "Redact", "Highlight", "Underline", "Strikeout", "Squiggle", "Edit"}},
    };
    for (const auto& c : cases) {
        MenuRig rig;
        // Wraps the rig's document in one that answers questions about permissions and authors.
        // Setting it on the delegate makes GetSelectedDocument return it instead of the local one.
        const auto online = Mem::OnlineDocument::Wrap(rig.Context->Document());
        rig.Delegate->Document = online;
        rig.Delegate->Elements = c.Elements();
        // A row without elements is a text selection, again with a single null run.
        if (rig.Delegate->Elements.isEmpty())
            rig.Delegate->Text = {nullptr};
        // Has to follow the assignment of Elements, and must get those very objects: another call
        // of c.Elements() would create different markups, and a rule that compares pointers would
        // refuse none of the selected ones.
        c.Permissions(*online, rig.Delegate->Elements);
        rig.Menu->Refresh();
        EXPECT_EQ(ShownItems(*rig.Menu), c.Shown) << c.Name;
        EXPECT_EQ(rig.Menu->CommandDeleteSelected.IsEnabled(), rig.Menu->ShowDeleteOption()) << c.Name;
        EXPECT_EQ(rig.Menu->CommandDuplicateSelected.IsEnabled(), rig.Menu->ShowDuplicateOption()) << c.Name;
        // Expected for every row, whatever the permissions.
        EXPECT_FALSE(rig.Menu->CommandCommentSelected.IsEnabled()) << c.Name;
        EXPECT_FALSE(rig.Menu->CommandFlattenSelected.IsEnabled()) << c.Name;
    }
}

TEST(SelectionMenuVM, ACloudDocumentNamesWhoMadeTheSelectedMarkups)
{
    struct Case
    {
        const char* Name;
        QStringList Authors;
        // The number of different authors, so "u1", "u2", "u1" gives 2. Empty and blank ids are
        // left out: "" with "u2" gives 1.
        int Count;
        // Filled when there is exactly one author, and null otherwise.
        QString Details;
    };
    const Case cases[] = {
        {"one author", {"u1", "u1"}, 1, QStringLiteral("Ada Lovelace")},
        {"two authors", {"u1", "u2", "u1"}, 2, QString()},
        // Markups without an author do not count.
        {"no authors", {"", "  "}, 0, QString()},
        {"one author and none", {"", "u2"}, 1, QStringLiteral("Grace Hopper")},
    };
    for (const auto& c : cases) {
        MenuRig rig;
        const auto online = Mem::OnlineDocument::Wrap(rig.Context->Document());
        // The markups carry the ids u1 and u2; the menu has to turn them into these names through
        // the document.
        online->SetAuthorName(QStringLiteral("u1"), QStringLiteral("Ada Lovelace"));
        online->SetAuthorName(QStringLiteral("u2"), QStringLiteral("Grace Hopper"));
        rig.Delegate->Document = online;
        for (const auto& author : c.Authors)
            rig.Delegate->Elements.append(Markup(AnnotationType::Rectangle, author));
        rig.Menu->Refresh();
        EXPECT_EQ(rig.Menu->UserCount(), c.Count) << c.Name;
        EXPECT_EQ(rig.Menu->ShowUserOption(), c.Count == 1) << c.Name;
        EXPECT_EQ(rig.Menu->ShowMultipleContributors(), c.Count > 1) << c.Name;
        EXPECT_EQ(rig.Menu->UserDetails(), c.Details) << c.Name;
        // Compared separately because a null QString equals an empty one, so the line above would
        // accept either.
        EXPECT_EQ(rig.Menu->UserDetails().isNull(), c.Details.isNull()) << c.Name;
    }
    // The same markups in a local document name nobody.
    MenuRig local;
    // The author id is set here, so the empty result comes from the kind of document and not from
    // a missing author.
    local.Delegate->Elements = {Markup(AnnotationType::Rectangle, QStringLiteral("u1"))};
    local.Menu->Refresh();
    EXPECT_EQ(local.Menu->UserCount(), 0);
    EXPECT_FALSE(local.Menu->ShowUserOption());
    EXPECT_TRUE(local.Menu->UserDetails().isNull());
}

// Text actions over a document in memory.

TEST(SelectionMenuVM, EachTextActionMarksEveryRunInOneStep)
{
    struct Case
    {
        const char* Name;
        AnnotationType Type;
        std::uint32_t Color;
        // Calls the action directly and returns its task, which lets the loop wait for the end of
        // the work. Executing the command would return nothing to wait for here.
        std::function<SelectionMenuVM::SharedTask<void>(SelectionMenuVM&)> Run;
    };
    const Case cases[] = {
        {"highlight", AnnotationType::TextHighlight, 0xFFFFFF00, [](SelectionMenuVM& m) { return m.OnHighlightSelectedTextAsync(); }},
        {"underline", AnnotationType::TextUnderline, 0xFFFF0000, [](SelectionMenuVM& m) { return m.OnUnderlineSelectedTextAsync(); }},
        {"strikeout", AnnotationType::TextStrikeout, 0xFFFF0000, [](SelectionMenuVM& m) { return m.OnStrikeoutSelectedTextAsync(); }},
        {"squiggle", AnnotationType::TextSquiggly, 0xFFFF0000, [](SelectionMenuVM& m) { return m.OnSquiggleSelectedTextAsync(); }},
    };
    for (const auto& c : cases) {
        MenuRig rig;
        // Three runs: two on page 1, the first with two characters, and one on page 2. One
        // annotation for each run gives 2 on the first page and 1 on the second.
        const auto first = rig.Run(1, {{10, 10, 20, 20}, {20, 10, 30, 20}});
        const auto second = rig.Run(1, {{10, 40, 20, 50}});
        const auto third = rig.Run(2, {{50, 50, 60, 60}});
        rig.Delegate->Text = {first, second, third};
        rig.Menu->Refresh();
        WaitFor(c.Run(*rig.Menu));
        EXPECT_TRUE(rig.Delegate->Text.isEmpty()) << c.Name;
        // No Refresh is called in between, so the action itself has to bring the options up to
        // date after clearing the text.
        EXPECT_FALSE(rig.Menu->ShowHighlightOption()) << c.Name;
        const auto onOne = rig.Context->Annotations(1);
        const auto onTwo = rig.Context->Annotations(2);
        // Asserted and not just expected, because the lines below index into these lists.
        ASSERT_EQ(onOne.size(), 2) << c.Name;
        ASSERT_EQ(onTwo.size(), 1) << c.Name;
        for (const auto& a : {onOne[0], onOne[1], onTwo[0]}) {
            EXPECT_EQ(a->Type(), c.Type) << c.Name;
            const auto mark = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentTextReview>(a);
            ASSERT_TRUE(mark) << c.Name;
            EXPECT_EQ(mark->Color().Value(), c.Color) << c.Name;
        }
        // The annotations come in the order of the runs. The first covers both of its characters,
        // from (10, 10) to (30, 20).
        EXPECT_EQ(onOne[0]->Bounds(), first->Bounds()) << c.Name;
        const auto regions =
            std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentTextReview>(onOne[0])->Regions();
        // One region for each character, not one for the whole run. Comparing two opposite corners
        // is enough to fix each box.
        ASSERT_EQ(regions.size(), 2) << c.Name;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(regions[i].Point1(), first->Elements()[i]->Quad().Point1()) << c.Name;
            EXPECT_EQ(regions[i].Point3(), first->Elements()[i]->Quad().Point3()) << c.Name;
        }
        // One undo takes all three.
        rig.Context->DataEditor().Undo();
        EXPECT_TRUE(rig.Context->Annotations(1).isEmpty()) << c.Name;
        EXPECT_TRUE(rig.Context->Annotations(2).isEmpty()) << c.Name;
    }
}

TEST(SelectionMenuVM, AFailedTextActionIsReportedUnderTheMenusName)
{
    MenuRig rig;
    rig.Delegate->Text = {rig.Run(1, {{10, 10, 20, 20}})};
    // Makes adding an annotation fail in the context, so the error arises in the middle of the
    // action and not in a check before it.
    rig.Context->Failable.FailAdds = true;
    try {
        WaitFor(rig.Menu->OnUnderlineSelectedTextAsync());
        // FAIL returns from the test instead of throwing, so the handler below cannot swallow it.
        FAIL() << "no failure";
    } catch (const Shared::Diagnostics::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("SelectionMenuVM - Failed to Underline Text selection"));
    }
    // The text selection is cleared after a failure too.
    EXPECT_TRUE(rig.Delegate->Text.isEmpty());
}

class SelectionMenuLog : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{
};

// Nobody awaits a command: its failure is logged under the menu's message,
// and a viewport's text edit only says so.
TEST_F(SelectionMenuLog, ACommandsFailureAndAnEditOfAViewportAreLogged)
{
    // Attached before the menu is built, so messages from the whole life of the rig are caught.
    const auto sink = AttachSink();
    MenuRig rig;
    rig.Delegate->Text = {rig.Run(1, {{10, 10, 20, 20}})};
    rig.Menu->Refresh();
    rig.Context->Failable.FailAdds = true;
    rig.Menu->CommandUnderlineSelectedText.Execute();
    // Waits for the task the command started. Its exception is dropped on purpose: what counts
    // here is the line in the log.
    try {
        WaitFor(rig.Menu->LastAction());
    } catch (const Shared::Diagnostics::Exception&) {
    }
    // Counts entries that contain the text anywhere in their line, and reads the sink anew on each
    // call, which lets the wait below poll it.
    const auto logged = [&](const QString& text) {
        return std::count_if(sink->Entries.begin(), sink->Entries.end(),
                             [&](const auto& entry) { return entry.Line().contains(text); });
    };
    // The observer hears the failure after the flow that awaited it.
    Kestrova::Testing::QuickWindow::WaitUntil(
        [&] { return logged(QStringLiteral("SelectionMenuVM - Failed to Underline Text selection")) > 0; }, 5000);
    // Exactly one: the failure passes through more than one flow and must not be logged by each of
    // them.
    EXPECT_EQ(logged(QStringLiteral("SelectionMenuVM - Failed to Underline Text selection")), 1);

    rig.Delegate->Elements = {std::make_shared<Mem::MemoryViewport>()};
    // Called without a Refresh after the selection changed, so the action has to take the viewport
    // from the delegate itself.
    WaitFor(rig.Menu->OnEditTextOfSelectedAsync());
    EXPECT_EQ(logged(QStringLiteral("Trying to edit selected element of type Viewport")), 1);
}

TEST(SelectionMenuVM, TheLinkModalOpensOnTheFirstRun)
{
    MenuRig rig;
    // The first run lies on page 2 and the second on page 1. This separates the first in the
    // selection from the first in the document, and the former is the one expected.
    const auto first = rig.Run(2, {{10, 10, 20, 20}});
    rig.Delegate->Text = {first, rig.Run(1, {{30, 30, 40, 40}})};
    WaitFor(rig.Menu->OnHyperlinkSelectedTextAsync());
    ASSERT_EQ(rig.LinkModals.size(), 1);
    EXPECT_EQ(rig.LinkModals[0].first, 2u);
    EXPECT_EQ(rig.LinkModals[0].second, first->Bounds());
    EXPECT_TRUE(rig.Delegate->Text.isEmpty());
}

// Element actions.

TEST(SelectionMenuVM, DuplicatesMoveRightAndDownAsTheUserSeesThePage)
{
    // Offsets in page coordinates, where y grows upwards, so (10, -10) is right and down on an
    // unrotated page. On a page turned by 90 degrees, page x points down and page y points right
    // on the screen, so (10, 10) gives the same movement to the eye.
    const std::pair<int, Point2D> cases[] = {{0, {10, -10}}, {90, {10, 10}}, {180, {-10, 10}}, {270, {-10, -10}}};
    for (const auto& [rotation, offset] : cases) {
        const auto t = SelectionMenuVM::DuplicateTranslation(rotation);
        // Compared with a tolerance, so a tiny rounding difference in the offset does not fail the
        // test.
        EXPECT_NEAR(t.X(), offset.X(), 1e-9) << rotation;
        EXPECT_NEAR(t.Y(), offset.Y(), 1e-9) << rotation;
    }
}

TEST(SelectionMenuVM, ADuplicateIsSelectedInsteadOfItsOriginalAndOneUndoRemovesIt)
{
    MenuRig rig;
    // Added to page 1 for real, since the duplicate has to land beside it and the undo must leave
    // it there.
    const auto original = rig.Context->AddRectangle(1, {100, 100, 150, 150});
    rig.Delegate->Elements = {original};
    rig.Menu->Refresh();
    WaitFor(rig.Menu->OnDuplicateSelectedAsync());
    const auto all = rig.Context->Annotations(1);
    ASSERT_EQ(all.size(), 2);
    // The fake's SelectElements appends, so a size of 1 shows that the original was unselected
    // before the copy was selected.
    ASSERT_EQ(rig.Delegate->Elements.size(), 1);
    const auto copy = rig.Delegate->Elements.front();
    EXPECT_NE(copy, original);
    // The offset for rotation 0 is (10, -10): 100 and 150 become 110 and 160 in x, and 90 and 140
    // in y.
    EXPECT_EQ(copy->Bounds(), Rectangle2D(110, 90, 160, 140));
    EXPECT_TRUE(rig.Menu->ShowDuplicateOption());
    // Adding the copy and moving it must form one undo step. If they were two, this call would
    // take back only the move and leave two annotations.
    rig.Context->DataEditor().Undo();
    EXPECT_EQ(rig.Context->Annotations(1).size(), 1);
}

TEST(SelectionMenuVM, TheCommentDialogFitsWhetherThereIsANote)
{
    struct Case
    {
        QString Contents;
        TextEntryOptions Options;
    };
    // Without contents the dialog offers to add a note and has nothing to delete. With "old" by
    // "ann" it names the author in the title, offers deletion and selects the present text.
    const Case cases[] = {
        {{}, {"AddNote", "Save", {}, {}, false, false}},
        {"old", {"NoteFrom(ann)", "Update", "DeleteNote", {}, true, true}},
    };
    for (const auto& c : cases) {
        MenuRig rig;
        auto markup = Markup(AnnotationType::Rectangle, QStringLiteral("ann"), c.Contents);
        rig.Delegate->Elements = {markup};
        rig.Dialogs->Answer = TextEntryResult{QStringLiteral("new"), false};
        rig.Menu->Refresh();
        WaitFor(rig.Menu->OnCommentSelectedAsync());
        // Guards the front() below, which must not be called on an empty list.
        ASSERT_EQ(rig.Dialogs->Entries.size(), 1);
        const auto& [options, text] = rig.Dialogs->Entries.front();
        EXPECT_EQ(options.Title, c.Options.Title);
        EXPECT_EQ(options.SubmitLabel, c.Options.SubmitLabel);
        EXPECT_EQ(options.DeleteLabel, c.Options.DeleteLabel);
        EXPECT_EQ(options.AutoSelect, c.Options.AutoSelect);
        EXPECT_EQ(options.CanDelete, c.Options.CanDelete);
        EXPECT_EQ(text, c.Contents);
    }
}

TEST(SelectionMenuVM, DeletingInTheCommentDialogRemovesANoteButOnlyTheTextOfOthers)
{
    {
        MenuRig rig;
        rig.Delegate->Elements = {Markup(AnnotationType::Note, QStringLiteral("ann"), QStringLiteral("hello"))};
        // The second value says that the user chose to delete, so the empty text beside it is not
        // a note to be saved.
        rig.Dialogs->Answer = TextEntryResult{QString(), true};
        rig.Menu->Refresh();
        WaitFor(rig.Menu->OnCommentSelectedAsync());
        // The fake records the request without carrying it out, so the name of the call is what
        // can be checked.
        EXPECT_EQ(rig.Delegate->Calls, QStringList{"DeleteSelectedAnnots"});
    }
    {
        MenuRig rig;
        const auto rect = rig.Context->AddRectangle(1, {10, 10, 50, 50});
        // Gives the rectangle its text through the data editor, so that there is something for the
        // dialog to delete.
        rig.Context->DataEditor().UpdateAnnotationContents(
            std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(rect), QStringLiteral("some text"));
        rig.Delegate->Elements = {rect};
        rig.Dialogs->Answer = TextEntryResult{QString(), true};
        rig.Menu->Refresh();
        WaitFor(rig.Menu->OnCommentSelectedAsync());
        EXPECT_TRUE(rig.Delegate->Calls.isEmpty());
        // The annotation itself has to survive, with its text emptied and no call to the delegate.
        ASSERT_EQ(rig.Context->Annotations(1).size(), 1);
        EXPECT_TRUE(rig.Context->Annotations(1).front()->Contents().isEmpty());
    }
}

TEST(SelectionMenuVM, ACancelledCommentOrEditChangesNothing)
{
    MenuRig rig;
    const auto box = Markup(AnnotationType::FreeText, QStringLiteral("ann"), QStringLiteral("text"));
    rig.Delegate->Elements = {box};
    // Without an Answer the fake dialog reports that it was cancelled.
    rig.Dialogs->Answer = std::nullopt;
    rig.Menu->Refresh();
    WaitFor(rig.Menu->OnEditTextOfSelectedAsync());
    ASSERT_EQ(rig.Dialogs->Entries.size(), 1);
    EXPECT_EQ(rig.Dialogs->Entries.front().first.Title, QStringLiteral("EditText"));
    EXPECT_EQ(rig.Dialogs->Entries.front().first.SubmitLabel, QStringLiteral("Update"));
    EXPECT_EQ(box->Contents(), QStringLiteral("text"));
    // A markup that is not a text box opens no dialog.
    rig.Delegate->Elements = {Markup(AnnotationType::Rectangle)};
    WaitFor(rig.Menu->OnEditTextOfSelectedAsync());
    // Still the one entry from the text box above; entries are never removed from the list.
    EXPECT_EQ(rig.Dialogs->Entries.size(), 1);
}

TEST(SelectionMenuVM, AFlattenAnsweredNoChangesNothingAndStaysOffered)
{
    MenuRig rig;
    const auto rect = rig.Context->AddRectangle(1, {10, 10, 50, 50});
    rig.Delegate->Elements = {rect};
    rig.Menu->Refresh();
    // Confirmed before the question is asked, so the same check afterwards shows that the refusal
    // changed nothing.
    ASSERT_TRUE(rig.Menu->CommandFlattenSelected.IsEnabled());
    rig.Dialogs->Yes = false;
    WaitFor(rig.Menu->OnFlattenSelectedAsync());
    // Title and message of a single question. They are bare keys because the rig's Localise
    // returns a key without arguments unchanged.
    EXPECT_EQ(rig.Dialogs->Questions, (QStringList{"FlattenAnnotation", "FlattenAnnotationAreYouSure"}));
    EXPECT_TRUE(rig.Menu->CommandFlattenSelected.IsEnabled());
    EXPECT_EQ(rig.Delegate->Elements.size(), 1);
    EXPECT_EQ(rig.Context->Annotations(1).size(), 1);
}

TEST(SelectionMenuVM, PlayPlaysOnlyASoundAndViewportsAreOnlyLogged)
{
    MenuRig rig;
    const auto sound = Markup(AnnotationType::RichMedia);
    rig.Delegate->Elements = {sound};
    rig.Menu->Refresh();
    ASSERT_TRUE(rig.Menu->CommandPlaySelected.IsEnabled());
    WaitFor(rig.Menu->OnPlaySelectedAsync());
    ASSERT_EQ(rig.Played.size(), 1);
    EXPECT_EQ(rig.Played.front(), sound);
    EXPECT_TRUE(rig.Menu->CommandPlaySelected.IsEnabled());
    // The selection changes without a Refresh. If the menu still acted on the sound it saw before,
    // Played would grow to 2.
    rig.Delegate->Elements = {std::make_shared<Mem::MemoryViewport>()};
    WaitFor(rig.Menu->OnPlaySelectedAsync());
    WaitFor(rig.Menu->OnEditTextOfSelectedAsync());
    EXPECT_EQ(rig.Played.size(), 1);
    EXPECT_TRUE(rig.Dialogs->Entries.isEmpty());
}

// Link-destination mode.

TEST(SelectionMenuVM, SaveLinkIsOfferedWhilePickingAPage)
{
    MenuRig rig;
    rig.Menu->SetShowHyperLinkSelection(true);
    // The canvas announces the change of mode, and the command has to become enabled from that
    // alone, without a Refresh.
    rig.Canvas->SetActiveEditMode(EditMode::PageSelection);
    EXPECT_TRUE(rig.Menu->CommandSaveLink.IsEnabled());
    // Written straight into the fake, with no event. The command has to ask the display for the
    // page when it runs, or it would save an older number.
    rig.Display->Active = 3;
    rig.Menu->CommandSaveLink.Execute();
    EXPECT_EQ(rig.Link->SelectedPage, 3);
    // Saving also leaves the picking mode, and that in turn hides the selection bar and disables
    // the command again.
    EXPECT_EQ(rig.Canvas->ActiveEditMode(), EditMode::None);
    EXPECT_FALSE(rig.Menu->ShowHyperLinkSelection());
    EXPECT_FALSE(rig.Menu->CommandSaveLink.IsEnabled());

    // An area picked enables it too; back forgets both.
    rig.Link->SetSelectedArea(Rectangle2D(1, 2, 3, 4));
    EXPECT_TRUE(rig.Menu->CommandSaveLink.IsEnabled());
    rig.Menu->CommandBack.Execute();
    EXPECT_FALSE(rig.Link->SelectedArea());
    // 0 and not the fake's initial -1: going back explicitly resets the page that was saved as 3
    // above.
    EXPECT_EQ(rig.Link->SelectedPage, 0);

    rig.Link->SetIsCreateLink(true);
    EXPECT_EQ(rig.Menu->SaveLinkText(), QStringLiteral("Update Link"));
}

TEST(SelectionMenuVM, PageSteppingStopsAtTheEnds)
{
    // Start page, direction and expected page in a document of 5. Next on 5 stays at 5 and
    // previous on 1 stays at 1, while 4 and 2 still move by one. The fake display takes any
    // number, so the menu has to stop by itself.
    const std::tuple<int, bool, int> cases[] = {{5, true, 5}, {4, true, 5}, {1, false, 1}, {2, false, 1}};
    for (const auto& [start, next, end] : cases) {
        MenuRig rig;
        rig.Display->Count = 5;
        rig.Display->Active = start;
        if (next)
            rig.Menu->CommandGoToNextPage.Execute();
        else
            rig.Menu->CommandGoToPreviousPage.Execute();
        EXPECT_EQ(rig.Display->Active, end) << start << next;
    }
    MenuRig rig;
    rig.Display->Active = 4;
    // The fake does not announce a new Active value, so the event is raised by hand. The menu must
    // then take over the number for its own property.
    rig.Display->PropertyChanged.Raise(QStringLiteral("ActivePageNumber"));
    EXPECT_EQ(rig.Menu->PageSelectionCurrentPage(), 4);
}

TEST(SelectionMenuVM, AMissingServiceIsNamed)
{
    // The names are those the exception has to carry for each dropped service. LinkState and the
    // callbacks are not covered by this table.
    const std::pair<const char*, std::function<void(SelectionMenuServices&)>> cases[] = {
        {"dialogService", [](SelectionMenuServices& s) { s.Dialogs.reset(); }},
        {"uiThreadService", [](SelectionMenuServices& s) { s.UIThread.reset(); }},
        {"canvasModelUI", [](SelectionMenuServices& s) { s.CanvasModelUI.reset(); }},
        {"display", [](SelectionMenuServices& s) { s.Display.reset(); }},
    };
    for (const auto& [name, drop] : cases) {
        MenuRig rig;
        // A separate copy of the services: dropping a pointer here affects neither the rig's fakes
        // nor the menu it has already built.
        auto services = rig.Services();
        drop(services);
        try {
            // The constructor itself has to throw. Without an exception the next line fails the
            // test under the name of the service.
            SelectionMenuVM menu(services, rig.Delegate, rig.Editor);
            FAIL() << name;
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(name));
        }
    }
}

} // namespace

} // namespace selection_menu_vm_test
} // namespace Kestrova::Views::Parts::ContextMenus
