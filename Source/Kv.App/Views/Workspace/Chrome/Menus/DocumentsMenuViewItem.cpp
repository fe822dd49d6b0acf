/*
 * Mirrors one open document into properties that a menu row binds to: title, state flags, first
 * page size and preview. Notices from the host, its Doc and its document model are moved to the UI
 * thread and stored with SetValue. Those writes raise the item's own notices, from which
 * OnOwnPropertyChanged refreshes the values that depend on them. Work posted to the UI thread
 * reaches the item through a weak reference to _alive, a shared cell holding the item's pointer,
 * so it can arrive after the item has gone. Dispose drops the host and the subscriptions to it,
 * and the destructor calls it as well.
 */
#include "Kv.App/Views/Workspace/Chrome/Menus/DocumentsMenuViewItem.h"

#include "Kv.App/Patterns/ActionThrottler.h"
#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Workspace/Chrome/DocumentActionViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarBindings.h"
#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"

#include "Kv.DataModel/Concepts/DocumentManagement/IDocumentModel.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Foundation/ReadOnlyBuffer.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"


#include <cmath>
#include <limits>

namespace Kestrova::Views::Workspace::Chrome::Menus {

using Shared::Document::PageRotation;
using Shared::Document::PaperSize;
using Shared::Types::Async::SharedTask;

namespace {

// Gives the thumbnail handler a task of the same type as PageImageStream when the item is gone, so
// the caller awaits a null stream instead of handling a special case.
SharedTask<std::shared_ptr<QIODevice>> NoImage()
{
    co_return nullptr;
}

// Drops the fraction, so 99.9 gives 99. NaN, both infinities, zero and negatives give 0, and
// finite values too large for 32 bits are capped at the maximum. The tests must precede the cast,
// because converting an out-of-range double to an unsigned integer is undefined.
std::uint32_t Pixels(double value)
{
    if (!std::isfinite(value) || value <= 0)
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<std::uint32_t>::max()))
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(value);
}

} // namespace

// An unsaved "Plan.pdf" becomes "Plan*". Only a lower-case ending is cut, so "Plan.PDF" stays
// whole. Without a name the result is the asterisk alone, or an empty string when there is nothing
// unsaved.
QString DocumentsMenuViewItem::TitleOf(const std::optional<QString>& displayName, bool isUnsaved)
{
    const QString indicator = isUnsaved ? QStringLiteral("*") : QString();
    if (!displayName)
        return indicator;
    QString name = *displayName;
    if (name.endsWith(QLatin1String(".pdf"), Qt::CaseSensitive))
        name.chop(4);
    return name + indicator;
}

// A quarter turn either way exchanges the sides: a 600 by 800 crop shows as 800 by 600. A half
// turn keeps them.
PaperSize DocumentsMenuViewItem::ShownCropSize(const PaperSize& cropSize, PageRotation rotation)
{
    if (rotation == PageRotation::Clockwise90 || rotation == PageRotation::Clockwise270)
        return cropSize.WithSwappedWidthAndHeight();
    return cropSize;
}

// The multiplier is applied before Pixels drops the fraction, so precision is lost only once,
// after scaling.
std::pair<std::uint32_t, std::uint32_t> DocumentsMenuViewItem::RequestedSize(Shared::Types::Geometry::Dimensions dimensions)
{
    return {Pixels(dimensions.Width() * ThumbnailMultiplier), Pixels(dimensions.Height() * ThumbnailMultiplier)};
}

// Margins are left, top, right, bottom. The comparisons are strict, so a width exactly on a
// threshold takes the smaller margins, and the extra-large test has to come first or the large one
// would catch those widths too.
QMarginsF DocumentsMenuViewItem::GetMargin(double itemWidth)
{
    if (itemWidth > ItemWidthExtraLarge)
        return {12, 12, 12, 8};
    if (itemWidth > ItemWidthLarge)
        return {6, 8, 6, 4};
    return {4, 2, 4, 0};
}

