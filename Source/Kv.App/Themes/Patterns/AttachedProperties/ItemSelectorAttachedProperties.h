/*
 * Carries five item-state flags on any QObject as an attached QML object, with static accessors
 * for C++ callers. QML bindings and the static setters reach the same per-element object, whose
 * change signal tells bindings to read again. Macros generate the property, the getter and the
 * setter from a flag's name, so the spellings in the lists below must agree.
 */
#pragma once

#include <QObject>
#include <QtQml/qqml.h>

namespace Kestrova::Themes::Patterns::AttachedProperties {

// The item states an item's content restyles by, carried by any element
// (`ItemSelector.isSelected` and so on). Whoever sets them sets each one:
// the combined flags are not derived here.
class ItemSelectorAttached : public QObject
{
    Q_OBJECT
#define KV_ITEM_SELECTOR_FLAG(name, Name) \
    Q_PROPERTY(bool name READ Name WRITE Set##Name NOTIFY changed)
    KV_ITEM_SELECTOR_FLAG(isSelected, IsSelected)
    KV_ITEM_SELECTOR_FLAG(isPointerOver, IsPointerOver)
    KV_ITEM_SELECTOR_FLAG(isPressed, IsPressed)
    KV_ITEM_SELECTOR_FLAG(isPointerOverOrPressed, IsPointerOverOrPressed)
    KV_ITEM_SELECTOR_FLAG(isPointerOverOrPressedOrSelected, IsPointerOverOrPressedOrSelected)
#undef KV_ITEM_SELECTOR_FLAG

public:
    using QObject::QObject;
// The equality test keeps a repeated value from signalling, so bindings do not run again for
// nothing. The pasted name is why the fields below are spelt _Is and so on.
#define KV_ITEM_SELECTOR_ACCESS(Name) \
    bool Name() const { return _##Name; } \
    void Set##Name(bool value) { if (_##Name != value) { _##Name = value; Q_EMIT changed(); } }
    KV_ITEM_SELECTOR_ACCESS(IsSelected)
    KV_ITEM_SELECTOR_ACCESS(IsPointerOver)
    KV_ITEM_SELECTOR_ACCESS(IsPressed)
    KV_ITEM_SELECTOR_ACCESS(IsPointerOverOrPressed)
    KV_ITEM_SELECTOR_ACCESS(IsPointerOverOrPressedOrSelected)
#undef KV_ITEM_SELECTOR_ACCESS

Q_SIGNALS:
    // Shared by all five properties: a change to one flag makes bindings on the other four
    // evaluate again as well.
    void changed();

private:
    bool _IsSelected = false;
    bool _IsPointerOver = false;
    bool _IsPressed = false;
    bool _IsPointerOverOrPressed = false;
    bool _IsPointerOverOrPressedOrSelected = false;
};

class ItemSelectorAttachedProperties : public QObject
{
    Q_OBJECT
    QML_ATTACHED(ItemSelectorAttached)

public:
    static ItemSelectorAttached* qmlAttachedProperties(QObject* element);
    // Reads false for an element that never had the flag (none is made).
    static bool GetIsSelected(const QObject* element);
    static bool GetIsPointerOver(const QObject* element);
    static bool GetIsPressed(const QObject* element);
    static bool GetIsPointerOverOrPressed(const QObject* element);
    static bool GetIsPointerOverOrPressedOrSelected(const QObject* element);
    // Creates the attached object when the element has none yet; a null element is ignored.
    static void SetIsSelected(QObject* element, bool value);
    static void SetIsPointerOver(QObject* element, bool value);
    static void SetIsPressed(QObject* element, bool value);
    static void SetIsPointerOverOrPressed(QObject* element, bool value);
    static void SetIsPointerOverOrPressedOrSelected(QObject* element, bool value);
    // Makes the type known to QML as ItemSelector 1.0 in the module uri; it can be attached there
    // but not instantiated.
    static void Register(const char* uri);

private:
    // May return null for a valid element; Made is the creating counterpart.
    static ItemSelectorAttached* Existing(const QObject* element);
    static ItemSelectorAttached* Made(QObject* element);
};

} // namespace Kestrova::Themes::Patterns::AttachedProperties
