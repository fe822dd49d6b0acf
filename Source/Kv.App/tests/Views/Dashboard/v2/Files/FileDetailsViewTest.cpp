/*
 * Checks the dashboard's details pane inside a window, from the choice of files to the parts that
 * appear. The fixture loads a home view model with four files, bridges it to the markup and
 * creates the pane with bindings to the selection. Tests change the selection on the view model,
 * wait until the bindings have settled, and then look up the pane's parts by name. A few checks
 * call the pane's static functions directly, and many tests end by making sure that the window
 * collected no warnings.
 */
#include "Views/Dashboard/v2/DashboardHomeFakes.h"
#include "Views/Dashboard/v2/DashboardPartTesting.h"

#include "Kv.App/Views/Dashboard/v2/DashboardBindings.h"
#include "Kv.App/Views/Dashboard/v2/Files/FileDetailsView.h"

#include "Kv.Shared.Types/Numerics/NumericExtensions.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace file_details_view_test {

using namespace Kestrova::Testing::DashboardHome;
using Kestrova::Testing::QuickWindow;
using Kestrova::AppData::Settings::Keys::PreferredDashboardSortOption;
using Kestrova::Views::Dashboard::v2::Files::FileDetailsView;
namespace DashboardBindings = Kestrova::Views::Dashboard::v2::DashboardBindings;

// The host's bindings, as the home screen's markup holds them.
const QByteArray HostBindings = R"(
    property QtObject vm: null
    dashboard: vm
    selectedFile1: vm ? vm.MultiSelectFile1 : null
    selectedFile2: vm ? vm.MultiSelectFile2 : null
    selectedFile3: vm ? vm.MultiSelectFile3 : null
    isMultiSelect: vm ? vm.IsMultiSelect : false
    width: 320
    height: 900
)";

// Two local files (a, b) and two cloud ones (c, d), by name.
class FileDetailsViewTest : public ::testing::Test
{
protected:
    // The order matters: the files and the sort option must be in place before the view model
    // loads, and the view model must exist before it is bridged to the pane.
    void SetUp() override
    {
        for (const char* name : {"a", "b", "c", "d"}) {
            auto file = home.AddFile(QString::fromLatin1(name), name[0] >= 'c');
            file->Folder = QStringLiteral("Papers");
            file->FullPath = QStringLiteral("/home/ada/Papers");
            file->Size = 2048;
        }
        home.Settings->Set(PreferredDashboardSortOption, static_cast<int>(SortOptions::Name));
        viewModel = home.MakeLoaded();
        bridge = window.Bridge(DashboardBindings::Bind(viewModel));
        pane = window.Create<FileDetailsView>("FileDetailsView", {{"vm", QVariant::fromValue(bridge)}}, HostBindings);
        ASSERT_TRUE(pane);
        ASSERT_TRUE(window.Settle([&] { return pane->TemplateRoot() != nullptr; }));
    }
    // The callers pass the result on unchecked, so the letter must be one of the four files made
    // in SetUp.
    DashboardViewModel::FileItemPtr Named(char name)
    {
        for (const auto& item : viewModel->Files())
            if (item->File()->Name() == QChar::fromLatin1(name))
                return item;
        return nullptr;
    }
    // As the list does it: a plain click, or Control-clicks from none.
    void Choose(const char* names)
    {
        // One name takes the route of a plain click and becomes the selected file; several are
        // added one by one, with no single selected file at the end.
        if (std::strlen(names) == 1) {
            viewModel->SelectDeselectFile(Named(names[0]));
            viewModel->SetSelectedFile(Named(names[0]));
            return;
        }
        for (const char* n = names; *n; ++n)
            viewModel->StartMultiSelect(Named(*n));
        viewModel->SetSelectedFile(nullptr);
    }
    void ChooseAsMultiSelection(const char* names)
    {
        // Unlike Choose, this sends even one name through multi-selection, which is how one file
        // comes to be shown with the bulk actions.
        for (const char* n = names; *n; ++n)
            viewModel->StartMultiSelect(Named(*n));
        viewModel->SetSelectedFile(nullptr);
    }
    bool Shows(const QString& name) const { return PartWindow::Shows(pane->TemplateRoot(), name.toLatin1().constData()); }
    QQuickItem* Part(const char* name) const { return PartWindow::Find(pane->TemplateRoot(), QLatin1String(name)); }
    void ExpectNoWarnings() const
    {
        EXPECT_TRUE(window.Warnings.isEmpty()) << window.Warnings.join(QLatin1Char('\n')).toStdString();
    }

