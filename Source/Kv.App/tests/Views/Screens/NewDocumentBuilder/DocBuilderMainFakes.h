/*
 * Stands in for what surrounds the builder screen's model, so that a test can steer each answer
 * and then read what the model asked for. Public fields work in both directions: a test sets the
 * queued picks, the failure flags or the window width before acting, and reads counters, messages
 * and log lines afterwards. Two fakes pass real work on, one to the PDF kit and one to the disk
 * storage, while a build is held open until the test ends it. Several interface members the
 * builder tests do not need throw a logic_error, so an unexpected call shows itself at once.
 */
#pragma once

#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Contracts/IDocBuilderService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/DocBuilderMainViewModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewBuild.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Serialization/DocBuilderSerializationService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/Logging/ILoggingService.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QMutex>

#include <deque>
#include <stdexcept>

// The window's services around the builder screen's model, faked for its
// tests and benchmarks alike: the picker answers from a queue, the build
// answers as told, the window has the size it is given.
namespace Kestrova::Services::FileRoad::DocBuilderTesting {

using DocumentBuilder::Data::DocBuilderBuildModel;
using DocumentBuilder::Serialization::DocBuilderSerializationService;
using DocumentBuilder::Views::PagesViewBuild;
using Kestrova::Views::Screens::NewDocumentBuilder::DocBuilderMainViewModel;
using Services::Keyboard::ShortcutKeyCommand;
using Services::Keyboard::ShortcutKeyContext;
using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::IFile;
using Shared::Services::Storage::StorageType;
using Shared::Types::Async::SharedTask;

// PDFs, images and office files as the application knows them; the open
// picker answers its picks in turn, none or a failure as told.
class BuilderFiles final : public NullFileSystemService
{
public:
    // The type lists keep the leading dot on each extension, and AllFilesTypes joins them in the
    // order PDF, images, office.
    QStringList PdfFileTypes() const override { return {QStringLiteral(".pdf")}; }
    QStringList SupportedImageFileTypes() const override
    {
        return {QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".png"), QStringLiteral(".tiff"),
                QStringLiteral(".tif")};
    }
    QStringList SupportedOfficeFileTypes() const override
    {
        return {QStringLiteral(".doc"), QStringLiteral(".docx"), QStringLiteral(".xlsx"), QStringLiteral(".pptx")};
    }
    QStringList AllFilesTypes() const override { return PdfFileTypes() + SupportedImageFileTypes() + SupportedOfficeFileTypes(); }
    std::shared_ptr<ICommonFolders> AppData() const override { return Application; }
    // The filter passed in is ignored, so a test can queue a path of whatever type it likes. The
    // body is a coroutine, so the failure below goes through the task's promise instead of leaving
    // the call as an ordinary throw.
    SharedTask<std::vector<std::shared_ptr<IFile>>> BrowseForFiles(QStringList) override
    {
        // Counted before the failure check, so a browse that fails is still seen by the test.
        ++Browsed;
        if (FailBrowse)
            throw std::runtime_error("the picker is gone");
        std::vector<std::shared_ptr<IFile>> picked;
        // Each call uses up one entry of the queue. With Picks holding {a, b} and then {c}, the
        // first browse gives two files, the second one, and a third gives an empty list, as a
        // picker closed without a choice would.
        if (!Picks.empty()) {
            for (const auto& path : Picks.front())
                picked.push_back(std::make_shared<FileWrapper>(path, StorageType::External));
            Picks.pop_front();
        }
        co_return picked;
    }
    // Null until it is assigned; the fixture's SetUp gives it the folder of the base fixture's
    // files.
    std::shared_ptr<ICommonFolders> Application;
    std::deque<QStringList> Picks;
    // Stays in force until a test clears it, and a failing browse leaves the queue untouched
    // because the throw comes before the pop.
    bool FailBrowse = false;
    int Browsed = 0;
};

