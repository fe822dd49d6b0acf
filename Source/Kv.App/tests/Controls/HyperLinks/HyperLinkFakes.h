#pragma once

// What the link menu, panel, prompt and selection service tests share:
// a viewer side that records where the menu goes, the window's services
// and a link whose look and target the test sets.

#include "Kv.App/Controls/DocumentViewer/Tools/ViewerToolPorts.h"
#include "Kv.App/Controls/HyperLinks/HyperLinkMenuHost.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/IDocumentHost.h"
#include "Kv.DataModel/AppData/UI/Display/IDocumentHostDisplay.h"
#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"

#include "KvTesting/Document/MemoryMarkup.h"
#include "Services/RecordingDialogs.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <vector>

namespace Kestrova::Controls::HyperLinks::Testing {

using Shared::Types::Async::SharedTask;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::Matrix2D;
using Shared::Types::Geometry::Rectangle2D;

class RecordingNavigation final : public Services::INavigationService
{
public:
    SharedTask<void> LaunchUri(QString url) override
    {
        // Both LaunchUri overloads write to this one list, so a test sees the address but not
        // which overload was used.
        launched << url;
        co_return;
    }
    SharedTask<void> LaunchUri(QUrl uri) override
    {
        // toString() gives Qt's readable form, in which percent escapes may be decoded, so compare
        // with the toString() of the expected address.
        launched << uri.toString();
        co_return;
    }
    SharedTask<void> OpenFileExplorer(QString) override { co_return; }
    SharedTask<void> ShowHelp() override { co_return; }

    QStringList launched;
};

// The base class has the same name, so it is spelled from the global namespace; a plain Testing::
// here would find this namespace, and so the class being declared.
class RecordingDialogs final : public ::Kestrova::Testing::RecordingDialogs
{
public:
    SharedTask<void> ShowMessageOkOnly(QString title, QString message) override
    {
        // Title and message become one entry: "Link" and "Not found" are stored as "Link | Not
        // found".
        messages << title + QStringLiteral(" | ") + message;
        co_return;
    }

    QStringList messages;
};

class RecordingPrompt final : public ILinkPromptService
{
public:
    SharedTask<void> ShowSecurityWarningPrompt(QUrl address) override
    {
        asked << address.toString();
        co_return;
    }
    QStringList asked;
};

// Posts work to the Qt event queue, as the window's UI thread service.
class QueuedUIThread final : public Services::IUIThreadService
{
public:
    QObject* SynchronizationContext() const override { return nullptr; }
    // The answer is true whatever thread asks, so code that checks first takes its UI thread path
    // even on a pool thread.
    bool IsUIThread() const override { return true; }
    const Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override { return _unhandled; }
    void Invoke(Action action, bool) override
    {
        // The action runs only when the event loop next turns, so a test has to pump events, for
        // example with QTest::qWaitFor, before it looks for the effect. Using the application
        // object as context runs the action on that object's thread even if Invoke was called from
        // another. An empty action is dropped.
        if (action)
            QTimer::singleShot(0, QCoreApplication::instance(), std::move(action));
    }
    SharedTask<void> InvokeAsync(Action action, bool) override
    {
        // Unlike Invoke, this calls the action inside the coroutine itself and needs no turn of
        // the event loop.
        action();
        co_return;
    }
    // The returned task ends only after the action's own task has ended.
    SharedTask<void> InvokeAsync(AsyncAction action, bool) override { co_await action(); }

private:
    Shared::Types::Framework::Event<std::exception_ptr> _unhandled;
};

// One record is shared by the host's list and the Highlight handle given to the caller, so it can
// still be read after the handle is destroyed.
struct MenuHighlight
{
    std::uint32_t page = 0;
    Rectangle2D area;
    ColorComponents color;
    bool alive = true;
};

class FakeMenuView final : public IHyperLinkMenuView
{
public:
    // The view shares ownership, so a view model stays alive here until another value, or null,
    // replaces it.
    void SetViewModel(std::shared_ptr<HyperLinkContextMenuViewModel> value) override { viewModel = std::move(value); }
    void SetRenderTransform(const Matrix2D& value) override
    {
        transform = value;
        // Counts calls and not changes: setting the same matrix twice adds two.
        ++transformsSet;
    }
    QQuickItem* Item() const override { return nullptr; }