// Uses the same width steps as GetMargin, then adds 20 for a thumbnail wider than it is high. A
// middle-step item with a 120 by 90 thumbnail gets 48 + 20 = 68; a square one stays at 48. The
// result rests on three fields, so OnOwnPropertyChanged announces it again when one of them
// changes.
double DocumentsMenuViewItem::GetGridItemTextRowHeight() const
{
    double height = _itemWidth > ItemWidthExtraLarge ? 64 : _itemWidth > ItemWidthLarge ? 48 : 28;
    if (_thumbnailWidth > _thumbnailHeight)
        height += 20;
    return height;
}

DocumentsMenuViewItem::DocumentsMenuViewItem(std::shared_ptr<Services::IFlyoutManager> flyoutManager,
                                             std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                             HostPtr documentHost,
                                             std::shared_ptr<Chrome::DocumentActionViewItem> documentActionViewItem,
                                             std::shared_ptr<WorkspaceOperationsViewItem> workspaceOperations)
    : _flyoutManager(std::move(flyoutManager))
    , _uiThreadService(std::move(uiThreadService))
    , _documentHost(std::move(documentHost))
    , _documentActionViewItem(std::move(documentActionViewItem))
    , _workspaceOperations(std::move(workspaceOperations))
    , _alive(std::make_shared<DocumentsMenuViewItem*>(this))
{
    using Shared::Diagnostics::Guard;
    // The members are checked rather than the parameters, which have already been moved from.
    Guard::IsNotNull(_flyoutManager, "flyoutManager");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_documentHost, "documentHost");
    Guard::IsNotNull(_documentActionViewItem, "documentActionViewItem");
    Guard::IsNotNull(_workspaceOperations, "workspaceOperations");

    // The close handler is fetched on each run, so one assigned after construction is still used.
    // Without a handler, or after Dispose has released the host, the command does nothing.
    _closeCommand = std::make_unique<Shared::Foundation::RelayCommand<>>([this] {
        if (_documentHost && _workspaceOperations->DoCloseDocumentHost())
            _workspaceOperations->DoCloseDocumentHost()(_documentHost, true);
    });
    // The throttler's callback takes copies of the weak cell and the UI service, so it needs
    // nothing from the item while on the worker thread.
    WeakAlive alive = _alive;
    auto ui = _uiThreadService;
    // The timer ends on a worker; the refresh belongs on the UI thread.
    _renderThrottler = std::make_unique<Patterns::ActionThrottler>(
        [alive, ui] {
            auto posting = ui->InvokeAsync(
                [alive] {
                    if (auto locked = alive.lock(); locked && (*locked)->_doRefreshImage)
                        (*locked)->_doRefreshImage();
                },
                false);
            Shared::Types::Async::FireAndForget(std::move(posting), QStringLiteral("Unable to refresh the document's preview"));
        },
        RenderDelay);
    // Must precede the first SetValue below, because derived values such as the page size are
    // computed in answer to these notices.
    _ownConnection = PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); });

    // The host.
    _hostConnection = _documentHost->PropertyChanged.Subscribe([this](const QString& name) { OnHostPropertyChanged(name); });
    // The host announces only changes, so its present state is copied here. Subscribing first
    // means that a change made in between is posted and read again, not lost.
    SetValue(_isCloud, _documentHost->IsCloud(), "IsCloud");
    SetValue(_isUnsaved, _documentHost->IsUnsavedChanges(), "IsLocalFileWithUnsavedChanges");
    SynchroniseIndicator();
    SetValue(_doc, _documentHost->Doc(), "Doc");
    // Without a Doc the model is not looked at here; it is picked up when the host announces
    // DocumentModel.
    if (_doc) {
        SynchroniseContextDocProperties();
        SynchroniseDocumentModel();
    }
    AttachDoc();
    SetValue(_isPasswordLocked, _doc && _doc->IsPasswordProtected(), "IsPasswordLocked");
    SynchroniseTitle();
    // Called directly so that the placeholder state and tooltip are right before any thumbnail or
    // lock notice arrives.
    SynchroniseThumbnailProperties();
    SetValue(_isCloseButtonCloser, !_isCloud && !_isBusy, "IsCloseButtonCloser");
    SynchroniseIndicator();
}

