#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <chrono>
#include <vector>

class QQuickWindow;
class QTimer;

namespace Kestrova::Themes::Behaviours {

// The one rule every dialog and popup of a window follows. When it opens it
// takes the focus (its first field, else its default button, else its
// first stop) unless it took it itself; while it is open Tab and Shift+Tab
// stay inside it and a screen reader is not shown the window behind it;
// when it closes the focus goes back to the control that had it before.
// Dialogs come from the layers registered here, popups from the window's
// popup overlay. One rule lives on each window.
class ModalFocusRule final : public QObject
{
    Q_OBJECT

public:
    // How a registered layer holds its dialogs.
    enum class LayerKind
    {
        // Each visible child is a dialog (a window's dialog layer, the modal layer).
        EachChild,
        // The layer itself is one dialog while it is visible (a form's region).
        WholeWhileVisible,
    };

    // The rule of window, made on the first call.
    static ModalFocusRule& Install(QQuickWindow& window);
    // The rule of window, or null when none was installed.
    static ModalFocusRule* For(const QQuickWindow* window);

    // A layer of dialogs; a higher rank lies above a lower one, and every
    // popup above them all. The layer may join its window later. A layer
    // that is no dialog (a panel that opens beside its button) takes and
    // gives back the focus, but leaves Tab and the window behind it alone.
    static void RegisterLayer(QQuickItem& layer, int rank, LayerKind kind, bool isModal = true);
    // Stays reachable with a dialog open: the window's own frame.
    static void RegisterFrame(QQuickItem& frame);

    // Whether item lies behind the topmost open dialog of its window (not
    // inside it, nor inside a popup above it, nor the window's frame).
    static bool IsBehindModal(const QQuickItem& item);

    // The topmost open dialog or modal popup, or null.
    QQuickItem* TopModal() const;
    // Looks again at what is open, after the events of this turn.
    void Refresh();

    // What a dialog focuses when it opens: its first field, else its default
    // button (one that says isDefault, or a highlighted one), else its first
    // Tab stop; null when it has none. A panel that is no dialog takes no
    // typing from the window's keys: its first stop that is no field.
    static QQuickItem* InitialFocus(QQuickItem& surface, bool isModal = true);
    // The Tab stop Tab (forward) or Shift+Tab reaches next inside surface,
    // from the item that has the focus now; null when there is none.
    static QQuickItem* NextInside(QQuickItem& surface, QQuickItem* from, bool forward);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Surface
    {
        QPointer<QQuickItem> Item;
        bool IsModal = false;
        // A menu moves its own focus between its items.
        bool TakesFocus = false;
        // Shown only (a tool tip, a list that leaves the focus in its box):
        // drawn above what lies below, but it neither holds nor gives back the focus.
        bool IsShownOnly = false;
    };
    struct Opened
    {
        Surface Shown;
        QPointer<QQuickItem> Opener;
    };

    explicit ModalFocusRule(QQuickWindow& window);

    // Topmost first.
    std::vector<Surface> Surfaces() const;
    void Schedule();
    void Reassess();
    void FollowFocus();
    void WatchOverlay();
    void WatchChildren(QQuickItem& parent);
    QQuickItem* LatestFocusOutside(const QQuickItem& surface) const;
    bool IsUsable(const QQuickItem* item, const std::vector<Surface>& surfaces) const;
    void AnnounceBackground();

    QPointer<QQuickWindow> _window;
    QPointer<QQuickItem> _overlay;
    QTimer* _reassess = nullptr;
    std::vector<Opened> _opened;
    // What had the focus, newest last; an entry that is lost where the focus
    // fell to a container or nothing, so a dialog opened then has no opener.
    struct FocusEntry
    {
        QPointer<QQuickItem> Item;
        bool IsLost = false;
        std::chrono::steady_clock::time_point At;
    };
    std::vector<FocusEntry> _focusHistory;
    QPointer<QQuickItem> _announcedTop;
};

} // namespace Kestrova::Themes::Behaviours
