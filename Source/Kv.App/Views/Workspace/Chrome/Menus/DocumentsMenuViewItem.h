/*
 * Gathers what a documents menu cell needs about one open document into plain fields, which the
 * view reads through getters and the binding table. State flows one way: changes of the host and
 * its document arrive through event connections and are copied into the fields by the Synchronise
 * methods. The view writes back only view state such as sizes, images, selection and the context
 * menu. The thumbnail cache is the source of the page image, and a throttler limits how often a
 * redraw is passed on. After Dispose the item has no host, so code that walks over items must test
 * DocumentHost before using it.
 */
#pragma once

#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Views/Workspace/Chrome/IContextMenuOpenCloseHandler.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/IMultiSelectItem.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/PageMenuThumbnailView.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QMarginsF>
#include <QString>

#include <memory>
#include <optional>

namespace Kestrova::DocumentManagement {
class IDocumentModel;
}
namespace Kestrova::Patterns {
class ActionThrottler;
}
namespace Kestrova::Services {
class IFlyoutManager;
class IUIThreadService;
}
namespace Kestrova::Views::Workspace {
class WorkspaceOperationsViewItem;
}
namespace Kestrova::Views::Workspace::Chrome {
class DocumentActionViewItem;
}

namespace Kestrova::Views::Workspace::Chrome::Menus {

// One open document of the documents menu: its host's name and states, the
// first page's thumbnail (refreshed a second after page 1 was last drawn
// anew), its action item and a close command. UI thread only.
class DocumentsMenuViewItem final : public Shared::Foundation::NotifyBase2,
                                    public IPageMenuThumbnailViewModel,
                                    public IContextMenuOpenCloseHandler,
                                    public IMultiSelectItem
{
public:
    using HostPtr = std::shared_ptr<Services::IDocumentHost>;
    using ContextDoc = Services::IDocumentHost::ContextDoc;
    using ThumbCache = PageMenuThumbnailView::ThumbCache;

    // The widths also serve as thresholds. The helpers below compare with a strict greater-than,
    // so an item exactly as wide as a threshold falls into the smaller class.
    static constexpr double ItemWidthExtraLarge = 300.0;
    static constexpr double ItemWidthLarge = 200.0;
    static constexpr double ItemWidthMedium = 150.0;
    // The image is asked for larger than it is shown: a side of 100 becomes 150.
    static constexpr float ThumbnailMultiplier = 1.5f;
    static constexpr std::chrono::milliseconds RenderDelay{1000};
    // QString members like these are set up at run time, so they are inline const rather than
    // constexpr; inline gives the whole program one object for each text.
    static inline const QString UnavailableToolTip = QStringLiteral("The preview is unavailable at this time");
    static inline const QString LockedToolTip = QStringLiteral("This document is locked by a password");

    // The name without one trailing lower-case ".pdf", then "*" for unsaved
    // changes.
    static QString TitleOf(const std::optional<QString>& displayName, bool isUnsaved);
    // The crop box as the cell shows it: a quarter turn swaps the sides.
    static Shared::Document::PaperSize ShownCropSize(const Shared::Document::PaperSize& cropSize,
                                                     Shared::Document::PageRotation rotation);
    // The pixels asked of the cache for a shown size.
    static std::pair<std::uint32_t, std::uint32_t> RequestedSize(Shared::Types::Geometry::Dimensions dimensions);

    // Widths of 300 and 200 give three lines, while 150 is not above the threshold and gives two.
    static int GetMaxLines(double itemWidth) { return itemWidth > ItemWidthMedium ? 3 : 2; }
    // Only widths above 200 get size 9, so the 200 wide item shares size 8 with the 150 wide one.
    static double GetGridItemFontSize(double itemWidth) { return itemWidth > ItemWidthLarge ? 9 : 8; }
    static QMarginsF GetMargin(double itemWidth);
    static double GetThumbnailOffsetX(bool isCloud) { return isCloud ? 48 : 35; }
    // Either reason is enough: a locked document gets the placeholder even while its thumbnail is
    // not marked unavailable.
    static bool GetPlaceholderBackgroundVisibility(bool isThumbnailUnavailable, bool isPasswordProtected)
    {
        return isThumbnailUnavailable || isPasswordProtected;
    }
    double GetGridItemTextRowHeight() const;
    // Tests only that a cache is held. It says nothing about whether the first page has been drawn
    // into it yet.
    bool IsThumbCacheLoaded() const { return _thumbCache != nullptr; }

    // Throws ArgumentNullException naming the first missing one.
    DocumentsMenuViewItem(std::shared_ptr<Services::IFlyoutManager> flyoutManager,
                          std::shared_ptr<Services::IUIThreadService> uiThreadService, HostPtr documentHost,
                          std::shared_ptr<Chrome::DocumentActionViewItem> documentActionViewItem,
                          std::shared_ptr<WorkspaceOperationsViewItem> workspaceOperations);
    // Must be defined where ActionThrottler is a complete type, because the unique_ptr to it
    // cannot be destroyed with the forward declaration alone.
    ~DocumentsMenuViewItem() override;

    // None once disposed.
    const HostPtr& DocumentHost() const { return _documentHost; }
    // No value means that no name is known, which differs from an empty name; TitleOf takes the
    // same optional and has to cope with both.
    const std::optional<QString>& DisplayName() const { return _displayName; }
    const QString& DisplayNameWithUnsavedIndicator() const { return _title; }
    bool IsLocalFileWithUnsavedChanges() const { return _isUnsaved; }
    bool IsCloud() const { return _isCloud; }
    bool IsBusy() const { return _isBusy; }
    bool IsLoading() const { return _isLoading; }
    bool IsConverting() const { return _isConverting; }
    bool IsError() const { return _isError; }
    bool IsAnyOperationManager() const { return _isAnyOperationManager; }
    bool IsCloseButtonCloser() const { return _isCloseButtonCloser; }
    // Returns a reference to the member, as the other pointer getters do. A caller that keeps the
    // document across a later change needs its own copy of the pointer.
    const std::shared_ptr<ContextDoc>& Doc() const { return _doc; }
    const std::shared_ptr<DocumentManagement::IDocumentModel>& DocumentModel() const { return _documentModel; }
    bool IsPasswordLocked() const { return _isPasswordLocked; }
    bool IsMigrating() const { return _isMigrating; }
    // The method bears the same name as its type, so inside this class the type has to be written
    // with the Chrome qualifier.
    const std::shared_ptr<Chrome::DocumentActionViewItem>& DocumentActionViewItem() const { return _documentActionViewItem; }
    // Dereferences without a test, so the command must exist from construction on.
    Shared::Foundation::RelayCommand<>& CloseDocumentHostCommand() { return *_closeCommand; }
    const std::shared_ptr<ThumbCache>& GetThumbCache() const { return _thumbCache; }
    const QImage& ListThumbnail() const { return _listThumbnail; }
    void SetListThumbnail(QImage value);
    bool IsThumbnailUnavailable() const { return _isThumbnailUnavailable; }
    const std::optional<QString>& ThumbnailToolTip() const { return _thumbnailToolTip; }
    double ItemWidth() const { return _itemWidth; }
    // The name given to SetValue is what listeners compare with, so it has to stay the same as the
    // property name they use.
    void SetItemWidth(double value) { SetValue(_itemWidth, value, "ItemWidth"); }
    double ItemHeight() const { return _itemHeight; }
    void SetItemHeight(double value) { SetValue(_itemHeight, value, "ItemHeight"); }
    double ThumbnailWidth() const { return _thumbnailWidth; }
    void SetThumbnailWidth(double value) { SetValue(_thumbnailWidth, value, "ThumbnailWidth"); }
    double ThumbnailHeight() const { return _thumbnailHeight; }
    void SetThumbnailHeight(double value) { SetValue(_thumbnailHeight, value, "ThumbnailHeight"); }
    QString OnlineFileToolTipTitle() const;

    // The cache's first page at 1.5 times the asked size; none without a cache.
    Shared::Types::Async::SharedTask<std::shared_ptr<QIODevice>> PageImageStream(Shared::Types::Geometry::Dimensions dimensions,
                                                                                 std::stop_token token);
    CreateImageHandler CreatePageThumbnailHandler();

    // IPageMenuThumbnailViewModel
    int32_t PageNumber() const override { return 1; }
    // The cell stands for a whole document, so the page label and the ratio label that the page
    // cells' interface asks for stay empty.
    QString PageLabelTitle() const override { return {}; }
    QString MeasureRatioLabel() const override { return {}; }
    bool IsMultiSelected() const override { return _isMultiSelected; }
    Shared::Document::PaperSize CropSize() const override { return _cropSize; }
    // Reports no turn, because ShownCropSize already accounts for one: a page of 210 by 297 with a
    // quarter turn is shown as 297 by 210. Passing the rotation on as well would apply it twice.
    Shared::Document::PageRotation Rotation() const override { return Shared::Document::PageRotation::None; }
    QImage Thumbnail() const override { return _thumbnail; }
    void SetThumbnail(QImage value) override;
    // Replaces the callback set before. It is empty until a view sets it and may be set back to
    // empty, so test it before calling.
    void SetDoRefreshImage(std::function<void()> action) override { _doRefreshImage = std::move(action); }
    void SetDoRefreshImageSize(std::function<void()> action) override { _doRefreshImageSize = std::move(action); }

    // IMultiSelectItem
    void SetIsMultiSelected(bool value) override { SetValue(_isMultiSelected, value, "IsMultiSelected"); }

    // IContextMenuOpenCloseHandler
    QObject* ActiveFlyoutBase() const override { return _activeFlyoutBase; }
    // Raises no notification, unlike the open state below. A listener to IsContextMenuOpen sees
    // the right flyout only if this was set first.
    void SetActiveFlyoutBase(QObject* value) override { _activeFlyoutBase = value; }
    bool IsContextMenuOpen() const override { return _isContextMenuOpen; }
    void SetIsContextMenuOpen(bool value) override { SetValue(_isContextMenuOpen, value, "IsContextMenuOpen"); }

    // A second call does nothing.
    void Dispose();

    static const Shared::Foundation::Qml::BindingTable<DocumentsMenuViewItem>& Bindings();

private:
    using WeakAlive = std::weak_ptr<DocumentsMenuViewItem*>;

    void OnHostPropertyChanged(const QString& name);
    void OnOwnPropertyChanged(const QString& name);
    void SynchroniseTitle();
    void SynchroniseContextDocProperties();
    void SynchroniseDocumentModel();
    void SynchronisePageSize();
    void SynchroniseThumbnailProperties();
    void SynchroniseIndicator();
    void AttachDoc();
    void RefreshThumbnail();

    std::shared_ptr<Services::IFlyoutManager> _flyoutManager;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    HostPtr _documentHost;
    std::shared_ptr<Chrome::DocumentActionViewItem> _documentActionViewItem;
    std::shared_ptr<WorkspaceOperationsViewItem> _workspaceOperations;
    // Held by pointer so that the constructor can build it in its body, after the other members
    // are in place.
    std::unique_ptr<Shared::Foundation::RelayCommand<>> _closeCommand;
    std::unique_ptr<Patterns::ActionThrottler> _renderThrottler;

    std::optional<QString> _displayName;
    // By the rule of TitleOf, "Report.pdf" with unsaved changes reads "Report*", while
    // "Report.PDF" keeps its ending.
    QString _title;
    bool _isUnsaved = false;
    bool _isCloud = false;
    bool _isBusy = false;
    bool _isLoading = false;
    bool _isConverting = false;
    bool _isError = false;
    bool _isAnyOperationManager = false;
    bool _isCloseButtonCloser = false;
    std::shared_ptr<ContextDoc> _doc;
    std::shared_ptr<DocumentManagement::IDocumentModel> _documentModel;
    bool _isPasswordLocked = false;
    bool _isMigrating = false;
    bool _isMultiSelected = false;
    // Not owned; whoever sets it must also reset it before the object goes away.
    QObject* _activeFlyoutBase = nullptr;
    bool _isContextMenuOpen = false;
    Shared::Document::PaperSize _cropSize;
    std::shared_ptr<ThumbCache> _thumbCache;
    // Kept apart from the list image below, so each of the two layouts has its own picture and
    // setting one leaves the other alone.
    QImage _thumbnail;
    QImage _listThumbnail;
    std::function<void()> _doRefreshImage;
    std::function<void()> _doRefreshImageSize;
    bool _isThumbnailUnavailable = false;
    // No value means no tooltip at all.
    std::optional<QString> _thumbnailToolTip;
    // The four sizes stay 0 until the view sets them, so a calculation based on them has to accept
    // 0.
    double _itemWidth = 0;
    double _itemHeight = 0;
    double _thumbnailWidth = 0;
    double _thumbnailHeight = 0;
    bool _disposed = false;

    // The connections are declared after the state their handlers use. Members are destroyed in
    // reverse order, so the subscriptions end before that state goes.
    Shared::Types::Framework::EventConnection _hostConnection;
    Shared::Types::Framework::EventConnection _docConnection;
    Shared::Types::Framework::EventConnection _renderConnection;
    Shared::Types::Framework::EventConnection _availabilityConnection;
    Shared::Types::Framework::EventConnection _ownConnection;
    // A shared box around the raw item pointer. Deferred work holds it as WeakAlive and has to
    // check two things: that the box still exists and that the pointer inside is not null.
    std::shared_ptr<DocumentsMenuViewItem*> _alive;
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus
