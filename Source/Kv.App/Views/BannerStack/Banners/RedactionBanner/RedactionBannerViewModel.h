#pragma once

#include "Kv.App/Views/BannerStack/Banners/RedactionBanner/RedactionPreviewViewItem.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

namespace Kestrova::Services {
class IDocumentRedactionPreviewLayersOrchestrator;
class IRedactionDocumentTracker;
class IUIThreadService;
} // namespace Kestrova::Services
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}
namespace Kestrova::Shared::Services::Localization {
class ILocalizationService;
}

namespace Kestrova::Views::BannerStack::Banners {

// What the redaction banner reaches beyond its document: the user's
// confirmation and error dialogs, the workspace's selection of an
// annotation, and whether the banner is the one shown.
struct RedactionBannerPorts
{
    using AnnotationPtr = std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>;
    // True when the user confirms applying.
    std::function<Shared::Types::Async::SharedTask<bool>()> ConfirmApply;
    std::function<void()> ShowApplyFailed;
    std::function<void(AnnotationPtr)> DoSelectAnnotation;
    std::function<bool()> IsRedactionBannerShowing;
};

// The review of the shown document's redaction previews: how many there
// are and are selected, next and previous through them in document order
// (wrapping round), the preview mode that draws them as applied, and
// applying the selected ones or all after a confirmation. The list is
// rebuilt on the pool into a new list swapped in on the UI thread; a
// rebuild overtaken by a newer one publishes nothing. UI thread only.
class RedactionBannerViewModel final : public Shared::Foundation::NotifyBase2,
                                       public std::enable_shared_from_this<RedactionBannerViewModel>
{
public:
    using AnnotationPtr = RedactionBannerPorts::AnnotationPtr;

    // Throws ArgumentNullException naming the first missing argument.
    // Call Start once shared.
    RedactionBannerViewModel(std::shared_ptr<Services::IRedactionDocumentTracker> documentHostDisplay,
                             std::shared_ptr<Services::IUIThreadService> uiThreadService,
                             std::shared_ptr<Services::IDocumentRedactionPreviewLayersOrchestrator> orchestrator,
                             std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                             std::shared_ptr<Shared::Services::Localization::ILocalizationService> localizationService,
                             RedactionBannerPorts ports);
    ~RedactionBannerViewModel() override;
    RedactionBannerViewModel(const RedactionBannerViewModel&) = delete;
    RedactionBannerViewModel& operator=(const RedactionBannerViewModel&) = delete;

    // Subscribes and counts the shown document's previews.
    void Start();
    // Ends every subscription; later changes do nothing.
    void Dispose();

    int RedactionPreviewCount() const { return _redactionPreviewCount; }
    bool IsOnlyOneRedactionPreviewInDocument() const { return _isOnlyOne; }
    int SelectedRedactionPreviewNumber() const { return _selectedNumber; }
    bool IsSingleRedactionPreviewSelected() const { return _isSingle; }
    bool IsMultipleRedactionPreviewSelected() const { return _isMultiple; }
    bool IsAnyRedactionPreviewsSelected() const { return _isAny; }
    bool IsPreviewMode() const { return _isPreviewMode; }
    const QString& ApplyCountSelectedTextDisplay() const { return _applyCountText; }
    const QString& RedactionTitle() const { return _redactionTitle; }
    const std::vector<RedactionPreviewViewItem>& Previews() const { return _redactionPreviewViewItems; }
    // The canvas selection's previews, in selection order.
    QList<AnnotationPtr> RedactionPreviewsInSelection() const;
    // The rebuilds started so far.
    int RebuildCount() const { return _rebuilds; }

    Shared::Foundation::RelayCommand<void>& TogglePreviewModeCommand() { return _togglePreviewModeCommand; }
    Shared::Foundation::RelayCommand<void>& ApplySelectedCommand() { return _applySelectedCommand; }
    Shared::Foundation::RelayCommand<void>& ApplyAllCommand() { return _applyAllCommand; }
    Shared::Foundation::RelayCommand<void>& SelectPreviousCommand() { return _selectPreviousCommand; }
    Shared::Foundation::RelayCommand<void>& SelectNextCommand() { return _selectNextCommand; }

    void DoTogglePreviewMode();
    // With no previews these do nothing.
    void DoSelectNext();
    void DoSelectPrevious();
    // Throws ArgumentOutOfRangeException ("index") outside the list.
    void DoSelectAnnotationByIndex(int index);
    static Shared::Types::Async::SharedTask<void> DoApplyRedactions(std::shared_ptr<RedactionBannerViewModel> self,
                                                                    QList<AnnotationPtr> redactionPreviews);
    static Shared::Types::Async::SharedTask<void> Rebuild(std::shared_ptr<RedactionBannerViewModel> self);

    static const Shared::Foundation::Qml::BindingTable<RedactionBannerViewModel>& Bindings();

private:
    void SynchroniseActiveDocument();
    void SynchroniseViewItemCache();
    void SynchroniseSelectedAnnotations(bool isForcedAfterNavigation);
    void SynchroniseTitle();
    void RefreshRedactionPreview();
    void ApplyAll();
    void ApplySelected();
    QString Localise(const QString& key, int count) const;

    std::shared_ptr<Services::IRedactionDocumentTracker> _documentHostDisplay;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<Services::IDocumentRedactionPreviewLayersOrchestrator> _orchestrator;
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> _canvasModelUI;
    std::shared_ptr<Shared::Services::Localization::ILocalizationService> _localizationService;
    RedactionBannerPorts _ports;

    std::vector<RedactionPreviewViewItem> _redactionPreviewViewItems;
    std::stop_source _cancellation;
    int _generation = 0;
    int _rebuilds = 0;
    int _selectedRedactionPreviewIndex = -1;
    bool _isNavigating = false;
    bool _disposed = false;

    int _redactionPreviewCount = 0;
    bool _isOnlyOne = false;
    int _selectedNumber = 0;
    bool _isSingle = false;
    bool _isMultiple = false;
    bool _isAny = false;
    bool _isPreviewMode = false;
    QString _applyCountText;
    QString _redactionTitle;

    Shared::Foundation::RelayCommand<void> _togglePreviewModeCommand;
    Shared::Foundation::RelayCommand<void> _applySelectedCommand;
    Shared::Foundation::RelayCommand<void> _applyAllCommand;
    Shared::Foundation::RelayCommand<void> _selectPreviousCommand;
    Shared::Foundation::RelayCommand<void> _selectNextCommand;

    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::vector<Shared::Types::Framework::EventConnection> _connections;
    std::vector<Shared::Types::Framework::EventConnection> _documentConnections;
};

} // namespace Kestrova::Views::BannerStack::Banners
