/*
 * Runs the dashboard's document list view in a window over fake files and checks what its rows,
 * column header and buttons show and do. A test first arranges files in the fixture's home, then
 * calls Load, which makes the view model and the view; the parts are looked up by name in the
 * view's template. Input goes in as clicks and keys or as changes to the fakes, and Settle waits
 * for the result before anything is read. The tests close by checking that the window collected no
 * warnings.
 */
#include "Views/Dashboard/v2/DashboardHomeFakes.h"
#include "Views/Dashboard/v2/DashboardPartTesting.h"

#include "Kv.App/Views/Dashboard/v2/DashboardBindings.h"
#include "Kv.App/Views/Dashboard/v2/DashboardDocumentListView.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace dashboard_document_list_view_test {

using namespace Kestrova::Testing::DashboardHome;
using Kestrova::Testing::QuickWindow;
using Kestrova::AppData::Settings::Keys::PreferredDashboardSortOption;
using Kestrova::Views::Dashboard::v2::DashboardDocumentListView;
namespace DashboardBindings = Kestrova::Views::Dashboard::v2::DashboardBindings;

// Holds one home, one window and, after Load, one view for each test. Rows, RowNamed, Part and
// List all search under the view's template root, so they can be used only once Load has
// succeeded.
class DashboardDocumentListViewTest : public ::testing::Test
{
protected:
    // Returns void because the ASSERT macros leave a function by a bare return. Files added before
    // this call are there when the view model loads; those added later test how the view follows a
    // change.
    void Load()
    {
        // Stored before the view model is made, so that the list starts in name order. The click
        // tests count on it: with files a, b and c, index 0 is a and index 2 is c.
        home.Settings->Set(PreferredDashboardSortOption, static_cast<int>(SortOptions::Name));
        viewModel = home.MakeLoaded();
        // The user chose the list layout.
        viewModel->SetIsListViewShown(true);
        // The view is given the bridge made for the view model, not the view model itself. Tests
        // change the view model directly and expect the view to follow through this bridge.
        bridge = window.Bridge(DashboardBindings::Bind(viewModel));
        view = window.Create<DashboardDocumentListView>("DashboardDocumentListView",
                                                        {{"viewModel", QVariant::fromValue(bridge)}, {"width", 960}, {"height", 480}});
        ASSERT_TRUE(view);
        // The template root may not be there straight after creation, and each part lookup starts
        // from it.
        ASSERT_TRUE(window.Settle([&] { return view->TemplateRoot() != nullptr; }));
    }
    QList<QQuickItem*> Rows() const
    {
        // The sort by y makes Rows()[0] the topmost row whatever order the search finds them in.
        // As y is relative to the parent item, this relies on the rows lying in the same parent.
        // The list is built afresh on each call, so it also reflects rows that moved after a sort.
        QList<QQuickItem*> rows = PartWindow::FindAll(view->TemplateRoot(), QStringLiteral("FileRow"));
        std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
        return rows;
    }
    // Matches on the displayed text and gives null when no row has it; callers assert on that.
    // Each row must contain a NameText, as its property is read straight away.
    QQuickItem* RowNamed(const QString& name) const
    {
        for (QQuickItem* row : Rows())
            if (PartWindow::Find(row, QStringLiteral("NameText"))->property("text").toString() == name)
                return row;
        return nullptr;
    }
    QQuickItem* Part(const char* name) const { return PartWindow::Find(view->TemplateRoot(), QLatin1String(name)); }
    QQuickItem* List() const { return Part("DocumentListView"); }
    void ExpectNoWarnings() const
    {
        // Joins the collected warnings into the failure message, so a failing test prints the text
        // of each one.
        EXPECT_TRUE(window.Warnings.isEmpty()) << window.Warnings.join(QLatin1Char('\n')).toStdString();
    }

    // Members are destroyed in reverse order, so the window goes before the home and the fakes
    // outlive it.
    HomeFixture home;
    PartWindow window{960, 480};
    std::shared_ptr<DashboardViewModel> viewModel;
    // Neither raw pointer is deleted by the fixture, and both stay null until Load has run.
    QObject* bridge = nullptr;
    DashboardDocumentListView* view = nullptr;
};

