#pragma once

#include "Kv.Shared.Canvas/Services/Input/IInputCounterService.h"

#include <QPointer>
#include <QRectF>

#include <functional>
#include <memory>

namespace Kestrova::Shared::Canvas::Services::Input {

// Watches its content through an event filter that only observes, so events
// that others handle still count. UI thread only.
class InputCounterService final : public IInputCounterService
{
public:
    // The area the on-screen keyboard covers; the input method's by default.
    using KeyboardRectangleSource = std::function<QRectF()>;

    explicit InputCounterService(KeyboardRectangleSource keyboardRectangle = {});
    ~InputCounterService() override;

    int32_t MouseUseCount() const override { return _mouse; }
    int32_t TouchUseCount() const override { return _touch; }
    int32_t PenUseCount() const override { return _pen; }
    int32_t PhysicalKeyboardUseCount() const override { return _physicalKeys; }
    int32_t SoftwareKeyboardUseCount() const override { return _softwareKeys; }
    void SetContent(QObject* content) override;
    void AddPenInput(int32_t count) override { _pen += count; }

private:
    class Filter;
    void Observe(QEvent* event);

    KeyboardRectangleSource _keyboardRectangle;
    std::unique_ptr<Filter> _filter;
    QPointer<QObject> _content;
    // Where the filter sits: the application, or the content without one.
    QPointer<QObject> _observed;
    int32_t _mouse = 0;
    int32_t _touch = 0;
    int32_t _pen = 0;
    int32_t _physicalKeys = 0;
    int32_t _softwareKeys = 0;
};

} // namespace Kestrova::Shared::Canvas::Services::Input
