// "My Folders" over a live pinned list and a fake entry factory: the
// selection on activation and after it, additions and removals, the add flow.
#include "Views/Screens/Explorer/PinnedFolders/PinnedFolderFakes.h"
#include "Views/Screens/SettingsExplorerFakes.h"

#include "Kv.App/Comparers/NaturalLanguageComparer.h"
#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Screens/Explorer/PinnedFoldersViewModel.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Kestrova::Views::Screens::Explorer {
namespace pinned_folders_view_model_test {

namespace {

using ::Kestrova::Testing::QuickWindow;
using ::Kestrova::Testing::WaitFor;
using namespace ::Kestrova::Testing::SettingsExplorer;

// Runs the view model over a fake file controller and a real UI thread service. Tests change the
// pinned list directly or queue a pick for the add flow, wait until the view model has caught up,
// then compare the entry names and the selected name.
class PinnedFoldersViewModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp before the view model exists. The test body is then
        // skipped, but TearDown still runs.
        ASSERT_TRUE(root.isValid());
        folders = std::make_shared<PinnedFoldersViewModel>(
            files, ui, [this](std::shared_ptr<UserDirectory> directory, Workspace::IMain*) {
                // The count shows whether a change made a new entry or reused one, and the thread
                // shows where the factory ran.
                ++entriesMade;
                entryThread = QThread::currentThread();
                auto services = browser.Services();
                // Entries sort their items by natural order, so that file2 comes before file10.
                // The listing test depends on this comparer.
                services.folderItemNameComparer = [](const QString& a, const QString& b) {
                    return ::Kestrova::Comparers::NaturalLanguageComparer().Compare(a, b);
                };
                return PinnedFoldersViewModel::Entry::Create(std::move(services), std::move(directory));
            });
    }

    void TearDown() override
    {
        // Null when SetUp stopped at the check of the temporary folder.
        if (folders)
            folders->Dispose();
    }

    // Pins a folder and returns once its entry can be read. The first wait covers the change to
    // the list, the second the view model's own handling of it. Without the second, a test could
    // read the names or the selection too early.
    std::shared_ptr<UserDirectory> Pin(const QString& name)
    {
        // The path is one that the tests do not create on disk. The name is set separately, so the
        // suffix does not show up in the compared names.
        auto directory = MakeDirectory(root.filePath(name) + QStringLiteral("-not-there"));
        directory->SetName(name);
        WaitFor(files->Pinned->Add(directory));
        WaitFor(folders->WhenChangesHandled());
        return directory;
    }
    // The index counts in the pinned list and must exist there. As in Pin, both waits are needed
    // before the entries are read.
    void Unpin(int index)
    {
        WaitFor(files->Pinned->RemoveAt(index));
        WaitFor(folders->WhenChangesHandled());
    }
    QStringList Names() const
    {
        QStringList names;
        for (const auto& entry : folders->FolderEntries().ToList())
            names.append(entry->Name());
        return names;
    }
    // An empty string stands for no selection, which lets the step table compare that case like
    // the others.
    QString Selected() const { return folders->SelectedFolder() ? folders->SelectedFolder()->Name() : QString(); }

    ::Kestrova::Testing::PinnedFolders::BrowserFixture browser;
    QTemporaryDir root;
    QObject context;
    std::shared_ptr<Services::UIThreadService> ui = std::make_shared<Services::UIThreadService>(&context);
    std::shared_ptr<FakeFiles> files = std::make_shared<FakeFiles>();
    // Declared after the browser, the folder, the UI service and the files, so this reference is
    // released before they are destroyed. The factory it holds captures the fixture.
    std::shared_ptr<PinnedFoldersViewModel> folders;
    int entriesMade = 0;
    QThread* entryThread = nullptr;
};

// The UI thread service, except that the first hop asked for from another
// thread has already run on the UI thread when it is handed back, as it may
// when the UI thread is quick.
class HopAlreadyRun final : public Services::IUIThreadService
{
public:
    explicit HopAlreadyRun(std::shared_ptr<Services::UIThreadService> ui) : _ui(std::move(ui)) {}

