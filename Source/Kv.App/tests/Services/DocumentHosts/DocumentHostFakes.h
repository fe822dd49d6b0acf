#pragma once

// Before the document headers, whose namespaces would hide its own look-ups.
#include "KvTesting/FixedOperatingSystemInfo.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/IDiskStoreOperations.h"
#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Services/Tabs/ITabPersistenceService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Services/IOnlineDocumentFactory.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Services/RecordingDialogs.h"

#include <stdexcept>

// The interfaces below are wide; these tests use a few members of each.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Kestrova::AppData {
// Throwing makes a test fail at the member it did not plan for, where a made-up default could let
// it pass for the wrong reason. A pure virtual added to IAppModelApp needs an override here too,
// or the fake derived from this class becomes abstract and can no longer be created.
class UnusedAppModelApp : public AppData::IAppModelApp
{
public:
    // Throwing also means that the members returning a reference need no object to refer to.
    const std::shared_ptr<Configuration::IAppConfiguration>& Configuration() const override { throw std::logic_error("not used by these tests"); }
    const std::shared_ptr<Settings::AppSettings>& Settings() const override { throw std::logic_error("not used by these tests"); }
    const std::shared_ptr<IAppModelFeatureFlags>& FeatureFlags() const override { throw std::logic_error("not used by these tests"); }
    bool IsStartupComplete() const override { throw std::logic_error("not used by these tests"); }
    bool IsStartupDeferredTasksComplete() const override { throw std::logic_error("not used by these tests"); }
    int32_t NumberOfAvailableReleaseNotes() const override { throw std::logic_error("not used by these tests"); }
    QString TermsAndConditionsUrl() const override { throw std::logic_error("not used by these tests"); }
    Enumerations::MarketingScreen MarketingScreen() const override { throw std::logic_error("not used by these tests"); }
    bool IsXamlLayoutCycleExceptionFired() const override { throw std::logic_error("not used by these tests"); }
    bool IsSelectingDefaultApplication() const override { throw std::logic_error("not used by these tests"); }
    Enumerations::DistributionChannelType DistributionChannel() const override { throw std::logic_error("not used by these tests"); }
    QString MsixCampaignId() const override { throw std::logic_error("not used by these tests"); }
    bool IsInkToShapeEnabled() const override { throw std::logic_error("not used by these tests"); }
    bool IsStoreAndShareAvailable() const override { throw std::logic_error("not used by these tests"); }
    bool IsWindowsStoreAvailable() const override { throw std::logic_error("not used by these tests"); }
    // The setters throw as well, so that a write is not silently lost.
    void SetStartupCompleted() override { throw std::logic_error("not used by these tests"); }
    void SetStartupDeferredTasksCompleted() override { throw std::logic_error("not used by these tests"); }
    void SetDistributionChannel(Enumerations::DistributionChannelType channel) override { throw std::logic_error("not used by these tests"); }
    void SetNumberOfAvailableReleaseNotes(int32_t count) override { throw std::logic_error("not used by these tests"); }
    void SetTermsAndConditionsUrl(const QString& url) override { throw std::logic_error("not used by these tests"); }
    void SetMarketingScreen(Enumerations::MarketingScreen screen) override { throw std::logic_error("not used by these tests"); }
    void SetMsixCampaignId(const QString& id) override { throw std::logic_error("not used by these tests"); }
    void SetIsSelectingDefaultApplication(bool value) override { throw std::logic_error("not used by these tests"); }
    void SetIsInkToShapeEnabled(bool value) override { throw std::logic_error("not used by these tests"); }
    void SetXamlLayoutCycleExceptionFired() override { throw std::logic_error("not used by these tests"); }
};

