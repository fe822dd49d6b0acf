/*
 * Puts one UploadHandler between the reference service's data path and recording fakes, and gives
 * tests the means to drive it in virtual time. A test starts a step as a task, pumps the Qt event
 * loop with Settles or Waiting, moves the clock with Step or Advance, and reads the outcome with
 * Answer. The clock stands still unless a test moves it, so a timer in the handler fires only on
 * request. The handler shares its collaborators with the fixture, so changing Cloud, User, Hosts
 * or Disk changes what the handler sees.
 */
#pragma once

#include "CloudDownloadFixture.h"
#include "Services/DocumentOperations/UploadFakes.h"
#include "Services/RecordingDialogs.h"
#include "Views/Dashboard/v2/DashboardFakes.h"

#include "Kv.App/Services/Contracts/IDocumentSaveService.h"
#include "Kv.App/Services/DocumentOperations/UploadHandler.h"
#include "Kv.Cloud/Services/CloudResource.h"
#include "Kv.Cloud/Services/IDocumentDataService.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Services/Tools/ToolsState.h"

#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/Pdf/PdfTestFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMap>
#include <QSet>

#include <atomic>
#include <chrono>
#include <mutex>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Kestrova::Testing::Uploads {

// The upload steps of one window against the reference service as Ada, in
// virtual time.
class UploadFixture : public ::Kestrova::Cloud::Testing::CloudDownloadFixture
{
protected:
    void SetUp() override
    {
        // The base goes first: the services, settings and operations used below come from it.
        CloudDownloadFixture::SetUp();
        // The virtual clock is current before the handler and its collaborators are built, so none
        // of them starts out on real time. SetCurrent hands back the clock it replaces, kept for
        // TearDown.
        PreviousTime = Shared::Types::Async::TimeSource::SetCurrent(Time);
        ASSERT_TRUE(Files.isValid());
        QDir(Files.path()).mkpath(QStringLiteral("temp"));
        Cloud = std::make_shared<UploadCloudState>(AdaId());
        Data = std::make_shared<RecordingDocumentData>(DataService);
        Downloads = std::make_shared<RefreshingDownloads>(Operations);
        Disk->Folders->Temp = std::make_shared<Shared::Services::Storage::DirectoryWrapper>(
            Files.filePath(QStringLiteral("temp")), Shared::Services::Storage::StorageType::LocalState);
        User = std::make_shared<::Kestrova::AppData::User::AppUserState>();
        // The user state and the handler get the same Cloud, so a change of user or status there
        // reaches both.
        User->FinaliseConstruction(Cloud, QStringLiteral("anonymous"));
        Model = std::make_shared<::Kestrova::AppData::AppModelInstance>(
            std::make_shared<::Kestrova::Cloud::Testing::StoreAndShareApp>(), std::make_shared<::Kestrova::Services::Tools::ToolsState>(Settings),
            User, std::make_shared<::Kestrova::AppData::Window::AppModelWindows>());
        // User is not among these arguments: the account limits a test sets on it reach the
        // handler through Model.
        Handler = std::make_shared<::Kestrova::DocumentManagement::UploadHandler>(Documents, Data, Login, Cloud, Downloads, Repository,
                                                                      Hosts, Dialogs, Recent, Disk, Saves, Model);
    }
    void TearDown() override
    {
        // Refreshes a wait started end before what they run on goes.
        ::Kestrova::Cloud::Testing::WaitUntilHolds([this] { return Downloads->InFlight->load() == 0; });
        // A pass returns as soon as the queue is empty, so several are made to catch continuations
        // posted a little later, while the virtual clock is still current.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        Shared::Types::Async::TimeSource::SetCurrent(PreviousTime);
        CloudDownloadFixture::TearDown();
    }

    // A file of a PDF of that many empty pages.
    std::shared_ptr<Shared::Services::Storage::IFile> PdfFile(const QString& name, int pages) const
    {
        return BytesFile(name, QByteArray::fromStdString(kit_test::simple_pdf(pages)));
    }
    // A second file of the same name replaces the first, as WriteOnly truncates. The check is an
    // EXPECT because an ASSERT cannot be used in a function that returns a value.
    std::shared_ptr<Shared::Services::Storage::IFile> BytesFile(const QString& name, const QByteArray& bytes) const
    {
        const QString path = Files.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        // Closing flushes the bytes, so a size read from the path afterwards is the full one.
        out.close();
        return std::make_shared<Shared::Services::Storage::FileWrapper>(path,
                                                                        Shared::Services::Storage::StorageType::External);
    }

