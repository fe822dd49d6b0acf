#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace Kestrova::Services {
class IDocumentHost;
}

namespace Kestrova::Views::Workspace::Chrome {

class TabMoveDetails;

// The tab strip's side of dragging a tab to another window of this process.
// A drag carries only the registry's token (TabMoveRegistry), never the
// record; a token the registry did not give out is refused. UI thread only.
class TabDragBridge final : public QObject
{
    Q_OBJECT

public:
    using HostPtr = std::shared_ptr<::Kestrova::Services::IDocumentHost>;
    using DetailsFactory = std::function<std::shared_ptr<TabMoveDetails>(HostPtr)>;

    struct Ports
    {
        // The tab at a place of this window's strip, null for none.
        std::function<HostPtr(int)> HostAt;
        // The record of a drag out of this window; none takes no drags out.
        DetailsFactory Details;
        // Whether this window takes the record's tab.
        std::function<bool(const TabMoveDetails&)> CanAccept;
        // Moves the record's tab into this window.
        std::function<void(std::shared_ptr<TabMoveDetails>)> Move;
    };

    explicit TabDragBridge(Ports ports, QObject* parent = nullptr);
    ~TabDragBridge() override;

    void SetDetailsFactory(DetailsFactory factory) { _ports.Details = std::move(factory); }

    // The token the drag of the tab at index carries, registered until
    // endDrag; empty when the tab cannot be dragged out.
    Q_INVOKABLE QString beginDrag(int index);
    Q_INVOKABLE void endDrag(const QString& token);
    // A tab from another window that this one does not hold yet.
    Q_INVOKABLE bool canAccept(const QString& token) const;
    // Starts the move; false when the token is refused.
    Q_INVOKABLE bool drop(const QString& token);

private:
    std::shared_ptr<TabMoveDetails> Find(const QString& token) const;

    Ports _ports;
    QString _dragging;
};

} // namespace Kestrova::Views::Workspace::Chrome