    QObject* SynchronizationContext() const override { return _ui->SynchronizationContext(); }
    bool IsUIThread() const override { return _ui->IsUIThread(); }
    const Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override
    {
        return _ui->UnhandledException();
    }
    void Invoke(Action action, bool ignoreCurrentThread) override { _ui->Invoke(std::move(action), ignoreCurrentThread); }
    Shared::Types::Async::SharedTask<void> InvokeAsync(Action action, bool ignoreCurrentThread) override
    {
        auto hop = _ui->InvokeAsync(std::move(action), ignoreCurrentThread);
        // The thread is tested first, so a call from the UI thread does not use up the flag. The
        // exchange then lets a single off-thread call through to the wait, and later ones return
        // at once.
        if (!_ui->IsUIThread() && !_handedBack.exchange(true)) {
            // Spins until the UI thread has run the action. The UI thread must therefore be
            // handling events meanwhile: if it were blocked on the calling thread, neither would
            // go on.
            while (!hop.IsCompleted())
                std::this_thread::yield();
        }
        return hop;
    }
    // Asynchronous actions pass straight through and leave the flag alone.
    Shared::Types::Async::SharedTask<void> InvokeAsync(AsyncAction action, bool ignoreCurrentThread) override
    {
        return _ui->InvokeAsync(std::move(action), ignoreCurrentThread);
    }

private:
    std::shared_ptr<Services::UIThreadService> _ui;
    // Atomic because hops can be asked for from more than one thread.
    std::atomic<bool> _handedBack{false};
};

// Pins two folders before the first activation, so the entries must come from what the list
// already holds and not from change events.
TEST_F(PinnedFoldersViewModelTest, FirstActivationSelectsTheFirstAndTheSecondIsKeptAcrossDeactivation)
{
    for (const char* name : {"One", "Two"}) {
        auto directory = MakeDirectory(root.filePath(QString::fromLatin1(name)));
        directory->SetName(QString::fromLatin1(name));
        WaitFor(files->Pinned->Add(directory));
    }
    WaitFor(folders->Activate());
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
    EXPECT_EQ(Selected(), QStringLiteral("One"));
    EXPECT_TRUE(folders->SelectedFolder()->IsSelected());
    EXPECT_TRUE(folders->SelectedFolder()->IsActive());

    // Moves off the default, so that the check after the second activation can tell a kept
    // selection from a fresh choice of the first entry.
    folders->SetSelectedIndex(1);
    WaitFor(folders->Deactivate());
    EXPECT_TRUE(Names().isEmpty()) << "entries go with the deactivation";
    WaitFor(folders->Activate());
    EXPECT_EQ(Selected(), QStringLiteral("Two"));
    EXPECT_EQ(folders->Name(), QStringLiteral("My Folders"));
    EXPECT_EQ(folders->Id(), static_cast<int>(::Kestrova::Framework::Views::ViewType::PinnedFolders));
}

// With index 2 remembered and one folder left, the selection has to come back to index 0, which is
// both the last entry and the only one.
TEST_F(PinnedFoldersViewModelTest, ARememberedIndexBeyondTheEndSelectsTheLast)
{
    for (const char* name : {"One", "Two", "Three"}) {
        auto directory = MakeDirectory(root.filePath(QString::fromLatin1(name)));
        directory->SetName(QString::fromLatin1(name));
        WaitFor(files->Pinned->Add(directory));
    }
    WaitFor(folders->Activate());
    folders->SetSelectedIndex(2);
    WaitFor(folders->Deactivate());
    // Unpinned elsewhere while the part is away.
    WaitFor(files->Pinned->RemoveAt(2));
    // Removing from the end first keeps the indexes valid: 2 takes Three, then 1 takes Two, and
    // One remains.
    WaitFor(files->Pinned->RemoveAt(1));
    WaitFor(folders->Activate());
    EXPECT_EQ(Names(), QStringList{QStringLiteral("One")});
    EXPECT_EQ(Selected(), QStringLiteral("One"));
}

