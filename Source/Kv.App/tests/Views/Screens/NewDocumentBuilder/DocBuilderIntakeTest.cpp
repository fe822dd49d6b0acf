/*
 * Follows files on their way into a build, whether picked, dropped or sent from other screens.
 * Tests put files in a work folder, hand them to the model and compare BuildRuns with the expected
 * runs. Calls that return a task are finished with WaitFor; commands and drops are followed by a
 * wait for a visible result. The recorded prompts, messages, logs and saves show what else
 * happened on the way.
 */
#include "Views/Screens/NewDocumentBuilder/DocBuilderMainFixture.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/DocBuilderMain.h"

namespace Kestrova::Services::FileRoad::DocBuilderTesting {
namespace doc_builder_intake_test {

using Kestrova::Testing::QuickWindow;
using ::Kestrova::DocBuilder::FileToDocBuilderArgs;

// Adds two helpers to the main fixture: one reads the runs' colours in build order, the other
// packs a file the way another screen sends it.
class DocBuilderIntakeTest : public DocBuilderMainFixture
{
protected:
    // The colour offsets the build was asked for, as the runs' colours
    // show them: the first colour of an empty build is offset 0.
    QList<DocBuilderColors> Colours() const
    {
        QList<DocBuilderColors> colours;
        for (const auto& run : model->Build()->Documents())
            colours.append(run->ColorTheme());
        return colours;
    }
    // Leaving the pages out and passing an empty list stay distinct here, so a test can show that
    // both mean the whole document.
    static std::shared_ptr<FileToDocBuilderArgs> Sent(const QString& path, const QString& name,
                                                      std::optional<QList<std::uint32_t>> pages = std::nullopt)
    {
        auto args = std::make_shared<FileToDocBuilderArgs>();
        args->File = FileAt(path);
        args->Name = name;
        args->Pages = std::move(pages);
        return args;
    }
};

TEST_F(DocBuilderIntakeTest, PickedFilesBecomeRunsAndAnUnknownTypeIsLogged)
{
    MakeModel();
    const QString text = WorkPath("user/notes.txt");
    Put(text, "not a document");
    // One entry is what one use of the picker returns. Of these three files the text file becomes
    // no run.
    builderFiles->Picks.push_back({Pdf("alpha", 2), Png("photo"), text});
    model->CommandAddFiles.Execute(QVariant());
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return model->Build()->Documents().size() == 2; }, 20000)) << BuildRuns().toStdString();
    EXPECT_EQ(BuildRuns(), "alpha.pdf:1,2 | photo.png:1");
    // An unknown type goes to the log alone: the other two files are still added and no
    // notification opens.
    const auto unknown = logs->Matching("Unable to turn file into document");
    ASSERT_EQ(unknown.size(), 1);
    EXPECT_TRUE(unknown.first().contains("Extension=.txt")) << unknown.first().toStdString();
    EXPECT_FALSE(model->NotificationOpen());
    EXPECT_EQ(model->Build()->UndoCount(), 1u) << "one batch, one undo step";
}

TEST_F(DocBuilderIntakeTest, EachBatchStartsItsColoursAgain)
{
    MakeModel();
    WaitFor(model->AddIFileList({FileAt(Pdf("alpha", 1)), FileAt(Pdf("beta", 1))}));
    const auto first = Colours();
    ASSERT_EQ(first.size(), 2);
    EXPECT_NE(first.at(0).ColorTheme(), first.at(1).ColorTheme()) << "offsets 0 and 1";

    // A second batch's first file asks for offset 0 again, over a build
    // that already has two colours.
    const auto expected = model->Build()->GetColorTheme(QStringLiteral("00000000000000000000000000000000"), 0);
    // The expected colour is read before this call because it depends on what the build holds, and
    // adding gamma changes that.
    WaitFor(model->AddIFileList({FileAt(Pdf("gamma", 1))}));
    const auto second = Colours();
    ASSERT_EQ(second.size(), 3);
    EXPECT_EQ(second.at(2).ColorTheme(), expected.ColorTheme());
}

