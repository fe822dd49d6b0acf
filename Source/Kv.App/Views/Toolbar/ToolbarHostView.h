#pragma once

#include "Kv.App/Views/Toolbar/ToolbarHostLayout.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class QQmlEngine;

namespace Kestrova::AppData::Chrome {
class AppChromeState;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::UI {
class AppModelUI;
}
namespace Kestrova::Services {
class IOperatingSystemInfo;
}
namespace Kestrova::Services::WindowManagement {
class IApplicationWindowFacade;
class IWindowTitleBarFacade;
} // namespace Kestrova::Services::WindowManagement

namespace Kestrova::Views::Toolbar {

class ToolbarHostViewModel;
class ToolbarView;

// The code-behind of ToolbarHostView.qml, the window's layer over the
// document with the toolbar, the utility bar and the calibration bar: it
// places the bar by its dock state and the chrome, shows the drop targets
// and the frame while the bar is dragged and turns the target under the
// pointer into the new dock state. The utility and calibration bars come
// from factories used once the view has loaded (an empty item until there
// is one). One per window; UI thread; its subscriptions end with it.
class ToolbarHostView final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* viewModel READ ViewModelObject CONSTANT)
    Q_PROPERTY(bool isDocked READ IsDocked NOTIFY stateChanged)
    Q_PROPERTY(bool isDockedLeft READ IsDockedLeft NOTIFY stateChanged)
    Q_PROPERTY(bool isDockedRight READ IsDockedRight NOTIFY stateChanged)
    Q_PROPERTY(bool isDockedTop READ IsDockedTop NOTIFY stateChanged)
    Q_PROPERTY(bool isDockedBottom READ IsDockedBottom NOTIFY stateChanged)
    Q_PROPERTY(bool isDragging READ IsDragging NOTIFY stateChanged)
    Q_PROPERTY(bool previewVisible READ PreviewVisible NOTIFY stateChanged)
    Q_PROPERTY(QRectF toolbarMargin READ ToolbarMarginRect NOTIFY stateChanged)
    Q_PROPERTY(QRectF utilityBarExpanderMargin READ ExpanderMarginRect NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap frame READ FrameMap NOTIFY stateChanged)
    Q_PROPERTY(QString toolbarState READ ToolbarState NOTIFY stateChanged)
    Q_PROPERTY(QString utilityLocationState READ UtilityLocationState NOTIFY stateChanged)
    Q_PROPERTY(QString utilityBarState READ UtilityBarState NOTIFY stateChanged)
    Q_PROPERTY(double toolbarShortEdgeSize READ ToolbarShortEdgeSize CONSTANT)
    Q_PROPERTY(double floatingDropTargetCornerRadius READ FloatingDropTargetCornerRadius CONSTANT)

public:
    using ItemFactory = std::function<QQuickItem*()>;
    using ToolbarDockState = Enumerations::ToolbarDockState;

    // Throws ArgumentNullException naming the first missing input; the view
    // model may be absent (the view then binds nothing).
    ToolbarHostView(std::shared_ptr<Services::IOperatingSystemInfo> operatingSystemInfo,
                    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> applicationWindowFacade,
                    std::shared_ptr<Services::WindowManagement::IWindowTitleBarFacade> windowTitleBarFacade,
                    std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
                    std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome,
                    std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                    std::shared_ptr<ToolbarHostViewModel> viewModel, ItemFactory utilityBarViewFactory,
                    ItemFactory calibrationBarViewFactory, ToolbarHostLayout::ThemeNumbers theme = {});
    ~ToolbarHostView() override;

    static QUrl ViewUrl();
    // Where the utility bar starts and how the toolbar is docked, as the
    // host settles them when it loads. The document's room follows them: a
    // window that makes its toolbar after its first page settles them
    // before the page, so the page keeps its fit.
    static void SettleStartState(AppData::Settings::AppSettings& settings,
                                 Services::IOperatingSystemInfo& operatingSystemInfo,
                                 AppData::Chrome::AppChromeState& chrome, AppData::UI::AppModelUI& ui);