// The cell is cleared before Dispose, so a callback that checks it during the teardown finds no
// item.
DocumentsMenuViewItem::~DocumentsMenuViewItem()
{
    *_alive = nullptr;
    Dispose();
}

// Replacing null with null is silent. Other values raise the notice without comparing images, and
// that notice updates the placeholder state and tooltip.
void DocumentsMenuViewItem::SetListThumbnail(QImage value)
{
    if (value.isNull() && _listThumbnail.isNull())
        return;
    _listThumbnail = std::move(value);
    RaisePropertyChanged(u"ListThumbnail");
}

// HasThumbnail is worked out from this image in Bindings and has no field of its own, so it needs
// its own notice.
void DocumentsMenuViewItem::SetThumbnail(QImage value)
{
    if (value.isNull() && _thumbnail.isNull())
        return;
    _thumbnail = std::move(value);
    RaisePropertyChanged(u"Thumbnail");
    RaisePropertyChanged(u"HasThumbnail");
}

QString DocumentsMenuViewItem::OnlineFileToolTipTitle() const
{
    return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("OnlineFileToolTipTitle"));
}

// Yields a null stream when there is no cache yet or the cache returns no bytes. The cache is held
// in a local and nothing of the item is used after the co_await, so the item may go away during
// the fetch.
SharedTask<std::shared_ptr<QIODevice>> DocumentsMenuViewItem::PageImageStream(Shared::Types::Geometry::Dimensions dimensions,
                                                                              std::stop_token token)
{
    auto cache = _thumbCache;
    if (!cache)
        co_return nullptr;
    const auto [width, height] = RequestedSize(dimensions);
    // Pages count from 1 here, so this asks for the first page, the same one whose invalidation
    // SynchroniseDocumentModel watches.
    auto fetching = cache->GetThumb(1, width, height, std::move(token));
    QByteArray bytes = co_await std::move(fetching);
    if (bytes.isEmpty())
        co_return nullptr;
    co_return Shared::Foundation::ReadOnlyBuffer(std::move(bytes));
}

// The handler may outlive the item, so it holds the cell weakly. Locking keeps the cell alive but
// not the item itself, so the call belongs on the thread that destroys the item.
CreateImageHandler DocumentsMenuViewItem::CreatePageThumbnailHandler()
{
    WeakAlive alive = _alive;
    return [alive](Shared::Types::Geometry::Dimensions size, std::stop_token token) {
        auto locked = alive.lock();
        if (!locked || !*locked)
            return NoImage();
        return (*locked)->PageImageStream(size, std::move(token));
    };
}

// The notice carries only a name. The value is read from the host once the posted work runs, so
// several quick changes settle on the latest state.
void DocumentsMenuViewItem::OnHostPropertyChanged(const QString& name)
{
    if (!_documentHost)
        return;
    WeakAlive alive = _alive;
    auto handling = _uiThreadService->InvokeAsync(
        [alive, name] {
            auto locked = alive.lock();
            // The host is tested again because Dispose may have run between posting and now.
            if (!locked || !*locked || !(*locked)->_documentHost)
                return;
            auto& self = **locked;
            const auto& host = self._documentHost;
            if (name == u"IsCloud") {
                self.SynchroniseTitle();
                self.SetValue(self._isCloud, host->IsCloud(), "IsCloud");
                self.SetValue(self._isUnsaved, host->IsUnsavedChanges(), "IsLocalFileWithUnsavedChanges");
                self.SynchroniseIndicator();
            } else if (name == u"Doc") {
                // The old subscription is dropped explicitly because AttachDoc returns early for a
                // null Doc and would otherwise leave it in place.
                self._docConnection = {};
                self.SynchroniseTitle();
                self.SetValue(self._doc, host->Doc(), "Doc");
                self.AttachDoc();
                self.SynchroniseContextDocProperties();
                // A new Doc makes the shown image stale, so a fresh one is requested if a refresh
                // callback has been set.
                if (self._doRefreshImage)
                    self._doRefreshImage();
            } else if (name == u"DocumentModel") {
                self.SynchroniseDocumentModel();
            } else if (name == u"DisplayName") {
                self.SynchroniseTitle();
            } else if (name == u"IsBusy") {
                self.SetValue(self._isBusy, host->IsBusy(), "IsBusy");
            } else if (name == u"IsLoading") {
                self.SetValue(self._isLoading, host->IsLoading(), "IsLoading");
            } else if (name == u"IsConverting") {
                self.SetValue(self._isConverting, host->IsConverting(), "IsConverting");
            } else if (name == u"OperationManager") {
                self.SetValue(self._isAnyOperationManager, host->OperationManager() != nullptr, "IsAnyOperationManager");
            } else if (name == u"IsUnsavedChanges") {
                self.SetValue(self._isUnsaved, host->IsUnsavedChanges(), "IsLocalFileWithUnsavedChanges");
            } else if (name == u"IsUploadError") {
                self.SetValue(self._isError, host->IsUploadError(), "IsError");
            }
        },
        false);
    Shared::Types::Async::FireAndForget(std::move(handling), QStringLiteral("Unable to follow the menu's document"));
}