// What one row shows, by its file.
struct RowCase
{
    // Serves as the file's name, as the key by which RowNamed finds the row again, and as the
    // label in failure messages, so it must be unique in the table.
    const char* name;
    // Applied before Load, so it can set plain fields without raising a change.
    std::function<void(FakeFile&)> arrange;
    bool online;
    // Neither list has to be complete: a part named in neither is not checked for that case.
    QStringList shown;
    QStringList hidden;
};

// Puts all cases into one list, so that rows with different parts stand side by side and a part
// leaking from one row to another would show.
TEST_F(DashboardDocumentListViewTest, EachRowShowsWhatItsFileAllows)
{
    // The cases differ by few settings, so each part can be traced to its cause. Going from Users
    // = 0 to Users = 1 swaps ShareButton for CollaboratorsButton, Downloaded brings the
    // DownloadedMark, UploadAvailable brings the UploadButton, and Encrypted replaces
    // DefaultFileIcon with LockIcon.
    const RowCase cases[] = {
        {"cloud, shared with nobody", [](FakeFile& f) { f.Users = 0; }, true,
         {"CloudLocationPanel", "ShareButton", "RenameButton", "DefaultFileIcon"},
         {"FolderText", "CollaboratorsButton", "UploadButton", "AddTagButton", "LockIcon", "DownloadedMark"}},
        {"cloud, shared with one, held here", [](FakeFile& f) { f.Users = 1; f.Downloaded = true; }, true,
         {"CloudLocationPanel", "CollaboratorsButton", "CollaboratorAvatars", "DownloadedMark", "RenameButton"},
         {"ShareButton", "UploadButton", "FolderText"}},
        {"local, can be uploaded", [](FakeFile& f) { f.UploadAvailable = true; }, false,
         {"FolderText", "UploadButton", "AddTagButton", "DefaultFileIcon"},
         {"CloudLocationPanel", "ShareButton", "CollaboratorsButton", "RenameButton", "TagsArea"}},
        {"local, encrypted, no thumbnail", [](FakeFile& f) { f.Encrypted = true; }, false,
         {"LockIcon", "FolderText"},
         {"DefaultFileIcon", "UploadButton", "AddTagButton", "DownloadedMark"}},
    };
    for (const RowCase& c : cases) {
        auto file = home.AddFile(QString::fromLatin1(c.name), c.online);
        // Each file gets a folder, cloud ones too, so a hidden FolderText in the cloud rows comes
        // from the row's choice and not from an empty text.
        file->Folder = QStringLiteral("/home/ada/Papers");
        c.arrange(*file);
    }
    Load();
    // The 4 is the number of cases above and has to change with the table, or the wait fails.
    ASSERT_TRUE(window.Settle([&] { return Rows().size() == 4; }));
    for (const RowCase& c : cases) {
        QQuickItem* row = RowNamed(QString::fromLatin1(c.name));
        ASSERT_TRUE(row) << c.name;
        for (const QString& name : c.shown)
            EXPECT_TRUE(PartWindow::Shows(row, name.toLatin1().constData())) << c.name << ": " << name.toStdString();
        for (const QString& name : c.hidden)
            EXPECT_FALSE(PartWindow::Shows(row, name.toLatin1().constData())) << c.name << ": " << name.toStdString();
        EXPECT_EQ(PartWindow::Find(row, QStringLiteral("Thumbnail"))->property("color").value<QColor>(), QColor(Qt::white))
            << c.name;
    }
    window.KeepPicture("dashboard-list.png");
    ExpectNoWarnings();
}

