#pragma once

class QObject;

namespace Kestrova::Views::Workspace::Chrome {

// The model of an element that carries a document's context menu; the menu
// writes both when it opens or closes.
class IContextMenuOpenCloseHandler
{
public:
    virtual ~IContextMenuOpenCloseHandler() = default;

    virtual QObject* ActiveFlyoutBase() const = 0;
    virtual void SetActiveFlyoutBase(QObject* value) = 0;
    virtual bool IsContextMenuOpen() const = 0;
    virtual void SetIsContextMenuOpen(bool value) = 0;
};

} // namespace Kestrova::Views::Workspace::Chrome
