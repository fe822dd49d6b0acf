#pragma once

#include "Kv.App/Controls/RadialMenu/PdfRadialMenuViewModel.h"
#include "Kv.App/Controls/RadialMenu/RadialInnerButton.h"

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Framework/Event.h"

#ifndef Q_MOC_RUN
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Foundation/ICommand.h"
#include "Kv.Shared.Foundation/Observable.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#endif

#include <QColor>
#include <QHash>
#include <QList>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QQuickWindow>

#include <functional>
#include <memory>
#include <vector>

namespace Kestrova::AppData {
class IToolsState;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Controls::RadialMenu {

class RadialMeterSlice;
class RadialOuterExpandButton;

// The floating radial tool menu: a centre button that opens rings of tool
// buttons, sub-menus, and the options of a tool (colour, opacity, size).
// It works on the radial tool set, sets the canvas's current tool through
// its view model and writes options straight into the tool records. Every
// button acts on a release over it; the keyboard reaches the centre by Tab,
// moves round a ring with the arrows, presses with Enter or Space and goes
// back with Escape. UI thread only.
class KvPdfRadialMenu : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QColor logoBackgroundColor READ LogoBackgroundColor CONSTANT)
    Q_PROPERTY(QColor logoForegroundColor READ LogoForegroundColor CONSTANT)
    Q_PROPERTY(QColor logoBorderColor READ LogoBorderColor CONSTANT)
    Q_PROPERTY(bool isRadialOpen READ IsRadialOpenValue NOTIFY isRadialOpenChanged)
    Q_PROPERTY(bool isCentreFocused READ IsCentreFocused NOTIFY keyboardFocusChanged)

public:
    using KvPdfTool = Shared::Canvas::Tools::Model::KvPdfTool;
    using KvPdfToolType = Shared::Canvas::Tools::Model::KvPdfToolType;
    using ToolPointer = std::shared_ptr<KvPdfTool>;

    // Where the menu finds the radial tools and the settings; the default
    // is the application model's.
    struct Services
    {
        std::shared_ptr<AppData::IToolsState> Tools;
        std::shared_ptr<AppData::Settings::AppSettings> Settings;
    };

    static constexpr int OpenDurationMs = 200;
    static constexpr int NavigateDurationMs = 300;
    static constexpr int CentreCloseMs = 200;

    explicit KvPdfRadialMenu(QQuickItem* parent = nullptr);
    KvPdfRadialMenu(Services services, QQuickItem* parent = nullptr);
    ~KvPdfRadialMenu() override;

    static void Register();

    // Properties.
    Shared::Foundation::ICommand* CommandShowToolsDrawer() const { return _commandShowToolsDrawer; }
    void SetCommandShowToolsDrawer(Shared::Foundation::ICommand* value) { _commandShowToolsDrawer = value; }
    const ToolPointer& SelectedTool() const { return _selectedTool; }
    void SetSelectedTool(ToolPointer value);
    const std::shared_ptr<PdfRadialMenuViewModel>& ViewModel() const { return _viewModel; }
    void SetViewModel(std::shared_ptr<PdfRadialMenuViewModel> value);
    Shared::Foundation::Observable<bool>& IsRadialOpen() { return _isRadialOpen; }
    bool IsRadialOpenValue() const { return _isRadialOpen.Value(); }
    static QColor LogoBackgroundColor();
    static QColor LogoForegroundColor();
    static QColor LogoBorderColor();

    // Navigation.
    Q_INVOKABLE void Open();
    Q_INVOKABLE void Close(int milliseconds);
    // Closes with the centre's 200 ms, then completes after milliseconds.
    Shared::Types::Async::SharedTask<void> CloseAsync(int milliseconds);
    void GoTo(QQuickItem* element);
    void GoBack();
    void AnimateOpen(QQuickItem* element);
    void AnimateClose(QQuickItem* element, int milliseconds);
    void AnimateNavigate(QQuickItem* from, QQuickItem* to);
    Q_INVOKABLE void OnCentreButtonPointerEntered();
    Q_INVOKABLE void OnCentreButtonPointerExited();
    Q_INVOKABLE void OnCentreButtonPointerPressed();
    Q_INVOKABLE void OnCentreButtonPointerReleased();

