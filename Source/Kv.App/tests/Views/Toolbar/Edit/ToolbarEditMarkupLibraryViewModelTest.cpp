// The markup library tool's editor: the stored number restores the choice,
// removals keep what the user chose, added markups get their thumbnails, and
// the grid, count line and empty panel on screen.
#include "Views/Toolbar/Edit/ToolChoiceFakes.h"

#include "Kv.App/Views/Toolbar/Edit/ToolChoiceEditorViews.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditMarkupLibraryViewModel.h"
#include "Kv.App/Views/Toolbar/ToolbarEditView.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/SharedTaskWait.h"

#include <QFile>

#include <thread>

namespace Kestrova::Views::Toolbar::Testing {
namespace toolbar_edit_markup_library_view_model_test {

using Edit::ToolbarEditMarkupLibraryViewModel;

// Drives the editor over a fake library that writes its calls into the fixture's log. The fake's
// list and its events are separate steps, so a test decides when the editor learns of a change.
class ToolbarEditMarkupLibraryViewModelTest : public ToolChoiceFixture
{
protected:
    ToolPointer Tool(std::optional<QString> number)
    {
        auto tool = Favourite(KvPdfToolType::MarkupLibrary);
        // An empty optional stands for a tool without a stored choice.
        tool->SetDisplayNumber(std::move(number));
        return tool;
    }
    std::shared_ptr<ToolbarEditMarkupLibraryViewModel> Open(const ToolPointer& tool)
    {
        // The editor is built before loading is reported complete, so on the first call it starts
        // with the library still pending. Several tests open more than one editor over the same
        // library, which is why completion uses the Try form.
        auto editor = std::make_shared<ToolbarEditMarkupLibraryViewModel>(tool, ui, uiThread, library);
        library->Loaded.TrySetResult();
        EXPECT_TRUE(Settle([&] { return editor->Initialization().IsCompleted(); }));
        return editor;
    }
    QStringList Ids(const ToolbarEditMarkupLibraryViewModel& editor) const
    {
        QStringList ids;
        for (const auto& item : editor.Markups()) {
            ids.append(item->Id());
            // The id is appended first, so the list's size is the expected number, counted from 1.
            // Calling Ids after a removal thus checks the numbering as well as the order.
            EXPECT_EQ(item->Index(), ids.size()) << "numbers close up";
        }
        return ids;
    }

    std::shared_ptr<FakeMarkupLibrary> library = std::make_shared<FakeMarkupLibrary>(&log);
};

TEST_F(ToolbarEditMarkupLibraryViewModelTest, MissingInputsAreNamedInOrder)
{
    auto tool = Tool(std::nullopt);
    // The order of the checks is not that of the parameters: the library comes last in the
    // constructor but is checked before the UI thread service. The third row leaves both null and
    // expects the library's name.
    const struct { const char* name; std::function<void()> make; } rows[] = {
        {"tool", [&] { ToolbarEditMarkupLibraryViewModel(nullptr, nullptr, nullptr, nullptr); }},
        {"appModelUI", [&] { ToolbarEditMarkupLibraryViewModel(tool, nullptr, nullptr, nullptr); }},
        {"markupLibraryService", [&] { ToolbarEditMarkupLibraryViewModel(tool, ui, nullptr, nullptr); }},
        {"uiThreadService", [&] { ToolbarEditMarkupLibraryViewModel(tool, ui, nullptr, library); }},
    };
    for (const auto& row : rows) {
        try {
            row.make();
            // Reached when the constructor accepted the null, which counts as a failure of its
            // own.
            ADD_FAILURE() << row.name << " was not checked";
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(row.name));
        }
    }
}

TEST_F(ToolbarEditMarkupLibraryViewModelTest, TheStoredNumberRestoresTheChoiceOverFiveMarkups)
{
    library->Fill(5);
    for (const RestoreRow& row : kRestoreRows) {
        const QString label = row.Number.value_or(QStringLiteral("none"));
        // Cleared for each row, so the entry searched for below cannot come from an earlier
        // editor.
        log.clear();
        auto tool = Tool(row.Number);
        auto editor = Open(tool);
        ASSERT_EQ(editor->Markups().Count(), 5) << label.toStdString();
        ASSERT_TRUE(editor->SelectedMarkup()) << label.toStdString();
        // Selected is a position counted from 0, used both for the library's list and for the
        // editor's index.
        EXPECT_EQ(editor->SelectedMarkup()->Id(), library->Markups[row.Selected]->Id) << label.toStdString();
        EXPECT_EQ(editor->SelectedIndex(), row.Selected);
        // Opening may rewrite the tool's number, so the stored text is compared with its own
        // column and not with the number put in.
        EXPECT_EQ(tool->DisplayNumber(), row.Stored) << label.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("library choice ") + library->Markups[row.Selected]->Id)) << label.toStdString();
        // The library is shared by all rows; a disposed editor no longer takes part when the next
        // one opens.
        editor->Dispose();
    }
}