// Answers two of the flags from plain fields and leaves the other members throwing. NotifyBase2
// adds the change notification that code watching the model relies on.
class FakeAppModelApp final : public UnusedAppModelApp, public Shared::Foundation::NotifyBase2
{
public:
    // Just the getter is overridden. SetXamlLayoutCycleExceptionFired still throws, so a test that
    // wants this state sets LayoutCycle itself.
    bool IsXamlLayoutCycleExceptionFired() const override { return LayoutCycle; }
    bool IsStoreAndShareAvailable() const override { return StoreAndShare; }
    void SetStoreAndShare(bool value)
    {
        // Stored before the notification, so that a listener reading the property back sees the
        // new value. There is no comparison with the old one: passing true to a fresh fake, where
        // it is true already, still raises the event.
        StoreAndShare = value;
        RaisePropertyChanged(u"IsStoreAndShareAvailable");
    }

    bool LayoutCycle = false;
    // Assigning this field directly changes the answer without telling listeners. SetStoreAndShare
    // is the way to do both.
    bool StoreAndShare = true;
};
} // namespace Kestrova::AppData

namespace Kestrova::Shared::Canvas::Model::UI::State {
// Works like the throwing base above, for the canvas state. Code under test that touches a tool, a
// menu flag or the selection mode ends in a logic_error unless a derived class overrides that
// member.
class UnusedCanvasModelUI : public Shared::Canvas::Model::UI::State::ICanvasModelUI
{
public:
    bool IsPageContextMenuOpen() const override { throw std::logic_error("not used by these tests"); }
    bool IsLightDismissMenuPresent() const override { throw std::logic_error("not used by these tests"); }
    bool IsPageContextMenuRefired() const override { throw std::logic_error("not used by these tests"); }
    bool IsSnappingEnabled() const override { throw std::logic_error("not used by these tests"); }
    SelectedElements& SelectedAnnotations() override { throw std::logic_error("not used by these tests"); }
    SelectedTexts& SelectedText() override { throw std::logic_error("not used by these tests"); }
    State::SelectionMode SelectionMode() const override { throw std::logic_error("not used by these tests"); }
    bool IsSelectionTouchMode() const override { throw std::logic_error("not used by these tests"); }
    bool IsVirtualShiftKeyVisible() const override { throw std::logic_error("not used by these tests"); }
    bool IsVirtualShiftKeyPressed() const override { throw std::logic_error("not used by these tests"); }
    bool IsMouseCursorHandledBySelection() const override { throw std::logic_error("not used by these tests"); }
    std::shared_ptr<Tools::Model::KvPdfTool> CurrentTool() const override { throw std::logic_error("not used by these tests"); }
    std::shared_ptr<Tools::Model::KvPdfTool> PreviousTool() const override { throw std::logic_error("not used by these tests"); }
    bool IsMultiLineToolInProgress() const override { throw std::logic_error("not used by these tests"); }
    EditMode ActiveEditMode() const override { throw std::logic_error("not used by these tests"); }
    bool IsShowToolIcon() const override { throw std::logic_error("not used by these tests"); }
    void SetIsPageContextMenuRefired(bool value) override { throw std::logic_error("not used by these tests"); }
    void SetIsPageContextMenuOpen(bool value) override { throw std::logic_error("not used by these tests"); }
    void SetIsLightDismissMenuPresent(bool value) override { throw std::logic_error("not used by these tests"); }
    void SetSelectionMode(State::SelectionMode value) override { throw std::logic_error("not used by these tests"); }
    void SetIsSelectionTouchMode(bool value) override { throw std::logic_error("not used by these tests"); }
    void SetIsVirtualShiftKeyVisible(bool value) override { throw std::logic_error("not used by these tests"); }
    void SetIsVirtualShiftKeyPressed(bool value) override { throw std::logic_error("not used by these tests"); }
    void SetIsMouseCursorHandledBySelection(bool value) override { throw std::logic_error("not used by these tests"); }
    void SetCurrentTool(std::shared_ptr<Tools::Model::KvPdfTool> tool) override { throw std::logic_error("not used by these tests"); }
    void SetIsMultiLineToolInProgress(bool value) override { throw std::logic_error("not used by these tests"); }
    void SetActiveEditMode(EditMode value) override { throw std::logic_error("not used by these tests"); }
    void SetIsShowToolIcon(bool value) override { throw std::logic_error("not used by these tests"); }
    void SetIsSnappingEnabled(bool value) override { throw std::logic_error("not used by these tests"); }
};

// Holds a real selection and nothing else, for code whose interest in the canvas state goes no
// further than the selected elements.
class FakeCanvasModelUI final : public UnusedCanvasModelUI
{
public:
    // Hands out the same list on each call, so what the code under test adds is there for the test
    // to see in Selected, and the other way round. The reference is valid as long as the fake
    // lives.
    SelectedElements& SelectedAnnotations() override { return Selected; }
    SelectedElements Selected;
};
} // namespace Kestrova::Shared::Canvas::Model::UI::State

