#pragma once

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QUrl>
#include <QVariant>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QQuickItem;

namespace Kestrova::AppData::Chrome {
class AppChromeState;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
}
namespace Kestrova::Services {
class IDocumentHost;
class IDocumentHostService;
class IUIThreadService;
}
namespace Kestrova::Services::WindowManagement {
class IApplicationWindowFacade;
class IWindowTitleBarFacade;
}
namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Views::Workspace::Chrome {

class TabDragBridge;
class TabMoveDetails;
class TitleBarDragHelper;
class TitleBarTabListModel;
class TitleBarViewItem;
class TitleBarViewModel;

// The code-behind of TitleBarView.qml, one window's title bar: it keeps the
// strip's selection and the model's in step, closes tabs after the recording
// check, reorders tabs in the strip and in the documents manager, runs the
// drags to and from other windows and the tear-off, applies full screen
// through the window (the one truth of it), sizes the caption area and
// gives the model its hooks. Lives as long as the view's item; UI thread.
class TitleBarView final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double noGoZoneWidth READ NoGoZoneWidth NOTIFY captionAreaChanged)
    Q_PROPERTY(double noGoZoneHeight READ NoGoZoneHeight NOTIFY captionAreaChanged)
    Q_PROPERTY(QString closeTabToolTip READ CloseTabToolTip CONSTANT)

public:
    using HostPtr = std::shared_ptr<Services::IDocumentHost>;
    using TabMoveDetailsFactory = std::function<std::shared_ptr<TabMoveDetails>(HostPtr)>;
    // Runs work once after a delay; the view's timers go through it.
    using Delay = std::function<void(int milliseconds, std::function<void()> work)>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Where the pointer is on the screen now.
    using Pointer = std::function<QPointF()>;

    static constexpr int BringIntoViewDelayIntervalInMilliseconds = 1000;
    static constexpr double MinimumCaptionAreaWidth = 188;
    static inline const QString TabMoveDetailsOperator = QStringLiteral("DocumentHostTab");

    static const QUrl& ViewUrl();

    // Throws ArgumentNullException naming the first missing one.
    TitleBarView(QQuickItem& view, std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> windowFacade,
                 std::shared_ptr<Services::WindowManagement::IWindowTitleBarFacade> windowTitleBarFacade,
                 std::shared_ptr<Services::IDocumentHostService> documentHostService,
                 std::shared_ptr<Services::IUIThreadService> uiThreadService,
                 std::shared_ptr<AppData::UI::DocumentHostDisplay> documentHostDisplay,
                 TabMoveDetailsFactory tabMoveDetailsFactory,
                 std::shared_ptr<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService> themeApplicator,
                 std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome,
                 std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                 std::shared_ptr<TitleBarViewModel> viewModel);
    ~TitleBarView() override;

    const std::shared_ptr<TitleBarViewModel>& ViewModel() const { return _viewModel; }
    TabDragBridge& TabDrag() const { return *_tabDrag; }
    void SetDelay(Delay delay) { _delay = std::move(delay); }
    void SetClock(Clock clock) { _clock = std::move(clock); }
    void SetPointer(Pointer pointer) { _pointer = std::move(pointer); }

    double NoGoZoneWidth() const { return _noGoZoneWidth; }
    double NoGoZoneHeight() const { return _noGoZoneHeight; }
    QString CloseTabToolTip() const;

    // The strip's user chose the tab at index.
    Q_INVOKABLE void selectTab(int index);
    // The tab's close button: the recording check, then the save prompt.
    Q_INVOKABLE void closeTab(int index);
    // A drag within the strip ended at another place.
    Q_INVOKABLE void moveTab(int fromIndex, int toIndex);

    // A tab's drag: pressed at a scene position, and ended with the drop
    // action (Qt.IgnoreAction: dropped outside every strip).
    Q_INVOKABLE QString beginTabDrag(int index, QPointF scenePressPosition);
    Q_INVOKABLE void tabDragFinished(int index, const QString& token, int dropAction);
    // A drag over this strip, and its drop.
    Q_INVOKABLE bool canAcceptTab(const QString& token) const;
    Q_INVOKABLE bool dropTab(const QString& token);
    Q_INVOKABLE bool isOwnTab(const QString& token) const;

    Q_INVOKABLE void newTab();
    Q_INVOKABLE void newWindow();

    // The documents manager.
    // The title bar's other flyouts, by object name.
    // The read-only notice's Save as.
    Q_INVOKABLE void saveAs();
    Q_INVOKABLE void flyoutOpened(const QString& flyout);
    Q_INVOKABLE void flyoutClosed(const QString& flyout);
    Q_INVOKABLE void documentsManagerOpened();
    Q_INVOKABLE void documentsManagerClosed();
    Q_INVOKABLE void documentsManagerSelected(int index);
    Q_INVOKABLE void documentsManagerDragStarting(int index);
    Q_INVOKABLE void documentsManagerDragCompleted(bool moved, int toIndex);

    // What the drag handlers decide, for a drag that is not a platform one.
    void OnTabDroppedOutside(const std::shared_ptr<TitleBarViewItem>& item);
    bool CanAccept(const TabMoveDetails& details) const;
    TitleBarDragHelper* DragHelper() const { return _dragHelper.get(); }