// Opens through the PDF kit, as the files controller does for the builder.
class KitFiles final : public IFiles
{
public:
    explicit KitFiles(std::shared_ptr<PdfTron::PdfFileService> kit) : _kit(std::move(kit)) {}
    SharedTask<std::shared_ptr<IDocument>> OpenPdf(std::shared_ptr<IFile> file, bool autoFix) override
    {
        // Counts attempts, including those the kit then refuses, for instance over a password.
        ++Opened;
        auto opening = _kit->Open(file, autoFix);
        co_return co_await std::move(opening);
    }
    int Opened = 0;

    SharedTask<void> Initialize() override { co_return; }
    SharedTask<void> Suspend() override { co_return; }
    SharedTask<void> Reset() override { co_return; }
    // The members that throw have no co_return and so are ordinary functions: the logic_error
    // leaves the call itself, before there is a task to await.
    SharedTask<ContextDocResponse> Open(std::shared_ptr<UserFile>, bool) override { throw std::logic_error("unused"); }
    SharedTask<ContextDocResponse> Open(std::shared_ptr<UserFile>, QString, bool) override { throw std::logic_error("unused"); }
    SharedTask<Controllers::ContextResponseOf<std::shared_ptr<UserFile>>> Get(QString) override { throw std::logic_error("unused"); }
    SharedTask<std::shared_ptr<IFile>> PickFile() override { throw std::logic_error("unused"); }
    SharedTask<std::vector<std::shared_ptr<IFile>>> PickFiles() override { throw std::logic_error("unused"); }
    SharedTask<std::shared_ptr<IFile>> PickSoundFile() override { throw std::logic_error("unused"); }
    SharedTask<Controllers::ContextResponseOf<std::shared_ptr<const DirectoryCollection>>> GetDirectories() override
    {
        throw std::logic_error("unused");
    }
    SharedTask<Controllers::ContextResponseOf<std::shared_ptr<UserDirectory>>> AddDirectory() override { throw std::logic_error("unused"); }
    SharedTask<Controllers::ContextResponse> RemoveDirectory(std::shared_ptr<UserDirectory>) override { throw std::logic_error("unused"); }
    // Answers quietly instead of throwing, as do the lifecycle calls above and ShowOpenFailure, so
    // code that passes through them carries on.
    SharedTask<void> ClearAccessToken(std::shared_ptr<UserItemBase>) override { co_return; }
    void ShowOpenFailure(const QString&, Services::OpenFailure) override {}
    SharedTask<void> BuildDocument(QString, std::shared_ptr<IFile>, Shared::Document::BuildDocumentsData, std::stop_token,
                                   std::function<void(double)>) override
    {
        throw std::logic_error("unused");
    }
    Shared::Types::Collections::Generator<std::shared_ptr<UserItemBase>> GetItems(std::shared_ptr<UserDirectory>) override
    {
        // The bare co_return makes this a generator that yields nothing, so a loop over the items
        // ends at once. Without it the function would run off its end with no value to return.
        co_return;
    }
    SharedTask<Controllers::ContextResponseOf<QByteArray>> GetThumbnail(std::shared_ptr<UserFile>, std::uint32_t,
                                                                        std::uint32_t, std::uint32_t,
                                                                        std::stop_token) override
    {
        throw std::logic_error("unused");
    }

private:
    std::shared_ptr<PdfTron::PdfFileService> _kit;
};

// The test's thread is the window's UI thread; posted work runs at once.
class BuilderUIThread final : public IUIThreadService
{
public:
    // The interface hands out a mutable QObject from a const method, hence the cast. The object
    // belongs to this fake and lives in the thread that created it, so the fake must outlive
    // whoever uses it as a context.
    QObject* SynchronizationContext() const override { return const_cast<QObject*>(&_context); }
    bool IsUIThread() const override { return true; }
    const Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override { return _unhandled; }
    // Runs the action before returning, so a test sees its effects on the very next line without
    // spinning an event loop. An empty action is skipped.
    void Invoke(Action action, bool) override
    {
        if (action)
            action();
    }
    SharedTask<void> InvokeAsync(Action action, bool) override
    {
        action();
        co_return;
    }
    // Awaits the inner task, so the returned task completes only when the whole asynchronous
    // action has, and a failure inside it passes outward.
    SharedTask<void> InvokeAsync(AsyncAction action, bool) override { co_await action(); }

private:
    QObject _context;
    Shared::Types::Framework::Event<std::exception_ptr> _unhandled;
};