    std::shared_ptr<HyperLinkContextMenuViewModel> viewModel;
    Matrix2D transform;
    int transformsSet = 0;
};

// The viewer's menu side: pages of one scale and an identity layout.
class FakeMenuHost final : public IHyperLinkMenuHost
{
public:
    class Highlight final : public IViewerHighlight
    {
    public:
        explicit Highlight(std::shared_ptr<MenuHighlight> record) : _record(std::move(record)) {}
        // The caller owns the handle, so its destruction is how a test learns that the highlight
        // was taken off the page.
        ~Highlight() override { _record->alive = false; }

    private:
        std::shared_ptr<MenuHighlight> _record;
    };

    bool IsAlive() const override { return alive; }
    double PageScale(std::uint32_t) const override { return scale; }
    Matrix2D PageLayoutMatrix(std::uint32_t) const override { return layout; }
    bool HasCurrentLayout() const override { return hasLayout; }
    void AttachToLayout(IHyperLinkMenuView& view, std::uint32_t page) override
    {
        // Only the address is stored, and it is used for comparison alone; the list does not keep
        // the view alive.
        attached.push_back({&view, page});
    }
    void DetachFromLayout(IHyperLinkMenuView& view, std::uint32_t page) override
    {
        // View and page must both match. A view attached to page 2 stays in the list when it is
        // detached from page 1.
        std::erase_if(attached, [&](const auto& entry) { return entry.first == &view && entry.second == page; });
        // Counts the call even when no entry matched.
        ++detaches;
    }
    void AttachToViewer(IHyperLinkMenuView& view, std::uint32_t page, int zIndex) override
    {
        // Goes into the same list as AttachToLayout; lastZIndex is the only trace that the viewer
        // attachment was used.
        attached.push_back({&view, page});
        lastZIndex = zIndex;
    }
    std::shared_ptr<void> SubscribeZoomLevelChanged(std::function<void()> handler) override
    {
        // The returned pointer is the handler's only owner, as the host keeps just a weak one. A
        // caller must hold on to it for as long as it wants calls, and unsubscribes by letting it
        // go.
        auto shared = std::make_shared<std::function<void()>>(std::move(handler));
        zoomHandlers.push_back(shared);
        return shared;
    }
    std::optional<Shared::Canvas::Tools::Model::KvPdfToolType> CurrentToolType() const override { return toolType; }
    bool IsPickingLinkTarget() const override { return picking; }
    std::shared_ptr<void> SubscribeToolChanged(std::function<void()> handler) override
    {
        // Same ownership as for the zoom handlers: releasing the returned pointer ends the
        // subscription.
        auto shared = std::make_shared<std::function<void()>>(std::move(handler));
        toolHandlers.push_back(shared);
        return shared;
    }
    std::unique_ptr<IViewerHighlight> CreateHighlight(std::uint32_t page, const Rectangle2D& area,
                                                      ColorComponents color) override
    {
        // The three values leave alive at its default of true, and the record stays in the list
        // after its handle is gone.
        highlights.push_back(std::make_shared<MenuHighlight>(MenuHighlight{page, area, color}));
        return std::make_unique<Highlight>(highlights.back());
    }
    // Stored with a default rectangle, which is how a plain page visit differs from a visit to an
    // area in the same list.
    void GotoPage(std::uint32_t page) override { visited.push_back({page, {}}); }
    void GotoPageDestinationArea(std::uint32_t page, const Rectangle2D& area) override
    {
        visited.push_back({page, area});
    }

