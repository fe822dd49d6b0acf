#pragma once

#include "Services/DocumentHosts/DocumentHostFakes.h"
#include "Views/Workspace/WorkspaceItemFakes.h"
#include "Views/Dashboard/v2/BlankDocument/CustomTemplateFakes.h"

#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Services/Contracts/ICameraService.h"
#include "Kv.App/Services/CustomTemplate/IDocumentTemplateService.h"
#include "Kv.App/Services/IDocumentHostService.h"
#include "Kv.App/Services/IWorkspaceService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Document/PageOptionsStatics.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <stdexcept>

// Fakes around the new-document dialogs; each writes what it was asked
// into one shared list of steps, so a test reads their order.
namespace Kestrova::Testing::NewDocuments {

template <typename T>
using Task = Shared::Types::Async::SharedTask<T>;
using Data::ColorOption;
using Shared::Document::Enumerations::OverlayCategoryType;
using Shared::Document::Enumerations::PageOverlayMode;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

// The template service: the standard colours and a small catalogue, the
// selected colour notifying, its start ending when the test says.
class PageTemplates final : public Services::CustomTemplate::IDocumentTemplateService, public Shared::Foundation::NotifyBase2
{
public:
    // With started true, Started is completed here and WaitForInitialization has nothing to wait
    // for. With false, whoever awaits it stays suspended until the test completes Started itself,
    // which is how a dialog can be looked at before its templates are ready.
    explicit PageTemplates(bool started = true)
    {
        // Options that are not plain colours are left out, so Standard holds fewer entries than
        // ColorOptions() when that list has other kinds. At least one colour must remain, because
        // SelectedColorOption falls back to the first.
        for (const auto& option : Data::PageOptionsStatics::ColorOptions())
            if (option.IsColor())
                Standard.append(option);
        // Only these four overlay modes in two categories exist here; a test that searches the
        // dialog's patterns for another mode will not find it through this service.
        Catalogue[OverlayCategoryType::Notetaking] = {PageOverlayMode::None, PageOverlayMode::Notebook,
                                                      PageOverlayMode::CornellNotes};
        Catalogue[OverlayCategoryType::GridsAndGraphs] = {PageOverlayMode::GridLightBlueOneCentimeter};
        if (started)
            Started.TrySetResult(true);
    }