    HomeFixture home;
    PartWindow window{340, 920};
    std::shared_ptr<DashboardViewModel> viewModel;
    QObject* bridge = nullptr;
    FileDetailsView* pane = nullptr;
};

struct SelectionCase
{
    // Becomes part of the test's name, so it may hold just letters, digits and underscores and
    // must be unique within the suite.
    const char* name;
    const char* files;
    bool multi;
    // Must not be empty: the test waits for the first of these before it looks at the rest.
    QStringList shown;
    QStringList hidden;
};

// GoogleTest finds this through the argument's namespace and uses it to print a case, which would
// otherwise appear as raw bytes.
void PrintTo(const SelectionCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileDetailsViewSelectionTest : public FileDetailsViewTest, public ::testing::WithParamInterface<SelectionCase>
{
};

TEST_P(FileDetailsViewSelectionTest, ShowsTheSectionsAndActionsOfTheSelection)
{
    const SelectionCase& c = GetParam();
    if (c.multi)
        ChooseAsMultiSelection(c.files);
    else
        Choose(c.files);
    // The pane follows the selection with a delay, so the first shown part is waited for. The
    // hidden ones are looked at after that, since earlier they could be absent simply because
    // nothing had been updated yet.
    ASSERT_TRUE(window.Settle([&] { return Shows(c.shown.first()); })) << c.name;
    for (const QString& name : c.shown)
        EXPECT_TRUE(Shows(name)) << c.name << ": " << name.toStdString();
    for (const QString& name : c.hidden)
        EXPECT_FALSE(Shows(name)) << c.name << ": " << name.toStdString();
    ExpectNoWarnings();
}

// "OneLocal" and "MultiSelectionOfOne" choose the same file by different routes: the second swaps
// the file's action bar for the bulk one. With mixed files the actions that suit one kind alone,
// such as UploadAllButton and DownloadAllButton, both go, while opening and combining stay.
INSTANTIATE_TEST_SUITE_P(
    Selections, FileDetailsViewSelectionTest,
    ::testing::Values(
        SelectionCase{"OneLocal", "a", false,
                      {"SingleFileDetails", "FileActionBar", "OpenLocalButton", "DeleteLocalButton", "LocationText",
                       "DeviceIcon", "TagsButton", "PreviewSlot1"},
                      {"BulkActionBar", "MultiSelectHeader", "OpenCloudButton", "DownloadButton", "ExportButton",
                       "CloudLocationText", "RenameButton", "ShareButton", "PreviewSlot2"}},
        SelectionCase{"OneCloud", "c", false,
                      {"SingleFileDetails", "OpenCloudButton", "DownloadButton", "ExportButton", "ShareButton",
                       "RenameButton", "CloudLocationText", "CloudIcon", "DeleteCloudButton"},
                      {"LocationText", "OpenLocalButton", "DeleteLocalButton", "BulkActionBar", "UploadButton"}},
        SelectionCase{"MultiSelectionOfOne", "a", true,
                      {"SingleFileDetails", "MultiSelectHeader", "BulkActionBar", "OpenAllButton", "UploadAllButton",
                       "AddTagsToLocalButton", "DeleteAllLocalButton", "CombineAllButton"},
                      {"FileActionBar", "DownloadAllButton", "AddTagsToCloudButton", "DeleteAllCloudButton"}},
        SelectionCase{"AllCloud", "cd", true,
                      {"BulkActionBar", "DownloadAllButton", "DeleteAllCloudButton", "AddTagsToCloudButton",
                       "PreviewSlot2"},
                      {"SingleFileDetails", "UploadAllButton", "DeleteAllLocalButton", "ShareOneButton",
                       "AddTagsToLocalButton", "FileActionBar", "PreviewSlot3"}},
        SelectionCase{"AllLocal", "ab", true,
                      {"UploadAllButton", "AddTagsToLocalButton", "DeleteAllLocalButton", "CombineAllButton"},
                      {"DownloadAllButton", "AddTagsToCloudButton", "DeleteAllCloudButton", "SingleFileDetails"}},
        SelectionCase{"Mixed", "ac", true,
                      {"OpenAllButton", "CombineAllButton", "MultiSelectHeader"},
                      {"UploadAllButton", "DownloadAllButton", "DeleteAllLocalButton", "DeleteAllCloudButton",
                       "AddTagsToCloudButton", "AddTagsToLocalButton"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDetailsViewTest, ThreeChosenFilesFanOutWithTheirCountAndAReleaseBesideThemClearsThem)
{
    ChooseAsMultiSelection("abc");
    ASSERT_TRUE(window.Settle([&] { return Shows(QStringLiteral("PreviewSlot3")); }));
    EXPECT_TRUE(Shows(QStringLiteral("PreviewSlot2")));
    EXPECT_EQ(pane->PreviewMarginLeft(), -30);
    EXPECT_EQ(pane->PreviewMarginBottom(), -20);
    EXPECT_EQ(Part("CountText")->property("text").toString(), QStringLiteral("3 selected"));
    window.KeepPicture("dashboard-details.png");

    // Beside the content, on the pane's own ground.
    const QPointF ground = pane->mapToScene(QPointF(4, 300));
    QTest::mouseClick(window.Window.Window.get(), Qt::LeftButton, {}, ground.toPoint());
    ASSERT_TRUE(window.Settle([&] { return viewModel->SelectedFiles().IsEmpty(); }));
    // The collection and the flag on each file are separate, so both have to be cleared.
    for (const auto& item : viewModel->Files())
        EXPECT_FALSE(item->IsMultiSelected()) << item->File()->Name().toStdString();
    EXPECT_TRUE(pane->isMultiSelectEmpty());
    ExpectNoWarnings();
}

TEST_F(FileDetailsViewTest, ThePreviewStacksMarginFollowsTheNumberOfPreviews)
{
    struct Case
    {
        int previews;
        QMarginsF margin;
    };
    // The margins are given as left, top, right, bottom. From one preview to three the left goes
    // from -20 to -30 while the bottom goes from -30 to -20; no preview gives the same as one.
    for (const Case& c : {Case{0, {-20, 0, 0, -30}}, Case{1, {-20, 0, 0, -30}}, Case{2, {-25, 0, 0, -25}},
                          Case{3, {-30, 0, 0, -20}}})
        EXPECT_EQ(FileDetailsView::PreviewMargin(c.previews), c.margin) << c.previews;
    ChooseAsMultiSelection("ab");
    ASSERT_TRUE(window.Settle([&] { return pane->PreviewMarginLeft() == -25; }));
    EXPECT_EQ(pane->PreviewMarginBottom(), -25);
}

TEST_F(FileDetailsViewTest, OneFilesFactsShowAsPlainTextWithItsFolderAsToolTip)
{
    // Changed before the file is chosen, so the pane has the new values when it shows them. The
    // folder holds markup, which must appear literally instead of being rendered as bold.
    auto file = std::static_pointer_cast<FakeFile>(Named('a')->File());
    file->Folder = QStringLiteral("<b>Papers</b>");
    file->Created = QDateTime(QDate(2024, 3, 3), QTime(1, 0), Qt::OffsetFromUTC, 5 * 3600);
    Choose("a");
    ASSERT_TRUE(window.Settle([&] { return Shows(QStringLiteral("SingleFileDetails")); }));
    EXPECT_EQ(Part("LocationText")->property("text").toString(), QStringLiteral("<b>Papers</b>"));
    EXPECT_EQ(Part("LocationText")->property("textFormat").toInt(), static_cast<int>(Qt::PlainText));
    EXPECT_EQ(Part("LocationText")->property("toolTip").toString(), QStringLiteral("/home/ada/Papers"));
    EXPECT_EQ(Part("NameText")->property("textFormat").toInt(), static_cast<int>(Qt::PlainText));
    // The date at its own offset: 1 a.m. on the 3rd at +05:00 is the 2nd in universal time.
    EXPECT_EQ(Part("DateText")->property("text").toString(),
              QStringLiteral(" ") + QLocale().toString(QDate(2024, 3, 3), QLocale::ShortFormat));
    EXPECT_EQ(Part("SizeText")->property("text").toString(), Kestrova::Shared::Types::Numerics::NumericExtensions::ReadableFileSize(2048));
    EXPECT_TRUE(Part("EditedText")->property("text").toString().startsWith(QStringLiteral(" (Edited ")));
    EXPECT_TRUE(Shows(QStringLiteral("NoTagsText")));
    ExpectNoWarnings();
}

TEST_F(FileDetailsViewTest, ANewSelectionCollectionIsFollowedAndTheOldOneLetGo)
{
    FileDetailsView::FileItems first;
    FileDetailsView::FileItems second;
    first.Add(Named('c'));
    pane->SetSelectedFiles(&first);
    EXPECT_TRUE(pane->IsSelectedAllOnlineFile());
    pane->SetSelectedFiles(&second);
    EXPECT_TRUE(pane->IsSelectedAllOnlineFile()) << "an empty selection counts as all online";
    second.Add(Named('a'));
    EXPECT_FALSE(pane->IsSelectedAllOnlineFile());
    second.Clear();
    EXPECT_TRUE(pane->IsSelectedAllOnlineFile());
    // Ends with a local file in the old collection; a pane still listening to it would now answer
    // false.
    first.Add(Named('b'));
    first.Clear();
    first.Add(Named('a'));
    EXPECT_TRUE(pane->IsSelectedAllOnlineFile()) << "the old collection no longer reaches the pane";
    // The collections are locals and the pane outlives them, so it has to let go of the pointer
    // before they are destroyed.
    pane->SetSelectedFiles(nullptr);
}

TEST(FileDetailsViewRelativeTimeTest, TheEditedTextTellsHowLongAgo)
{
    Kestrova::Testing::UseAppStrings();
    const QDateTime now(QDate(2026, 5, 6), QTime(12, 0), Qt::LocalTime);
    struct Case
    {
        double secondsAgo;
        const char* expected;
    };
    // The step to a minute lies between 59.994 and 59.996 seconds, as if rounded to hundredths
    // (59.99 and 60.00). At 24.5 days the text already says a month, and at 45.75 it still does;
    // 46 days are two. Exactly 365 days are still 12 months, one second more is over a year.
    const Case cases[] = {
        {59.994, " (Edited Just now)"},
        {59.996, " (Edited About a minute ago)"},
        {119, " (Edited About a minute ago)"},
        {120, " (Edited 2 minutes ago)"},
        {24.5 * 86400, " (Edited About a month ago)"},
        {45.75 * 86400, " (Edited About a month ago)"},
        {46 * 86400, " (Edited 2 months ago)"},
        {365 * 86400, " (Edited 12 months ago)"},
        {365 * 86400 + 1, " (Edited Over a year ago)"},
        {-60, " (Edited 2 seconds ago)"},
    };
    for (const Case& c : cases) {
        // The age is subtracted in whole milliseconds: 120 seconds become -120000. The result is
        // turned into UTC while now stays local, so the two must be compared as moments and not by
        // their clock readings.
        const QDateTime given = now.addMSecs(static_cast<qint64>(-c.secondsAgo * 1000)).toUTC();
        EXPECT_EQ(FileDetailsView::LocaliseRelativeTime(given, now), QString::fromUtf8(c.expected)) << c.secondsAgo;
    }
}

} // namespace file_details_view_test
