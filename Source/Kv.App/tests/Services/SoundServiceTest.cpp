/*
 * Drives SoundService through hand-written fakes of its collaborators and checks the audio status,
 * the recording flag, the pending preview icon, the messages and the files on disk. The fixture
 * passes factories to the service that store the callbacks they receive, so a test plays the part
 * of the view by calling recorder->start, save and finish, or reviewSave and reviewReset. Answers
 * to questions come from a queue, and a modal stays open until Close is called. The service does
 * part of its work in tasks, so tests wait with Run, WaitUntil or WaitFor before they check the
 * outcome.
 */
#include "AppStrings.h"
#include "Services/DocumentHosts/DocumentHostFakes.h"
#include "Services/SoundServiceFakes.h"

#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/SoundService.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"
#include "KvTesting/StorageTestFolder.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.DataModel/AppData/UI/IAppRecordingState.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"

#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Services/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <deque>

namespace Kestrova::Services {
namespace sound_service_test {

namespace {

using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Shared::Services::Storage::DirectoryWrapper;
using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::StorageType;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;
using IFile = Shared::Services::Storage::IFile;

// Keeps the audio flag and nothing else: SetRecordingState is a no-op and RecordingState returns a
// value-initialised enum, so tests can draw conclusions from recording alone.
class RecordingFlags final : public AppData::UI::IAppRecordingState
{
public:
    Enumerations::RecordingState RecordingState() const override { return {}; }
    bool IsDocumentAudioInRecording() const override { return recording; }
    void SetRecordingState(Enumerations::RecordingState) override {}
    void SetIsAudioRecording(bool value) override { recording = value; }
    bool recording = false;
};

// A host of an open document that keeps the pending sound icon.
class SoundHost final : public IDocumentHost, public Shared::Foundation::NotifyBase2
{
public:
    explicit SoundHost(std::shared_ptr<ContextDoc> doc) : _doc(std::move(doc)) {}
    // Both ids come from the wrapped document, so a preview built from DocId() is found again by
    // the lookup in Hosts.
    QUuid DocId() const override { return _doc->DocId(); }
    QUuid UniqueDocId() const override { return _doc->UniqueDocId(); }
    QString CloudId() const override { return {}; }
    QString SourceFileAccessToken() const override { return {}; }
    QString DisplayName() const override { return {}; }
    bool IsCloud() const override { return false; }
    std::shared_ptr<ContextDoc> Doc() const override { return _doc; }
    std::optional<ContextDocStub> PendingStub() const override { return std::nullopt; }
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> DocumentModel() const override { return nullptr; }
    SharedTask<void> Initialise() override { co_return; }
    SharedTask<void> WaitForInitialization() override { co_return; }
    void Dispose() override {}
    std::optional<AudioPreviewIconData> GetAudioPreviewAnnotation() const override { return preview; }
    void SetAudioPreviewAnnotation(std::optional<AudioPreviewIconData> value) override { preview = value; }

    std::optional<AudioPreviewIconData> preview;

private:
    std::shared_ptr<ContextDoc> _doc;
};

class Hosts final : public IDocumentHostQueryService
{
public:
    // The lambda reads host through the captured this, so the sequence must not be evaluated after
    // this object is gone.
    LazySequence<HostPtr> GetLoadedDocuments() const override { return LazySequence<HostPtr>([this] { return QList<HostPtr>{host}; }); }
    HostPtr GetLoadedDocumentByDocumentId(QUuid id) const override
    {
        // No host and a different id both give null. A test for a document that is not open
        // therefore just asks with a fresh random id.
        return host && host->DocId() == id ? host : nullptr;
    }
    HostPtr GetLoadedDocumentBySourceFileAccessToken(const QString&) const override { return nullptr; }
    HostPtr GetLoadedDocumentBySourceFilePath(const QString&) const override { return nullptr; }
    HostPtr GetLoadedDocumentByCloudId(const QString&) const override { return nullptr; }
    bool Contains(const HostPtr&) const override { return false; }
    LazySequence<WindowPtr> GetWindowsWithDocumentId(QUuid) const override { return LazySequence<WindowPtr>([] { return QList<WindowPtr>{}; }); }
    LazySequence<WindowPtr> GetWindowsWithCloudId(const QString&) const override { return LazySequence<WindowPtr>([] { return QList<WindowPtr>{}; }); }
    LazySequence<WindowPtr> GetWindowsWithSourceFileAccessToken(const QString&) const override
    {
        return LazySequence<WindowPtr>([] { return QList<WindowPtr>{}; });
    }
    QList<HostPtr> GetPersistableDocuments() const override { return {}; }