namespace Kestrova::FileManagement {
// Disk stores that must not be reached. A host can be given them as long as the test stays away
// from paths that read, write or look up files.
class UnusedDiskStores : public IDiskStoreOperations
{
public:
    void FinaliseConstruction(std::shared_ptr<Services::IRecentFilesService>, std::shared_ptr<Services::IApplicationFileStoreOperations>,
                              std::shared_ptr<Services::ICampaign>) override { throw std::logic_error("not used by these tests"); }
    bool IsPathRootedAtLocal(const QString& relativePath, const QString& path) const override { throw std::logic_error("not used by these tests"); }
    QUrl CreateUriToLocal(const QString& relativePath, const QString& fileName) const override { throw std::logic_error("not used by these tests"); }
    QString GetUriPathToLocal(const QString& relativeFilePath) const override { throw std::logic_error("not used by these tests"); }
    // The members returning a SharedTask are not coroutines here, as their bodies contain no
    // co_return or co_await. The exception therefore leaves the call itself and is not held back
    // until the task is awaited.
    SharedTask<std::shared_ptr<IDiskMediumFileDetail>> GetFileDetailFromLocal(QString relativeFilePath) override { throw std::logic_error("not used by these tests"); }
    SharedTask<QString> GetFileTextFromLocal(QString relativeFilePath) override { throw std::logic_error("not used by these tests"); }
    SharedTask<void> WriteFileTextToLocal(QString relativeFilePath, QString content) override { throw std::logic_error("not used by these tests"); }
    SharedTask<void> CopyFilesFromPackageToLocal(QStringList fileNames, QString packageFolderPath, QString relativeFolderPath) override { throw std::logic_error("not used by these tests"); }
    SharedTask<void> CreateFolderLocal(QString relativePath) override { throw std::logic_error("not used by these tests"); }
    SharedTask<void> RenameOrCreateFolderLocal(QString fromName, QString toName, QString relativePath) override { throw std::logic_error("not used by these tests"); }
    SharedTask<void> DeleteFolderLocal(QString folderName, QString relativePath) override { throw std::logic_error("not used by these tests"); }
    SharedTask<void> CleanseFolderLocal(QString relativeFolderPath, CanRemoveAction canRemoveAction) override { throw std::logic_error("not used by these tests"); }
    SharedTask<std::shared_ptr<IDiskMediumFileDetail>> GetFileDetailFromSystem(QString accessToken) override { throw std::logic_error("not used by these tests"); }
    SharedTask<std::vector<std::shared_ptr<IDiskMediumFileDetail>>> GetFileDetailsFromSystem(QStringList accessTokens) override { throw std::logic_error("not used by these tests"); }
    SharedTask<std::optional<StartMenuTileDetails>> GenerateThumbnailsForStartMenuTilesInLocal(QString accessToken, RenderAction renderAction, QString relativePath) override { throw std::logic_error("not used by these tests"); }
};
} // namespace Kestrova::FileManagement
namespace Kestrova::Services {
// A page count and availability for hosts that stand in for a real one.
class FakeDisplayedPages final : public AppData::UI::IDisplayedDocumentModel, public Shared::Foundation::NotifyBase2
{
public:
    bool IsAvailable() const override { return _isAvailable; }
    int32_t PageCount() const override { return _pageCount; }
    // SetValue gets the field together with the property's name, so the stored value and the name
    // given to listeners stay paired. The name has to match the getter, or code that filters on it
    // would miss the change.
    void SetIsAvailable(bool value) { SetValue(_isAvailable, value, "IsAvailable"); }
    void SetPageCount(int32_t value) { SetValue(_pageCount, value, "PageCount"); }

private:
    // A new fake is unavailable and has no pages. A test that wants a loaded document of, say,
    // five pages has to call both setters, and listeners may see the state in between.
    bool _isAvailable = false;
    int32_t _pageCount = 0;
};

using UnusedDialogService = ::Kestrova::Testing::RecordingDialogs;
} // namespace Kestrova::Services
#pragma GCC diagnostic pop

