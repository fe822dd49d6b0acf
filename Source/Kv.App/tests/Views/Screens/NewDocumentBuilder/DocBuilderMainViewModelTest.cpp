/*
 * Drives the builder model through its commands and checks the build, the selection and the
 * messages that follow. Most tests make a model, fill it with generated PDFs whose names and page
 * counts are known, run commands and compare the result, often as text such as "alpha.pdf:1,2".
 * Steps within a test build on one another, so their order matters. Where work finishes
 * asynchronously the test waits for a visible change of state with a time limit.
 */
#include "Views/Screens/NewDocumentBuilder/DocBuilderMainFixture.h"

namespace Kestrova::Services::FileRoad::DocBuilderTesting {
namespace doc_builder_main_view_model_test {

using Kestrova::Testing::QuickWindow;
using SortType = DocumentBuilder::Data::SortType;

// Each test calls MakeModel before Fill or Pages, since both go through the model.
class DocBuilderMainViewModelTest : public DocBuilderMainFixture
{
protected:
    // A build of runs of the named PDFs, each of the given page count.
    void Fill(const QList<std::pair<QString, int>>& sources)
    {
        QList<std::shared_ptr<IFile>> picked;
        // The files are written first and then added in one call, in the order listed, which is
        // the order the build shows them in.
        for (const auto& [name, pages] : sources)
            picked.push_back(FileAt(Pdf(name, pages)));
        WaitFor(model->AddIFileList(picked));
    }
    // Asked of the model at each use instead of being kept, so it follows the model's current
    // view.
    std::shared_ptr<PagesViewBuild> Pages() const { return model->GetPagesViewBuild(); }
};

TEST_F(DocBuilderMainViewModelTest, ZoomStepsByTenWithinItsLimits)
{
    MakeModel();
    struct Case
    {
        int start;
        bool zoomIn;
        int expected;
    };
    // The cases reach both limits: 310 cannot go higher, 100 cannot go lower, and 105 less ten
    // would be 95 but is held at 100. The other two are plain steps, 300 to 310 and 150 to 140.
    for (const Case& c : {Case{300, true, 310}, Case{310, true, 310}, Case{100, false, 100}, Case{105, false, 100},
                          Case{150, false, 140}}) {
        SCOPED_TRACE(c.start);
        // Set directly, so that no case depends on where the one before it ended.
        Pages()->SetZoom(c.start);
        (c.zoomIn ? model->ZoomInCommand : model->ZoomOutCommand).Execute(QVariant());
        EXPECT_EQ(Pages()->Zoom(), c.expected);
    }
}

TEST_F(DocBuilderMainViewModelTest, SelectAllSelectsEverythingOrClearsAFullSelection)
{
    MakeModel();
    // An empty build: nothing to select, nothing breaks.
    model->SelectAllCommand.Execute(QVariant());
    EXPECT_EQ(Pages()->SelectedPageCount(), 0);

    Fill({{"alpha", 2}, {"beta", 3}});
    // Expanded so that every page has its own entry in the flat list: 2 of alpha and 3 of beta
    // make 5.
    model->ExpandAllCommand.Execute(QVariant());
    ASSERT_EQ(Pages()->Pages().Count(), 5);
    // Starts from a partial selection, which the command must complete to 5, not clear.
    Pages()->Pages().At(1)->SetSelected(true);
    // Range selection is switched on first, so the check for None below shows that selecting all
    // ends it.
    model->SetRangeSelectState(Kestrova::RangeSelectState::First);

    model->SelectAllCommand.Execute(QVariant());
    EXPECT_EQ(Pages()->SelectedPageCount(), 5);
    EXPECT_EQ(model->GetRangeSelectState(), Kestrova::RangeSelectState::None);
    model->SelectAllCommand.Execute(QVariant());
    EXPECT_EQ(Pages()->SelectedPageCount(), 0) << "a full selection is cleared";

    // One page of five is selected, so inverting leaves the other four.
    Pages()->Pages().At(0)->SetSelected(true);
    model->InvertSelectionCommand.Execute(QVariant());
    EXPECT_EQ(Pages()->SelectedPageCount(), 4);
    EXPECT_FALSE(Pages()->Pages().At(0)->IsSelected());
    model->UnSelectAllPagesCommand.Execute(QVariant());
    EXPECT_EQ(Pages()->SelectedPageCount(), 0);
}

TEST_F(DocBuilderMainViewModelTest, SortsAlternateAndCustomSortsAscending)
{
    MakeModel();
    Fill({{"bravo", 1}, {"charlie", 1}, {"alpha", 1}});
    struct Case
    {
        std::optional<SortType> before;
        QString runs;
        SortType after;
    };
    // The cases share one model and run in order. Each sort leaves in the sort type the direction
    // the next one will use: the first sorts ascending and leaves Descending, the second obeys
    // that and leaves Ascending. The third sets Custom first and sorts ascending again.
    for (const Case& c : {Case{std::nullopt, "alpha.pdf:1 | bravo.pdf:1 | charlie.pdf:1", SortType::Descending},
                          Case{std::nullopt, "charlie.pdf:1 | bravo.pdf:1 | alpha.pdf:1", SortType::Ascending},
                          Case{SortType::Custom, "alpha.pdf:1 | bravo.pdf:1 | charlie.pdf:1", SortType::Descending}}) {
        if (c.before)
            model->SetSortType(*c.before);
        model->CommandSortFiles.Execute(QVariant());
        EXPECT_EQ(BuildRuns(), c.runs);
        EXPECT_EQ(model->GetSortType(), c.after);
    }
}

TEST_F(DocBuilderMainViewModelTest, TheTitleBecomesAPdfFileNameWhenTheBoxLosesFocus)
{
    MakeModel();
    const QString defaultName = model->Build()->DefaultName();
    // The suffix is recognised whatever its case, so "Report.PDF" is kept. Another extension is
    // treated as part of the name and gets ".pdf" added. A suffix with no name before it counts as
    // empty and falls back to the default, while blanks are not trimmed and do count as a name.
    const QList<std::pair<QString, QString>> cases = {
        {"Report", "Report.pdf"},
        {"Report.PDF", "Report.PDF"},
        {".pdf", defaultName},
        {"", defaultName},
        {"Report.docx", "Report.docx.pdf"},
        {"   ", "   .pdf"},
    };
    for (const auto& [typed, expected] : cases) {
        SCOPED_TRACE(typed.toStdString());
        model->SetNewDocumentTitle(typed);
        model->EnSureFileNameCompliance();
        EXPECT_EQ(model->NewDocumentTitle(), expected);
        EXPECT_EQ(model->Build()->Name(), expected) << "the build takes the name";
    }
    // The box is locked once the name has been settled, and only the edit command opens it again.
    EXPECT_TRUE(model->IsNewDocumentTitleReadOnly());
    model->EnableNewDocumentTitleEditCommand.Execute(QVariant());
    EXPECT_FALSE(model->IsNewDocumentTitleReadOnly());
}

TEST_F(DocBuilderMainViewModelTest, TheBuildCommandFollowsTheBuildAndItsOutcome)
{
    MakeModel();
    EXPECT_FALSE(model->BuildPDFDoc.CanExecute(QVariant())) << "an empty build";
    Fill({{"alpha", 2}});
    EXPECT_TRUE(model->BuildPDFDoc.CanExecute(QVariant()));
    // Kept to tell by identity whether the model still holds the same build or has replaced it.
    const auto first = model->Build();

    // A failed build keeps the build and says why.
    model->BuildPDFDoc.Execute(QVariant());
    // Stops here if the build was not started, since Finish would then have nothing to complete
    // and the wait below would run out.
    ASSERT_EQ(builds->Builds, 1);
    EXPECT_TRUE(model->BuildProgressViewModel());
    EXPECT_FALSE(model->BuildPDFDoc.CanExecute(QVariant())) << "while a build runs";
    builds->Finish(false);
    // Finish only completes the awaited task; the model's own reaction may come later on the
    // window's thread, so the test waits for the progress to disappear.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return !model->BuildProgressViewModel(); }, 10000));
    EXPECT_EQ(model->Build(), first);
    EXPECT_EQ(BuildRuns(), "alpha.pdf:1,2");
    EXPECT_TRUE(model->NotificationOpen());
    EXPECT_EQ(model->GetInfoBarSeverity(), InfoBarSeverity::Error);
    EXPECT_TRUE(model->NotificationMessage().contains("the disk is full")) << model->NotificationMessage().toStdString();
    EXPECT_TRUE(model->BuildPDFDoc.CanExecute(QVariant()));
    // A failed build must not add to the use counts; the list below has a single entry after one
    // failure and one success.
    EXPECT_TRUE(useCounts->Counted.isEmpty());

    // A successful one leaves an empty build.
    model->BuildPDFDoc.Execute(QVariant());
    builds->Finish(true);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return !model->BuildProgressViewModel(); }, 10000));
    // The service was given the old build, and the model has since put a new, empty one in its
    // place.
    EXPECT_EQ(builds->Built, first);
    EXPECT_NE(model->Build(), first);
    EXPECT_TRUE(model->IsBuildEmpty());
    EXPECT_FALSE(model->BuildPDFDoc.CanExecute(QVariant()));
    EXPECT_EQ(useCounts->Counted, QList<int>{40});
}