    void RaiseZoom(double newScale)
    {
        // The scale changes before the handlers run, so a handler that asks for PageScale gets the
        // new value. Locking each weak pointer skips dropped subscriptions and keeps a handler
        // alive while it runs, even if it releases its own subscription.
        scale = newScale;
        for (const auto& weak : zoomHandlers)
            if (const auto handler = weak.lock())
                (*handler)();
    }
    void RaiseToolChanged(Shared::Canvas::Tools::Model::KvPdfToolType type)
    {
        // Set first for the same reason: handlers that read CurrentToolType must see the new tool.
        toolType = type;
        for (const auto& weak : toolHandlers)
            if (const auto handler = weak.lock())
                (*handler)();
    }
    int LiveHighlights() const
    {
        // The list never shrinks, so its size is the number created and this is the number still
        // shown: two created and one destroyed gives 1.
        return static_cast<int>(std::count_if(highlights.begin(), highlights.end(), [](const auto& h) { return h->alive; }));
    }

    bool alive = true;
    bool hasLayout = true;
    double scale = 1;
    Matrix2D layout;
    int detaches = 0;
    int lastZIndex = 0;
    std::vector<std::pair<IHyperLinkMenuView*, std::uint32_t>> attached;
    std::vector<std::weak_ptr<std::function<void()>>> zoomHandlers;
    // Starts with a tool chosen; a test resets it to an empty optional for the case of no tool.
    std::optional<Shared::Canvas::Tools::Model::KvPdfToolType> toolType = Shared::Canvas::Tools::Model::KvPdfToolType::Pan;
    std::vector<std::weak_ptr<std::function<void()>>> toolHandlers;
    bool picking = false;
    std::vector<std::shared_ptr<MenuHighlight>> highlights;
    std::vector<std::pair<std::uint32_t, Rectangle2D>> visited;
};

class PagedModel final : public Shared::Foundation::NotifyBase2, public AppData::UI::IDisplayedDocumentModel
{
public:
    explicit PagedModel(int pages) : pages(pages) {}
    bool IsAvailable() const override { return true; }
    int32_t PageCount() const override { return pages; }
    // A test may change this directly, but no change notification is raised from here.
    int pages;
};

class PagedHost final : public AppData::UI::IDocumentHost
{
public:
    explicit PagedHost(int pages) : model(std::make_shared<PagedModel>(pages)) {}
    QUuid UniqueDocId() const override { return {}; }
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> DocumentModel() const override { return model; }
    std::shared_ptr<PagedModel> model;
};

class PagedDisplay final : public AppData::UI::IDocumentHostDisplay
{
public:
    explicit PagedDisplay(int pages) : host(std::make_shared<PagedHost>(pages)) {}
    const std::shared_ptr<AppData::UI::IDocumentHost>& DocumentHost() const override { return host; }
    // Stays 1, since both setters below ignore the page they are given.
    int32_t ActivePageNumber() const override { return 1; }
    void SetActivePageNumber(int32_t, bool, std::source_location) override {}
    void FocusOnPageNumber(int32_t) override {}
    std::shared_ptr<AppData::UI::IDocumentHost> host;
};

// A link whose look and target the test sets.
class StyledLink final : public Kestrova::Testing::Document::MemoryMarkup,
                         public virtual Shared::Document::Annotations::IDocumentLink
{
public:
    StyledLink() : MemoryMarkup(Shared::Document::Annotations::AnnotationType::Link)
    {
        // Instances start with the same id, so a test with two links cannot tell them apart by it
        // unless it sets another.
        SetId(QStringLiteral("link-1"));
    }

    Shared::Document::Enumerations::LinkType LinkType() const override { return linkType; }
    QUrl Uri() const override { return uri; }
    std::shared_ptr<Shared::Document::IPage> TargetPage() const override { return targetPage; }
    std::optional<std::int32_t> TargetPageNumber() const override { return targetPageNumber; }
    ColorComponents StrokeColor() const override { return color; }
    float StrokeThickness() const override { return thickness; }
    // Stays empty even when the style is Dashed.
    QList<double> DashedPattern() const override { return {}; }
    Shared::Document::Enumerations::LinkAnnotationBorderStyle BorderStyle() const override { return style; }
    Rectangle2D DestinationArea() const override { return destinationArea; }
    Shared::Document::Enumerations::LinkHighLight HighLightMode() const override
    {
        return Shared::Document::Enumerations::LinkHighLight::Invert;
    }

    // The default is a page link without a page: a test that needs a destination also sets
    // targetPageNumber or targetPage.
    Shared::Document::Enumerations::LinkType linkType = Shared::Document::Enumerations::LinkType::Page;
    QUrl uri;
    std::shared_ptr<Shared::Document::IPage> targetPage;
    std::optional<std::int32_t> targetPageNumber;
    ColorComponents color{0xFF336699u};
    float thickness = 2;
    Shared::Document::Enumerations::LinkAnnotationBorderStyle style =
        Shared::Document::Enumerations::LinkAnnotationBorderStyle::Solid;
    Rectangle2D destinationArea;
};

// Settings in a folder of their own.
struct TemporarySettings
{
    // Has to be declared before settings. Members are built in order, and the settings paths come
    // from this folder; in reverse order, the settings pointer is released before the folder is
    // removed.
    QTemporaryDir dir;
    std::shared_ptr<AppData::Settings::AppSettings> settings = std::make_shared<AppData::Settings::AppSettings>(
        dir.filePath(QStringLiteral("local.json")), dir.filePath(QStringLiteral("roaming.json")));
};

} // namespace Kestrova::Controls::HyperLinks::Testing