// Keeps the messages shown.
class MessageDialogs final : public IDialogService
{
public:
    SharedTask<void> ShowMessageOkOnly(QString title, QString message) override
    {
        // Title and message are joined by a bar, so a title "Open" with the message "Failed" is
        // kept as "Open|Failed" and one string comparison covers both.
        Messages.append(title + u'|' + message);
        co_return;
    }
    // Confirmations are declined: the two-way questions answer false, and the three-way one below
    // answers with no value. A flow that needs a yes cannot get past them with this fake.
    SharedTask<bool> ShowYesNoConfirmation(QString, QString) override { co_return false; }
    SharedTask<bool> Show2ButtonConfirmation(QString, QString, QString, QString) override { co_return false; }
    SharedTask<std::optional<bool>> Show3ButtonConfirmation(QString, QString, QString, QString, QString) override
    {
        co_return std::nullopt;
    }
    SharedTask<void> ShowDialogWithSelectableContent(QString, QString, QString, Command, QString, Command, QString,
                                                     Command) override
    {
        co_return;
    }
    IManagedDialogService& ManagedDialogs() override { throw std::logic_error("unused"); }
    QStringList Messages;
};

// Holds only whether the builder is shown, and starts with it hidden. It derives from NotifyBase2
// so that the model can follow the change: the shortcut test relies on the model setting its key
// context after ShowDocBuilder and removing it after HideDocBuilder.
class BuilderWorkspace final : public IWorkspaceService, public Shared::Foundation::NotifyBase2
{
public:
    bool IsDashboardActive() const override { return false; }
    void RegisterIsDocumentSaveAllowedHandler(SaveAllowedHandler, const void*) override {}
    bool IsDocBuilderActive() const override { return _active; }
    void ShowDashboard() override {}
    void HideDashboard() override {}
    SharedTask<void> ShowDocBuilder() override
    {
        // Counts calls, not transitions, so showing a builder that is already active still adds
        // one.
        ++Shown;
        // The text must stay the name of the property, since it is what identifies the change to
        // listeners.
        SetValue(_active, true, "IsDocBuilderActive");
        co_return;
    }
    void HideDocBuilder() override { SetValue(_active, false, "IsDocBuilderActive"); }
    void SetDocumentHost(const std::shared_ptr<IDocumentHost>&) override {}
    int32_t SetDocumentHostById(std::optional<QUuid>) override { return -1; }
    void SelectNextDocumentHostWithWrap() override {}
    void SelectPreviousDocumentHostWithWrap() override {}
    void SelectDocumentHostBeforeRemoveOf(const std::shared_ptr<IDocumentHost>&) override {}
    SharedTask<bool> IsDocumentSaveAllowed() override { co_return true; }
    int Shown = 0;

private:
    bool _active = false;
};