    // Until something is set this answers the first standard colour while Selected stays empty, so
    // a test can tell the default from a real choice.
    ColorOption SelectedColorOption() override { return Selected.value_or(Standard.constFirst()); }
    void SetSelectedColorOption(ColorOption value) override
    {
        // An empty optional never equals a value, so the first set notifies even when it names the
        // colour the getter was already returning as its default. Setting the same colour again is
        // silent.
        if (Selected == value)
            return;
        // Stored before the notification, so a handler that reads the property back gets the new
        // colour.
        Selected = value;
        RaisePropertyChanged("SelectedColorOption");
    }
    QList<ColorOption> StandardColorOptions() const override { return Standard; }
    const QList<ColorOption>& CustomColorOptions() const override { return Custom; }
    const QList<ColorOption>& AllColorOptions() const override
    {
        // Rebuilt on each call because Standard and Custom are public and can change in between.
        // Standard colours come first: with 5 standard and 1 custom, the custom one is at index 5.
        // The returned reference is to the member, so a later call changes what an earlier caller
        // sees.
        _all = Standard + Custom;
        return _all;
    }
    Task<void> AddCustomColor(ColorOption colorOption) override
    {
        // Duplicates are kept: adding one colour twice leaves two entries, and a single
        // RemoveCustomColor then takes both away. No property change is raised for either
        // operation.
        Custom.append(colorOption);
        Steps.append(QStringLiteral("store ") + colorOption.Color().HexArgb());
        co_return;
    }
    Task<void> RemoveCustomColor(ColorOption colorOption) override
    {
        // Every stored colour of that value goes, as the file does.
        Custom.removeIf([&](const ColorOption& o) { return o.Color() == colorOption.Color(); });
        // The step is written even when no stored colour matched, so it shows that removal was
        // requested, not that something was removed.
        Steps.append(QStringLiteral("unstore ") + colorOption.Color().HexArgb());
        co_return;
    }
    const TemplateCatalogue& StandardTemplates() const override { return Catalogue; }
    // These limits are only reported; nothing in this class enforces them.
    std::int32_t MaxCustomTemplateCount() const override { return 20; }
    std::int32_t MaxTemplateNameLength() const override { return 150; }
    const TemplateList& DocumentTemplates() const override { return _templates; }
    // The count argument is ignored, and _templates is never filled, so both template getters give
    // an empty list.
    TemplateList GetDocumentTemplates(std::uint32_t) const override { return _templates; }
    Task<bool> AddTemplate(std::shared_ptr<Shared::Services::Storage::IFile>, std::int32_t, QString, Shared::Document::PaperSize,
                           bool, std::shared_ptr<Shared::Document::IDocument>,
                           std::shared_ptr<Shared::Services::Storage::ByteStream>) override
    {
        co_return false;
    }
    Task<bool> AddTemplate(std::shared_ptr<Shared::Document::IPage>, std::int32_t, QString, Shared::Document::PaperSize, bool,
                           std::shared_ptr<Shared::Services::Storage::ByteStream>) override
    {
        co_return false;
    }
    Task<bool> RemoveTemplate(QString) override { co_return false; }
    Task<bool> EditTemplateName(QString, QString) override { co_return false; }
    Task<std::shared_ptr<Shared::Services::Storage::IFile>> GetTemplateFile(QString) override { co_return nullptr; }
    Task<void> RefreshCloudTemplates() override { co_return; }
    bool HasRefreshedCloudTemplatesAtLeastOnce() const override { return true; }
    // An id with no entry in Thumbnails gives an empty byte array, not an error.
    Task<QByteArray> GetTemplateThumbnail(QString templateId) override { co_return Thumbnails.value(templateId); }
    Task<std::shared_ptr<Shared::Document::IDocument>> GetTemplateDocument(QString) override
    {
        // There are two ways to have no document: FailOpening throws, while leaving
        // TemplateDocument unset returns null without an exception. A test of the error path has
        // to choose the one it means.
        if (FailOpening)
            throw std::runtime_error("the template is gone");
        co_return TemplateDocument;
    }
    std::shared_ptr<DocumentTemplate> AddedTemplate() const override { return nullptr; }
    QString RemovedTemplateId() const override { return _removed; }
    Task<void> WaitForInitialization() override
    {
        // The wait ends when Started is completed, by the constructor or by the test; the bool it
        // carries is not looked at.
        auto starting = Started.Task();
        co_await std::move(starting);
    }
    void Remove(const QString& id)
    {
        // The id is stored first so that a handler of the notification can read it through
        // RemovedTemplateId. Unlike the colour setter there is no equality check, so removing the
        // same id twice notifies twice.
        _removed = id;
        RaisePropertyChanged("RemovedTemplateId");
    }

    QList<ColorOption> Standard;
    QList<ColorOption> Custom;
    std::optional<ColorOption> Selected;
    TemplateCatalogue Catalogue;
    QHash<QString, QByteArray> Thumbnails;
    Shared::Types::Async::TaskCompletionSource<bool> Started;
    std::shared_ptr<Shared::Document::IDocument> TemplateDocument;
    bool FailOpening = false;
    // Public so that a test can pass it to the constructors of the other fakes; this object must
    // then live longer than they do.
    QStringList Steps;

private:
    // Mutable because AllColorOptions is const yet has to return a reference to a freshly joined
    // list.
    mutable QList<ColorOption> _all;
    TemplateList _templates;
    QString _removed;
};

// The blank-document form makes a context the test can show; Fail makes
// it answer Failed.
class Documents final : public Services::AppLaunch::NullServices::DocumentsController
{
public:
    explicit Documents(QStringList& steps) : _steps(steps) {}
    using DocumentsController::CreateNewPdfAndContextDoc;
    // The using declaration above is needed because overriding some overloads would otherwise hide
    // the base class's remaining ones of the same name.
    Task<ContextDocResponse> CreateNewPdfAndContextDoc(QString title, std::uint32_t pageCount, Shared::Document::PaperSize size,
                                                       Shared::Document::Enumerations::PageOverlayMode pattern,
                                                       Shared::Types::Color::ColorComponents colour) override
    {
        // Recorded before Fail is checked, so a failed attempt leaves its step too. Title Notes, 2
        // pages, 100 by 200 and pattern value 0 give "create Notes 2 100x200 0 " followed by the
        // colour's hex text.
        _steps.append(QStringLiteral("create %1 %2 %3x%4 %5 %6")
                          .arg(title)
                          .arg(pageCount)
                          .arg(size.Dimensions().Width())
                          .arg(size.Dimensions().Height())
                          .arg(static_cast<int>(pattern))
                          .arg(colour.HexArgb()));
        if (Fail)
            co_return ContextDocResponse::Create(Controllers::ContextResponseType::Failed);
        // The same pointer is kept and returned, so a test can check by identity that the document
        // shown later is the one made here.
        Made = _contexts.Make(title);
        co_return ContextDocResponse::CreateSuccess(Made);
    }
    Task<ContextDocResponse> CreateNewPdfAndContextDoc(QString title, std::uint32_t pageCount,
                                                       std::shared_ptr<IFile> source) override
    {
        _steps.append(QStringLiteral("photo %1 %2").arg(title).arg(pageCount));
        // In this overload Fail throws instead of answering Failed, so a caller's exception path
        // is what gets exercised. The source file itself is never read.
        if (Fail)
            throw std::runtime_error("the photo is unreadable");
        Made = _contexts.Make(title);
        co_return ContextDocResponse::CreateSuccess(Made);
    }