// Links are made by text: the names must match the strings given to SetValue and
// RaisePropertyChanged, and a renamed property silently stops updating what depends on it. Names
// starting with Get are computed bindings, which change only when announced here.
void DocumentsMenuViewItem::OnOwnPropertyChanged(const QString& name)
{
    if (name == u"Thumbnail" || name == u"ListThumbnail" || name == u"IsPasswordLocked") {
        // Runs before the notice below, because the placeholder binding reads the
        // IsThumbnailUnavailable value set in it.
        SynchroniseThumbnailProperties();
        RaisePropertyChanged(u"GetPlaceholderBackgroundVisibility");
    } else if (name == u"IsCloud" || name == u"IsBusy") {
        // True only for a local document that is idle; being in the cloud or busy is enough to
        // make it false.
        SetValue(_isCloseButtonCloser, !_isCloud && !_isBusy, "IsCloseButtonCloser");
        if (name == u"IsCloud")
            RaisePropertyChanged(u"GetThumbnailOffsetX");
    } else if (name == u"DisplayName" || name == u"IsLocalFileWithUnsavedChanges") {
        SynchroniseIndicator();
    } else if (name == u"IsContextMenuOpen") {
        // Uses whichever flyout is stored at this moment, so ActiveFlyoutBase has to be set before
        // IsContextMenuOpen changes.
        _flyoutManager->DoFlyoutOpenClose(_activeFlyoutBase, _isContextMenuOpen, Services::FlyoutLocation::LeftSideMenu,
                                          false);
    } else if (name == u"DocumentModel") {
        if (_documentModel)
            SynchronisePageSize();
    } else if (name == u"ItemWidth" || name == u"ThumbnailWidth" || name == u"ThumbnailHeight") {
        // Row height depends on all three sizes, while line count and font size depend on the item
        // width alone.
        RaisePropertyChanged(u"GetGridItemTextRowHeight");
        if (name == u"ItemWidth") {
            RaisePropertyChanged(u"GetMaxLines");
            RaisePropertyChanged(u"GetGridItemFontSize");
        }
    } else if (name == u"ThumbCache") {
        RaisePropertyChanged(u"IsThumbCacheLoaded");
    }
}

void DocumentsMenuViewItem::SynchroniseIndicator()
{
    SetValue(_title, TitleOf(_displayName, _isUnsaved), "DisplayNameWithUnsavedIndicator");
}

// Skips the trip to the UI thread when the name is already held; an unset name always goes
// through. The name is read again there, as it may have changed meanwhile.
void DocumentsMenuViewItem::SynchroniseTitle()
{
    if (!_documentHost || (_displayName && *_displayName == _documentHost->DisplayName()))
        return;
    WeakAlive alive = _alive;
    _uiThreadService->Invoke(
        [alive] {
            auto locked = alive.lock();
            if (locked && *locked && (*locked)->_documentHost)
                (*locked)->SetValue((*locked)->_displayName, std::optional<QString>((*locked)->_documentHost->DisplayName()),
                                    "DisplayName");
        },
        false);
}