TEST_F(DocBuilderMainViewModelTest, ThePageToolsNeedASelectionButInsertDoesNot)
{
    MakeModel();
    Fill({{"alpha", 3}});
    using Command = Shared::Foundation::RelayCommand<>;
    // Pointers to the model's own commands, so they are valid only while this model lives. The
    // names appear in failure messages to show which tool broke.
    const QList<std::pair<const char*, Command*>> tools = {
        {"rotate clockwise", &model->RotateSelectedPagesClockwiseCommand},
        {"rotate counter-clockwise", &model->RotateSelectedPagesCounterClockwiseCommand},
        {"remove", &model->RemoveSelectedPagesCommand},
        {"duplicate", &model->DuplicateSelectedPagesCommand},
        {"extract", &model->ExtractPagesCommand},
    };
    int raised = 0;
    // The returned subscription is held for the rest of the test, so that the counter goes on
    // receiving the event.
    auto counting = model->ExtractPagesCommand.CanExecuteChanged.Subscribe([&] { ++raised; });
    for (const auto& [name, command] : tools)
        EXPECT_FALSE(command->CanExecute(QVariant())) << name;
    EXPECT_TRUE(model->InsertPagesCommand.CanExecute(QVariant()));

    Pages()->Pages().At(0)->SetSelected(true);
    // At least one notice is required and no exact number, as one change of selection may raise
    // the event more than once.
    EXPECT_GT(raised, 0);
    for (const auto& [name, command] : tools)
        EXPECT_TRUE(command->CanExecute(QVariant())) << name;
    model->UnSelectAllPagesCommand.Execute(QVariant());
    for (const auto& [name, command] : tools)
        EXPECT_FALSE(command->CanExecute(QVariant())) << name;
    EXPECT_TRUE(model->InsertPagesCommand.CanExecute(QVariant()));
}