TEST_F(ToolbarEditMarkupLibraryViewModelTest, AnEmptyLibraryClearsTheNumberTheSelectionAndTheLibrarysChoice)
{
    library->Fill(1);
    // The number points past the end: with a single markup, 3 falls back to that one and the tool
    // is rewritten to 1.
    auto tool = Tool(QStringLiteral("3"));
    auto editor = Open(tool);
    ASSERT_TRUE(editor->SelectedMarkup());
    EXPECT_EQ(tool->DisplayNumber(), QStringLiteral("1"));

    library->Drop(QStringLiteral("m1"));
    // The editor does not have to follow the library's event at once, so the test waits for the
    // grid to empty before it reads the rest.
    ASSERT_TRUE(Settle([&] { return editor->Markups().IsEmpty(); }));
    EXPECT_FALSE(editor->SelectedMarkup());
    EXPECT_EQ(editor->SelectedIndex(), -1);
    EXPECT_EQ(tool->DisplayNumber(), std::nullopt);
    // The last entry counts, since opening has already logged the choice of the one markup.
    EXPECT_EQ(log.last(), QStringLiteral("library choice none"));

    // A library that starts empty clears the stored number as well.
    auto second = Tool(QStringLiteral("2"));
    auto other = Open(second);
    EXPECT_EQ(second->DisplayNumber(), std::nullopt);
    EXPECT_FALSE(other->SelectedMarkup());
}

TEST_F(ToolbarEditMarkupLibraryViewModelTest, RemovingBeforeAtAndAfterTheChoiceKeepsWhatTheUserChose)
{
    for (const RemovalRow& row : kRemovalRows) {
        library->Markups.clear();
        library->Fill(5);
        // A copy, because Drop changes the library's own list while the row's positions refer to
        // the original five.
        const auto original = library->Markups;
        auto tool = Tool(QStringLiteral("3"));
        auto editor = Open(tool);
        ASSERT_EQ(editor->SelectedMarkup()->Id(), QStringLiteral("m3"));

        // The command asks the library; the grid follows its event.
        log.clear();
        // The fake just logs the request, so the grid still has five items until Drop reports the
        // removal.
        editor->RemoveMarkupCommand.Execute(editor->Markups()[row.Removed]);
        EXPECT_EQ(log, QStringList{QStringLiteral("remove ") + original[row.Removed]->Id}) << row.Name;
        library->Drop(original[row.Removed]->Id);
        ASSERT_TRUE(Settle([&] { return editor->Markups().Count() == 4; })) << row.Name;

        QStringList expected;
        for (const auto& m : original)
            if (m != original[row.Removed])
                expected.append(m->Id);
        // With position 1 removed, m1, m3, m4 and m5 must remain, and Ids also requires them to be
        // numbered 1 to 4, so m3 moves from number 3 to 2.
        EXPECT_EQ(Ids(*editor), expected) << row.Name;
        // MarkupSelected is a position in the original list, not in the shortened one.
        EXPECT_EQ(editor->SelectedMarkup()->Id(), original[row.MarkupSelected]->Id) << row.Name;
        EXPECT_EQ(tool->DisplayNumber(), row.MarkupStored) << row.Name;
        // Editor, tool and library each hold the choice, and all three have to agree after the
        // removal.
        EXPECT_EQ(library->Selected->Id, original[row.MarkupSelected]->Id) << row.Name;
        editor->Dispose();
    }
}