namespace Kestrova::Services {

// Keeps a record of removals by key and ignores the rest. Adding a banner does not put it into
// Banners, so a test that wants one listed appends it there itself.
class FakeBannerStack final : public IUIBannerStackService
{
public:
    void AddOrUpdateBanner(const SimpleBannerConfiguration&) override {}
    // Keys are kept in call order with repeats, so asking twice for the same key leaves two
    // entries. Banners is not changed.
    void StartBannerRemovalByKey(const QString& key) override { Removed.append(key); }
    const Shared::Types::Collections::ObservableCollection<BannerElement>& AvailableBanners() const override
    {
        return Banners;
    }
    void AddOrUpdateBanner(const BannerElement&) override {}
    // Answers false even for a banner that a test has placed in Banners.
    bool IsBannerVisible(const QString&) const override { return false; }
    void StartBannerRemoval(const BannerElement&) override {}
    bool FinaliseRemoval(const BannerElement&, const QUuid&) override { return false; }
    QStringList Removed;
    Shared::Types::Collections::ObservableCollection<BannerElement> Banners;
};

// A document host over the disk stores given and the other services it
// requires, which these tests never use; the rest are the host's own
// arguments from the cloud state on.
template <typename... Rest>
std::shared_ptr<DocumentHost> MakeHostOver(std::shared_ptr<::Kestrova::FileManagement::IDiskStoreOperations> diskStores, Rest&&... rest)
{
    // The banner stack and user state are created anew for each host, so two hosts made here share
    // neither. They are not handed back, so a test that wants to read Removed has to construct its
    // host with a stack of its own. The remaining arguments are perfectly forwarded: one passed
    // with std::move is consumed by this host.
    return std::make_shared<DocumentHost>(std::move(diskStores), std::make_shared<FakeBannerStack>(),
                                          std::make_shared<AppData::User::AppUserState>(), std::forward<Rest>(rest)...);
}

// The same over disk stores that open nothing.
template <typename... Rest>
std::shared_ptr<DocumentHost> MakeHost(Rest&&... rest)
{
    // The disk stores passed on here throw from their members, so a test that does need files
    // should call MakeHostOver with a store that answers.
    return MakeHostOver(std::make_shared<::Kestrova::FileManagement::UnusedDiskStores>(), std::forward<Rest>(rest)...);
}

// Runs posted work at once: the tests' thread is the window's UI thread.
class InlineUIThreadService final : public IUIThreadService
{
public:
    QObject* SynchronizationContext() const override { return nullptr; }
    bool IsUIThread() const override { return true; }
    const Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override { return _unhandled; }
    // The action has finished by the time this returns, so a test can check its effects on the
    // next line. An exception from it reaches the caller directly and does not go through
    // UnhandledException, which this class does not raise.
    void Invoke(Action action, bool) override
    {
        // Counted before the check, so a call with an empty action raises the number although
        // nothing runs.
        ++Invocations;
        if (action)
            action();
    }
    Shared::Types::Async::SharedTask<void> InvokeAsync(Action action, bool) override
    {
        // Unlike Invoke, this neither counts the call nor tests for an empty action, so callers
        // have to pass one that can be called.
        action();
        co_return;
    }
    Shared::Types::Async::SharedTask<void> InvokeAsync(AsyncAction action, bool) override
    {
        // The action is a by-value parameter and so lives in this coroutine's frame until the
        // awaited work is done. That matters when it is a lambda that is itself a coroutine, whose
        // captures must outlast its suspensions.
        co_await action();
    }

