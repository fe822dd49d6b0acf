#pragma once

#include <QObject>

#include <cstdint>

namespace Kestrova::Shared::Canvas::Services::Input {

// How often the user pressed with each device and typed on a physical or an
// on-screen keyboard during this run; saved when the application suspends.
class IInputCounterService
{
public:
    virtual ~IInputCounterService() = default;

    virtual int32_t MouseUseCount() const = 0;
    virtual int32_t TouchUseCount() const = 0;
    virtual int32_t PenUseCount() const = 0;
    virtual int32_t PhysicalKeyboardUseCount() const = 0;
    virtual int32_t SoftwareKeyboardUseCount() const = 0;
    // Counts what reaches content from now on, handled or not, and stops
    // counting the previous content. Null only detaches.
    virtual void SetContent(QObject* content) = 0;
    // Strokes the platform ink canvas collected without pointer presses.
    virtual void AddPenInput(int32_t count) = 0;
};

} // namespace Kestrova::Shared::Canvas::Services::Input