// The handler captures this directly because its connection is a member that Dispose drops. The
// work it posts can run later than that, so it goes through the weak cell.
void DocumentsMenuViewItem::AttachDoc()
{
    if (!_doc)
        return;
    _docConnection = _doc->PropertyChanged.Subscribe([this](const QString& name) {
        if (name != u"IsPasswordProtected" && name != u"IsMigrating")
            return;
        WeakAlive alive = _alive;
        _uiThreadService->Invoke(
            [alive] {
                if (auto locked = alive.lock(); locked && *locked)
                    (*locked)->SynchroniseContextDocProperties();
            },
            false);
    });
}

// With no Doc both flags become false. A changed lock flag also updates the thumbnail tooltip
// through OnOwnPropertyChanged.
void DocumentsMenuViewItem::SynchroniseContextDocProperties()
{
    SetValue(_isMigrating, _doc && _doc->IsMigrating(), "IsMigrating");
    SetValue(_isPasswordLocked, _doc && _doc->IsPasswordProtected(), "IsPasswordLocked");
}

void DocumentsMenuViewItem::SynchroniseDocumentModel()
{
    // Dropped first, so the previous model can no longer trigger refreshes, even when no new model
    // follows.
    _renderConnection = {};
    // A host model of another kind casts to null and is treated as no model.
    auto model = _documentHost ? std::dynamic_pointer_cast<DocumentManagement::IDocumentModel>(_documentHost->DocumentModel())
                               : nullptr;
    SetValue(_documentModel, model, "DocumentModel");
    if (!_documentModel)
        return;
    WeakAlive alive = _alive;
    _renderConnection = _documentModel->PageRenderInvalidated.Subscribe([alive](const auto&, const QList<std::int32_t>& pages) {
        // Only the first page is shown: a change to pages 2 and 3 is ignored, one to pages 1 and 5
        // starts the delayed refresh.
        if (!pages.contains(1))
            return;
        if (auto locked = alive.lock(); locked && *locked)
            (*locked)->_renderThrottler->DoActionAfterDelay();
    });
}

// Waits for the model to become available, then reads the first page on the UI thread. Each pass
// drops the earlier subscription, so at most one is held; the IsAvailable notice runs the method
// again from the top.
void DocumentsMenuViewItem::SynchronisePageSize()
{
    _availabilityConnection = {};
    auto model = _documentModel;
    if (!model)
        return;
    if (!model->IsAvailable()) {
        _availabilityConnection = model->PropertyChanged.Subscribe([this](const QString& name) {
            if (name == u"IsAvailable")
                SynchronisePageSize();
        });
        return;
    }
    WeakAlive alive = _alive;
    // The model is captured strongly, which keeps it alive until the posted work has read its
    // pages.
    auto posting = _uiThreadService->InvokeAsync(
        [alive, model] {
            auto locked = alive.lock();
            if (!locked || !*locked)
                return;
            const auto pages = model->Pages();
            // With no first page, the previous size and cache are left as they are.
            if (pages.isEmpty() || !pages.first())
                return;
            // The size is stored before the cache, so code reacting to the ThumbCache notice
            // already reads the new CropSize.
            const auto& first = pages.first();
            (*locked)->SetValue((*locked)->_cropSize, ShownCropSize(first->CropSize(), first->Rotation()), "CropSize");
            (*locked)->SetValue((*locked)->_thumbCache, model->ThumbCache(), "ThumbCache");
        },
        true);
    Shared::Types::Async::FireAndForget(std::move(posting), QStringLiteral("Unable to size the document's preview"));
}

// A locked document never counts as unavailable. With no image it shows the locked tip, and with
// an image it still does; an unlocked document with either image has no tip.
void DocumentsMenuViewItem::SynchroniseThumbnailProperties()
{
    const bool unavailable = _thumbnail.isNull() && _listThumbnail.isNull() && !_isPasswordLocked;
    SetValue(_isThumbnailUnavailable, unavailable, "IsThumbnailUnavailable");
    std::optional<QString> tip;
    if (unavailable)
        tip = UnavailableToolTip;
    else if (_isPasswordLocked)
        tip = LockedToolTip;
    SetValue(_thumbnailToolTip, tip, "ThumbnailToolTip");
}