    std::shared_ptr<SoundHost> host;
};

// Only the temp folder can be set; the other directories are null. Clearing temp is how a test
// makes saving a recording fail.
class Folders final : public ICommonFolders
{
public:
    uint32_t CurrentVersionVFolder() const override { return 2; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> LocalState() const override { return nullptr; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> RoamingState() const override { return nullptr; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> TempState() const override { return temp; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> LocalVFolder() const override { return nullptr; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> RoamingVFolder() const override { return nullptr; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> ScratchFolder() const override { return nullptr; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> temp;
};

class FileSystem final : public NullFileSystemService
{
public:
    // Returns the same object on every call, so a test that changes folders->temp also changes
    // what later TempState() calls return.
    std::shared_ptr<ICommonFolders> AppData() const override { return folders; }
    std::shared_ptr<Folders> folders = std::make_shared<Folders>();
};

// Answers the cancel question with the next answer (true: discard).
class Questions final : public IManagedDialogService
{
public:
    void FinaliseConstruction(QQuickItem*) override {}
    // Answers are used up front first, one per question. Once the queue is empty, a question is
    // answered with go back.
    std::deque<bool> answers;
    QStringList titles;

protected:
    // Besides answering, checks the look of every question: at most 400 wide and in the critical
    // theme. The title is recorded first, so tests can count how often the user was asked.
    SharedTask<ManagedDialogAnswer> ShowManagedDialog(QString title, QString, QString, QString, QString, QString, bool,
                                                      double width, ManagedDialogTheme theme, ExtraContent) override
    {
        titles.append(title);
        EXPECT_LE(width, 400);
        EXPECT_EQ(theme, ManagedDialogTheme::Critical);
        ManagedDialogAnswer answer;
        // The front is read before it is popped, and an empty queue must not be read at all, hence
        // the two checks on empty().
        const bool discard = !answers.empty() && answers.front();
        if (!answers.empty())
            answers.pop_front();
        // OptionButton1 is the discard button. With answers = {false} the result is OptionButton2
        // and the recording goes on; with {true} it is OptionButton1 and the recording is dropped.
        answer.Result = discard ? ManagedDialogResult::OptionButton1 : ManagedDialogResult::OptionButton2;
        co_return answer;
    }
};

using Messages = ::Kestrova::Testing::RecordingDialogs;

class Modals final : public Modal::IModalService
{
public:
    SharedTask<void> ShowModal(std::shared_ptr<Modal::IModalContent> content, bool isDisableClose) override
    {
        shown.push_back(content);
        EXPECT_FALSE(isDisableClose);
        // A new completion source for each modal, since a completed one would make the next modal
        // look closed as soon as it opened. Close() completes the latest one.
        _open = TaskCompletionSource<void>();
        return _open.Task();
    }
    void Close() override
    {
        ++closes;
        _open.TrySetResult();
    }
    void GoBack() override {}
    std::vector<std::shared_ptr<Modal::IModalContent>> shown;
    int closes = 0;

protected:
    std::shared_ptr<Modal::IModalContent> VisibleContent() const override { return nullptr; }

private:
    TaskCompletionSource<void> _open;
};

// Answers the sound file picker with picked, which is null until a test sets it. The other file
// calls keep the behaviour of the null service.
class PickedFiles final : public AppLaunch::NullServices::Files
{
public:
    SharedTask<std::shared_ptr<IFile>> PickSoundFile() override { co_return picked; }
    std::shared_ptr<IFile> picked;
};

// A passive view model: Start and Stop just count, without running the service's callbacks or
// changing recording. Tests call start, finish and save themselves and set recording by hand, so
// each step can be checked alone.
class RecordViewModel final : public ViewModels::Sound::ISoundRecordViewModel
{
public:
    bool IsRecording() const override { return recording; }
    bool IsPaused() const override { return false; }
    QString TimerText() const override { return QStringLiteral("00:00:00"); }
    void Start() override { ++starts; }
    void Pause() override {}
    void Resume() override {}
    void Stop() override { ++stops; }
    bool CanClose() const override { return true; }
    // Runs the close callback received from the service, the same one that tests call directly as
    // recorder->close(). It must have been filled by the fixture's factory first.
    void Close() override { close(); }
    void Dispose() override { disposed = true; }

    SoundService::Action start, finish, close;
    SoundService::SaveRecording save;
    bool recording = false;
    bool disposed = false;
    int starts = 0;
    int stops = 0;
};

class Recorder final : public ISoundRecorderView
{
public:
    QQuickItem* Item() const override { return nullptr; }
};

// Notes what the service does to a player. The bytes are filled by the fixture's factory, and
// close holds the callback that the service expects the view to run.
class Player final : public ISoundPlayerView
{
public:
    QQuickItem* Item() const override { return nullptr; }
    void Play() override {}
    void Pause() override { ++pauses; }
    void ClearSource() override { cleared = true; }
    QByteArray bytes;
    int pauses = 0;
    bool cleared = false;
    SoundService::Action close;
};

// Builds the service on the fakes with a real temp folder underneath, so saving and deleting are
// checked on actual files.
class SoundServiceTest : public Shared::Services::Storage::Testing::StorageTestFolder
{
protected:
    void SetUp() override
    {
        // The base comes first because the lines below already use WorkPath.
        StorageTestFolder::SetUp();
        // Several tests compare whole messages with the app's English wording, so the strings must
        // be in place before the service produces any.
        Kestrova::Testing::UseAppStrings();
        QDir().mkpath(WorkPath("temp"));
        fileSystem->folders->temp = std::make_shared<DirectoryWrapper>(WorkPath("temp"), StorageType::TempState);
        hosts->host = std::make_shared<SoundHost>(docs.Make(QStringLiteral("a")));
        // Records warnings and above; the failed-save test searches these entries. TearDown
        // detaches the sink again, so later tests do not log into it.
        sink = std::make_shared<RecordingLoggingService>(Shared::Diagnostics::Logging::SeverityLevel::Warning);
        Logger::Attach(sink);
        // The factories capture this and store what they are given. Single callbacks such as
        // reviewSave hold the latest value, while reviewed and players grow with each call, so
        // their size tells how often a view was made.
        service = std::make_shared<SoundService>(
            hosts, fileSystem, questions, messages, modals, std::make_shared<InlineUIThreadService>(), state,
            [this] { return files; },
            [this](SoundService::Action record, SoundService::Action pick,
                   std::function<void(Shared::Document::Enumerations::AddSoundOption)>) {
                optionRecord = std::move(record);
                optionPick = std::move(pick);
                return std::make_shared<Modal::IModalContent>();
            },
            [this](SoundService::Action start, SoundService::Action finish, SoundService::Action close,
                   SoundService::SaveRecording save) {
                // Each call makes a new view model and drops the fixture's share of the former
                // one. Tests must therefore read recorder again after every ShowRecorder().
                recorder = std::make_shared<RecordViewModel>();
                recorder->start = std::move(start);
                recorder->finish = std::move(finish);
                recorder->close = std::move(close);
                recorder->save = std::move(save);
                return recorder;
            },
            [this](SoundService::Action save, SoundService::Action reset, QUrl recording) {
                reviewSave = std::move(save);
                reviewReset = std::move(reset);
                reviewed.push_back(recording);
                return std::make_shared<Modal::IModalContent>();
            },
            [](std::shared_ptr<ViewModels::Sound::ISoundRecordViewModel>) { return std::make_shared<Recorder>(); },
            [this](std::shared_ptr<QIODevice> stream, QString contentType, SoundService::Action close) {
                EXPECT_EQ(contentType, QStringLiteral("audio/mpeg"));
                auto player = std::make_shared<Player>();
                // Reads the whole stream when the player is made. The bytes can then be compared
                // later, even after the file they came from is deleted.
                player->bytes = stream->readAll();
                player->close = std::move(close);
                players.push_back(player);
                return player;
            },
            [this] { return now; });
        // The handler holds its own share of the list instead of capturing this, so an event
        // raised while the fixture is being destroyed still has a live list to write to.
        statuses = std::make_shared<std::vector<std::pair<QUuid, bool>>>();
        _statusConnection = service->DocumentRecordingStatusChanged.Subscribe(
            [list = statuses](QUuid id, bool recording) { list->emplace_back(id, recording); });
    }
    void TearDown() override { Logger::Detach(sink); }

    QUuid DocId() const { return hosts->host->DocId(); }
    // A preview for the document that is open in Hosts, so the service accepts it. The point (10,
    // 20) is checked again on the host's pending icon.
    AudioPreviewIconData Preview() const { return AudioPreviewIconData(DocId(), Shared::Types::Geometry::Point2D(10, 20), 1); }
    // The recorder shown and its view model made, as the hosting view does.
    void ShowRecorder()
    {
        // The order matters: showing moves the service to RecordingIdle, and recorder can be used
        // once the view model has been created after that.
        service->ShowSoundRecorder(Preview());
        service->CreateSoundRecorder();
    }
    void StartRecording()
    {
        ShowRecorder();
        // The fake never turns this on by itself, so it is set here, before the service hears of
        // the start.
        recorder->recording = true;
        recorder->start();
    }
    // Puts a real file straight into the work folder, not into its temp subfolder, and wraps it as
    // a temp-state file. Tests watch the path to see whether the service deletes it.
    std::shared_ptr<IFile> TempFile(const QString& name, const QByteArray& bytes)
    {
        Put(WorkPath(name), bytes);
        return std::make_shared<FileWrapper>(WorkPath(name), StorageType::TempState);
    }
    // The condition is never true, so this waits for the full time. It gives pending tasks a
    // chance to finish, which matters most where a test shows that something did not happen.
    static void Run(int milliseconds = 20) { Kestrova::Testing::QuickWindow::WaitUntil([] { return false; }, milliseconds); }

    Kestrova::Services::ContextDocs docs;
    std::shared_ptr<Hosts> hosts = std::make_shared<Hosts>();
    std::shared_ptr<FileSystem> fileSystem = std::make_shared<FileSystem>();
    std::shared_ptr<Questions> questions = std::make_shared<Questions>();
    std::shared_ptr<Messages> messages = std::make_shared<Messages>();
    std::shared_ptr<Modals> modals = std::make_shared<Modals>();
    std::shared_ptr<RecordingFlags> state = std::make_shared<RecordingFlags>();
    std::shared_ptr<PickedFiles> files = std::make_shared<PickedFiles>();
    std::shared_ptr<RecordingLoggingService> sink;
    std::shared_ptr<SoundService> service;
    std::shared_ptr<RecordViewModel> recorder;
    SoundService::Action optionRecord, optionPick, reviewSave, reviewReset;
    std::vector<QUrl> reviewed;
    std::vector<std::shared_ptr<Player>> players;
    // The service's clock, returned by the last lambda in SetUp. It stands still unless a test
    // moves it, which makes file names predictable: this value gives 20240131T142502.
    QDateTime now = QDateTime(QDate(2024, 1, 31), QTime(14, 25, 2));
    std::shared_ptr<std::vector<std::pair<QUuid, bool>>> statuses;

private:
    // Declared last and so destroyed first, before the service whose event it watches.
    Shared::Types::Framework::EventConnection _statusConnection;
};

// Walks from None to RecordingIdle to RecordingInProgress and back, checking the flag and the
// host's icon on the way.
TEST_F(SoundServiceTest, TheRecorderMovesThroughItsStates)
{
    EXPECT_EQ(service->AudioStatus(), AudioStatus::None);
    ShowRecorder();
    EXPECT_EQ(service->AudioStatus(), AudioStatus::RecordingIdle);
    EXPECT_TRUE(state->recording);
    ASSERT_TRUE(hosts->host->preview);
    EXPECT_EQ(hosts->host->preview->Point(), Shared::Types::Geometry::Point2D(10, 20));
    EXPECT_EQ(service->GetAudioPreviewIconPosition().DocId(), DocId());

    recorder->start();
    EXPECT_EQ(service->AudioStatus(), AudioStatus::RecordingInProgress);

    // Closes at once and without a question, even while recording. The callback recorder->close()
    // is the route that asks the user first, so tests use this call to reset the service.
    service->CloseSoundRecorder();
    EXPECT_EQ(service->AudioStatus(), AudioStatus::None);
    EXPECT_FALSE(state->recording);
    EXPECT_FALSE(hosts->host->preview);
    EXPECT_TRUE(recorder->disposed);
    // One event per transition: shown but not recording, recording started, then closed. The
    // closing event carries a null id, so a listener cannot match it to the document.
    const std::vector<std::pair<QUuid, bool>> expected{{DocId(), false}, {DocId(), true}, {QUuid(), false}};
    EXPECT_EQ(*statuses, expected);
}

// The random id matches no host, so the request is dropped before it touches the status, the flag
// or the event.
TEST_F(SoundServiceTest, ARecorderForADocumentThatIsNotOpenStartsNothing)
{
    service->ShowSoundRecorder(AudioPreviewIconData(QUuid::createUuid(), {}, 1));
    EXPECT_EQ(service->AudioStatus(), AudioStatus::None);
    EXPECT_FALSE(state->recording);
    EXPECT_TRUE(statuses->empty());
}

TEST_F(SoundServiceTest, AskingForTheRecorderTwiceGivesTheInProgressMessage)
{
    // An idle recorder blocks a second one just as a running recorder does, with the same message.
    // The loop proves both cases.
    for (const bool recording : {false, true}) {
        SCOPED_TRACE(recording);
        messages->Shown.clear();
        if (recording)
            StartRecording();
        else
            ShowRecorder();
        const auto before = service->AudioStatus();
        service->ShowSoundRecorder(Preview());
        Run();
        EXPECT_EQ(messages->Shown, QStringList{QStringLiteral("Recording in progress / Finish or close the recording in progress first.")});
        EXPECT_EQ(service->AudioStatus(), before);
        // Brings the service back to None, so the next round can show a recorder again.
        service->CloseSoundRecorder();
    }
}

TEST_F(SoundServiceTest, ClosingWhileRecordingAsksAndGoBackKeepsRecording)
{
    struct Case
    {
        bool discard;
        AudioStatus after;
    };
    // Go back leaves the recording running and the view model alive; discard ends in None and
    // disposes it.
    for (const auto& c : {Case{false, AudioStatus::RecordingInProgress}, Case{true, AudioStatus::None}}) {
        SCOPED_TRACE(c.discard);
        StartRecording();
        questions->answers = {c.discard};
        recorder->close();
        Run();
        EXPECT_EQ(questions->titles.size(), 1);
        EXPECT_EQ(service->AudioStatus(), c.after);
        // Checked before the CloseSoundRecorder() below, which would dispose the recorder in the
        // go-back round too.
        EXPECT_EQ(recorder->disposed, c.discard);
        questions->titles.clear();
        service->CloseSoundRecorder();
    }
}

TEST_F(SoundServiceTest, ClosingAnIdleRecorderAsksNothing)
{
    ShowRecorder();
    // The question queue is empty, which would mean go back. Reaching None therefore also shows
    // that the service did not ask.
    recorder->close();
    Run();
    EXPECT_TRUE(questions->titles.isEmpty());
    EXPECT_EQ(service->AudioStatus(), AudioStatus::None);
}

TEST_F(SoundServiceTest, TwoRecordingsWithinOneSecondShareANameAndTheSecondReplacesTheFirst)
{
    StartRecording();
    Kestrova::Testing::WaitFor(recorder->save(QByteArray("first")));
    auto first = service->MediaFile();
    // 14:25:02 plus 400 ms is still second 02, and the name goes down to whole seconds, so both
    // saves get the same name.
    now = now.addMSecs(400);
    Kestrova::Testing::WaitFor(recorder->save(QByteArray("second")));
    ASSERT_TRUE(first && service->MediaFile());
    EXPECT_EQ(service->MediaFile()->Name(), QStringLiteral("20240131T142502UserRecording.mp3"));
    EXPECT_EQ(first->Path(), service->MediaFile()->Path());
    EXPECT_EQ(QFileInfo(service->MediaFile()->Path()).dir().dirName(), QStringLiteral("AudioFiles"));
    EXPECT_EQ(Content(service->MediaFile()->Path()), QByteArray("second"));
    // One file left, holding the second content, shows that the save replaced the file instead of
    // adding a numbered copy.
    EXPECT_EQ(QDir(WorkPath("temp/AudioFiles")).entryList(QDir::Files).size(), 1);
}

TEST_F(SoundServiceTest, AFinishedRecordingIsReviewedAndSavingAddsItAndDeletesTheFile)
{
    int added = 0;
    // Set before the recorder is shown, because the service ignores a new delegate while one is
    // showing.
    service->SetAddAudioDelegate([&added]() -> SharedTask<void> {
        ++added;
        co_return;
    });
    StartRecording();
    Kestrova::Testing::WaitFor(recorder->save(QByteArray("sound")));
    recorder->finish();
    Run();
    // Finishing returns the status to None although the review is still to be answered.
    EXPECT_EQ(service->AudioStatus(), AudioStatus::None);
    ASSERT_EQ(reviewed.size(), 1u);
    const QString path = reviewed[0].toLocalFile();
    EXPECT_TRUE(QFile::exists(path));
    reviewSave();
    // Deletion is the last effect waited for. The count is checked right after without another
    // wait, so the sound must have been added by the time the file is gone.
    ASSERT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&] { return !QFile::exists(path); }));
    EXPECT_EQ(added, 1);
    EXPECT_FALSE(QFile::exists(TrashPath(QFileInfo(path).fileName()))) << "deleted for good, not trashed";
}

TEST_F(SoundServiceTest, AFailedSaveSkipsTheReview)
{
    StartRecording();
    // Taken away after the start, so the recording itself runs normally and the save is what
    // fails.
    fileSystem->folders->temp = nullptr;
    // The failure does not come out of the task: it ends normally, leaving MediaFile() null, a
    // message for the user and a log entry.
    Kestrova::Testing::WaitFor(recorder->save(QByteArray("sound")));
    EXPECT_FALSE(service->MediaFile());
    EXPECT_EQ(messages->Shown, QStringList{QStringLiteral(
                                   "The recording could not be saved / The sound recording could not be saved. Please try again.")});
    // Without a media file there is nothing to review, so finishing closes the recorder and opens
    // no modal.
    recorder->finish();
    Run();
    EXPECT_TRUE(reviewed.empty());
    EXPECT_TRUE(modals->shown.empty());
    EXPECT_EQ(service->AudioStatus(), AudioStatus::None);
    bool logged = false;
    for (const auto& entry : sink->Entries)
        logged = logged || entry.Line().contains(QStringLiteral("Fail to save preview recording"));
    EXPECT_TRUE(logged);
}

TEST_F(SoundServiceTest, ResettingTheReviewDeletesTheRecordingAndShowsTheRecorderAgain)
{
    StartRecording();
    Kestrova::Testing::WaitFor(recorder->save(QByteArray("sound")));
    recorder->finish();
    Run();
    ASSERT_EQ(reviewed.size(), 1u);
    // Reset removes the rejected file and goes back to RecordingIdle, from where the user can
    // start again.
    reviewReset();
    ASSERT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&] { return !QFile::exists(reviewed[0].toLocalFile()); }));
    EXPECT_EQ(service->AudioStatus(), AudioStatus::RecordingIdle);
}

TEST_F(SoundServiceTest, PickingWhileIdleClosesTheRecorderAndAddsThePick)
{
    int added = 0;
    service->SetAddAudioDelegate([&added]() -> SharedTask<void> {
        ++added;
        co_return;
    });
    ShowRecorder();
    files->picked = TempFile(QStringLiteral("picked.mp3"), "ID3");
    service->ShowSoundFilePicker();
    // Checked without waiting: the recorder is already closed when the call returns, while the
    // pick is added later.
    EXPECT_EQ(service->AudioStatus(), AudioStatus::None);
    EXPECT_FALSE(state->recording);
    ASSERT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&] { return added == 1; }));
    // A picked temp file is deleted after use, just like a recording.
    ASSERT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&] { return !QFile::exists(WorkPath("picked.mp3")); }));
}