    // Runs the event loop until the task ends; a generous limit for a loaded machine.
    template <typename T>
    static bool Settles(const Shared::Types::Async::SharedTask<T>& task)
    {
        // This limit runs in real time. A task that needs the virtual clock to move does not end
        // here; the call then gives false after 20 seconds.
        QDeadlineTimer deadline(20000);
        while (!task.IsCompleted() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Asked afresh, so a task that ended in the last pass counts even if the limit ran out.
        // Cancelled and failed tasks count as ended too.
        return task.IsCompleted();
    }
    // Until a wait listens to the statuses and its timer runs.
    bool Waiting() const
    {
        // Both are needed: a status sent before the subscription could be missed, and a clock
        // moved before the timer is set would not count towards it.
        return ::Kestrova::Cloud::Testing::WaitUntilHolds(
            [this] { return Cloud->Documents.HasSubscribers() && Time->PendingCount() > 0; });
    }
    // The outcome of a task that has ended.
    template <typename T>
    static T Answer(const Shared::Types::Async::SharedTask<T>& task)
    {
        return Kestrova::Testing::WaitFor(task);
    }
    // One step of a flow that waits in virtual time: events run, and time
    // moves a second on only while a timer waits and no refresh is under way.
    void Step()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // A refresh takes real time; moving on during one could let a virtual deadline pass before
        // its answer arrives.
        if (Time->PendingCount() > 0 && Downloads->InFlight->load() == 0)
            Time->Advance(std::chrono::seconds(1));
    }
    // Moves virtual time on, a second at a time, letting what it starts run.
    void Advance(std::chrono::seconds span)
    {
        // Going by single seconds lets a timer that fires midway set its successor before the
        // clock moves past it. Unlike Step, this does not hold back for a refresh under way.
        for (auto passed = std::chrono::seconds(0); passed < span; passed += std::chrono::seconds(1)) {
            Time->Advance(std::chrono::seconds(1));
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
    }

    // The service's stored documents.
    static QJsonArray StoredDocuments() { return StoredState().value(QStringLiteral("documents")).toArray(); }
    // The error entries with that message.
    std::vector<Shared::Diagnostics::Logging::Testing::RecordingLoggingService::Entry>
    Logged(const QString& message) const
    {
        std::vector<Shared::Diagnostics::Logging::Testing::RecordingLoggingService::Entry> found;
        // Part of a message is enough to match, and an entry that matches in both fields is still
        // added once.
        for (const auto& entry : Log->Entries)
            if (entry.Message.contains(message) || entry.OtherInfo.contains(message))
                found.push_back(entry);
        return found;
    }

    // Declared first and so destroyed last: the folder is still there while the members below let
    // go of their files.
    QTemporaryDir Files;
    std::shared_ptr<Shared::Types::Async::VirtualTimeSource> Time =
        std::make_shared<Shared::Types::Async::VirtualTimeSource>();
    std::shared_ptr<Shared::Types::Async::ITimeSource> PreviousTime;
    // Cloud, Data and Downloads are made in SetUp because they are built from parts of the base
    // fixture.
    std::shared_ptr<UploadCloudState> Cloud;
    std::shared_ptr<RecordingDocumentData> Data;
    std::shared_ptr<RefreshingDownloads> Downloads;
    std::shared_ptr<NoLogin> Login = std::make_shared<NoLogin>();
    std::shared_ptr<::Kestrova::Services::DashboardHosts> Hosts = std::make_shared<::Kestrova::Services::DashboardHosts>();
    std::shared_ptr<::Kestrova::Testing::RecordingDialogs> Dialogs = std::make_shared<::Kestrova::Testing::RecordingDialogs>();
    std::shared_ptr<::Kestrova::Services::DashboardRecentFiles> Recent = std::make_shared<::Kestrova::Services::DashboardRecentFiles>();
    std::shared_ptr<::Kestrova::Services::DashboardFileSystem> Disk = std::make_shared<::Kestrova::Services::DashboardFileSystem>();
    std::shared_ptr<PromptedSaves> Saves = std::make_shared<PromptedSaves>();
    std::shared_ptr<::Kestrova::AppData::User::AppUserState> User;
    std::shared_ptr<::Kestrova::AppData::AppModelInstance> Model;
    std::shared_ptr<::Kestrova::DocumentManagement::UploadHandler> Handler;
};

} // namespace Kestrova::Testing::Uploads

#pragma GCC diagnostic pop
