/*
 * Item containers for the list and grid views, with the presenter objects that publish their
 * state. The base container holds the state and does the work, while each subclass passes in a
 * presenter of its own type. That presenter stays the same for the container's life, as its
 * constant property promises.
 */
#pragma once

#include <QColor>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>

namespace Kestrova::Themes::Controls {

// The five state flags an item's presenter carries for its styles.
class ItemPresenterFlags : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isSelectedVisualState MEMBER _selected NOTIFY changed)
    Q_PROPERTY(bool isPointerOverVisualState MEMBER _pointerOver NOTIFY changed)
    Q_PROPERTY(bool isPressedVisualState MEMBER _pressed NOTIFY changed)
    Q_PROPERTY(bool isPointerOverOrIsPressedOrIsSelectedVisualState MEMBER _any NOTIFY changed)
    Q_PROPERTY(bool isPointerOverOrIsPressedVisualState MEMBER _overOrPressed NOTIFY changed)

public:
    using QObject::QObject;
    // Derives the two combined flags and emits once, after all five are stored. Selected alone
    // sets _any but not _overOrPressed; pointer over alone sets both.
    void Set(bool selected, bool pointerOver, bool pressed);
    bool IsSelected() const { return _selected; }
    bool IsPointerOver() const { return _pointerOver; }
    bool IsPressed() const { return _pressed; }

Q_SIGNALS:
    void changed();

private:
    bool _selected = false;
    bool _pointerOver = false;
    bool _pressed = false;
    bool _any = false;
    bool _overOrPressed = false;
};

// Adds only a type of its own, by which QML can tell a list item's presenter from a grid item's.
class ListViewItemPresenterEx : public ItemPresenterFlags
{
    Q_OBJECT
public:
    using ItemPresenterFlags::ItemPresenterFlags;
};

class GridViewItemPresenterEx : public ItemPresenterFlags
{
    Q_OBJECT
public:
    using ItemPresenterFlags::ItemPresenterFlags;
};

// The container a ListViewEx or GridViewEx wraps each delegate in: it makes
// the delegate from `contentComponent` in its own context (so the model's
// roles reach it) and sets the presenter's flags and the content's attached
// `ItemSelector` flags from hover, press and `selected`.
class ItemContainerEx : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QQmlComponent* contentComponent READ ContentComponent WRITE SetContentComponent NOTIFY contentChanged)
    Q_PROPERTY(QQuickItem* contentItem READ ContentItem NOTIFY contentChanged)
    Q_PROPERTY(bool selected READ Selected WRITE SetSelected NOTIFY stateChanged)
    Q_PROPERTY(bool hovered READ Hovered NOTIFY stateChanged)
    Q_PROPERTY(bool pressed READ Pressed NOTIFY stateChanged)
    Q_PROPERTY(QColor pointerOverBackground MEMBER _pointerOverBackground NOTIFY looksChanged)
    Q_PROPERTY(QObject* presenter READ Presenter CONSTANT)

public:
    // presenter must not be null, as the constructor uses it at once, and must have no other
    // owner.
    explicit ItemContainerEx(ItemPresenterFlags* presenter, QQuickItem* parent = nullptr);

    QQmlComponent* ContentComponent() const { return _component; }
    // On a complete container this deletes the old content item, so pointers to it must not be
    // kept.
    void SetContentComponent(QQmlComponent* component);
    // Null before completion, and when the component is unset, not ready or makes no item.
    QQuickItem* ContentItem() const { return _content; }
    bool Selected() const { return _selected; }
    // Selection comes from outside: a click emits clicked but does not select.
    void SetSelected(bool value);
    bool Hovered() const { return _hovered; }
    bool Pressed() const { return _pressed; }
    ItemPresenterFlags* Presenter() const { return _presenter; }

Q_SIGNALS:
    // Follows each build attempt, even one that leaves no content.
    void contentChanged();
    void stateChanged();
    void looksChanged();
    void clicked();

protected:
    void componentComplete() override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    void MakeContent();
    // Must follow each change of a state field, or the presenter and the attached flags go stale.
    void UpdateFlags();

    ItemPresenterFlags* _presenter;
    // Not owned; turns null if the component is destroyed first.
    QPointer<QQmlComponent> _component;
    QPointer<QQuickItem> _content;
    QColor _pointerOverBackground;
    bool _selected = false;
    bool _hovered = false;
    bool _pressed = false;
};

class ListViewItemEx : public ItemContainerEx
{
    Q_OBJECT
public:
    explicit ListViewItemEx(QQuickItem* parent = nullptr)
        : ItemContainerEx(new ListViewItemPresenterEx(), parent) {}
};

// Beyond the list container it only stores a background for the selected state.
class GridViewItemEx : public ItemContainerEx
{
    Q_OBJECT
    Q_PROPERTY(QColor selectedBackground MEMBER _selectedBackground NOTIFY looksChanged)
public:
    explicit GridViewItemEx(QQuickItem* parent = nullptr)
        : ItemContainerEx(new GridViewItemPresenterEx(), parent) {}

private:
    QColor _selectedBackground;
};

// ListViewEx, GridViewEx (QML views over these containers) and the types
// above, under uri.
void RegisterItemContainerTypes(const char* uri);

} // namespace Kestrova::Themes::Controls