TEST_F(ToolbarEditMarkupLibraryViewModelTest, ThumbnailsLoadAfterTheGridIsFilledAndForAMarkupSavedWhileOpen)
{
    library->Fill(3);
    auto editor = Open(Tool(QStringLiteral("1")));
    // The grid can be filled while bitmaps are still null, so this waits until the last of them
    // has arrived.
    ASSERT_TRUE(Settle([&] {
        for (const auto& item : editor->Markups())
            if (item->Bitmap().isNull())
                return false;
        return true;
    }));
    EXPECT_EQ(editor->Markups()[0]->Bitmap().size(), QSize(60, 40));

    // Saved from another thread while the editor is open.
    auto added = library->Make(QStringLiteral("m4"), Qt::darkGreen);
    library->Markups.append(added);
    // This thread handles no events while it waits in join, so raising the event must not itself
    // wait for this thread. The item appears once Settle runs.
    std::thread([&] { library->MarkupAdded.Raise(added); }).join();
    // The count is tested first, so index 3 is not touched before the fourth item exists.
    ASSERT_TRUE(Settle([&] { return editor->Markups().Count() == 4 && !editor->Markups()[3]->Bitmap().isNull(); }));
    EXPECT_EQ(editor->Markups()[3]->Index(), 4);
    EXPECT_EQ(editor->SelectedMarkup()->Id(), QStringLiteral("m1")) << "an added markup is not chosen by itself";

    // A file that is no image leaves the thumbnail empty.
    QFile bad(QDir(library->Folder.path()).filePath(QStringLiteral("bad.png")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not an image");
    // Closed before decoding, so the text has been written out and the decoder finds a file with
    // content that is no image.
    bad.close();
    const auto decoding = ToolbarEditMarkupLibraryViewModel::DecodeThumbnail(bad.fileName());
    ASSERT_TRUE(Settle([&] { return decoding.IsCompleted(); }));
    // A failed decode ends as a completed task with a null image, not as an exception the caller
    // would have to catch.
    EXPECT_TRUE(Kestrova::Testing::WaitFor(decoding).isNull());
}

TEST_F(ToolbarEditMarkupLibraryViewModelTest, ThePanelShowsTheGridWithItsCountAndTheEmptyPanelWhenNoneAreLeft)
{
    Edit::RegisterToolChoiceEditorViews();
    library->Fill(5);
    // Completed before the editor exists, the reverse of Open, so an already loaded library is
    // covered too.
    library->Loaded.TrySetResult();
    auto tool = Tool(QStringLiteral("2"));
    ToolEditorFactories factories = FakeEditorFactories(nullptr);
    std::shared_ptr<ToolbarEditMarkupLibraryViewModel> made;
    // Replaces one entry of the fake factories and keeps the editor it makes, so the test can look
    // at the model behind the view.
    factories[ToolEditorKind::MarkupLibrary] = [&](ToolPointer t) -> std::shared_ptr<Edit::ToolEditorViewModel> {
        made = std::make_shared<ToolbarEditMarkupLibraryViewModel>(std::move(t), ui, uiThread, library);
        return made;
    };
    edit = std::make_shared<ToolbarEditViewModel>(uiThread, ui, tools, std::move(factories));
    // Choosing the tool is what makes the edit view model call the factory; made is still null
    // before that.
    ui->SetCurrentTool(tool);
    ASSERT_TRUE(Settle([&] { return made && made->Markups().Count() == 5; }));

    Kestrova::Testing::QuickWindow window{360, 460};
    auto view = std::make_unique<ToolbarEditView>(window.Engine, window.Root());
    view->SetViewModel(edit);
    view->Item()->setSize({360, 460});
    auto find = [&view](const char* name) { return view->Item()->findChild<QQuickItem*>(QString::fromLatin1(name)); };
    // The count is the model's at once; the cells come with the grid's next
    // layout, which a loaded machine can leave for later.
    ASSERT_TRUE(Settle([&] {
        auto* grid = find("markupGrid");
        // The last thumbnail has to be there as well, so the picture is not taken with that cell
        // empty.
        if (!grid || grid->property("count").toInt() != 5 || made->Markups()[4]->Bitmap().isNull())
            return false;
        for (int i = 0; i < 5; ++i)
            if (!FindToolChoiceItem(grid, QStringLiteral("markup_%1").arg(i)))
                return false;
        return true;
    }));
    window.ProcessEvents();
    auto* grid = find("markupGrid");
    // The stored number counts from 1 and the grid from 0, so "2" is index 1.
    EXPECT_EQ(grid->property("currentIndex").toInt(), 1);
    EXPECT_TRUE(find("countLine")->isVisible());
    EXPECT_EQ(find("count")->property("text").toString(), QStringLiteral("5"));
    EXPECT_FALSE(find("emptyPanel")->isVisible());
    for (int i = 0; i < 5; ++i) {
        // Cell names count from 0 and the numbers shown from 1: markup_0 carries "1".
        auto* number = FindToolChoiceItem(FindToolChoiceItem(grid, QStringLiteral("markup_%1").arg(i)), QStringLiteral("number"));
        ASSERT_TRUE(number) << i;
        EXPECT_EQ(number->property("text").toString(), QString::number(i + 1));
    }
    EXPECT_TRUE(KeepToolChoiceShot(window.Window->grabWindow(), QStringLiteral("tool-editor-markup-library.png")));

    // An item's remove button hands the item itself to the command.
    log.clear();
    auto* cell = FindToolChoiceItem(find("markupGrid"), QStringLiteral("markup_3"));
    ASSERT_TRUE(cell);
    // Emits the button's signal directly, with no mouse position involved. Cell markup_3 must pass
    // on m4, the fourth item.
    QMetaObject::invokeMethod(FindToolChoiceItem(cell, QStringLiteral("removeButton")), "clicked");
    EXPECT_EQ(log, QStringList{QStringLiteral("remove m4")});

    // A removal updates the count at once; none left shows the empty panel.
    library->Drop(QStringLiteral("m1"));
    ASSERT_TRUE(Settle([&] { return find("count")->property("text").toString() == QStringLiteral("4"); }));
    // m4 is still in the list because the button's command was merely logged, so it is dropped
    // here with the others.
    for (const QString& id : {QStringLiteral("m2"), QStringLiteral("m3"), QStringLiteral("m4"), QStringLiteral("m5")})
        library->Drop(id);
    ASSERT_TRUE(Settle([&] { return find("emptyPanel")->isVisible(); }));
    EXPECT_FALSE(find("countLine")->isVisible());
    EXPECT_FALSE(find("markupGrid")->isVisible());
    EXPECT_EQ(tool->DisplayNumber(), std::nullopt);
    EXPECT_TRUE(KeepToolChoiceShot(window.Window->grabWindow(), QStringLiteral("tool-editor-markup-library-empty.png")));
    // Destroys the view while the window and its engine are still alive.
    view.reset();
}

} // namespace toolbar_edit_markup_library_view_model_test
} // namespace Kestrova::Views::Toolbar::Testing