// A running recording wins over a pick: one message is shown, the status stays, and the picked
// file never becomes the media file.
TEST_F(SoundServiceTest, PickingWhileRecordingOnlyTellsThatARecordingIsInProgress)
{
    StartRecording();
    files->picked = TempFile(QStringLiteral("picked.mp3"), "ID3");
    service->ShowSoundFilePicker();
    Run();
    EXPECT_EQ(service->AudioStatus(), AudioStatus::RecordingInProgress);
    EXPECT_EQ(messages->Shown.size(), 1);
    EXPECT_FALSE(service->MediaFile());
}

TEST_F(SoundServiceTest, TheDelegateIsKeptWhileTheRecorderShows)
{
    int first = 0, second = 0;
    service->SetAddAudioDelegate([&first]() -> SharedTask<void> {
        ++first;
        co_return;
    });
    StartRecording();
    // This second delegate comes while the recorder is up and must be ignored; otherwise the sound
    // would go to a different target from the one the recording was started for.
    service->SetAddAudioDelegate([&second]() -> SharedTask<void> {
        ++second;
        co_return;
    });
    Kestrova::Testing::WaitFor(recorder->save(QByteArray("sound")));
    recorder->finish();
    Run();
    ASSERT_TRUE(reviewSave);
    reviewSave();
    ASSERT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&] { return first == 1; }));
    EXPECT_EQ(second, 0);
}

