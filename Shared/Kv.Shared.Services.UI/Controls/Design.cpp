/*
 * Keeps styling values on a DesignAttached object that belongs to the element they describe. The
 * static getters and setters pass a member pointer to the Get and Set templates, which reach the
 * object through Read or Write. Reading does not create the object; writing does. Both register
 * the type first, and a write that alters a value emits the object's changed signal.
 */
#include "Kv.Shared.Services.UI/Controls/Design.h"

#include <mutex>

namespace Kestrova::Shared::Services::Controls {

namespace {

// Null when the element has no attached object yet, which Get turns into the fallback.
const DesignAttached* Read(const QObject* element)
{
    Design::Register();  // an unregistered type is remembered as having no attached values
    return qobject_cast<const DesignAttached*>(
        qmlAttachedPropertiesObject<Design>(const_cast<QObject*>(element), false));
}

// Creates the attached object on first use, by way of qmlAttachedProperties.
DesignAttached* Write(QObject* element)
{
    Design::Register();
    return qobject_cast<DesignAttached*>(qmlAttachedPropertiesObject<Design>(element, true));
}

// The fallback serves only a null element or one without an attached object; otherwise the field
// answers, with its own initial value if it was not set.
template <typename T>
T Get(const QObject* element, T DesignAttached::*field, T fallback = T())
{
    const DesignAttached* design = element ? Read(element) : nullptr;
    return design ? design->*field : fallback;
}

template <typename T>
void Set(QObject* element, T DesignAttached::*field, T value)
{
    DesignAttached* design = element ? Write(element) : nullptr;
    // An equal value emits nothing, which keeps bindings from running again for no change.
    // QMarginsF compares fuzzily, so a tiny difference in padding also counts as equal.
    if (!design || design->*field == value)
        return;
    design->*field = std::move(value);
    // The properties share this one signal, so a change to one makes bindings on the others run
    // again too.
    Q_EMIT design->changed();
}

} // namespace

void Design::Register()
{
    static std::once_flag once;
    // Later calls return at once, so Read and Write can call this each time; concurrent first
    // calls wait for the one that registers.
    std::call_once(once, [] {
        qmlRegisterUncreatableType<Design>("Kestrova.Controls", 1, 0, "Design",
                                           QStringLiteral("Design only carries attached values."));
    });
}

DesignAttached* Design::qmlAttachedProperties(QObject* element)
{
    // The element becomes the QObject parent, so the values are deleted along with it.
    return new DesignAttached(element);
}

QColor Design::GetAccentBrush(const QObject* element)
{
    // Without a value this is a default QColor, for which isValid() is false.
    return Get(element, &DesignAttached::AccentBrush);
}

void Design::SetAccentBrush(QObject* element, const QColor& value)
{
    Set<QColor>(element, &DesignAttached::AccentBrush, value);
}

double Design::GetCornerRadius(const QObject* element)
{
    return Get(element, &DesignAttached::CornerRadius);
}

void Design::SetCornerRadius(QObject* element, double value)
{
    Set<double>(element, &DesignAttached::CornerRadius, value);
}

QColor Design::GetHoverBackground(const QObject* element)
{
    return Get(element, &DesignAttached::HoverBackground);
}

void Design::SetHoverBackground(QObject* element, const QColor& value)
{
    Set<QColor>(element, &DesignAttached::HoverBackground, value);
}

double Design::GetInnerOpacity(const QObject* element)
{
    // The fallback must match the initializer of DesignAttached::InnerOpacity; the default T()
    // would be 0, which is fully transparent.
    return Get(element, &DesignAttached::InnerOpacity, 1.0);
}

void Design::SetInnerOpacity(QObject* element, double value)
{
    Set<double>(element, &DesignAttached::InnerOpacity, value);
}

QMarginsF Design::GetInnerPadding(const QObject* element)
{
    return Get(element, &DesignAttached::InnerPadding);
}

void Design::SetInnerPadding(QObject* element, const QMarginsF& value)
{
    Set<QMarginsF>(element, &DesignAttached::InnerPadding, value);
}

QQmlComponent* Design::GetInnerTemplate(const QObject* element)
{
    return Get(element, &DesignAttached::InnerTemplate);
}

void Design::SetInnerTemplate(QObject* element, QQmlComponent* value)
{
    // Stores the bare pointer and takes no ownership; equality means the same component object,
    // not equal content.
    Set<QQmlComponent*>(element, &DesignAttached::InnerTemplate, value);
}

bool Design::GetIsClearEnabled(const QObject* element)
{
    return Get(element, &DesignAttached::IsClearEnabled);
}

void Design::SetIsClearEnabled(QObject* element, bool value)
{
    Set<bool>(element, &DesignAttached::IsClearEnabled, value);
}

double Design::GetRadiusX(const QObject* element)
{
    return Get(element, &DesignAttached::RadiusX);
}

void Design::SetRadiusX(QObject* element, double value)
{
    // Independent of RadiusY and CornerRadius: setting one leaves the others as they are.
    Set<double>(element, &DesignAttached::RadiusX, value);
}

double Design::GetRadiusY(const QObject* element)
{
    return Get(element, &DesignAttached::RadiusY);
}

void Design::SetRadiusY(QObject* element, double value)
{
    Set<double>(element, &DesignAttached::RadiusY, value);
}

QColor Design::GetSelectedBackground(const QObject* element)
{
    return Get(element, &DesignAttached::SelectedBackground);
}

void Design::SetSelectedBackground(QObject* element, const QColor& value)
{
    Set<QColor>(element, &DesignAttached::SelectedBackground, value);
}

QColor Design::GetSelectedForeground(const QObject* element)
{
    return Get(element, &DesignAttached::SelectedForeground);
}

void Design::SetSelectedForeground(QObject* element, const QColor& value)
{
    Set<QColor>(element, &DesignAttached::SelectedForeground, value);
}

} // namespace Kestrova::Shared::Services::Controls
