/*
 * Decides for each element whether it is dark and supplies colours and control palettes to match.
 * An attached object walks up from its element to the nearest explicit theme or registered root,
 * then tries the roots of the same window and finally the desktop setting, and caches the answer
 * in _dark. Changes to a theme or to the shared state go out through KvThemeState::changed, on
 * which the attached objects resolve again. The root list and the state are shared by the whole
 * process.
 */
#include "Kv.App/Themes/KvTheme.h"

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ThemeApplicatorService.h"
#include "Kv.App/Themes/ThemePalette.h"

#include <QMetaProperty>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtCore/private/qmetaobject_p.h>
#include <QtQml/private/qqmlengine_p.h>
#include <QtQml/private/qqmljavascriptexpression_p.h>
#include <QtQuick/private/qquickpalette_p.h>

#include <mutex>

namespace Kestrova::Themes {

using Rebrand::ThemeSystem::Services::UI::ElementTheme;
using Rebrand::ThemeSystem::Services::UI::ThemeApplicatorService;
using Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette;

namespace {

// The roots in registration order; the fallback for elements outside every
// root's subtree (pop-ups live in the window's overlay).
QList<QPointer<KvThemeAttached>>& KvThemeRoots()
{
    // Entries turn null when a root is destroyed, so readers check each one; Resolve clears them
    // out.
    static QList<QPointer<KvThemeAttached>> roots;
    return roots;
}

QObject* KvThemeParentOf(const QObject* element)
{
    // The visual parent comes first, because an item can be shown somewhere other than under its
    // QObject owner.
    if (const auto* item = qobject_cast<const QQuickItem*>(element)) {
        if (item->parentItem())
            return item->parentItem();
    }
    return element->parent();
}

QQuickWindow* KvThemeWindowOf(const QObject* element)
{
    for (const QObject* at = element; at; at = at->parent()) {
        if (const auto* item = qobject_cast<const QQuickItem*>(at))
            return item->window();
        if (auto* window = qobject_cast<QQuickWindow*>(const_cast<QObject*>(at)))
            return window;
    }
    return nullptr;
}

} // namespace

KvThemeState& KvThemeState::Instance()
{
    // Allocated once and not deleted, so attached objects destroyed late at exit still find it.
    static KvThemeState* state = new KvThemeState();
    return *state;
}

void KvThemeState::Announce()
{
    // Inside a batch a change is only noted, which keeps several setters from making every element
    // resolve each time.
    if (_batchDepth > 0)
        _pending = true;
    else
        Q_EMIT changed();
}

void KvThemeState::SetDesktopDark(bool value)
{
    if (_desktopDark == value)
        return;
    _desktopDark = value;
    Announce();
}

void KvThemeState::SetHighContrast(bool value)
{
    if (_highContrast == value)
        return;
    _highContrast = value;
    Announce();
}

KvThemeAttached::KvThemeAttached(QObject* element) : QObject(element), _element(element)
{
    connect(&KvThemeState::Instance(), &KvThemeState::changed, this, [this] {
        Resolve();
        Q_EMIT highContrastChanged();
    });
    if (auto* item = qobject_cast<QQuickItem*>(element)) {
        // Moving an item can put it under a different root or into another window.
        connect(item, &QQuickItem::parentChanged, this, &KvThemeAttached::Resolve);
        connect(item, &QQuickItem::windowChanged, this, &KvThemeAttached::Resolve);
    }
    _dark = ResolveDark();
}

void KvThemeAttached::SetRequestedTheme(ElementTheme theme)
{
    ++_writes;
    const bool becameRoot = !_isRoot;
    if (becameRoot) {
        // Must come before ResolveDark, which stops its walk at a root. Even a request for Default
        // makes the element a root that follows the desktop.
        _isRoot = true;
        KvThemeRoots().append(this);
    }
    const bool changedTheme = _requested != theme;
    _requested = theme;
    const bool dark = ResolveDark();
    const bool changedDark = dark != _dark;
    _dark = dark;
    ApplyControlsPalette();
    if (changedDark)
        Q_EMIT darkChanged();
    // A new root matters to descendants even if its own darkness stayed the same, since they may
    // have followed a root further up.
    if (changedTheme || becameRoot) {
        Q_EMIT requestedThemeChanged();
        // Descendants and pop-ups resolve again.
        KvThemeState::Instance().Announce();
    }
}

bool KvThemeAttached::ResolveDark() const
{
    const auto fromTheme = [](ElementTheme theme) {
        switch (theme) {
        case ElementTheme::Light: return false;
        case ElementTheme::Dark: return true;
        case ElementTheme::Default: break;
        }
        return KvThemeState::Instance().DesktopDark();
    };
    // The nearest decision wins: a panel set to Light inside a root that requests Dark is light,
    // and so are its undecided children. On one element, its own theme goes before its request as
    // a root.
    for (const QObject* at = _element; at; at = KvThemeParentOf(at)) {
        const auto* attached = KvTheme::Find(at);
        if (!attached)
            continue;
        if (attached->_elementTheme != ElementTheme::Default)
            return attached->_elementTheme == ElementTheme::Dark;
        if (attached->_isRoot)
            return fromTheme(attached->_requested);
    }
    if (QQuickWindow* window = KvThemeWindowOf(_element)) {
        auto& roots = KvThemeRoots();
        // Searched from the newest, so of two roots in one window the later registration decides.
        for (auto it = roots.crbegin(); it != roots.crend(); ++it) {
            if (*it && KvThemeWindowOf((*it)->_element) == window)
                return fromTheme((*it)->_requested);
        }
    }
    return KvThemeState::Instance().DesktopDark();
}

void KvThemeAttached::Resolve()
{
    KvThemeRoots().removeAll(nullptr);
    const bool dark = ResolveDark();
    if (dark == _dark)
        return;
    _dark = dark;
    // Elements that merely follow get no palette of their own, so they go on inheriting it.
    if (_isRoot || _elementTheme != ElementTheme::Default)
        ApplyControlsPalette();
    Q_EMIT darkChanged();
}

void KvThemeAttached::SetElementThemeValue(int value)
{
    // 1 is light and 2 is dark; other numbers, such as 0 or 7, mean Default.
    const auto theme = value == 1 ? ElementTheme::Light : value == 2 ? ElementTheme::Dark : ElementTheme::Default;
    if (theme == _elementTheme)
        return;
    _elementTheme = theme;
    const bool dark = ResolveDark();
    const bool changedDark = dark != _dark;
    _dark = dark;
    if (theme != ElementTheme::Default || _isRoot) {
        ApplyControlsPalette();
    } else if (auto* item = qobject_cast<QQuickItem*>(_element)) {
        // Back to following: the palette is inherited again.
        const QMetaProperty palette = item->metaObject()->property(item->metaObject()->indexOfProperty("palette"));
        if (palette.isResettable())
            palette.reset(item);
    }
    if (changedDark)
        Q_EMIT darkChanged();
    Q_EMIT elementThemeChanged();
    // Descendants cache their own result and have to walk up again.
    KvThemeState::Instance().Announce();
}

void KvThemeAttached::ApplyControlsPalette()
{
    auto* item = qobject_cast<QQuickItem*>(_element);
    if (!item)
        return;
    if (auto* palette = item->property("palette").value<QQuickPalette*>())
        palette->fromQPalette(ThemePalette::ControlsPalette(_dark));
}

QColor KvThemeAttached::colour(const QString& key) const
{
    // A binding calling this depends on `dark`, as if it had read it.
    if (QQmlEngine* engine = qmlEngine(_element); engine) {
        // The capture is set while a binding is evaluated. Without this registration the binding
        // would keep its old colour when dark changes, because the read of _dark happens in C++,
        // where QML can't see it.
        if (QQmlPropertyCapture* capture = QQmlEnginePrivate::get(engine)->propertyCapture) {
            static const int index = staticMetaObject.indexOfProperty("dark");
            const QMetaProperty property = staticMetaObject.property(index);
            capture->captureProperty(const_cast<KvThemeAttached*>(this), property.propertyIndex(),
                                     QMetaObjectPrivate::signalIndex(property.notifySignal()));
        }
    }
    return ThemePalette::Colour(_dark, key);
}

void KvThemeAttached::registerRoot(int classicPalette)
{
    const auto palette = classicPalette == 1 ? ThemeSystemElementThemePalette::Dark : ThemeSystemElementThemePalette::Light;
    // With a service, the classic palette is handed over with the element. Without one the palette
    // goes unused and the element becomes a root that follows the desktop.
    if (auto service = ThemeApplicatorService::Current())
        service->Register(_element, palette);
    else
        SetRequestedTheme(ElementTheme::Default);
}

KvThemeAttached* KvTheme::qmlAttachedProperties(QObject* element) { return new KvThemeAttached(element); }

KvThemeAttached* KvTheme::For(QObject* element)
{
    // The attached lookup goes through the type's registration.
    Register();
    // Creates the attached object if the element has none yet.
    return qobject_cast<KvThemeAttached*>(qmlAttachedPropertiesObject<KvTheme>(element, true));
}

KvThemeAttached* KvTheme::Find(const QObject* element)
{
    Register();
    // Gives null instead of creating one. ResolveDark depends on this: creating objects during its
    // walk would attach one to every ancestor, and each constructor would start a walk of its own.
    return qobject_cast<KvThemeAttached*>(qmlAttachedPropertiesObject<KvTheme>(element, false));
}

bool KvTheme::IsDark(const QObject* element)
{
    if (const auto* attached = Find(element))
        return attached->Dark();
    // The first question about an element attaches an object to it, hence the const_cast; later
    // calls read its cached answer.
    return For(const_cast<QObject*>(element))->Dark();
}

bool KvTheme::ApplicationDark()
{
    const auto& roots = KvThemeRoots();
    // The newest root still alive speaks for the application.
    for (auto it = roots.crbegin(); it != roots.crend(); ++it) {
        if (*it)
            return (*it)->Dark();
    }
    return KvThemeState::Instance().DesktopDark();
}

void KvTheme::Register()
{
    static std::once_flag once;
    // For and Find both come through here on each call, from whichever thread, but the type is
    // registered a single time.
    std::call_once(once, [] { qmlRegisterUncreatableType<KvTheme>("Kestrova.Themes", 1, 0, "KvTheme", QStringLiteral("attached only")); });
}

} // namespace Kestrova::Themes
