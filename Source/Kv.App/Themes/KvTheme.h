#pragma once

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ThemeSystemTheme.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>

#include <utility>

namespace Kestrova::Themes {

// What the desktop says, process-wide: an element asking for the default
// theme follows it.
class KvThemeState : public QObject
{
    Q_OBJECT

public:
    static KvThemeState& Instance();

    bool DesktopDark() const { return _desktopDark; }
    void SetDesktopDark(bool value);
    bool HighContrast() const { return _highContrast; }
    void SetHighContrast(bool value);
    // Announces a change now, or once when the outermost batch ends.
    void Announce();
    // Many roots change in one pass: attached values resolve once, after it.
    class Batch
    {
    public:
        Batch() { ++Instance()._batchDepth; }
        ~Batch()
        {
            auto& state = Instance();
            if (--state._batchDepth == 0 && std::exchange(state._pending, false))
                Q_EMIT state.changed();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

Q_SIGNALS:
    // Any root's theme or the desktop's mode changed: attached values
    // resolve again.
    void changed();

private:
    using QObject::QObject;
    bool _desktopDark = false;
    bool _highContrast = false;
    int _batchDepth = 0;
    bool _pending = false;
};

// In QML `KvTheme.dark`, `KvTheme.colour("Theme.Colour.Ink")` on any item
// (import Kestrova.Themes): the palette of the nearest registered root above
// it, else of the newest registered root of its window, else the desktop's.
class KvThemeAttached : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool dark READ Dark NOTIFY darkChanged)
    Q_PROPERTY(bool highContrast READ HighContrast NOTIFY highContrastChanged)
    Q_PROPERTY(int requestedTheme READ RequestedThemeValue NOTIFY requestedThemeChanged)
    Q_PROPERTY(bool isRoot READ IsRoot NOTIFY requestedThemeChanged)
    // An element's own theme (0 follow the root above, 1 light, 2 dark): a
    // frame drawn in a fixed theme gives its content that palette too.
    Q_PROPERTY(int elementTheme READ ElementThemeValue WRITE SetElementThemeValue NOTIFY elementThemeChanged)

public:
    explicit KvThemeAttached(QObject* element);

    bool Dark() const { return _dark; }
    bool HighContrast() const { return KvThemeState::Instance().HighContrast(); }
    bool IsRoot() const { return _isRoot; }
    Rebrand::ThemeSystem::Services::UI::ElementTheme RequestedTheme() const { return _requested; }
    int RequestedThemeValue() const { return static_cast<int>(_requested); }
    // Marks the element as a root and sets its theme; each call re-applies
    // the subtree's Controls palette, so callers skip equal values.
    void SetRequestedTheme(Rebrand::ThemeSystem::Services::UI::ElementTheme theme);
    int ThemeWrites() const { return _writes; }
    int ElementThemeValue() const { return static_cast<int>(_elementTheme); }
    void SetElementThemeValue(int value);

    // The colour under the key in this element's palette; a binding that
    // calls it follows `dark`.
    Q_INVOKABLE QColor colour(const QString& key) const;
    // Registers the element as a themed root with the process's applicator
    // (classic palette: 0 light, 1 dark).
    Q_INVOKABLE void registerRoot(int classicPalette = 0);

Q_SIGNALS:
    void darkChanged();
    void highContrastChanged();
    void requestedThemeChanged();
    void elementThemeChanged();

private:
    void Resolve();
    bool ResolveDark() const;
    void ApplyControlsPalette();

    QObject* _element;
    bool _isRoot = false;
    bool _dark = false;
    int _writes = 0;
    Rebrand::ThemeSystem::Services::UI::ElementTheme _requested = Rebrand::ThemeSystem::Services::UI::ElementTheme::Default;
    Rebrand::ThemeSystem::Services::UI::ElementTheme _elementTheme = Rebrand::ThemeSystem::Services::UI::ElementTheme::Default;
};

class KvTheme : public QObject
{
    Q_OBJECT
    QML_ATTACHED(KvThemeAttached)

public:
    static KvThemeAttached* qmlAttachedProperties(QObject* element);
    // The element's attached values; created on demand.
    static KvThemeAttached* For(QObject* element);
    // Existing attached values only.
    static KvThemeAttached* Find(const QObject* element);
    static bool IsDark(const QObject* element);
    // The newest registered root's mode, else the desktop's: for code that
    // has no element at hand.
    static bool ApplicationDark();

    static void Register();
};

} // namespace Kestrova::Themes