    // Binds ToolbarHostView.qml's item and runs the load sequence once.
    void Attach(QQuickItem* item, QQmlEngine& engine);
    QQuickItem* Item() const { return _item; }
    ToolbarView* Toolbar() const { return _toolbar.get(); }
    const std::shared_ptr<ToolbarHostViewModel>& ViewModel() const { return _viewModel; }
    QObject* ViewModelObject() const { return _bridge; }
    const ToolbarHostLayout::Margins& Margins() const { return _margins; }

    bool IsDocked() const { return _isDocked; }
    bool IsDockedLeft() const { return _isDockedLeft; }
    bool IsDockedRight() const { return _isDockedRight; }
    bool IsDockedTop() const { return _isDockedTop; }
    bool IsDockedBottom() const { return _isDockedBottom; }
    bool IsDragging() const { return _isDragging; }
    bool PreviewVisible() const { return _previewVisible; }
    QMarginsF ToolbarMargin() const { return _toolbarMargin; }
    QRectF ToolbarMarginRect() const;
    QRectF ExpanderMarginRect() const;
    QVariantMap FrameMap() const;
    QString ToolbarState() const { return _toolbarState; }
    QString UtilityLocationState() const { return _utilityLocationState; }
    QString UtilityBarState() const { return _utilityBarState; }
    double ToolbarShortEdgeSize() const { return _theme.ToolbarShortEdgeWithBorder; }
    double FloatingDropTargetCornerRadius() const { return _theme.FloatingDropTargetCornerRadius; }

    Q_INVOKABLE void OnToolbarDropTargetDragEnter(const QString& target);
    Q_INVOKABLE void OnToolbarDropTargetDragLeave(const QString& target);

Q_SIGNALS:
    void stateChanged();

private:
    static void StartUtilities(AppData::Settings::AppSettings& settings,
                               Services::IOperatingSystemInfo& operatingSystemInfo,
                               AppData::Chrome::AppChromeState& chrome);
    void OnLoaded();
    void SynchroniseToolbarStateProperties();
    void SynchroniseDockedProperties();
    void SynchroniseToolbarMargin();
    void SynchroniseToolbarVisualState();
    void SynchroniseExpanderMargin();
    void SynchroniseUtilityLocation();
    void SynchroniseUtilityBarVisualState();
    void OnDraggingChanged();
    void OnAppModelChanged(const QString& name);
    void OnChromeChanged(const QString& name);

    std::shared_ptr<Services::IOperatingSystemInfo> _operatingSystemInfo;
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> _applicationWindowFacade;
    std::shared_ptr<Services::WindowManagement::IWindowTitleBarFacade> _windowTitleBarFacade;
    std::shared_ptr<AppData::UI::AppModelUI> _appModelUI;
    std::shared_ptr<AppData::Chrome::AppChromeState> _appModelChrome;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<ToolbarHostViewModel> _viewModel;
    ItemFactory _utilityBarViewFactory, _calibrationBarViewFactory;
    ToolbarHostLayout::ThemeNumbers _theme;
    ToolbarHostLayout::Margins _margins;
    QPointer<QObject> _bridge;
    QPointer<QQuickItem> _item, _dockedEdgeVisualRoot;
    std::unique_ptr<ToolbarView> _toolbar;

    bool _isLoaded = false;
    bool _isDocked = false, _isDockedLeft = false, _isDockedRight = false, _isDockedTop = false, _isDockedBottom = false;
    bool _isDragging = false, _previewVisible = true;
    QMarginsF _toolbarMargin, _expanderMargin;
    ToolbarHostLayout::DockedEdgeFrame _frame;
    QString _toolbarState = QStringLiteral("None"), _utilityLocationState, _utilityBarState;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::vector<Shared::Types::Framework::EventConnection> _connections;
};

} // namespace Kestrova::Views::Toolbar