    // Counts Invoke alone. A test that expects asynchronous work has to look at what that work
    // did.
    int Invocations = 0;

private:
    Shared::Types::Framework::Event<std::exception_ptr> _unhandled;
};

// Counts the saves it is asked for and answers them at once.
class CountingTabPersistence final : public ITabPersistenceService
{
public:
    Shared::Types::Async::SharedTask<void> SaveLoadedDocuments() override
    {
        // Counted before the failure, so with FailSaves set two attempts still give Saves == 2 and
        // a test can tell a failed save from one that was not asked for.
        ++Saves;
        if (FailSaves)
            throw std::runtime_error("disk full");
        // This makes the function a coroutine, so the exception above goes to the task's promise
        // and does not leave the call directly, as it does in the throwing disk stores.
        co_return;
    }
    Shared::Types::Async::SharedTask<void> SaveStubs(QList<ContextDocStub>) override { co_return; }
    // Returns an empty list whatever was handed to SaveStubs before, because that member drops its
    // argument. A round trip of tabs cannot be tested with this class.
    Shared::Types::Async::SharedTask<QList<ContextDocStub>> LoadStubs() override { co_return QList<ContextDocStub>(); }
    Shared::Types::Async::SharedTask<void> NotifyInitialiseComplete() override { co_return; }
    QList<ClosedDocumentHostData> RecentlyClosedDocumentHosts() const override { return {}; }
    std::optional<ClosedDocumentHostData> LatestClosedDocumentHost() const override { return std::nullopt; }
    void AddClosedDocumentHost(const ClosedDocumentHostData&) override {}
    void AddClosedDocumentHosts(const QList<ClosedDocumentHostData>&) override {}
    void RemoveLastClosedDocumentHost() override {}
    void RemoveClosedDocumentHost(const ClosedDocumentHostData&) override {}
    void RemoveClosedDocumentHost(const QString&) override {}

    int Saves = 0;
    // Can be switched during a test, for example to let a first save fail and the next one
    // succeed.
    bool FailSaves = false;
};

// Changes one answer of the fixed system information, so a test can compare touch and non-touch
// behaviour with the rest unchanged.
class TouchScreen final : public Kestrova::Testing::FixedOperatingSystemInfo
{
public:
    bool HasTouch() const override { return true; }
};

// A window without content whose full screen state is a real observable, so code that subscribes
// to it is told about changes made through this fake.
class FakeWindowFacade final : public WindowManagement::IApplicationWindowFacade
{
public:
    QQuickItem* Content() const override { return nullptr; }
    void SetContent(QQuickItem*) override {}
    Shared::Types::Async::SharedTask<void> Close() override { co_return; }
    void RegisterCloseWindowHandler(CloseWindowHandler) override {}
    const Shared::Foundation::Observable<bool>& IsFullScreenMode() const override { return FullScreen; }
    Shared::Types::Async::SharedTask<bool> TryEnterFullScreenMode(int maxAttempts) override
    {
        // Overwritten and not added up: calls with 3 and then 5 leave 5. It is recorded for
        // refused requests too.
        Attempts = maxAttempts;
        // With Accepts false the state stays as it was and the result is false, which is how a
        // test plays a system that refuses full screen. When accepted, the state changes before
        // the result is returned, so observers can hear of it before the caller resumes.
        if (Accepts)
            FullScreen.SetValue(true);
        co_return Accepts;
    }
    // Leaving does not depend on Accepts and does not touch Attempts.
    void ExitFullScreenMode() override { FullScreen.SetValue(false); }

