/*
 * Holds the state of one title bar tab behind getters, with public setters just for the thumbnail,
 * the active flyout and the context menu; the rest changes inside the class in answer to events.
 * Subscriptions are kept as members, so they end with the object at the latest, while work queued
 * on the UI thread depends on _alive. Dispose lets go of the host and the document earlier than
 * destruction does.
 */
#pragma once

#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Views/Workspace/Chrome/IContextMenuOpenCloseHandler.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::AppData::UI {
class IDisplayedDocumentModel;
}
namespace Kestrova::Services {
class IFlyoutManager;
class ISoundService;
class IUIThreadService;
}

namespace Kestrova::Views::Workspace::Chrome {

class DocumentActionViewItem;

// One document tab of the title bar: its host's name with the unsaved mark,
// cloud and password state, whether a recording runs for it, the documents
// manager's thumbnail and the tab's own action item. UI thread only.
class TitleBarViewItem final : public Shared::Foundation::NotifyBase2, public IContextMenuOpenCloseHandler
{
public:
    using HostPtr = std::shared_ptr<Services::IDocumentHost>;
    using ContextDoc = Services::IDocumentHost::ContextDoc;
    using ActionItemFactory = std::function<std::shared_ptr<Chrome::DocumentActionViewItem>(HostPtr)>;

    static inline const QString UnavailableToolTip = QStringLiteral("The preview is unavailable at this time");
    static inline const QString LockedToolTip = QStringLiteral("This document is locked by a password");

    // Result of ComputeThumbnailState. An empty ToolTip means there is nothing to explain, which
    // differs from an empty string.
    struct ThumbnailState
    {
        bool IsThumbnailUnavailable = false;
        std::optional<QString> ToolTip;
    };
    // Static and free of tab state, so the rule can be evaluated without building a tab and its
    // services.
    static ThumbnailState ComputeThumbnailState(bool hasThumbnail, bool isPasswordLocked);

    // Throws ArgumentNullException naming the first missing one.
    TitleBarViewItem(std::shared_ptr<Services::IFlyoutManager> flyoutManager,
                     std::shared_ptr<Services::IUIThreadService> uiThreadService,
                     std::shared_ptr<Services::ISoundService> soundService, HostPtr documentHost,
                     ActionItemFactory documentActionViewItemFactory);
    ~TitleBarViewItem() override;

    // None once disposed. The tab never disposes its host: the window's
    // removal does, once no window holds it.
    const HostPtr& DocumentHost() const { return _documentHost; }
    const QString& DisplayName() const { return _displayName; }
    // Built on each call from the name and the action item's unsaved state, so it has no change
    // notice of its own.
    QString DisplayNameWithUnsavedIndicator() const;
    const QImage& ThumbnailImageDocumentsManager() const { return _thumbnail; }
    // Takes the image by value so a caller can move it in. Call it on the UI thread, as it raises
    // a property change.
    void SetThumbnailImageDocumentsManager(QImage value);
    bool IsThumbnailUnavailable() const { return _isThumbnailUnavailable; }
    bool IsPasswordLocked() const { return _isPasswordLocked; }
    const std::optional<QString>& ThumbnailToolTip() const { return _thumbnailToolTip; }
    const std::shared_ptr<Chrome::DocumentActionViewItem>& DocumentActionViewItem() const { return _documentActionViewItem; }
    bool IsCloud() const { return _isCloud; }
    bool IsRecordingSound() const { return _isRecordingSound; }
    // True while the latest recording notice names this document, even if that notice says
    // recording is off; IsRecordingSound needs both.
    bool IsRecorderStarted() const { return _isRecorderStarted; }
    const std::shared_ptr<AppData::UI::IDisplayedDocumentModel>& DocumentModel() const { return _documentModel; }
    const std::shared_ptr<ContextDoc>& Doc() const { return _doc; }

    QObject* ActiveFlyoutBase() const override { return _activeFlyoutBase; }
    // Stores the pointer without raising a change. Set it before IsContextMenuOpen, whose handler
    // passes it to the flyout manager.
    void SetActiveFlyoutBase(QObject* value) override { _activeFlyoutBase = value; }
    bool IsContextMenuOpen() const override { return _isContextMenuOpen; }
    // Raising the change is what opens or closes the flyout, through OnOwnPropertyChanged.
    void SetIsContextMenuOpen(bool value) override { SetValue(_isContextMenuOpen, value, "IsContextMenuOpen"); }

    // A second call does nothing.
    void Dispose();

private:
    using WeakAlive = std::weak_ptr<TitleBarViewItem*>;

    void OnHostPropertyChanged(const QString& name);
    void OnOwnPropertyChanged(const QString& name);
    void AttachContextDocEventHandlers();
    void DetachContextDocEventHandlers();
    void SynchroniseTitle();
    void SynchroniseContextDocProperties();
    void SynchroniseThumbnailProperties();
    void SetDoc(std::shared_ptr<ContextDoc> value);
    void SetDocumentModel(std::shared_ptr<AppData::UI::IDisplayedDocumentModel> value);

    std::shared_ptr<Services::IFlyoutManager> _flyoutManager;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<Services::ISoundService> _soundService;
    HostPtr _documentHost;
    // Copied in the constructor, so it stays readable after Dispose has cleared the host.
    QUuid _docId;

    QString _displayName;
    QImage _thumbnail;
    bool _isThumbnailUnavailable = false;
    bool _isPasswordLocked = false;
    std::optional<QString> _thumbnailToolTip;
    std::shared_ptr<Chrome::DocumentActionViewItem> _documentActionViewItem;
    bool _isCloud = false;
    bool _isRecordingSound = false;
    bool _isRecorderStarted = false;
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> _documentModel;
    std::shared_ptr<ContextDoc> _doc;
    // Not owned; the class neither creates nor deletes it.
    QObject* _activeFlyoutBase = nullptr;
    bool _isContextMenuOpen = false;
    bool _disposed = false;

    Shared::Types::Framework::EventConnection _hostConnection;
    Shared::Types::Framework::EventConnection _docConnection;
    Shared::Types::Framework::EventConnection _soundConnection;
    // Listens to the tab's own PropertyChanged, and Dispose leaves it connected until destruction.
    Shared::Types::Framework::EventConnection _ownConnection;
    // Points back at the tab and is handed out as weak tokens. As the last member it is destroyed
    // first, so the tokens expire before the other fields go. A locked token keeps only this
    // pointer alive, not the tab itself.
    std::shared_ptr<TitleBarViewItem*> _alive;
};

} // namespace Kestrova::Views::Workspace::Chrome
