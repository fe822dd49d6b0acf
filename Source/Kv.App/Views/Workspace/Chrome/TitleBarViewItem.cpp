/*
 * Turns one document host into a title bar tab by copying the host's name, cloud state, document
 * and password state into properties a view can bind to. Change notices from the host and its
 * document go through the UI thread service, and the current value is then read from the source
 * rather than carried in the notice. Queued work holds a weak token to the tab, so it does nothing
 * once the tab is destroyed; host work also stops once Dispose has cleared the host. A change to
 * the tab's own properties ends in recomputing the thumbnail state.
 */
#include "Kv.App/Views/Workspace/Chrome/TitleBarViewItem.h"

#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/ISoundService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Workspace/Chrome/DocumentActionViewItem.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Workspace::Chrome {

// The lock wins over a missing thumbnail: (false, true) gives IsThumbnailUnavailable false with
// the locked text, while (false, false) gives true with the unavailable text. For (true, false)
// neither branch runs and ToolTip stays empty.
TitleBarViewItem::ThumbnailState TitleBarViewItem::ComputeThumbnailState(bool hasThumbnail, bool isPasswordLocked)
{
    ThumbnailState state;
    state.IsThumbnailUnavailable = !hasThumbnail && !isPasswordLocked;
    if (state.IsThumbnailUnavailable)
        state.ToolTip = UnavailableToolTip;
    else if (isPasswordLocked)
        state.ToolTip = LockedToolTip;
    return state;
}

TitleBarViewItem::TitleBarViewItem(std::shared_ptr<Services::IFlyoutManager> flyoutManager,
                                   std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                   std::shared_ptr<Services::ISoundService> soundService, HostPtr documentHost,
                                   ActionItemFactory documentActionViewItemFactory)
    : _flyoutManager(std::move(flyoutManager))
    , _uiThreadService(std::move(uiThreadService))
    , _soundService(std::move(soundService))
    , _documentHost(std::move(documentHost))
    , _alive(std::make_shared<TitleBarViewItem*>(this))
{
    using Shared::Diagnostics::Guard;
    Guard::IsNotNull(_flyoutManager, "flyoutManager");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_soundService, "soundService");
    Guard::IsNotNull(_documentHost, "documentHost");
    Guard::IsNotNull(documentActionViewItemFactory, "documentActionViewItemFactory");
    // Kept for the recording handler below, which compares it with the id each notice carries.
    _docId = _documentHost->DocId();

    _hostConnection = _documentHost->PropertyChanged.Subscribe([this](const QString& name) { OnHostPropertyChanged(name); });
    SetValue(_isCloud, _documentHost->IsCloud(), "IsCloud");
    SetValue(_documentActionViewItem, documentActionViewItemFactory(_documentHost), "DocumentActionViewItem");
    SetDoc(_documentHost->Doc());
    if (_doc) {
        SetDocumentModel(_documentHost->DocumentModel());
        SynchroniseContextDocProperties();
    }
    AttachContextDocEventHandlers();
    SynchroniseContextDocProperties();
    SynchroniseTitle();
    _soundConnection = _soundService->DocumentRecordingStatusChanged.Subscribe([this](QUuid docId, bool recording) {
        // A null id never counts as a match, so a notice without a document clears both flags.
        // This one is set before IsRecordingSound is raised, so a handler of that change already
        // reads the new value.
        _isRecorderStarted = !docId.isNull() && docId == _docId;
        SetValue(_isRecordingSound, _isRecorderStarted && recording, "IsRecordingSound");
    });
    // Subscribed last, so changes raised while the constructor fills the properties do not reach
    // OnOwnPropertyChanged.
    _ownConnection = PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); });
}

TitleBarViewItem::~TitleBarViewItem() = default;

QString TitleBarViewItem::DisplayNameWithUnsavedIndicator() const
{
    // The mark is added to a copy: "Plan" is returned as "Plan*" while _displayName stays "Plan",
    // which keeps the comparison in SynchroniseTitle valid.
    if (_documentActionViewItem && _documentActionViewItem->IsDiskDocumentWithUnsavedChanges())
        return _displayName + QLatin1Char('*');
    return _displayName;
}

void TitleBarViewItem::SetThumbnailImageDocumentsManager(QImage value)
{
    // Null over null is no change. Any other value is raised without comparing pixels, including a
    // null image that clears an existing thumbnail.
    if (value.isNull() && _thumbnail.isNull())
        return;
    _thumbnail = std::move(value);
    RaisePropertyChanged(u"ThumbnailImageDocumentsManager");
}