TEST_F(SoundServiceTest, PlayingReadsTheFileIntoMemoryAndDeletesIt)
{
    auto file = TempFile(QStringLiteral("note.mp3"), "mp3 bytes");
    service->PlaySound(file);
    // The file is gone before the player's content is checked, so matching bytes show that
    // playback works from memory.
    ASSERT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&] { return !QFile::exists(WorkPath("note.mp3")); }));
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->bytes, QByteArray("mp3 bytes"));
    EXPECT_EQ(service->AudioStatus(), AudioStatus::Playing);

    // Closing the player pauses it and clears its source, but the status stays Playing until
    // something else changes it.
    players[0]->close();
    EXPECT_EQ(players[0]->pauses, 1);
    EXPECT_TRUE(players[0]->cleared);
    EXPECT_EQ(service->AudioStatus(), AudioStatus::Playing) << "the state changes with the next recorder";
}

TEST_F(SoundServiceTest, PlayingWhileRecordingAsksFirstAndGoBackPlaysNothing)
{
    StartRecording();
    questions->answers = {false};
    auto file = TempFile(QStringLiteral("note.mp3"), "mp3 bytes");
    service->PlaySound(file);
    Run();
    EXPECT_EQ(questions->titles.size(), 1);
    EXPECT_TRUE(players.empty());
    EXPECT_EQ(service->AudioStatus(), AudioStatus::RecordingInProgress);
    // Go back must leave the file alone, because the second half of the test plays the same file
    // object again.
    EXPECT_TRUE(QFile::exists(WorkPath("note.mp3")));

    questions->answers = {true};
    service->PlaySound(file);
    // Both conditions are waited for together, since discarding the recording and making the
    // player take place after the call.
    ASSERT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil(
        [&] { return players.size() == 1 && service->AudioStatus() == AudioStatus::Playing; }));
    EXPECT_FALSE(state->recording);
}