TEST_F(DocBuilderIntakeTest, SentPagesAreTakenInDocumentOrderAndNoneTakesAll)
{
    MakeModel();
    const QString path = Pdf("report", 5);
    // Pages 3, 1, 3 come out as 1,3: put in document order, with the repeat dropped. The sent name
    // replaces the file's own and gains the .pdf ending.
    WaitFor(model->DoSendToDocBuilder(*Sent(path, "Quarterly", QList<std::uint32_t>{3, 1, 3})));
    EXPECT_EQ(workspace->Shown, 1) << "sending shows the builder";
    EXPECT_TRUE(workspace->IsDocBuilderActive());
    ASSERT_EQ(model->Build()->Documents().size(), 1);
    EXPECT_EQ(BuildRuns(), "Quarterly.pdf:1,3");
    EXPECT_TRUE(QFile::exists(path)) << "the user's file is left alone";

    // An empty page list and a missing one both give all five pages, and the new runs go behind
    // the one already there.
    WaitFor(model->DoSendFilesToDocBuilder({Sent(path, "Whole", QList<std::uint32_t>{}), Sent(path, "Again")}));
    EXPECT_EQ(BuildRuns(), "Quarterly.pdf:1,3 | Whole.pdf:1,2,3,4,5 | Again.pdf:1,2,3,4,5");
}

TEST_F(DocBuilderIntakeTest, ASentImageKeepsItsTypeAndASentNameStaysInTheTemporaryFolder)
{
    MakeModel();
    // The sent name has no extension and points to other folders. The type comes from the sent
    // file and the folders in the name are dropped, so the copy is a .png directly inside app.
    WaitFor(model->DoSendToDocBuilder(*Sent(Png("photo"), "../../escape/holiday")));
    ASSERT_EQ(model->Build()->Documents().size(), 1) << "the image is converted, not read as a broken PDF";
    EXPECT_TRUE(messages->Messages.isEmpty());
    const QString copy = model->Build()->Documents().first()->FilePath();
    EXPECT_TRUE(copy.endsWith(".png")) << copy.toStdString();
    // The x need not exist; it is there so that absolutePath yields the app folder.
    EXPECT_EQ(QFileInfo(copy).absolutePath(), QFileInfo(WorkPath("app/x")).absolutePath()) << copy.toStdString();
    EXPECT_FALSE(QDir(WorkPath("escape")).exists());
}

TEST_F(DocBuilderIntakeTest, ACorruptFileIsNamedAndAProtectedOneCancelledAddsNothing)
{
    MakeModel();
    const QString broken = UserPath("broken");
    const std::string damaged = kit_test::damaged_pdf(2);
    Put(broken, QByteArray(damaged.data(), static_cast<qsizetype>(damaged.size())));
    WaitFor(model->AddIFileList({FileAt(broken)}));
    // The kit may mend a damaged file; one it cannot is named to the user.
    EXPECT_TRUE(messages->Messages.isEmpty() || messages->Messages.first().contains("broken"));

    const QString locked = Locked("locked", 2);
    // An empty path means no locked file could be made. The checks on the damaged file have
    // already run by then.
    if (locked.isEmpty())
        GTEST_SKIP() << "qpdf is needed to lock a file";
    // Both baselines are taken here because the damaged file may have been mended and added as a
    // run, or may have left a message.
    const auto before = BuildRuns();
    const int messagesBefore = static_cast<int>(messages->Messages.size());
    // No password has been set in the test yet, so the prompt ends as cancelled.
    WaitFor(model->AddIFileList({FileAt(locked)}));
    ASSERT_EQ(prompts->Titles.size(), 1);
    // The prompt names the file (in capitals) once the strings are loaded.
    EXPECT_NE(prompts->Titles.first(), ViewModels::Dialogs::PasswordPromptFormViewModel().Title());
    EXPECT_EQ(BuildRuns(), before);
    EXPECT_EQ(messages->Messages.size(), messagesBefore) << "no further message";

    prompts->Password = QStringLiteral("secret");
    // With a password set, the same file opens. Just the end of the text is checked, since a
    // mended file may stand before it.
    WaitFor(model->AddIFileList({FileAt(locked)}));
    EXPECT_TRUE(BuildRuns().endsWith("locked.pdf:1,2")) << BuildRuns().toStdString();
}

TEST_F(DocBuilderIntakeTest, ACancelledPickerMakesOneEmptyStepAndOneSave)
{
    MakeModel();
    ASSERT_EQ(saves->Saves, 0);
    model->CommandAddFiles.Execute(QVariant());
    // A cancelled pick brings no files, but the empty batch still goes through as an edit, which
    // gives one undo step and one save.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return model->Build()->UndoCount() == 1; }, 10000));
    EXPECT_TRUE(model->IsBuildEmpty());
    EXPECT_EQ(saves->Saves, 1) << "the empty edit is saved";
    EXPECT_EQ(builderFiles->Browsed, 1);

    // A picker that fails is told on the bar and logged.
    builderFiles->FailBrowse = true;
    model->CommandAddFiles.Execute(QVariant());
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return model->NotificationOpen(); }, 10000));
    EXPECT_EQ(model->GetInfoBarSeverity(), InfoBarSeverity::Error);
    EXPECT_FALSE(logs->Matching("DocBuilder: Failed AddFilesVoid").isEmpty());
    // The failed pick adds no step, so the one from the cancelled pick is still the only one.
    EXPECT_EQ(model->Build()->UndoCount(), 1u);
    // The reset is waited for, not checked at once, so the test does not depend on whether the bar
    // opens before or after it.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return !model->IsLoading(); }, 10000)) << "the indicator is reset";
}

