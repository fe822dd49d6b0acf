/*
 * Lets QML drag a tab by exchanging a text token for the tab's move details, which stay in a
 * shared registry. The source calls beginDrag and later endDrag with the token; a target asks
 * canAccept while hovering and then calls drop. What a tab is and how it moves is left to the
 * callbacks in the ports, and a missing callback makes the step fail quietly.
 */
#include "Kv.App/Views/Workspace/Chrome/TabDragBridge.h"

#include "Kv.App/Views/Workspace/Chrome/TabMoveDetails.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Views::Workspace::Chrome {

using Shared::Diagnostics::Logging::Logger;

TabDragBridge::TabDragBridge(Ports ports, QObject* parent) : QObject(parent), _ports(std::move(ports)) {}

// A drag still open would otherwise leave its details in the registry after the bridge is gone.
TabDragBridge::~TabDragBridge()
{
    if (!_dragging.isEmpty())
        TabMoveRegistry::Instance().Unregister(_dragging.toLatin1());
}

QString TabDragBridge::beginDrag(int index)
{
    if (!_ports.HostAt || !_ports.Details)
        return {};
    const HostPtr host = _ports.HostAt(index);
    if (!host)
        return {};
    std::shared_ptr<TabMoveDetails> details;
    // Called from QML, so an exception ends here as a logged warning and an empty token, meaning
    // no drag.
    try {
        details = _ports.Details(host);
    } catch (...) {
        Logger::WithException(std::current_exception()).AsWarning(QStringLiteral("Unable to drag the tab")).Write();
        return {};
    }
    if (!details)
        return {};
    // One drag at a time leaves a window.
    if (!_dragging.isEmpty())
        TabMoveRegistry::Instance().Unregister(_dragging.toLatin1());
    // The earlier drag is given up only once the new details exist, so a failed start leaves it
    // registered.
    _dragging = QString::fromLatin1(TabMoveRegistry::Instance().Register(std::move(details)));
    return _dragging;
}

void TabDragBridge::endDrag(const QString& token)
{
    if (token.isEmpty())
        return;
    TabMoveRegistry::Instance().Unregister(token.toLatin1());
    // A late end of an earlier drag must not clear the token of the current one.
    if (token == _dragging)
        _dragging.clear();
}

std::shared_ptr<TabMoveDetails> TabDragBridge::Find(const QString& token) const
{
    if (token.isEmpty())
        return nullptr;
    return TabMoveRegistry::Instance().Find(token.toLatin1());
}

bool TabDragBridge::canAccept(const QString& token) const
{
    const auto details = Find(token);
    return details && _ports.CanAccept && _ports.CanAccept(*details);
}

bool TabDragBridge::drop(const QString& token)
{
    // Acceptance is asked again, as it may have changed since the hover. The registration stays
    // until the source ends the drag.
    auto details = Find(token);
    if (!details || !_ports.CanAccept || !_ports.CanAccept(*details) || !_ports.Move)
        return false;
    _ports.Move(std::move(details));
    return true;
}

} // namespace Kestrova::Views::Workspace::Chrome