// Builds answer when Finish is called, succeeding or failing as told.
class HeldBuilds final : public Kestrova::Views::Screens::NewDocumentBuilder::Contracts::IDocBuilderService
{
public:
    // Reports half progress, then waits on a task that only Finish completes. This lets a test
    // look at the model while a build is running. The stop token is ignored, so asking for a stop
    // does not end the wait.
    SharedTask<void> BuildDocument(std::shared_ptr<DocBuilderBuildModel> model, std::function<void(double)> progress,
                                   std::stop_token) override
    {
        ++Builds;
        // Shares the model's own build instead of a copy, so a test can compare identity even
        // after the model has moved on to a new build.
        Built = model;
        if (progress)
            progress(50);
        // A new source for every build, since a completed one cannot be waited on again. Finish
        // reaches just the latest, so a test should end one build before it starts the next.
        _done = std::make_shared<Shared::Types::Async::TaskCompletionSource<void>>();
        auto waiting = _done->Task();
        co_await std::move(waiting);
    }
    void Finish(bool succeed)
    {
        // The member is emptied before the source is completed, because completing it may resume
        // the waiting code right here, and that code may start another build with its own source.
        // Clearing it afterwards would lose that one. It also makes a second Finish without a new
        // build do nothing.
        auto done = std::exchange(_done, nullptr);
        if (!done)
            return;
        if (succeed)
            done->TrySetResult();
        else
            done->TrySetException(std::make_exception_ptr(std::runtime_error("the disk is full")));
    }
    int Builds = 0;
    std::shared_ptr<DocBuilderBuildModel> Built;

private:
    std::shared_ptr<Shared::Types::Async::TaskCompletionSource<void>> _done;
};

// The extract dialog: counts its openings and fails when told.
class ExtractModals final : public Modal::IModalService
{
public:
    SharedTask<void> ShowModal(std::shared_ptr<Modal::IModalContent>, bool) override { co_return; }
    void Close() override {}
    void GoBack() override {}
    // Records the opening and the page count before it may fail, so a test can still check what a
    // failed dialog was asked to show.
    SharedTask<void> ShowExtractPagesView(std::shared_ptr<PagesViewBuild> pages) override
    {
        ++Opened;
        // A null view is recorded as -1, which keeps it apart from a view with no pages, recorded
        // as 0.
        Pages = pages ? static_cast<int>(pages->AllPages().size()) : -1;
        if (Fail)
            throw std::runtime_error("the dialog cannot be made");
        co_return;
    }
    int Opened = 0;
    int Pages = 0;
    bool Fail = false;

protected:
    std::shared_ptr<Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

// Keeps the last set of key actions it was given and lets a test press keys against it, with no
// key events or focus involved.
class BuilderShortcuts final
    : public Shared::Services::Keyboard::IKeyboardShortcutManager<ShortcutKeyContext, ShortcutKeyCommand>
{
public:
    using Set = Shared::Services::Keyboard::ShortcutCommandActionSet<ShortcutKeyContext, ShortcutKeyCommand>;
    void SetCurrentContext(const Set& set, bool) override
    {
        // A new set replaces the former one whole; there is no stack to go back to when it is
        // removed.
        Current = set;
        HasContext = true;
    }
    void RemoveContext(ShortcutKeyContext context) override
    {
        // Only the context that is current can be removed, so a late removal by some other context
        // leaves the present keys working. Current keeps its old contents; HasContext alone says
        // whether they count.
        if (HasContext && Current.Context() == context)
            HasContext = false;
    }
    void Disable() override {}
    void Enable() override {}
    void ShowDebugMessages() override {}
    void HideDebugMessages() override {}
    void SetDefaultFocusControl(QObject*) override {}
    // True means that the command was bound and its action was called, not that the action had any
    // effect: the extract key answers true with no page selected, though no dialog opens. False
    // means no context, no action table, or no entry for the command.
    bool Press(ShortcutKeyCommand command) const
    {
        if (!HasContext || !Current.ShortcutCommandActions())
            return false;
        const auto found = Current.ShortcutCommandActions()->find(command);
        if (found == Current.ShortcutCommandActions()->end())
            return false;
        found->second();
        return true;
    }
    Set Current;
    bool HasContext = false;
};

// Keeps the use counts in the order they were raised, as plain integers, so that one list
// comparison checks both which were raised and how many times.
class UseCounts final : public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    void IncrementUseCountByType(Shared::Canvas::Model::Services::Settings::CampaignUseCountType type) override
    {
        Counted.append(static_cast<int>(type));
    }
    QString CurrentAuthor() const override { return QStringLiteral("Tester"); }
    QList<int> Counted;
};