TEST_F(DocBuilderIntakeTest, AFolderDroppedWithAPdfAddsThePdf)
{
    MakeModel();
    // The folder's name ends in .pdf, so going by the extension would not be enough to leave it
    // out.
    QDir().mkpath(WorkPath("user/folder.pdf"));
    const QString pdf = Pdf("alpha", 3);
    auto view = std::make_shared<Kestrova::Views::Screens::NewDocumentBuilder::DocBuilderMain>(
        builderFiles, workspace, std::make_shared<FixedWindow>(), model);
    const QVariantList urls = {QUrl::fromLocalFile(WorkPath("user/folder.pdf")), QUrl::fromLocalFile(pdf)};
    // The result tells whether there was something to add. The adding itself is waited for below.
    EXPECT_TRUE(view->Drop(urls));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return model->Build()->Documents().size() == 1; }, 20000));
    EXPECT_EQ(BuildRuns(), "alpha.pdf:1,2,3");
    EXPECT_FALSE(view->Drop({QUrl::fromLocalFile(WorkPath("user/folder.pdf"))})) << "a folder alone is nothing to add";
}

TEST_F(DocBuilderIntakeTest, ASentBuildReplacesTheCurrentOneAndOtherScreensReachTheReceivers)
{
    MakeModel();
    WaitFor(model->AddIFileList({FileAt(Pdf("alpha", 2))}));
    auto source = OpenSource("beta", 2);
    // Runs given to the constructor are the build's starting state and not an edit, so there is
    // nothing to undo once this build is in place.
    auto sent = std::make_shared<DocBuilderBuildModel>(QString(), QList<DocBuilderDocumentPtr>{Run(source, "beta.pdf", DocBuilderIds::NewId())});
    WaitFor(registrar->SendBuildModelToDocBuilder(sent));
    // Pointers are compared: the very build that was sent becomes the current one, and its runs
    // are not merged into the old build.
    EXPECT_EQ(model->Build(), sent);
    EXPECT_EQ(BuildRuns(), "beta.pdf:1,2");
    EXPECT_FALSE(model->UndoCommand.CanExecute(QVariant()));

    // Files sent afterwards go into the build that was sent, behind its run.
    WaitFor(registrar->SendFileToDocBuilder(*Sent(Pdf("gamma", 1), "gamma")));
    WaitFor(registrar->SendFilesToDocBuilder({Sent(Pdf("delta", 1), "delta")}));
    EXPECT_EQ(BuildRuns(), "beta.pdf:1,2 | gamma.pdf:1 | delta.pdf:1");
}

// Files added together open at once, yet become runs in list order: a long
// file before a short one stays first, a cancelled prompt between them
// leaves no gap in the colours, and each file is opened only once.
TEST_F(DocBuilderIntakeTest, FilesOpenedTogetherKeepTheirOrderAndColours)
{
    MakeModel();
    const QString locked = Locked("locked", 1);
    if (locked.isEmpty())
        GTEST_SKIP() << "qpdf is needed to lock a file";
    const QString longFile = Pdf("long", 40);
    const QString shortFile = Pdf("short", 1);
    // The colour for offset 1 is read while the build is still empty, as the batch will find it.
    // If the cancelled file used up an offset, the short file would ask for offset 2.
    const auto second = model->Build()->GetColorTheme(QStringLiteral("00000000000000000000000000000000"), 1);
    const int openedBefore = fileController->Opened;

    WaitFor(model->AddIFileList({FileAt(longFile), FileAt(locked), FileAt(shortFile)}));

    const QString runs = BuildRuns();
    EXPECT_TRUE(runs.startsWith("long.pdf:1,2,") && runs.endsWith(",40 | short.pdf:1")) << runs.toStdString();
    EXPECT_EQ(prompts->Titles.size(), 1);
    const auto colours = Colours();
    ASSERT_EQ(colours.size(), 2);
    EXPECT_EQ(colours.at(1).ColorTheme(), second.ColorTheme()) << "the cancelled file takes no offset";
    // Three files make three openings, the cancelled one included.
    EXPECT_EQ(fileController->Opened - openedBefore, 3);
    // The whole batch is one undo step, although one of its files added nothing.
    EXPECT_EQ(model->Build()->UndoCount(), 1u);
}

} // namespace doc_builder_intake_test
} // namespace Kestrova::Services::FileRoad::DocBuilderTesting