// Checks that a live row changes in place: the row found at the start is kept and must show the
// new button itself, without being looked up again.
TEST_F(DashboardDocumentListViewTest, ACloudDocumentSharedWithOneTurnsItsShareButtonIntoItsCollaborators)
{
    auto file = home.AddFile(QStringLiteral("Plan"), true);
    Load();
    ASSERT_TRUE(window.Settle([&] { return Rows().size() == 1; }));
    QQuickItem* row = Rows()[0];
    ASSERT_TRUE(PartWindow::Shows(row, "ShareButton"));
    QImage face(24, 24, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so it is filled before use.
    face.fill(Qt::darkCyan);
    file->Users = 1;
    file->Pictures.Add(face);
    // The fields are set before the changes are raised, because whoever hears the change reads the
    // values then. Count and pictures are separate properties and need one raise each.
    file->Raise("UserCount");
    file->Raise("UserProfiles");
    ASSERT_TRUE(window.Settle([&] { return PartWindow::Shows(row, "CollaboratorsButton"); }));
    EXPECT_FALSE(PartWindow::Shows(row, "ShareButton"));
    auto* avatars = PartWindow::Find(row, QStringLiteral("CollaboratorAvatars"));
    // One picture was added, so the avatars hold one item.
    EXPECT_EQ(avatars->property("items").toList().size(), 1);
    ExpectNoWarnings();
}

// The row keeps the folder it read first: a later change of the property, even when raised, does
// not reach the text.
TEST_F(DashboardDocumentListViewTest, TheFolderIsTakenOnceWhileTheRowShowsTheSameFile)
{
    auto file = home.AddFile(QStringLiteral("Plan"));
    file->Folder = QStringLiteral("/home/ada/Papers");
    Load();
    ASSERT_TRUE(window.Settle([&] { return Rows().size() == 1; }));
    QQuickItem* folder = PartWindow::Find(Rows()[0], QStringLiteral("FolderText"));
    EXPECT_EQ(folder->property("text").toString(), QStringLiteral("/home/ada/Papers"));
    file->Folder = QStringLiteral("/elsewhere");
    file->Raise("FileLocationFolder");
    // Nothing is expected to change, so there is no condition to wait for. Processing the events
    // gives a wrongly live binding the chance to update before the text is compared.
    QuickWindow::ProcessEvents();
    EXPECT_EQ(folder->property("text").toString(), QStringLiteral("/home/ada/Papers"));
    ExpectNoWarnings();
}

// Narrowing the view drops columns in a fixed order: the author is gone at 700 and the location at
// 600, while the name stays at all five widths.
TEST_F(DashboardDocumentListViewTest, TheColumnsNarrowByNamedWidthStates)
{
    home.AddFile(QStringLiteral("a"));
    Load();
    struct Case
    {
        int width;
        const char* state;
        bool author;
        bool location;
    };
    // One sample width for each state, from wide to narrow on the same view. The exact widths at
    // which the states change are not pinned, only that they lie between neighbouring samples,
    // such as between 900 and 700 for losing the author.
    const Case cases[] = {{1000, "HeaderTitlesMedium", true, true}, {900, "HeaderTitlesSmall", true, true},
                          {700, "HeaderTitlesSmaller", false, true}, {600, "HeaderTitlesXSmaller", false, false},
                          {500, "HeaderTitlesCollapsing", false, false}};
    for (const Case& c : cases) {
        view->setWidth(c.width);
        ASSERT_TRUE(window.Settle());
        // Looked up as a plain QObject with findChild, since Part returns visual items only.
        QObject* states = view->TemplateRoot()->findChild<QObject*>(QStringLiteral("DocumentListViewHeaderGridStates"));
        ASSERT_TRUE(states);
        EXPECT_EQ(states->property("state").toString(), QLatin1String(c.state)) << c.width;
        EXPECT_EQ(Part("AuthorSortIndicator")->isVisible(), c.author) << c.width;
        EXPECT_EQ(Part("LocationSortIndicator")->isVisible(), c.location) << c.width;
        EXPECT_TRUE(Part("NameSortIndicator")->isVisible()) << c.width;
    }
    ExpectNoWarnings();
}

// The tag's name contains markup on purpose: the chip must show the characters as typed and not
// render them in italics.
TEST_F(DashboardDocumentListViewTest, ACloudDocumentWithATagShowsItsChipsAndNoAddButton)
{
    home.AddCloud(QStringLiteral("d1"), {QStringLiteral("<i>urgent</i>")});
    Load();
    ASSERT_TRUE(window.Settle([&] { return Rows().size() == 1; }));
    QQuickItem* row = Rows()[0];
    // Waits for the tags separately, as the row may exist before its tags are shown.
    ASSERT_TRUE(window.Settle([&] { return PartWindow::Shows(row, "TagsArea"); }));
    EXPECT_FALSE(PartWindow::Shows(row, "AddTagButton"));
    EXPECT_TRUE(PartWindow::Shows(row, "EditTagsButton"));
    // Searches within a TagSlot first, so the text checked is that of a chip in the tags area.
    QQuickItem* chip = PartWindow::Find(PartWindow::Find(row, QStringLiteral("TagSlot")), QStringLiteral("ChipText"));
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->property("text").toString(), QStringLiteral("<i>urgent</i>"));
    // Checked besides the text, because the text property would read the same if the markup were
    // rendered.
    EXPECT_EQ(chip->property("textFormat").toInt(), static_cast<int>(Qt::PlainText));
    ExpectNoWarnings();
}

