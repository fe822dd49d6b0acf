#pragma once

#include "Kv.App/Views/Parts/ContextMenus/DataMapBase.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/IEditAnnotsVMDelegate.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/IEditablePropertyVM.h"
#include "Kv.App/Views/Parts/ContextMenus/SelectionMenuVM.h"

#include "Kv.Shared.Document/IAnnotationEditArgs.h"
#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Kestrova::Services {
class IFontService;
}
namespace Kestrova::AppData {
class IAppModelFeatureFlags;
}
namespace Kestrova::AppData::UI {
class IDocumentHostDisplay;
}

namespace Kestrova::Views::Parts::ContextMenus {

class ColorSwatchVM;
class SizeVM;
enum class ColorSwatchTargetPropertyType : std::int32_t;

// The annotation property editor: one panel view model per property every
// selected annotation offers, each change committed as one undoable edit of
// all of them.
class EditAnnotsVM final : public ::Kestrova::Shared::Foundation::NotifyBase,
                          public IEditAnnotsVM,
                          public std::enable_shared_from_this<EditAnnotsVM>
{
public:
    using EditArgsPtr = std::shared_ptr<::Kestrova::Shared::Document::IAnnotationEditArgs>;
    using EditArgsList = QList<EditArgsPtr>;
    using PropertyVMPtr = std::shared_ptr<IEditablePropertyVM>;
    using MapList = std::vector<std::shared_ptr<::Kestrova::IDataMap>>;

    static constexpr int Id = 19;

    // One annotation as a colour swatch sees it; the opacity pair may be
    // empty.
    struct ColorSwatchPanelConsumer
    {
        std::function<EditArgsPtr(std::uint8_t, std::uint8_t, std::uint8_t)> CreateColorChangeArgs;
        std::function<EditArgsPtr(double)> CreateColorOpacityChangeArgs;
        std::function<::Kestrova::ColorBytes()> GetColor;
        std::function<double()> GetOpacity;
    };
    // One annotation as a size panel sees it.
    struct SizePanelConsumer
    {
        std::function<EditArgsPtr(double)> CreateSizeChangeArgs;
        std::function<double()> GetSize;
    };

    // Throws ArgumentNullException ("dgate", "Delegate must not be null";
    // then "canvasModelFeatureFlags", "display", "fontService"). The
    // delegate outlives the editor.
    EditAnnotsVM(IEditAnnotsVMDelegate* dgate,
                 std::shared_ptr<::Kestrova::AppData::IAppModelFeatureFlags> canvasModelFeatureFlags,
                 std::shared_ptr<::Kestrova::AppData::UI::IDocumentHostDisplay> display,
                 std::shared_ptr<::Kestrova::Services::IFontService> fontService);
    ~EditAnnotsVM() override;

    bool AreAllAnnotsEditable(const SelectionElementList& elements) const override;
    void NotifyElementSelectionChanged() override;
    const std::function<void()>& DoStopEditing() const { return _doStopEditing; }
    void SetDoStopEditing(std::function<void()> action) override { _doStopEditing = std::move(action); }
    void Dispose() override { OnDispose(); }
    ::Kestrova::Shared::Foundation::Qml::BoundViewModel Bound() override;
    static const ::Kestrova::Shared::Foundation::Qml::BindingTable<EditAnnotsVM>& Bindings();

    const ::Kestrova::Shared::Types::Collections::ObservableCollection<PropertyVMPtr>& EditablePropertyVMs() const
    {
        return _editablePropertyVMs;
    }
    bool IsFontSelectionEnabled() const { return _isFontSelectionEnabled; }
    bool IsAlignmentEnabled() const { return _isAlignmentEnabled; }
    // The class names of the maps of the last refresh, one per annotation.
    const QList<QString>& CurrentlySelectedAnnotationTypes() const { return _currentlySelectedAnnotationTypes; }

    void LogEditingStarted();
    void LogEditingFinished();
    // Runs when a feature flag changes; only "IsFontSelectionEnabled" counts.
    void OnCanvasModelFeatureFlagsChanged(const QString& propertyName);
    // Detaches and drops every panel.
    void OnDispose();

    // Waits for every commit started so far (tests, closing).
    ::Kestrova::Shared::Types::Async::SharedTask<void> WhenCommitsDone() const { return _lastCommit; }

    // The property view models for these maps, in display order.
    std::vector<PropertyVMPtr> CreateEditablePropertyVMs(const MapList& maps);
    // The map's class name, as analytics reports it.
    static QString MapClassName(const ::Kestrova::IDataMap& map);

private:
    void RefreshEditAnnotationsOptions();
    void SynchroniseIsFontSelectionEnabled();
    void SynchroniseIsAlignmentEnabled();
    bool IsCloudDocument() const;

    PropertyVMPtr CreateColorSwatchVm(std::vector<ColorSwatchPanelConsumer> consumers, const QString& title,
                                      ColorSwatchTargetPropertyType target, bool useHighlightColors,
                                      bool isAvailableFillOpacity);
    PropertyVMPtr CreateSizeVm(std::vector<SizePanelConsumer> consumers, const QString& title, const QString& errorName,
                               double minSize, double maxSize, double defaultSize);
    template <typename T>
    static std::vector<T*> As(const MapList& maps);
    PropertyVMPtr CreateFontVm(const MapList& maps);
    PropertyVMPtr CreateFontStyleVm(const MapList& maps);
    PropertyVMPtr CreateHorizontalAlignmentVm(const MapList& maps);
    PropertyVMPtr CreateVerticalAlignmentVm(const MapList& maps);
    PropertyVMPtr CreateStrokeStyleableVm(const MapList& maps);
    PropertyVMPtr CreateLineEndStartStyleableVm(const MapList& maps);
    PropertyVMPtr CreateLineEndEndStyleableVm(const MapList& maps);
    PropertyVMPtr CreateBorderStyleableVm(const MapList& maps, bool isCloudy);
    PropertyVMPtr CreateLinePatternStyleableVm(const MapList& maps);

    // Builds the records with make and commits them after the commits
    // before; a failure is logged with message, shown, and the panels are
    // built again from the document.
    void Commit(std::function<EditArgsList()> make, QString message);
    ::Kestrova::Shared::Types::Async::SharedTask<void> CommitEdit(EditArgsList argList,
                                                                  ::Kestrova::Shared::Types::Async::SharedTask<void> before);
    ::Kestrova::Shared::Types::Async::SharedTask<void> CommitAndReport(std::function<EditArgsList()> make,
                                                                       QString message,
                                                                       ::Kestrova::Shared::Types::Async::SharedTask<void> before);

    IEditAnnotsVMDelegate* _delegate;
    std::shared_ptr<::Kestrova::AppData::IAppModelFeatureFlags> _canvasModelFeatureFlags;
    std::shared_ptr<::Kestrova::AppData::UI::IDocumentHostDisplay> _display;
    std::shared_ptr<::Kestrova::Services::IFontService> _fontService;
    QList<QString> _currentlySelectedAnnotationTypes;
    bool _hasPerformedEdit = false;
    ::Kestrova::Shared::Types::Collections::ObservableCollection<PropertyVMPtr> _editablePropertyVMs;
    std::function<void()> _doStopEditing;
    bool _isFontSelectionEnabled = true;
    bool _isAlignmentEnabled = true;
    // The commit the next one waits for: commits apply in the order made.
    ::Kestrova::Shared::Types::Async::SharedTask<void> _lastCommit;
    std::shared_ptr<EditAnnotsVM*> _guard;
};

} // namespace Kestrova::Views::Parts::ContextMenus