    // Selection.
    ToolPointer TrySelectTool(KvPdfToolType type);
    ToolPointer EnsureCurrentOptionsToolIsSelected();
    void ConfigureOptionMenu(const ToolPointer& tool);
    // Throws ArgumentOutOfRangeException ("type") for a type without a button.
    void UpdateViewStateBasedOnSelection(const ToolPointer& tool);
    void UpdateTextReviewMenu(const ToolPointer& tool);
    void UpdateMeasurementMenu(const ToolPointer& tool);
    static QString LocaliseTextReviewLabel(KvPdfToolType toolType);
    void RefreshBindings();
    static void ApplyColor(RadialInnerButton* button, const KvPdfTool& tool, bool useForeground);
    static void ApplyColorAndThickness(RadialInnerButton* button, const KvPdfTool& tool, bool useForeground);
    void OnAdvanced();

    // Runs the press handler of a part as a release over it would; false
    // for a name without one. Errors are logged, never thrown.
    bool Press(const QString& partName);

    // For the host and tests.
    QQuickItem* Part(const QString& name) const;
    RadialInnerButton* Button(const QString& name) const;
    QQuickItem* MenuOnShow() const { return _navigation.isEmpty() ? nullptr : _navigation.last().data(); }
    int NavigationDepth() const { return static_cast<int>(_navigation.size()); }
    QParallelAnimationGroup* AnimationStoryboard() const { return _animationStoryboard; }
    const ToolPointer& CurrentOptionsMenuTool() const { return _currentOptionsMenuTool; }
    // The six slots in the order black, blue, green, red, orange, purple.
    QList<QColor> ColourSlots() const;
    // The keyboard's place: the centre, or a segment of the menu on show.
    bool IsCentreFocused() const { return hasActiveFocus() && !_focused; }
    QQuickItem* FocusedSegment() const { return hasActiveFocus() ? _focused.data() : nullptr; }

    // The button that shows a type's selection, by the table; empty for none.
    static QString ButtonNameOf(KvPdfToolType type);

Q_SIGNALS:
    void isRadialOpenChanged();
    void keyboardFocusChanged();

protected:
    void OnApplyTemplate() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // While focused the menu takes its keys before the window's shortcuts.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ToolPointer FirstTool(KvPdfToolType type) const;
    ToolPointer FirstToolWithId(const QUuid& id) const;
    void HideSelectionIndicators();
    void OnCanvasPropertyChanged(const QString& name);
    void SetCentreLook(bool open);
    void ShowBackArrow(bool back);
    void PrepareTransform(QQuickItem* element, double rotation, double scale);
    QParallelAnimationGroup* NewStoryboard();
    void Connect(const QString& name, std::function<void(QObject*)> handler);
    void ConnectHandlers();
    void Run(const char* handlerName, const std::function<void()>& body);
    void ShowIndicatorOf(const char* name);

    // Handlers.
    void SelectAndMark(KvPdfToolType type, const char* groupButton);
    void OnGroupHighlight();
    void OnGroupMeasurement();
    void OnOptionsExpand(KvPdfToolType type, const char* menu);
    void OnOptionsColorSelect(QObject* sender);
    void OnColorSubSelect(QObject* sender);
    void OnOptionsStrokeExpand();
    void OnStrokeSelected(QObject* sender);
    void OnOpacitySelected(QObject* sender);

    // Keyboard.
    QList<QQuickItem*> RingOf(QQuickItem* panel, bool outer) const;
    void SetFocused(QQuickItem* segment);
    void MoveFocus(int step);
    void MoveFocusOutward(bool outward);
    void PressFocused();
    bool HandleKey(int key);

    Services _services;
    Shared::Foundation::ICommand* _commandShowToolsDrawer = nullptr;
    ToolPointer _selectedTool;
    std::shared_ptr<PdfRadialMenuViewModel> _viewModel;
    Shared::Types::Framework::EventConnection _canvasChanged;
    Shared::Foundation::Observable<bool> _isRadialOpen{false};
    Shared::Types::Framework::EventConnection _openChanged;

    QList<QPointer<QQuickItem>> _navigation;
    QPointer<QParallelAnimationGroup> _animationStoryboard;
    QPointer<RadialInnerButton> _activeToolButton;
    QColor _cachedBlack, _cachedBlue, _cachedGreen, _cachedRed, _cachedOrange, _cachedPurple;
    ToolPointer _currentOptionsMenuTool;
    QPointer<QQuickItem> _focused;
    std::vector<QMetaObject::Connection> _handlerConnections;
    QPointer<QQuickWindow> _keyWindow;
    // The template's named parts by name, indexed on the first look-up:
    // the menu looks up some seventy of them each time it is laid out.
    mutable QPointer<QQuickItem> _partsRoot;
    mutable QHash<QString, QPointer<QQuickItem>> _parts;
};

} // namespace Kestrova::Controls::RadialMenu