// Walks through three situations in one view: no files, where only the list stays visible; a file
// added after loading, which brings header and line back; and the grid layout, which hides the
// list.
TEST_F(DashboardDocumentListViewTest, WithoutFilesTheHeaderAndLineCollapseButTheListStays)
{
    Load();
    ASSERT_TRUE(window.Settle());
    EXPECT_FALSE(Part("DocumentListViewHeaderGrid")->isVisible());
    EXPECT_FALSE(Part("SeperatorLine")->isVisible());
    EXPECT_TRUE(List()->isVisible());
    home.AddFile(QStringLiteral("New"));
    ASSERT_TRUE(window.Settle([&] { return Part("DocumentListViewHeaderGrid")->isVisible(); }));
    EXPECT_TRUE(Part("SeperatorLine")->isVisible());
    viewModel->SetIsListViewShown(false);
    ASSERT_TRUE(window.Settle([&] { return !List()->isVisible(); })) << "the grid layout was chosen";
    ExpectNoWarnings();
}

// The titles take the cloud setting as it is while the view loads. Switching it on later changes
// the view model but leaves both titles hidden.
TEST_F(DashboardDocumentListViewTest, TheCloudColumnTitlesAreReadOnceAsTheViewLoads)
{
    home.AddFile(QStringLiteral("a"));
    home.AppModel->SetStoreAndShare(false);
    Load();
    ASSERT_TRUE(window.Settle());
    EXPECT_FALSE(Part("ShareColumnTitle")->isVisible());
    EXPECT_FALSE(Part("TagsColumnTitle")->isVisible());
    home.AppModel->SetStoreAndShare(true);
    // Waiting for the view model proves that the change has arrived; without it the two checks
    // below could pass merely by running too early.
    ASSERT_TRUE(window.Settle([&] { return viewModel->IsCloudFunctionalityAvailable(); }));
    EXPECT_FALSE(Part("ShareColumnTitle")->isVisible());
    EXPECT_FALSE(Part("TagsColumnTitle")->isVisible());
    ExpectNoWarnings();
}

// Follows one selection through single, multiple and back. The list's selectionMode reads 1 while
// a single file is selected and 0 during multi-selection, when SelectedFile is null and
// SelectedFiles holds the choice.
TEST_F(DashboardDocumentListViewTest, ClicksSelectAndMultiSelectionSwitchesTheListsSelectionOff)
{
    for (const char* name : {"a", "b", "c"})
        home.AddFile(QString::fromLatin1(name));
    Load();
    ASSERT_TRUE(window.Settle([&] { return Rows().size() == 3; }));
    // The cast is unchecked and holds because the files here all come from home.AddFile.
    const auto model = [&](int i) { return std::static_pointer_cast<FakeFile>(viewModel->Files()[i]->File()); };

    window.Click(Rows()[0]);
    ASSERT_TRUE(window.Settle([&] { return viewModel->SelectedFile() == viewModel->Files()[0]; }));
    EXPECT_EQ(List()->property("selectionMode").toInt(), 1);
    EXPECT_EQ(List()->property("currentIndex").toInt(), 0);
    EXPECT_TRUE(model(0)->Selected) << "the list's selection marks the file model";
    EXPECT_TRUE(PartWindow::Shows(Rows()[0], "SelectionHighlight"));

    // The file selected before is carried over: a was selected, c is added, so the count is 2 and
    // both rows carry the mark.
    window.Click(Rows()[2], Qt::ControlModifier);
    ASSERT_TRUE(window.Settle([&] { return viewModel->IsMultiSelect(); }));
    EXPECT_EQ(List()->property("selectionMode").toInt(), 0);
    EXPECT_EQ(viewModel->SelectedFile(), nullptr);
    EXPECT_FALSE(model(0)->Selected) << "leaving the selection unmarks it";
    EXPECT_EQ(NamesOf(viewModel->SelectedFiles()).size(), 2);
    EXPECT_TRUE(PartWindow::Shows(Rows()[2], "MultiSelectedMark"));
    EXPECT_TRUE(PartWindow::Shows(Rows()[0], "MultiSelectedMark"));

    // Control and Shift together count as Control: c leaves the selection.
    window.Click(Rows()[2], Qt::ControlModifier | Qt::ShiftModifier);
    // With c gone only a is left, so taking a out empties the selection, which ends
    // multi-selection and gives the list its own selection back.
    window.Click(Rows()[0], Qt::ControlModifier);
    ASSERT_TRUE(window.Settle([&] { return !viewModel->IsMultiSelect(); }));
    EXPECT_EQ(List()->property("selectionMode").toInt(), 1);

    window.Click(Rows()[1]);
    // Shift extends from b, the row clicked just before, to c; these are neighbours, so two files
    // are selected.
    window.Click(Rows()[2], Qt::ShiftModifier);
    ASSERT_TRUE(window.Settle([&] { return viewModel->IsMultiSelect(); }));
    EXPECT_EQ(NamesOf(viewModel->SelectedFiles()).size(), 2);
    ExpectNoWarnings();
}

