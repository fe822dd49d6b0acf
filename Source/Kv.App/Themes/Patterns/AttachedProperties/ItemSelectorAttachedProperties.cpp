/*
 * Reads and writes item-state flags on an arbitrary element through Qt's attached-property
 * objects, so C++ and QML share one object per element. Getters go through a lookup that creates
 * nothing, setters through one that creates the object on first use.
 */
#include "Kv.App/Themes/Patterns/AttachedProperties/ItemSelectorAttachedProperties.h"

namespace Kestrova::Themes::Patterns::AttachedProperties {

// The element becomes the QObject parent, so the attached object is destroyed with it.
ItemSelectorAttached* ItemSelectorAttachedProperties::qmlAttachedProperties(QObject* element)
{
    return new ItemSelectorAttached(element);
}

ItemSelectorAttached* ItemSelectorAttachedProperties::Existing(const QObject* element)
{
    // Passing false asks Qt only for an object that already exists, so a read leaves nothing
    // behind on the element.
    return element ? qobject_cast<ItemSelectorAttached*>(
                         qmlAttachedPropertiesObject<ItemSelectorAttachedProperties>(element, false))
                   : nullptr;
}

ItemSelectorAttached* ItemSelectorAttachedProperties::Made(QObject* element)
{
    return element ? qobject_cast<ItemSelectorAttached*>(
                         qmlAttachedPropertiesObject<ItemSelectorAttachedProperties>(element, true))
                   : nullptr;
}

// A null element reads as false and ignores writes. Setting false on a fresh element still creates
// its attached object.
#define KV_ITEM_SELECTOR_STATIC(Name) \
    bool ItemSelectorAttachedProperties::Get##Name(const QObject* element) \
    { \
        const ItemSelectorAttached* attached = Existing(element); \
        return attached && attached->Name(); \
    } \
    void ItemSelectorAttachedProperties::Set##Name(QObject* element, bool value) \
    { \
        if (ItemSelectorAttached* attached = Made(element)) \
            attached->Set##Name(value); \
    }
KV_ITEM_SELECTOR_STATIC(IsSelected)
KV_ITEM_SELECTOR_STATIC(IsPointerOver)
KV_ITEM_SELECTOR_STATIC(IsPressed)
KV_ITEM_SELECTOR_STATIC(IsPointerOverOrPressed)
KV_ITEM_SELECTOR_STATIC(IsPointerOverOrPressedOrSelected)
#undef KV_ITEM_SELECTOR_STATIC

void ItemSelectorAttachedProperties::Register(const char* uri)
{
    qmlRegisterUncreatableType<ItemSelectorAttachedProperties>(uri, 1, 0, "ItemSelector", QStringLiteral("attached only"));
}

} // namespace Kestrova::Themes::Patterns::AttachedProperties