    bool Fail = false;
    // Null until a creation succeeds; a later failure leaves the earlier context in place.
    std::shared_ptr<ContextDoc> Made;

private:
    QStringList& _steps;
    Services::ContextDocs _contexts;
};

// Keeps the hosts it made for documents in Made. The other two ways of creating a host return
// null, so a flow that takes one of them gets no tab.
class Hosts final : public Services::IDocumentHostService
{
public:
    explicit Hosts(QStringList& steps) : _steps(steps) {}
    HostPtr CreateWithoutDocument(QString, QString, std::shared_ptr<Services::DocumentOperationManager>) override { return nullptr; }
    HostPtr CreateWithDocument(std::shared_ptr<Services::IDocumentHost::ContextDoc> doc) override
    {
        _steps.append(QStringLiteral("tab"));
        // A null document still yields a host, with an empty display name.
        auto host = std::make_shared<Views::Workspace::Testing::StatusHost>(doc ? doc->DisplayName() : QString());
        Made.append(host);
        return host;
    }
    HostPtr CreateWithDeferredDocumentLoad(QString, QString, QString, QUuid, LoadContextDocCallback,
                                           std::optional<Services::IDocumentHost::ContextDocStub>) override
    {
        return nullptr;
    }
    void Remove(const HostPtr& host) override
    {
        // Written whether or not the host was in the list; removeAll compares pointers, so a
        // different host with the same name stays.
        _steps.append(QStringLiteral("remove tab"));
        Made.removeAll(host);
    }
    void RemoveByDocumentId(QUuid) override {}
    void Move(int32_t, int32_t) override {}
    void AddDocumentHostIfUnique(const HostPtr&) override {}
    QList<HostPtr> GetLoadedDocuments() const override { return Made; }
    Task<void> PersistLoadedDocumentDetails() override { co_return; }

    QList<HostPtr> Made;

private:
    QStringList& _steps;
};

// Records which switches were asked for without tracking them: the queries return constants, so
// IsDocBuilderActive stays false even after ShowDocBuilder.
class Tabs final : public Services::IWorkspaceService, public Shared::Foundation::NotifyBase2
{
public:
    explicit Tabs(QStringList& steps) : _steps(steps) {}
    bool IsDashboardActive() const override { return false; }
    void RegisterIsDocumentSaveAllowedHandler(SaveAllowedHandler, const void*) override {}
    bool IsDocBuilderActive() const override { return false; }
    void ShowDashboard() override {}
    void HideDashboard() override {}
    Task<void> ShowDocBuilder() override
    {
        _steps.append(QStringLiteral("builder"));
        co_return;
    }
    void HideDocBuilder() override {}
    void SetDocumentHost(const std::shared_ptr<Services::IDocumentHost>& host) override
    {
        // A host named Notes gives "show Notes"; a null host gives "show " with nothing after the
        // space.
        _steps.append(QStringLiteral("show ") + (host ? host->DisplayName() : QString()));
    }
    int32_t SetDocumentHostById(std::optional<QUuid>) override
    {
        // The id is ignored and the step is written first, so a refused switch is recorded like an
        // accepted one. The result is 0, or -1 when ShowFails is set.
        _steps.append(QStringLiteral("show tab"));
        return ShowFails ? -1 : 0;
    }
    void SelectNextDocumentHostWithWrap() override {}
    void SelectPreviousDocumentHostWithWrap() override {}
    void SelectDocumentHostBeforeRemoveOf(const std::shared_ptr<Services::IDocumentHost>&) override {}
    Task<bool> IsDocumentSaveAllowed() override { co_return true; }