// Which arrows a column header shows, and whether in the active colour.
struct Arrows
{
    bool up;
    bool down;
    // Taken from the up arrow if that is visible, otherwise from the down arrow.
    bool active;
    // Lets EXPECT_EQ compare all three flags at once.
    bool operator==(const Arrows&) const = default;
};

// GoogleTest finds this through the argument's namespace and prints it when a comparison fails,
// with flags as 0 or 1.
std::ostream& operator<<(std::ostream& out, const Arrows& a)
{
    return out << "up " << a.up << " down " << a.down << " active " << a.active;
}

// A column that is not sorted shows both arrows without the active colour; the sorted one shows a
// single arrow in it, down for forward order and up for reversed.
TEST_F(DashboardDocumentListViewTest, UnsortedColumnsShowedNoArrowsAndTheSortedOneOnlyItsOwn)
{
    // Added out of order, so that a, b, c can only come from sorting and not from the order of
    // adding.
    for (const char* name : {"b", "c", "a"})
        home.AddFile(QString::fromLatin1(name));
    Load();
    ASSERT_TRUE(window.Settle([&] { return Rows().size() == 3; }));
    const auto arrowsOf = [&](const char* header) {
        QQuickItem* indicator = Part(header);
        QQuickItem* up = PartWindow::Find(indicator, QStringLiteral("FilterUpViewBox"));
        QQuickItem* down = PartWindow::Find(indicator, QStringLiteral("FilterDownViewBox"));
        const QColor active = indicator->property("activeColor").value<QColor>();
        QQuickItem* shown = up->isVisible() ? up : down;
        return Arrows{up->isVisible(), down->isVisible(), shown->property("color").value<QColor>() == active};
    };
    const Arrows both{true, true, false}, downOnly{false, true, true}, upOnly{true, false, true};
    EXPECT_EQ(arrowsOf("NameSortIndicator"), downOnly);
    for (const char* other : {"LocationSortIndicator", "AuthorSortIndicator", "LastOpenedSortIndicator"})
        EXPECT_EQ(arrowsOf(other), both) << other;
    EXPECT_EQ(NamesOf(viewModel->Files()), (QStringList{"a", "b", "c"}));

    // Clicking the column that is already sorted reverses it.
    window.Click(Part("NameSortIndicator"));
    ASSERT_TRUE(window.Settle([&] { return viewModel->SelectedSortOption() == SortOptions::NameReversed; }));
    EXPECT_EQ(NamesOf(viewModel->Files()), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(arrowsOf("NameSortIndicator"), upOnly);
    // The view model's order is checked above, but the rows may take their places later, so this
    // waits until the topmost row is c.
    ASSERT_TRUE(window.Settle([&] {
        const auto rows = Rows();
        return rows.size() == 3 && PartWindow::Find(rows[0], QStringLiteral("NameText"))->property("text") == QStringLiteral("c");
    }));

    // Another column takes the arrow; the name column shows both again.
    window.Click(Part("AuthorSortIndicator"));
    ASSERT_TRUE(window.Settle([&] { return viewModel->SelectedSortOption() == SortOptions::Author; }));
    EXPECT_EQ(arrowsOf("AuthorSortIndicator"), downOnly);
    EXPECT_EQ(arrowsOf("NameSortIndicator"), both);
    ExpectNoWarnings();
}

// The same button works both ways: the first click selects all three files, the second clears them
// and ends multi-selection.
TEST_F(DashboardDocumentListViewTest, TheHeadersSelectAllSelectedNothing)
{
    for (const char* name : {"b", "c", "a"})
        home.AddFile(QString::fromLatin1(name));
    Load();
    ASSERT_TRUE(window.Settle([&] { return Rows().size() == 3; }));
    QQuickItem* selectAll = Part("SelectDeselectButton");
    ASSERT_NE(selectAll, nullptr);
    window.Click(selectAll);
    ASSERT_TRUE(window.Settle([&] { return viewModel->SelectedFiles().Count() == 3; }));
    EXPECT_TRUE(viewModel->IsMultiSelect());
    EXPECT_TRUE(viewModel->IsSelectAllOn());
    window.Click(selectAll);
    ASSERT_TRUE(window.Settle([&] { return viewModel->SelectedFiles().Count() == 0; }));
    EXPECT_FALSE(viewModel->IsMultiSelect());
    ExpectNoWarnings();
}

TEST_F(DashboardDocumentListViewTest, TheRefreshButtonTurnsWhileTheDocumentsRefresh)
{
    home.AddFile(QStringLiteral("a"));
    Load();
    QObject* states = view->TemplateRoot()->findChild<QObject*>(QStringLiteral("RefreshRotationStates"));
    ASSERT_TRUE(states);
    ASSERT_TRUE(window.Settle([&] { return states->property("state") == QStringLiteral("RefreshFinished"); }));
    // Set before the click so that the refresh stays pending; otherwise it might finish before the
    // refreshing state could be seen.
    home.Downloads->Gate.emplace();
    window.Click(Part("RefreshButton"));
    ASSERT_TRUE(window.Settle([&] { return states->property("state") == QStringLiteral("RefreshingDocs"); }));
    EXPECT_TRUE(viewModel->RefreshingDocuments());
    home.Downloads->Gate->TrySetResult();
    ASSERT_TRUE(window.Settle([&] { return states->property("state") == QStringLiteral("RefreshFinished"); }));
    ExpectNoWarnings();
}

// Checks that one click closes the flyout and asks one question.
TEST_F(DashboardDocumentListViewTest, TheDeleteButtonClosesItsFlyoutAndRunsOnce)
{
    home.AddCloud(QStringLiteral("d1"));
    Load();
    ASSERT_TRUE(window.Settle([&] { return Rows().size() == 1; }));
    QQuickItem* row = Rows()[0];
    window.Click(PartWindow::Find(row, QStringLiteral("MoreButton")));
    QQuickItem* remove = nullptr;
    ASSERT_TRUE(window.Settle([&] {
        // The search starts at the window's root because the flyout's content need not lie under
        // the row. A width above zero means it has been laid out and can be hit by a click.
        remove = PartWindow::Find(window.Window.Root(), QStringLiteral("DeleteButton"));
        return remove && remove->isVisible() && remove->width() > 0;
    }));
    window.Click(remove);
    ASSERT_TRUE(window.Settle([&] { return !remove->isVisible(); }));
    ASSERT_TRUE(window.Settle([&] { return home.Dialogs->Questions.size() == 1; }));
    // Another round of events gives a second question time to appear before the count is checked
    // again.
    QuickWindow::ProcessEvents();
    EXPECT_EQ(home.Dialogs->Questions.size(), 1);
    EXPECT_TRUE(home.Dialogs->Questions[0].startsWith(QStringLiteral("Delete?"))) << home.Dialogs->Questions[0].toStdString();
    ExpectNoWarnings();
}

// The click selects a and makes it the starting point; Down then moves to b and Space selects it.
// The keys go to the window, so they reach whichever item has the focus.
TEST_F(DashboardDocumentListViewTest, TheKeyboardMovesAndSelectsLikeAClick)
{
    for (const char* name : {"a", "b"})
        home.AddFile(QString::fromLatin1(name));
    Load();
    ASSERT_TRUE(window.Settle([&] { return Rows().size() == 2; }));
    window.Click(Rows()[0]);
    ASSERT_TRUE(window.Settle([&] { return viewModel->SelectedFile() != nullptr; }));
    QTest::keyClick(window.Window.Window.get(), Qt::Key_Down);
    QTest::keyClick(window.Window.Window.get(), Qt::Key_Space);
    ASSERT_TRUE(window.Settle([&] { return viewModel->SelectedFile() == viewModel->Files()[1]; }));
    ExpectNoWarnings();
}

} // namespace dashboard_document_list_view_test