// The builds kept on disk, with the saves counted.
class CountingStorage final : public DocumentBuilder::Serialization::IDocBuilderSerializationService
{
public:
    // Wraps the real storage, so what the model saves does reach the disk and can be loaded by
    // another model.
    explicit CountingStorage(std::shared_ptr<DocBuilderSerializationService> inner) : _inner(std::move(inner)) {}
    SharedTask<void> Serialize(const DocBuilderBuildModel& model) override
    {
        // Counted when the save is asked for, before it is done. The inner task is returned as it
        // is, so waiting and failures behave as they would without the wrapper.
        ++Saves;
        return _inner->Serialize(model);
    }
    SharedTask<std::shared_ptr<DocBuilderBuildModel>> Deserialize() override { return _inner->Deserialize(); }
    SharedTask<void> RemoveUnusedFolders() override { return _inner->RemoveUnusedFolders(); }
    int Saves = 0;

private:
    std::shared_ptr<DocBuilderSerializationService> _inner;
};

// A window of the size the test gives.
class FixedWindow final : public ::Kestrova::Services::WindowManagement::IApplicationWindowFacade
{
public:
    QQuickItem* Content() const override { return nullptr; }
    void SetContent(QQuickItem*) override {}
    SharedTask<void> Close() override { co_return; }
    void RegisterCloseWindowHandler(CloseWindowHandler) override {}
    const Shared::Foundation::Observable<bool>& IsFullScreenMode() const override { return FullScreen; }
    SharedTask<bool> TryEnterFullScreenMode(int) override { co_return false; }
    void ExitFullScreenMode() override {}
    // Built anew from Width at each call, so a test may change the width at any time, but nothing
    // here announces the change. The height stays 800.
    QRectF Size() const override { return QRectF(0, 0, Width, 800); }
    double Width = 800;
    Shared::Foundation::Observable<bool> FullScreen{false};
};

// Keeps every entry's level, text and properties.
class LogTrap final : public Shared::Diagnostics::Logging::ILoggingService
{
public:
    using SeverityLevel = Shared::Diagnostics::Logging::SeverityLevel;
    // The lowest threshold, so callers that check the level before writing do not hold back their
    // detailed entries.
    SeverityLevel MinimumLevel() const override { return SeverityLevel::Verbose; }
    void Write(SeverityLevel level, const QString& message, const Shared::Diagnostics::Logging::LogProperties* properties,
               const QString&, const QString&, int) override
    {
        // Entries may come from worker threads while the test's thread is reading, so both sides
        // take the lock.
        QMutexLocker lock(&_mutex);
        // One entry becomes one line: the level's number, the message, then each property. A
        // message "Saved" with a property pages of 3 ends as "Saved pages=3" after the level.
        QString line = QString::number(static_cast<int>(level)) + u' ' + message;
        if (properties)
            for (const auto& [name, value] : *properties)
                line += u' ' + name + u'=' + value;
        Lines.append(line);
    }
    // Keeps the accompanying text at Error level; the exception's own message is not part of the
    // line. It must not take the lock itself, because the overload it calls does and QMutex is not
    // recursive by default.
    void Write(const std::exception_ptr&, bool, const QString& otherInfo,
               const Shared::Diagnostics::Logging::LogProperties* properties, const QString&, const QString&,
               int) override
    {
        Write(SeverityLevel::Error, otherInfo, properties, {}, {}, 0);
    }
    void SetContext(const QString&, const QVariant&) override {}
    // Matches a case-sensitive part of the whole line, so level and properties can be searched as
    // well. The result is a copy, usable after the lock is released.
    QStringList Matching(const QString& text)
    {
        QMutexLocker lock(&_mutex);
        QStringList found;
        for (const auto& line : Lines)
            if (line.contains(text))
                found.append(line);
        return found;
    }
    // Reading this directly bypasses the lock; use Matching while other threads may still be
    // logging.
    QStringList Lines;

private:
    QMutex _mutex;
};

} // namespace Kestrova::Services::FileRoad::DocBuilderTesting