void TitleBarViewItem::SetDoc(std::shared_ptr<ContextDoc> value) { SetValue(_doc, std::move(value), "Doc"); }

void TitleBarViewItem::SetDocumentModel(std::shared_ptr<AppData::UI::IDisplayedDocumentModel> value)
{
    SetValue(_documentModel, std::move(value), "DocumentModel");
}

void TitleBarViewItem::OnHostPropertyChanged(const QString& name)
{
    if (!_documentHost)
        return;
    WeakAlive alive = _alive;
    auto handling = _uiThreadService->InvokeAsync(
        [alive, name] {
            auto locked = alive.lock();
            // The tab may have been destroyed or disposed between the notice and this call, so
            // both are checked again here.
            if (!locked || !(*locked)->_documentHost)
                return;
            auto& self = **locked;
            if (name == u"IsCloud") {
                self.SynchroniseTitle();
                self.SetValue(self._isCloud, self._documentHost->IsCloud(), "IsCloud");
            } else if (name == u"Doc") {
                // Detaching comes before the swap because AttachContextDocEventHandlers returns
                // early for a null document and would leave the old document's subscription in
                // place.
                self.DetachContextDocEventHandlers();
                self.SynchroniseTitle();
                self.SetDoc(self._documentHost->Doc());
                self.AttachContextDocEventHandlers();
                self.SynchroniseContextDocProperties();
            } else if (name == u"DocumentModel") {
                self.SetDocumentModel(self._documentHost->DocumentModel());
            } else if (name == u"DisplayName") {
                self.SynchroniseTitle();
            }
        },
        false);
    Shared::Types::Async::FireAndForget(std::move(handling), QStringLiteral("Unable to follow the tab's document"));
}

void TitleBarViewItem::SynchroniseTitle()
{
    // An unchanged name ends here without going to the UI thread. The lambda reads the name again,
    // so a later rename is the one that gets shown.
    if (!_documentHost || _displayName == _documentHost->DisplayName())
        return;
    WeakAlive alive = _alive;
    _uiThreadService->Invoke(
        [alive] {
            auto locked = alive.lock();
            if (locked && (*locked)->_documentHost)
                (*locked)->SetValue((*locked)->_displayName, (*locked)->_documentHost->DisplayName(), "DisplayName");
        },
        false);
}

void TitleBarViewItem::AttachContextDocEventHandlers()
{
    if (!_doc)
        return;
    _docConnection = _doc->PropertyChanged.Subscribe([this](const QString& name) {
        // The subscription may capture this because _docConnection is a member and ends with the
        // tab. The work passed to the UI thread can outlast it and therefore carries the weak
        // token instead.
        if (name != u"IsPasswordProtected" && name != u"IsMigrating")
            return;
        WeakAlive alive = _alive;
        _uiThreadService->Invoke(
            [alive] {
                if (auto locked = alive.lock())
                    (*locked)->SynchroniseContextDocProperties();
            },
            false);
    });
}

void TitleBarViewItem::DetachContextDocEventHandlers() { _docConnection = {}; }

void TitleBarViewItem::SynchroniseContextDocProperties()
{
    // A tab without a document counts as unlocked.
    SetValue(_isPasswordLocked, _doc && _doc->IsPasswordProtected(), "IsPasswordLocked");
}

void TitleBarViewItem::OnOwnPropertyChanged(const QString& name)
{
    if (name == u"IsContextMenuOpen")
        _flyoutManager->DoFlyoutOpenClose(_activeFlyoutBase, _isContextMenuOpen, Services::FlyoutLocation::TitleBar, false);
    // The two values set in there raise changes that come back to this method. The loop ends
    // because SetValue raises nothing for an equal value.
    SynchroniseThumbnailProperties();
}

void TitleBarViewItem::SynchroniseThumbnailProperties()
{
    const auto state = ComputeThumbnailState(!_thumbnail.isNull(), _isPasswordLocked);
    SetValue(_isThumbnailUnavailable, state.IsThumbnailUnavailable, "IsThumbnailUnavailable");
    SetValue(_thumbnailToolTip, state.ToolTip, "ThumbnailToolTip");
}

void TitleBarViewItem::Dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    // The sources are disconnected before the host and document are let go, so no notice arrives
    // halfway through. Clearing the host also stops host work that is already queued, since it
    // tests _documentHost.
    _soundConnection = {};
    _hostConnection = {};
    _documentHost.reset();
    _docConnection = {};
    SetDoc(nullptr);
    SetDocumentModel(nullptr);
    // The tab's own action item follows the host too.
    if (_documentActionViewItem)
        _documentActionViewItem->Dispose();
}

} // namespace Kestrova::Views::Workspace::Chrome
