#pragma once

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase.h"

#include <QStringList>

#include <memory>

namespace Kestrova::AppData {
class IToolsState;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::Window {
class AppModelWindows;
}
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}

namespace Kestrova::Views::Parts::Settings {

// The settings screen's Annotation page: link clicks, tool lock, selection,
// grouping, snapping, ink and eraser behaviour. Each change is stored at once.
class AnnotationViewModel final : public Shared::Foundation::ViewModelBase
{
public:
    // The two link choices by position: a plain click that follows the link
    // comes first.
    static constexpr int FollowLink = 0;
    static constexpr int OfferOptions = 1;

    // tools gives the radial tools; none uses the process-wide model's.
    // Throws ArgumentNullException naming "appSettings", "appModelWindows"
    // or "canvasModelUI".
    AnnotationViewModel(std::shared_ptr<AppData::Window::AppModelWindows> appModelWindows,
                        std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                        std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                        std::shared_ptr<AppData::IToolsState> tools = nullptr);

    int Id() const override;

    // Freshly localised on each read, the link-following choice first.
    QStringList HyperLinkClickOptions() const;
    QString SelectedClickOption() const;
    QString SelectedCtrlClickOption() const;
    // A text that is no choice changes nothing; with two equal texts the
    // first position is taken.
    void SetSelectedClickOption(const QString& value);
    void SetSelectedCtrlClickOption(const QString& value);
    int SelectedClickOptionIndex() const { return _clickOption; }
    int SelectedCtrlClickOptionIndex() const { return 1 - _clickOption; }
    void SetSelectedClickOptionIndex(int index);
    void SetSelectedCtrlClickOptionIndex(int index);

    bool IsToolLockOn() const { return _isToolLockOn; }
    bool UsePartialSelection() const { return _usePartialSelection; }
    bool IsAutoGroupInk() const { return _isAutoGroupInk; }
    bool IsScaleUniformByDefault() const { return _isScaleUniformByDefault; }
    bool IsUseAnnotationSnapping() const { return _isUseAnnotationSnapping; }
    bool EnablePressureSensitiveInk() const { return _enablePressureSensitiveInk; }
    bool UseLegacyInk() const { return _useLegacyInk; }
    bool EraserErasesAll() const { return _eraserErasesAll; }
    bool GlobalPartialErase() const { return _globalPartialErase; }
    bool FlattenFormFields() const { return _flattenFormFields; }
    bool AutoCommentTextReview() const { return _autoCommentTextReview; }
    bool AutoSelectNewShape() const { return _autoSelectNewShape; }
    bool EnableAutoApplyCalibration() const { return _enableAutoApplyCalibration; }

    void SetIsToolLockOn(bool value);
    void SetUsePartialSelection(bool value);
    void SetIsAutoGroupInk(bool value);
    void SetIsScaleUniformByDefault(bool value);
    void SetIsUseAnnotationSnapping(bool value);
    void SetEnablePressureSensitiveInk(bool value);
    void SetUseLegacyInk(bool value);
    void SetEraserErasesAll(bool value);
    void SetGlobalPartialErase(bool value);
    void SetFlattenFormFields(bool value);
    void SetAutoCommentTextReview(bool value);
    void SetAutoSelectNewShape(bool value);
    void SetEnableAutoApplyCalibration(bool value);

    static const Shared::Foundation::Qml::BindingTable<AnnotationViewModel>& Bindings();

protected:
    Shared::Types::Async::SharedTask<void> OnActivate() override;

private:
    // Stores and announces; true when the value changed.
    bool Change(bool& field, bool value, const char* name);
    void SetClickOption(int position);
    void UpdateEraserTools(bool partialErase);

    std::shared_ptr<AppData::Window::AppModelWindows> _windows;
    std::shared_ptr<AppData::Settings::AppSettings> _settings;
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> _canvasModel;
    std::shared_ptr<AppData::IToolsState> _tools;
    int _clickOption = OfferOptions;
    bool _isToolLockOn = false;
    bool _usePartialSelection = false;
    bool _isAutoGroupInk = false;
    bool _isScaleUniformByDefault = false;
    bool _isUseAnnotationSnapping = false;
    bool _enablePressureSensitiveInk = false;
    bool _useLegacyInk = false;
    bool _eraserErasesAll = false;
    bool _globalPartialErase = false;
    bool _flattenFormFields = false;
    bool _autoCommentTextReview = false;
    bool _autoSelectNewShape = false;
    bool _enableAutoApplyCalibration = false;
};

} // namespace Kestrova::Views::Parts::Settings
