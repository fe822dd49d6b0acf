/*
 * Builds a toolbar view model on real settings, chrome, tools and UI state, with fakes for the
 * shown document, the banners and the tool editors. SetUp makes the shared models; a test then
 * calls MakeToolbar itself, after any change to what the toolbar is built from. Changes travel
 * through posted events and timers, so the helpers that show a document or move time also drain
 * the event queue. TearDown disposes the view models before the real time source returns.
 */
#pragma once

// A window's toolbar over the real state model: settings in a temporary
// folder, the window's canvas state and display, the tools state, a UI
// thread service over this thread, and virtual time.
#include "AppStrings.h"
#include "Views/Toolbar/ToolbarAppModel.h"

#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Services/ToolbarOperationService.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Toolbar/Edit/ToolEditorViewModel.h"
#include "Kv.App/Controls/Toolbar/ToolViewModel.h"
#include "Kv.App/Views/Toolbar/ToolbarEditViewModel.h"
#include "Kv.App/Views/Toolbar/ToolbarViewModel.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Configuration/AppConfiguration.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"
#include "Kv.DataModel/Services/Tools/DefaultTools.h"
#include "Kv.DataModel/Services/Tools/ToolbarState.h"
#include "Kv.DataModel/Services/Tools/ToolsState.h"

#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <QCoreApplication>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Kestrova::Views::Toolbar::Testing {

using KvPdfTool = Shared::Canvas::Tools::Model::KvPdfTool;
using KvPdfToolType = Shared::Canvas::Tools::Model::KvPdfToolType;
using ToolPointer = std::shared_ptr<KvPdfTool>;

// Handling one event may post another, so several passes let a short chain settle. The fixed count
// keeps events that post themselves again from holding the test forever.
inline void DrainToolbarEvents()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// A shown document that is local or in the cloud.
class ToolbarHost final : public Services::IDocumentHost, public Shared::Foundation::NotifyBase2
{
public:
    // Whether the document is in the cloud is the one thing a test chooses. The host otherwise
    // looks idle and holds no document, so code that goes through Doc or DocumentModel gets null.
    explicit ToolbarHost(bool isCloud) : _isCloud(isCloud) {}
    QUuid DocId() const override { return _id; }
    QUuid UniqueDocId() const override { return _id; }
    QString CloudId() const override { return {}; }
    QString SourceFileAccessToken() const override { return {}; }
    QString DisplayName() const override { return QStringLiteral("doc"); }
    bool IsCloud() const override { return _isCloud; }
    std::shared_ptr<ContextDoc> Doc() const override { return nullptr; }
    std::optional<ContextDocStub> PendingStub() const override { return std::nullopt; }
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> DocumentModel() const override { return nullptr; }
    Shared::Types::Async::SharedTask<void> Initialise() override { co_return; }
    Shared::Types::Async::SharedTask<void> WaitForInitialization() override { co_return; }
    void Dispose() override {}
    bool IsLoading() const override { return false; }
    bool IsConverting() const override { return false; }
    ::Kestrova::Controllers::ContextResponseType ContextResponseStatus() const override
    {
        return ::Kestrova::Controllers::ContextResponseType::None;
    }
    ::Kestrova::Enumerations::SourceDocumentFormatType SourceDocumentFormat() const override
    {
        return ::Kestrova::Enumerations::SourceDocumentFormatType::PDF;
    }
    // The setters drop their values: after SetIsLoading(true), IsLoading still answers false.
    void SetIsLoading(bool) override {}
    void SetIsConverting(bool) override {}
    void SetContextResponseStatus(::Kestrova::Controllers::ContextResponseType) override {}
    void SetSourceDocumentFormat(::Kestrova::Enumerations::SourceDocumentFormatType) override {}
    void SetDocument(std::shared_ptr<ContextDoc>) override {}

private:
    // Each host gets a new id, so showing a second one is a change of document even when both are
    // local.
    QUuid _id = QUuid::createUuid();
    bool _isCloud;
};

