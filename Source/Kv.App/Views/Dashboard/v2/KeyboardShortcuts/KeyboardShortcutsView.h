#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"

#include <QPointer>
#include <QQuickItem>

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

// The keyboard-shortcut list as a modal's content. For now only its face
// with a heading; the list and its editing come with their own screen.
class KeyboardShortcutsView final : public Services::Modal::IModalContent,
                                    public Services::Modal::IModalHasBackNavigationName
{
public:
    KeyboardShortcutsView();
    ~KeyboardShortcutsView() override;

    QQuickItem* Item() const override { return _face.data(); }
    QString BackNavigationName() const override { return QStringLiteral("Keyboard shortcuts"); }

private:
    QPointer<QQuickItem> _face;
};

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