// Pinning Two moves the selection there, so a pick that reports One as already pinned must visibly
// move it back. The unchanged factory count proves that the existing entry was used.
TEST_F(PinnedFoldersViewModelTest, PickingAFolderPinnedAlreadySelectsItsEntryAndAddsNothing)
{
    WaitFor(folders->Activate());
    const auto first = Pin(QStringLiteral("One"));
    Pin(QStringLiteral("Two"));
    ASSERT_EQ(Selected(), QStringLiteral("Two"));
    const int made = entriesMade;
    // The response carries the very directory object pinned before, not a new one for the same
    // path.
    files->Picks.append(
        Controllers::ContextResponseOf<std::shared_ptr<UserDirectory>>(Controllers::ContextResponseType::AlreadyExists, first));
    WaitFor(folders->AddDirectory());
    WaitFor(folders->WhenChangesHandled());
    EXPECT_EQ(Selected(), QStringLiteral("One"));
    EXPECT_EQ(entriesMade, made);
    EXPECT_EQ(Names().size(), 2);
    // A cancelled pick changes nothing.
    WaitFor(folders->AddDirectory());
    EXPECT_EQ(Selected(), QStringLiteral("One"));
}

// Each step starts from the state the previous one left, so the order of the table matters and one
// failed step can fail those after it.
TEST_F(PinnedFoldersViewModelTest, AddingAndRemovingFollowTheSelectionRules)
{
    WaitFor(folders->Activate());
    // The removals cover four cases. From A, B, C with B selected, removing index 0 leaves B
    // selected although its index drops from 1 to 0. Removing B then selects C, which moves into
    // its place. With C and D, removing the selected D at the end falls back to C. Removing C, the
    // only one left, leaves no selection.
    const struct
    {
        const char* Step;
        std::function<void()> Change;
        QStringList Names;
        QString Selected;
    } steps[] = {
        {"pin one", [&] { Pin(QStringLiteral("A")); }, {QStringLiteral("A")}, QStringLiteral("A")},
        {"pin through the picker", [&] {
             auto directory = MakeDirectory(root.filePath(QStringLiteral("B")));
             directory->SetName(QStringLiteral("B"));
             files->Picks.append(Controllers::ContextResponseOf<std::shared_ptr<UserDirectory>>(
                 Controllers::ContextResponseType::Successful, directory));
             // Takes the pick queued above. The folder is pinned by the add flow itself, so the
             // test does not touch the list.
             WaitFor(folders->AddDirectory());
             WaitFor(folders->WhenChangesHandled());
         }, {QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("B")},
        {"pin a third", [&] { Pin(QStringLiteral("C")); }, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, QStringLiteral("C")},
        {"select the middle", [&] { folders->SetSelectedIndex(1); }, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, QStringLiteral("B")},
        {"unpin one not selected", [&] { Unpin(0); }, {QStringLiteral("B"), QStringLiteral("C")}, QStringLiteral("B")},
        {"unpin the selected", [&] { Unpin(0); }, {QStringLiteral("C")}, QStringLiteral("C")},
        {"pin again", [&] { Pin(QStringLiteral("D")); }, {QStringLiteral("C"), QStringLiteral("D")}, QStringLiteral("D")},
        {"unpin the selected last", [&] { Unpin(1); }, {QStringLiteral("C")}, QStringLiteral("C")},
        {"unpin the only one", [&] { Unpin(0); }, {}, QString()},
    };
    for (const auto& step : steps) {
        step.Change();
        EXPECT_EQ(Names(), step.Names) << step.Step;
        EXPECT_EQ(Selected(), step.Selected) << step.Step;
    }
}

// The add and the removal are both started before either is waited for. In order, A and B arrive
// and index 0 takes A, which leaves B. A removal handled before the add would find no entry at
// that index.
TEST_F(PinnedFoldersViewModelTest, ChangesArrivingTogetherAreHandledInOrder)
{
    WaitFor(folders->Activate());
    // Three changes raised before any is handled.
    auto a = MakeDirectory(root.filePath(QStringLiteral("A")));
    a->SetName(QStringLiteral("A"));
    auto b = MakeDirectory(root.filePath(QStringLiteral("B")));
    b->SetName(QStringLiteral("B"));
    auto adding = files->Pinned->Add(QList<std::shared_ptr<UserDirectory>>{a, b});
    auto removing = files->Pinned->RemoveAt(0);
    WaitFor(adding);
    WaitFor(removing);
    WaitFor(folders->WhenChangesHandled());
    EXPECT_EQ(Names(), QStringList{QStringLiteral("B")});
    EXPECT_EQ(Selected(), QStringLiteral("B"));
}

// The hop is already complete when the view model gets it back, so whatever it does next could
// carry on along the pinning thread. The entry must still be made on the UI thread.
TEST_F(PinnedFoldersViewModelTest, AFolderPinnedOnAnotherThreadIsListedOnTheUIThreadThoughItsFirstHopHadRun)
{
    // The fixture's view model goes first, so that the count and the thread recorded below come
    // from the replacement alone.
    folders->Dispose();
    folders = std::make_shared<PinnedFoldersViewModel>(
        files, std::make_shared<HopAlreadyRun>(ui), [this](std::shared_ptr<UserDirectory> directory, Workspace::IMain*) {
            ++entriesMade;
            entryThread = QThread::currentThread();
            return PinnedFoldersViewModel::Entry::Create(browser.Services(), std::move(directory));
        });
    WaitFor(folders->Activate());
    auto directory = MakeDirectory(root.filePath(QStringLiteral("Elsewhere")));
    directory->SetName(QStringLiteral("Elsewhere"));
    std::thread pinning([&] { (void)files->Pinned->Add(directory); });
    // This wait has to come before the join. The pinning thread may be held in the hop until this
    // thread runs it, so joining first would leave each waiting for the other.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return entriesMade == 1; }, 10000));
    pinning.join();
    WaitFor(folders->WhenChangesHandled());
    EXPECT_EQ(entryThread, QThread::currentThread());
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Elsewhere")});
}

// Expects subfolders before files and the files in natural order. A plain text comparison would
// put file10.pdf ahead of file2.pdf.
TEST_F(PinnedFoldersViewModelTest, AnActiveEntryListsItsFolderInOrderAndGoesWhenInactive)
{
    const QString folder = root.filePath(QStringLiteral("Listed"));
    ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(QStringLiteral("b"))));
    // Created out of order, so that the expected order cannot simply be the order of creation.
    // Each file is empty and is closed as its QFile leaves the loop body.
    for (const char* name : {"file10.pdf", "a.pdf", "file2.pdf", "c.png"}) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    auto pinned = browser.Pin(folder);
    pinned->SetName(QStringLiteral("Listed"));
    WaitFor(files->Pinned->Add(pinned));
    WaitFor(folders->Activate());
    const auto entry = folders->SelectedFolder();
    ASSERT_TRUE(entry);
    // Reads the items afresh on each call, so the wait below sees the listing as it fills.
    const auto names = [&] {
        QStringList listed;
        for (const auto& item : entry->Items())
            listed.append(item->Name());
        return listed;
    };
    const QStringList expected{QStringLiteral("b"), QStringLiteral("a.pdf"), QStringLiteral("c.png"),
                               QStringLiteral("file2.pdf"), QStringLiteral("file10.pdf")};
    // The listing may finish after the activation does, so the test polls for the complete result
    // and prints the last names seen on a timeout.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return names() == expected; }, 20000)) << names().join(u',').toStdString();
    WaitFor(folders->Deactivate());
    EXPECT_TRUE(Names().isEmpty());
}

TEST_F(PinnedFoldersViewModelTest, MissingCollaboratorsAreNamed)
{
    // Gives back the parameter name carried by the exception. If nothing is thrown the result is
    // empty, which fails the comparison; an exception of another kind escapes and fails the test.
    const auto named = [](const std::function<void()>& make) {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentException& e) {
            return e.ParamName();
        }
        return QString();
    };
    // The factory is empty in both constructor calls, so these also show that the controller and
    // the UI service are checked before it could be complained about.
    EXPECT_EQ(named([&] { PinnedFoldersViewModel(nullptr, ui, {}); }), QStringLiteral("fileController"));
    EXPECT_EQ(named([&] { PinnedFoldersViewModel(files, nullptr, {}); }), QStringLiteral("uiThreadService"));
    EXPECT_EQ(named([&] { folders->FinalizeConstruction(nullptr); }), QStringLiteral("main"));
}

} // namespace

} // namespace pinned_folders_view_model_test
} // namespace Kestrova::Views::Screens::Explorer