#include "KvTesting/Canvas/FakeDataEditor.h"

#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.Shared.Document/Data/DataLink.h"

#include <mutex>
#include <stdexcept>

namespace Kestrova::Controls::HyperLinks::Testing {

// An editor that records the link edits (from the pool) and can fail them.
class RecordingLinkEditor final : public Shared::Canvas::Testing::FakeDataEditor
{
public:
    void EditAnnots(const QList<Ptr<Shared::Document::IAnnotationEditArgs>>& args) override
    {
        std::lock_guard lock(mutex);
        // Checked before anything is stored, so a refused edit leaves the list as it was. The lock
        // guard releases the mutex when the exception leaves.
        if (fail)
            throw std::runtime_error("the document refused the edit");
        edits.push_back(args);
    }
    void DeleteElements(const ElementList& elements) override
    {
        std::lock_guard lock(mutex);
        if (fail)
            throw std::runtime_error("the document refused the deletion");
        deletions.push_back(elements);
    }
    void UpdateLink(const Ptr<Shared::Document::Annotations::IDocumentLink>&,
                    const Shared::Document::Data::DataLink& data) override
    {
        std::lock_guard lock(mutex);
        if (fail)
            throw std::runtime_error("the document refused the change");
        // Only the new data is kept; which link it was meant for is not recorded.
        updates.push_back(data);
    }

    std::mutex mutex;
    bool fail = false;
    std::vector<QList<Ptr<Shared::Document::IAnnotationEditArgs>>> edits;
    std::vector<ElementList> deletions;
    std::vector<Shared::Document::Data::DataLink> updates;
};

class RecordingModals final : public Services::Modal::IModalService
{
public:
    SharedTask<void> ShowModal(std::shared_ptr<Services::Modal::IModalContent> content, bool) override
    {
        // The list shares ownership, so content shown once lives at least as long as this service.
        // Keep that in mind when a test checks that a panel is released.
        shown.push_back(std::move(content));
        co_return;
    }
    void Close() override {}
    void GoBack() override {}

    std::vector<std::shared_ptr<Services::Modal::IModalContent>> shown;

protected:
    // Stays null even after ShowModal, as nothing is really displayed.
    std::shared_ptr<Services::Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

} // namespace Kestrova::Controls::HyperLinks::Testing