TEST_F(SoundServiceTest, TheKeyboardReachesTheRecorderOnlyWhenOneExists)
{
    // No recorder exists yet, so these two calls must simply do nothing.
    service->ToggleStartStopRecording();
    service->CloseRecording();
    ShowRecorder();
    service->ToggleStartStopRecording();
    EXPECT_EQ(recorder->starts, 1);
    // The toggle decides by IsRecording(): false led to Start above, true now leads to Stop.
    recorder->recording = true;
    service->ToggleStartStopRecording();
    EXPECT_EQ(recorder->stops, 1);
    // The start callback never ran, as the fake's Start only counts, so the service is still idle
    // and closes without a question.
    service->CloseRecording();
    Run();
    EXPECT_EQ(service->AudioStatus(), AudioStatus::None);
}

TEST_F(SoundServiceTest, TheOptionPickerRecordsOrPicksAndWaitsForItsModal)
{
    auto picking = service->ShowSoundOptionPicker(Preview(), [](auto) {});
    ASSERT_EQ(modals->shown.size(), 1u);
    // The picker's task ends with its modal, not with the choice: it is still pending here and
    // completes after modals->Close() below.
    EXPECT_FALSE(picking.IsCompleted());
    optionRecord();
    EXPECT_EQ(service->AudioStatus(), AudioStatus::RecordingIdle);
    modals->Close();
    Kestrova::Testing::WaitFor(picking);
}

// With everything missing, the exception names the seventh argument, so the recording state is the
// first one checked. The order of the checks is not the order of the parameters.
TEST(SoundServiceConstructionTest, MissingServicesAreNamedInOrder)
{
    try {
        SoundService(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {}, {}, {}, {}, {});
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("appRecordingState"));
    }
}

} // namespace

} // namespace sound_service_test
} // namespace Kestrova::Services