TEST_F(DocBuilderMainViewModelTest, TheExtractShortcutNeedsASelectionAndAFailedExtractIsReported)
{
    MakeModel();
    Fill({{"alpha", 3}});
    ASSERT_FALSE(shortcuts->HasContext) << "the builder is not shown yet";
    // Showing the builder is what makes the model register its keys; until then a press would find
    // no context.
    WaitFor(workspace->ShowDocBuilder());
    ASSERT_TRUE(shortcuts->HasContext);
    EXPECT_EQ(shortcuts->Current.Context(), ShortcutKeyContext::DocBuilder);

    // Press answers true because the key is bound, while the action itself finds no selection and
    // opens nothing.
    ASSERT_TRUE(shortcuts->Press(ShortcutKeyCommand::ExtractShortcut));
    EXPECT_EQ(extracts->Opened, 0) << "nothing selected, no dialog";

    model->ExpandAllCommand.Execute(QVariant());
    Pages()->Pages().At(1)->SetSelected(true);
    ASSERT_TRUE(shortcuts->Press(ShortcutKeyCommand::ExtractShortcut));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return extracts->Opened == 1; }, 10000));
    // The dialog received a view of the selected page alone, not of all three pages in the file.
    EXPECT_EQ(extracts->Pages, 1);
    EXPECT_FALSE(model->NotificationOpen());

    extracts->Fail = true;
    // Page 2 is still selected, so the command runs and reaches the dialog, which now fails. The
    // failure has to show up both in the notification and in the log.
    model->ExtractPagesCommand.Execute(QVariant());
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return model->NotificationOpen(); }, 10000));
    EXPECT_EQ(model->GetInfoBarSeverity(), InfoBarSeverity::Error);
    EXPECT_FALSE(logs->Matching("DocBuilder: Failed ExtractPages").isEmpty());

    // The other keys work on the build, undo included.
    ASSERT_TRUE(shortcuts->Press(ShortcutKeyCommand::Delete));
    // The selection outlived both extracts, so Delete takes out page 2 and leaves 1 and 3. Undo
    // then puts it back in its old place.
    EXPECT_EQ(BuildRuns(), "alpha.pdf:1,3");
    ASSERT_TRUE(shortcuts->Press(ShortcutKeyCommand::Undo));
    EXPECT_EQ(BuildRuns(), "alpha.pdf:1,2,3");
    workspace->HideDocBuilder();
    EXPECT_FALSE(shortcuts->HasContext);
}

