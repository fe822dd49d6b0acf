#pragma once

#include <QObject>
#include <QPointer>

class QAccessibleInterface;
class QQuickItem;

namespace Kestrova::Themes::Behaviours {

// A combo box's text child is named by the text it shows: Qt Quick
// Controls give it no name, and a screen reader met an unnamed text inside
// every combo box. Set as a screen reader first asks for the child, and
// kept as the shown text changes. Installed once on the application; one
// lives on each text child it names.
class ComboBoxTextNames final : public QObject
{
    Q_OBJECT

public:
    // Installs it; later calls do nothing.
    static void Install();

    // The accessibility factory's step: names a combo box's text child once,
    // and lets Qt make its interface (it makes none of its own).
    static QAccessibleInterface* Factory(const QString& className, QObject* object);

    // Follows the text child of a combo box; nothing for another item.
    static void Follow(QQuickItem* text);

private:
    ComboBoxTextNames(QQuickItem& text, QQuickItem& combo);

private Q_SLOTS:
    void Rename();

private:
    QPointer<QQuickItem> _text;
    QPointer<QQuickItem> _combo;
};

} // namespace Kestrova::Themes::Behaviours