signals:
    void captionAreaChanged();

private:
    using WeakAlive = std::weak_ptr<TitleBarView*>;

    std::shared_ptr<TitleBarViewItem> TabAt(int index) const;
    // The tab place under a point of the screen in this window's strip, -1
    // off the strip.
    int StripIndexAt(QPointF screenPoint) const;
    void OnViewModelPropertyChanged(const QString& name);
    void OnViewItemsChanged(int removedAt, bool isRemove);
    void ApplySelectedIndexToStrip();
    bool IsTabRealised(int index) const;
    void SetStripIndex(int index);
    void SetDocumentsManagerIndex();
    void OnWorkspaceActiveChanged();
    void DoWorkaroundTitleBarNoGoZone();
    void SynchroniseFullScreenToggle();
    void SetFullScreenMode();
    void Call(const char* function, const QVariant& argument = {}) const;
    void GiveViewModelItsHooks();
    void Later(int milliseconds, std::function<void(TitleBarView&)> work);

    QPointer<QQuickItem> _view;
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> _windowFacade;
    std::shared_ptr<Services::WindowManagement::IWindowTitleBarFacade> _windowTitleBarFacade;
    std::shared_ptr<Services::IDocumentHostService> _documentHostService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> _documentHostDisplay;
    TabMoveDetailsFactory _tabMoveDetailsFactory;
    std::shared_ptr<AppData::Chrome::AppChromeState> _appModelChrome;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<TitleBarViewModel> _viewModel;

    TitleBarTabListModel* _tabs = nullptr;
    TitleBarTabListModel* _managerItems = nullptr;
    TabDragBridge* _tabDrag = nullptr;
    std::unique_ptr<TitleBarDragHelper> _dragHelper;
    Delay _delay;
    Clock _clock;
    Pointer _pointer;
    double _noGoZoneWidth = MinimumCaptionAreaWidth;
    double _noGoZoneHeight = 0;
    bool _isIgnoreEvents = false;
    bool _isReorderingWithDocumentsManager = false;
    int _reorderFromIndex = -1;
    std::shared_ptr<TitleBarViewItem> _reorderItem;
    int _bringIntoViewGeneration = 0;

    Shared::Types::Framework::EventConnection _viewModelConnection;
    Shared::Types::Framework::EventConnection _viewItemsConnection;
    Shared::Types::Framework::EventConnection _fullScreenConnection;
    Shared::Types::Framework::EventConnection _layoutMetricsConnection;
    Shared::Types::Framework::EventConnection _titleBarConnection;
    std::shared_ptr<TitleBarView*> _alive;
};

} // namespace Kestrova::Views::Workspace::Chrome