TEST_F(DocBuilderMainViewModelTest, VisiblePagesMarkTheirFilesAndTheGroupsEnds)
{
    MakeModel();
    Fill({{"alpha", 5}, {"beta", 2}});
    model->ExpandAllCommand.Execute(QVariant());
    // Expanded, the flat list holds alpha at 0 to 4 and beta at 5 and 6; the indices below depend
    // on this.
    ASSERT_EQ(Pages()->Pages().Count(), 7);
    const auto tile = [this](int index) { return Pages()->Pages().At(index); };

    // The first two pages of alpha scrolled away; beta out of view.
    model->SetVisiblePages({tile(2), tile(3), tile(4)});
    const auto& cards = model->GetDocumentViewBuild()->Documents();
    ASSERT_EQ(cards.Count(), 2);
    EXPECT_TRUE(cards.At(0)->IsVisible());
    EXPECT_FALSE(cards.At(1)->IsVisible());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Only the visible part counts: with tiles 2 to 4 on screen the group begins at 2, not at
        // its real first page, and ends at 4.
        EXPECT_EQ(tile(i)->IsBeginningOfGroup(), i == 2);
        EXPECT_EQ(tile(i)->IsEndOfGroup(), i == 4);
    }

    // A collapsed group keeps its markers on its first and last page.
    model->CollapseAllCommand.Execute(QVariant());
    // Reached through the document because a collapsed group no longer shows all its pages in the
    // flat list.
    const auto alpha = Pages()->Documents().at(0);
    ASSERT_TRUE(alpha->IsGroupCollapsed());
    // Just the first page is visible, yet the end marker belongs on the fifth. This differs from
    // the expanded case, where the markers follow what is on screen.
    model->SetVisiblePages({alpha->Pages().at(0)});
    for (int i = 0; i < alpha->Pages().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(alpha->Pages().at(i)->IsBeginningOfGroup(), i == 0);
        EXPECT_EQ(alpha->Pages().at(i)->IsEndOfGroup(), i == alpha->Pages().size() - 1);
    }

    // Everything fits: no file is marked.
    model->SetVisiblePages({});
    EXPECT_FALSE(cards.At(0)->IsVisible());
}

TEST_F(DocBuilderMainViewModelTest, RangeModeShowsItsBannerAndEditsAreSavedAndUndone)
{
    MakeModel();
    model->RangeSelectCommand.Execute(QVariant());
    EXPECT_EQ(model->GetRangeSelectState(), Kestrova::RangeSelectState::First);
    // Read before the state changes, because the banner follows the state: First and Last each
    // have their own text, and None has an empty one.
    const QString first = model->BannerText();
    model->SetRangeSelectState(Kestrova::RangeSelectState::Last);
    const QString last = model->BannerText();
    model->SetRangeSelectState(Kestrova::RangeSelectState::None);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_FALSE(last.isEmpty());
    EXPECT_NE(first, last);
    EXPECT_TRUE(model->BannerText().isEmpty());

    // Checked before the fill, so that the undo step seen afterwards is known to come from adding
    // the file.
    EXPECT_FALSE(model->UndoCommand.CanExecute(QVariant()));
    Fill({{"alpha", 2}});
    EXPECT_TRUE(model->UndoCommand.CanExecute(QVariant()));
    EXPECT_FALSE(model->IsBuildEmpty());
    // Saved after the edit: a new model finds it.
    EXPECT_EQ(saves->Saves, 1);
    // Writes through the storage itself and waits for it, so the build is certain to be on disk
    // before the second model looks for it. This save bypasses the counter.
    WaitFor(storage->Serialize(*model->Build()));
    // MakeModel overwrites the member, so the first model is kept here; its undo history is needed
    // further down.
    const auto shown = model;
    MakeModel();
    // Reads from the second model, which can know these pages only from the saved build.
    EXPECT_EQ(BuildRuns(), "alpha.pdf:1,2");
    model = shown;
    model->UndoCommand.Execute(QVariant());
    EXPECT_TRUE(model->IsBuildEmpty());
    EXPECT_TRUE(model->RedoCommand.CanExecute(QVariant()));
    model->RedoCommand.Execute(QVariant());
    EXPECT_EQ(BuildRuns(), "alpha.pdf:1,2");
    // The parameter is the position of the document to remove, here the first and only one, so the
    // build ends up empty.
    model->CommandRemoveDoc.Execute(QVariant(0));
    EXPECT_TRUE(model->IsBuildEmpty());
}

} // namespace doc_builder_main_view_model_test
} // namespace Kestrova::Services::FileRoad::DocBuilderTesting