// Keeps every banner asked for, in order.
class RecordingBannerStack final : public Services::IUIBannerStackService
{
public:
    void AddOrUpdateBanner(const Services::SimpleBannerConfiguration& configuration) override
    {
        // Nothing is merged by key: two calls with the same key leave two entries, which lets a
        // test count the requests.
        Shown.push_back(configuration);
    }
    // Only notes the key; the banner stays in Shown, so the two lists are checked separately.
    void StartBannerRemovalByKey(const QString& key) override { Removed.append(key); }
    const Shared::Types::Collections::ObservableCollection<Services::BannerElement>& AvailableBanners() const override
    {
        return Banners;
    }
    // Banners given as elements are not recorded, only those given as configurations.
    void AddOrUpdateBanner(const Services::BannerElement&) override {}
    bool IsBannerVisible(const QString&) const override { return false; }
    void StartBannerRemoval(const Services::BannerElement&) override {}
    bool FinaliseRemoval(const Services::BannerElement&, const QUuid&) override { return false; }
    std::vector<Services::SimpleBannerConfiguration> Shown;
    QStringList Removed;
    Shared::Types::Collections::ObservableCollection<Services::BannerElement> Banners;
};

// An editor that only records that it was made and released.
class FakeToolEditor final : public Edit::ToolEditorViewModel
{
public:
    FakeToolEditor(ToolPointer tool, ToolEditorKind kind, std::shared_ptr<AppData::IToolsState> tools = nullptr)
        : ToolEditorViewModel(std::move(tool), std::move(tools)), Kind(kind)
    {
    }
    Shared::Foundation::Qml::BoundViewModel Bound() override { return Shared::Foundation::Qml::BoundViewModel::From(*this); }
    static const Shared::Foundation::Qml::BindingTable<FakeToolEditor>& Bindings()
    {
        // Built once and shared by all fake editors. The kind is exposed as an int, so a binding
        // reads a plain number.
        static const auto table = Shared::Foundation::Qml::BindingTable<FakeToolEditor>().Property(
            "Kind", [](const FakeToolEditor& e) { return static_cast<int>(e.Kind); });
        return table;
    }
    int ToolChanges = 0;
    ToolEditorKind Kind;

protected:
    // Counts each notification whatever the property's name, so a test can tell whether an editor
    // still listens to its tool.
    void OnToolPropertyChanged(const QString&) override { ++ToolChanges; }
};

// Fills one factory for every kind from 0 up to the count. The list is held as a raw pointer and
// must outlive the factories; null means that nothing is recorded.
inline ToolEditorFactories FakeEditorFactories(std::vector<std::shared_ptr<FakeToolEditor>>* made)
{
    ToolEditorFactories factories;
    for (int i = 0; i < kToolEditorKindCount; ++i) {
        const auto kind = static_cast<ToolEditorKind>(i);
        // The kind is captured by value, so each factory keeps its own and not the loop's last
        // one.
        factories[kind] = [kind, made](ToolPointer tool) -> std::shared_ptr<Edit::ToolEditorViewModel> {
            auto editor = std::make_shared<FakeToolEditor>(std::move(tool), kind);
            if (made)
                made->push_back(editor);
            return editor;
        };
    }
    return factories;
}

class ToolbarFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Kestrova::Testing::UseAppStrings();
        // Virtual time is set before any model is made, so that none of them picks up the real
        // clock. The former source is kept for TearDown.
        previousTime = Shared::Types::Async::TimeSource::SetCurrent(time);
        // Both files lie in this test's own temporary folder, so no stored setting passes from one
        // test to another.
        settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                    dir.filePath(QStringLiteral("roaming.json")));
        chrome = std::make_shared<AppData::Chrome::AppChromeState>(settings);
        toolbarState = std::make_shared<Services::Tools::ToolbarState>();
        display = std::make_shared<AppData::UI::DocumentHostDisplay>();
        ui = std::make_shared<AppData::UI::AppModelUI>(settings, display, std::make_shared<AppData::UI::ActiveScreenState>(),
                                                       chrome,
                                                       std::make_shared<Shared::Canvas::Model::UI::Pointer::CanvasPointerState>(),
                                                       toolbarState);
        ui->SetIsToolbarEnabled(true);
        tools = std::make_shared<Services::Tools::ToolsState>(settings);
        appModel = ToolbarAppModel(settings, tools);
        // The context object was made on the test's thread, so work posted through the service
        // runs when that thread processes events.
        uiThread = std::make_shared<Services::UIThreadService>(&context);
        operations = std::make_shared<Services::ToolbarOperationService>();
    }
    // The toolbar goes before the edit model that its callback hands out. Either may be null, as a
    // test need not call MakeToolbar. Events are drained before the time source changes back, so
    // work left over from the disposal still runs under virtual time.
    void TearDown() override
    {
        if (toolbar)
            toolbar->Dispose();
        toolbar.reset();
        if (edit)
            edit->Dispose();
        edit.reset();
        DrainToolbarEvents();
        Shared::Types::Async::TimeSource::SetCurrent(previousTime);
    }

    std::shared_ptr<ToolViewModel> MakeItem(ToolPointer tool)
    {
        return std::make_shared<ToolViewModel>(std::move(tool), ui, display, tools, settings, uiThread);
    }
    std::shared_ptr<ToolbarEditViewModel> MakeEdit()
    {
        return std::make_shared<ToolbarEditViewModel>(uiThread, ui, tools, FakeEditorFactories(&editors));
    }
    void MakeToolbar()
    {
        // Made before the toolbar, whose last callback returns this member: each call gives the
        // same edit model, not a new one.
        edit = MakeEdit();
        // The banner service is chosen here, so setting it later has no effect on this toolbar.
        // The callbacks hold a plain pointer to the fixture, which therefore has to outlive the
        // toolbar.
        toolbar = std::make_shared<ToolbarViewModel>(
            operations, uiThread, bannerService ? bannerService : banners, appModel, tools, toolbarState,
            ui, settings, ui, display, [this](ToolPointer tool) { return MakeItem(std::move(tool)); },
            [this] { return edit; });
    }
    // A favourite of the kind, as the catalogue would add it.
    ToolPointer Favourite(KvPdfToolType type)
    {
        for (const auto& tool : tools->AllTools()) {
            if (tool->Type() == type) {
                // A duplicate is added, so the catalogue's own tool is not the one made a
                // favourite. The first tool of the kind is taken.
                auto copy = tool->Duplicate(false);
                tools->AddFavouriteTool(copy);
                return copy;
            }
        }
        // Marks the test as failed but does not stop it, so the caller still receives null.
        ADD_FAILURE() << "no catalogue tool of kind " << static_cast<int>(type);
        return nullptr;
    }
    // Needs MakeToolbar first. Unlike Favourite it adds nothing and returns null without a failure
    // when the kind is missing.
    std::shared_ptr<ToolViewModel> CatalogueItem(KvPdfToolType type)
    {
        for (const auto& item : toolbar->AllTools()) {
            if (item->Tool()->Type() == type)
                return item;
        }
        return nullptr;
    }
    void ShowDocument(bool isCloud)
    {
        // Replaces any host shown before; the drain lets queued reactions run before the test goes
        // on.
        display->SetDocumentHost(std::make_shared<ToolbarHost>(isCloud));
        DrainToolbarEvents();
    }
    void Advance(std::chrono::milliseconds by)
    {
        // Queued events run first so that the timers they start count from the old time. If a
        // posted event starts a 100 ms wait, Advance(100 ms) without this drain would move the
        // clock before the wait began, leaving it 100 ms short. The drain afterwards runs what has
        // become due.
        DrainToolbarEvents();
        time->Advance(by);
        DrainToolbarEvents();
    }

    // Members are destroyed in reverse order, so the folder is removed only after the settings
    // that use its files have gone, and the context outlives the UI thread service.
    QTemporaryDir dir;
    QObject context;
    std::shared_ptr<Shared::Types::Async::VirtualTimeSource> time = std::make_shared<Shared::Types::Async::VirtualTimeSource>();
    std::shared_ptr<Shared::Types::Async::ITimeSource> previousTime;
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::shared_ptr<AppData::Chrome::AppChromeState> chrome;
    std::shared_ptr<Services::Tools::ToolbarState> toolbarState;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> display;
    std::shared_ptr<AppData::UI::AppModelUI> ui;
    std::shared_ptr<Services::Tools::ToolsState> tools;
    std::shared_ptr<AppData::AppModelInstance> appModel;
    std::shared_ptr<Services::UIThreadService> uiThread;
    std::shared_ptr<Services::ToolbarOperationService> operations;
    std::shared_ptr<RecordingBannerStack> banners = std::make_shared<RecordingBannerStack>();
    // Set to give the toolbar another banner stack than the recorder.
    std::shared_ptr<Services::IUIBannerStackService> bannerService;
    // Declared before the edit model, whose factories point at this list, so the list is destroyed
    // after it.
    std::vector<std::shared_ptr<FakeToolEditor>> editors;
    std::shared_ptr<ToolbarEditViewModel> edit;
    std::shared_ptr<ToolbarViewModel> toolbar;
};

} // namespace Kestrova::Views::Toolbar::Testing
