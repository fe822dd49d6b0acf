#pragma once

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QString>

class QQuickItem;

namespace Kestrova::Services::Modal {

// A content view shown inside the closable modal container.
class IModalContent
{
public:
    virtual ~IModalContent() = default;

    // What the container draws for this level; null for nothing.
    virtual QQuickItem* Item() const { return nullptr; }
    // Content that draws its own close button: the frame shows none beside it.
    virtual bool HasOwnCloseButton() const { return false; }
};

// Content that names the level the back button returns from.
class IModalHasBackNavigationName
{
public:
    virtual ~IModalHasBackNavigationName() = default;
    virtual QString BackNavigationName() const = 0;
};

// Content with steps of its own: true when it went back by itself.
class ICanNavigateBack
{
public:
    virtual ~ICanNavigateBack() = default;
    virtual bool NavigateBack() = 0;
    // True while the content has an inner step to go back to.
    virtual bool CanNavigateBack() const { return false; }

    // Raised with "CanNavigateBack" when that changed.
    Shared::Types::Framework::Event<const QString&> PropertyChanged;
};

// Content that sizes the container.
class IModalHasViewProperties
{
public:
    virtual ~IModalHasViewProperties() = default;
    virtual AppData::UI::ModalViewProperties ViewProperties() const = 0;
};

// The theme a frame is drawn in; Default follows the application's.
enum class ElementTheme
{
    Default = 0,
    Light = 1,
    Dark = 2,
};

// Content that wants the container's frame drawn in a theme of its choice.
class INotifyModalTheme
{
public:
    virtual ~INotifyModalTheme() = default;
    virtual ElementTheme RequestedTheme() const = 0;

    // Raised when RequestedTheme changed.
    Shared::Types::Framework::Event<> NotifyThemeChanged;
};

} // namespace Kestrova::Services::Modal