void DocumentsMenuViewItem::Dispose()
{
    if (_disposed)
        return;
    // Set before anything else, so a listener that calls Dispose again in answer to the notices
    // below returns at once.
    _disposed = true;
    _renderConnection = {};
    _availabilityConnection = {};
    if (_renderThrottler)
        _renderThrottler->Dispose();
    _hostConnection = {};
    // From here on the close command and any host notices already posted do nothing.
    _documentHost.reset();
    _docConnection = {};
    // Cleared through SetValue so that listeners hear of it and let go. The item's own
    // subscription is still active, but its DocumentModel branch skips a null model.
    SetValue(_doc, std::shared_ptr<ContextDoc>(), "Doc");
    SetValue(_documentModel, std::shared_ptr<DocumentManagement::IDocumentModel>(), "DocumentModel");
}

// Names here must match those raised in this class, or the markup keeps showing old values.
// Entries with a second accessor can also be written from the markup. A missing tooltip is passed
// on as an empty string.
const Shared::Foundation::Qml::BindingTable<DocumentsMenuViewItem>& DocumentsMenuViewItem::Bindings()
{
    using M = DocumentsMenuViewItem;
    // Built once, on the first call, and shared by all items; the entries therefore take the item
    // as an argument and capture nothing.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<M>()
            .Property("DisplayNameWithUnsavedIndicator", &M::DisplayNameWithUnsavedIndicator)
            .Property("IsCloud", &M::IsCloud)
            .Property("IsBusy", &M::IsBusy)
            .Property("IsError", &M::IsError)
            .Property("IsCloseButtonCloser", &M::IsCloseButtonCloser)
            .Property("IsPasswordLocked", &M::IsPasswordLocked)
            .Property("IsThumbnailUnavailable", &M::IsThumbnailUnavailable)
            .Property("ThumbnailToolTip", [](const M& m) { return m.ThumbnailToolTip().value_or(QString()); })
            .Property("IsMultiSelected", &M::IsMultiSelected)
            .Property("HasThumbnail", [](const M& m) { return !m.Thumbnail().isNull(); })
            .Property("ItemWidth", &M::ItemWidth)
            .Property("ItemHeight", &M::ItemHeight)
            .Property("ThumbnailWidth", &M::ThumbnailWidth, &M::SetThumbnailWidth)
            .Property("ThumbnailHeight", &M::ThumbnailHeight, &M::SetThumbnailHeight)
            .Property("OnlineFileToolTipTitle", &M::OnlineFileToolTipTitle)
            .Property("IsThumbCacheLoaded", &M::IsThumbCacheLoaded)
            .Property("GetGridItemTextRowHeight", &M::GetGridItemTextRowHeight)
            .Property("GetMaxLines", [](const M& m) { return GetMaxLines(m.ItemWidth()); })
            .Property("GetGridItemFontSize", [](const M& m) { return GetGridItemFontSize(m.ItemWidth()); })
            .Property("GetThumbnailOffsetX", [](const M& m) { return GetThumbnailOffsetX(m.IsCloud()); })
            .Property("GetPlaceholderBackgroundVisibility", [](const M& m) {
                return GetPlaceholderBackgroundVisibility(m.IsThumbnailUnavailable(), m.IsPasswordLocked());
            })
            .Property("IsContextMenuOpen", &M::IsContextMenuOpen, &M::SetIsContextMenuOpen)
            .Property("ActiveFlyoutBase", &M::ActiveFlyoutBase, &M::SetActiveFlyoutBase)
            .ViewModel("DocumentActionViewItem",
                       [](const M& m) { return Chrome::TitleBarBindings::Bind(m.DocumentActionViewItem()); })
            .Command("CloseDocumentHostCommand", &M::CloseDocumentHostCommand);
    return table;
}

} // namespace Kestrova::Views::Workspace::Chrome::Menus