    Shared::Foundation::Observable<bool> FullScreen{false};
    bool Accepts = true;
    int Attempts = 0;
};

class NoOnlineDocuments final : public IOnlineDocumentFactory
{
public:
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>>
    CreateOnlineDocument(QString, std::shared_ptr<Shared::Document::IDocument>, QString) override
    {
        // Without a co_return the function is no coroutine, so this is thrown at the call. A test
        // that reaches the online path by mistake gets a message that says so.
        throw std::runtime_error("no cloud in these tests");
    }
};

class AuthorSettings final : public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    // The one setting given a fixed value. The class is created below with just this override, so
    // the interface's other members must bring their own defaults.
    QString CurrentAuthor() const override { return QStringLiteral("Ada"); }
};

// Contexts that are never opened: enough for the facts tabs carry.
class ContextDocs
{
public:
    using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
    using ContextDocStub = Shared::Canvas::Model::Data::ContextDoc::ContextDocStub;

    // The default id is evaluated anew for each call, so two stubs with the same name are still
    // different documents. Pass the id explicitly when a test needs two stubs for one document. An
    // empty cloudId is the default.
    static ContextDocStub Stub(const QString& name, const QString& cloudId = {}, QUuid uniqueDocId = QUuid::createUuid())
    {
        // A fixed offset of 3600 seconds makes this 09:20:30 UTC on any machine, whatever its
        // local time zone. The same moment serves as both last access and last modification, so a
        // test about their order has to build its own stub.
        const QDateTime at(QDate(2024, 3, 5), QTime(10, 20, 30), Qt::OffsetFromUTC, 3600);
        // The access token follows from the name: "Plan" gives "token-Plan". Stubs that share a
        // name therefore share a token, even though their ids differ.
        return ContextDocStub(false, false, QStringLiteral("token-") + name, uniqueDocId, cloudId,
                              QStringLiteral("user-1"), name, at, at);
    }

    std::shared_ptr<ContextDoc> Make(const QString& name, const QString& cloudId = {},
                                     QUuid uniqueDocId = QUuid::createUuid())
    {
        // Goes through Stub so that a context made from a name carries the same token, user and
        // times as a stub made from it.
        return Make(Stub(name, cloudId, uniqueDocId));
    }

    std::shared_ptr<ContextDoc> Make(const ContextDocStub& stub)
    {
        // The callback that captures this is called later, when the context wants its editor, and
        // not here. The ContextDocs object must therefore outlive the contexts it has made, for as
        // long as they may still ask for one.
        auto doc = std::make_shared<ContextDoc>(
            stub, nullptr, _online, [](auto) { return nullptr; },
            [this](Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate& editorDelegate, bool unsaved) {
                // The editor is given the settings member of this object, so the contexts made
                // here all work under the same author.
                return std::make_unique<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(editorDelegate, unsaved,
                                                                                             _settings);
            });
        // The display name and both times are copied from the stub by hand, so the context reports
        // them without its document having been opened.
        doc->SetDisplayName(stub.DisplayName);
        doc->SetLastAccessed(stub.LastAccessed);
        doc->SetDateDocumentModified(stub.LastModified);
        return doc;
    }

private:
    // Shared by the contexts made from this object, which is harmless because the factory has no
    // state and just throws.
    std::shared_ptr<NoOnlineDocuments> _online = std::make_shared<NoOnlineDocuments>();
    // Held by value, so its lifetime is that of ContextDocs. This is why the editor callback needs
    // this object to be alive.
    AuthorSettings _settings;
};

} // namespace Kestrova::Services