    bool ShowFails = false;

private:
    QStringList& _steps;
};

class Analytics final : public Services::IAnalytics
{
public:
    explicit Analytics(QStringList& steps) : _steps(steps) {}
    void TrackEvent(Enumerations::AnalyticsCategory, const QString& action, const std::optional<QString>&) override
    {
        // Only the action reaches the list; the category and the optional label are dropped, so
        // steps cannot tell two events apart by those.
        _steps.append(QStringLiteral("event ") + action);
    }
    void TrackDocumentOpen(Enumerations::FileOpenMethod method) override
    {
        // The enum is written as its number, so reordering its enumerators changes the text tests
        // compare against. The campaign and count steps work the same way.
        _steps.append(QStringLiteral("opened %1").arg(static_cast<int>(method)));
    }
    void TrackToolMenuStateChange(bool) override {}
    void TrackToolMenuState() override {}
    Task<void> Suspend() override { co_return; }

private:
    QStringList& _steps;
};

// Overrides just the two events that a new document should cause; everything else keeps the
// behaviour of NullCampaign.
class Campaign final : public Services::NullCampaign
{
public:
    explicit Campaign(QStringList& steps) : _steps(steps) {}
    void TrackCreateDocumentEvent(Enumerations::CampaignLocation location) override
    {
        _steps.append(QStringLiteral("campaign %1").arg(static_cast<int>(location)));
    }
    void TrackLocalDocumentViewedEvent() override { _steps.append(QStringLiteral("viewed")); }

private:
    QStringList& _steps;
};

class Counters final : public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    explicit Counters(QStringList& steps) : _steps(steps) {}
    // A fixed author, so whatever is built from it is the same in every run.
    QString CurrentAuthor() const override { return QStringLiteral("Ada"); }
    void IncrementUseCountByType(Shared::Canvas::Model::Services::Settings::CampaignUseCountType type) override
    {
        _steps.append(QStringLiteral("count %1").arg(static_cast<int>(type)));
    }

private:
    QStringList& _steps;
};

// A modal the screen shows until it is closed; the close is a step.
class ShownModal final : public AppData::UI::IModalView
{
public:
    bool HasKeyboardShortcuts() const override { return false; }
    AppData::UI::ModalViewProperties ViewProperties() const override { return {}; }
};

// The caller receives the subscription through connection, and the handler writes to steps by
// reference, so steps must outlive that subscription.
inline std::shared_ptr<AppData::UI::ActiveScreenState> ScreenWithModal(QStringList& steps,
                                                                       Shared::Types::Framework::EventConnection& connection)
{
    auto screen = std::make_shared<AppData::UI::ActiveScreenState>();
    // Set before subscribing, so opening the modal cannot itself reach the handler. The returned
    // value is deliberately left unused.
    auto showing = screen->SetActiveModalView(std::make_shared<ShownModal>());
    (void)showing;
    // The handler is stored inside the screen's own event, so capturing the screen by shared
    // pointer would make it keep itself alive; the weak pointer avoids that cycle.
    connection = screen->PropertyChanged.Subscribe([&steps, weak = std::weak_ptr(screen)](const QString& name) {
        const auto s = weak.lock();
        // Only a change to no modal counts as a close. Replacing one modal with another raises the
        // same property but leaves a view set, and adds no step.
        if (s && name == u"ActiveModalView" && !s->ActiveModalView())
            steps.append(QStringLiteral("close"));
    });
    return screen;
}

#pragma GCC diagnostic pop

} // namespace Kestrova::Testing::NewDocuments
