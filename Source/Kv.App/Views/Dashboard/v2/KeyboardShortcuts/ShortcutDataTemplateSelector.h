#pragma once

#include <QString>
#include <QVariant>

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

// Which template draws an entry of a row's keys: a key caption, or the plus
// sign between captions. The views name the choice in each entry's
// "Template" role and pick their delegate by it.
class ShortcutDataTemplateSelector
{
public:
    enum class Template
    {
        VirtualKeyTemplate,
        PlusTemplate,
    };

    // A caption for a virtual key other than None, or a ColouredVirtualKey
    // whose key is not None; the plus sign for everything else.
    static Template SelectTemplateCore(const QVariant& item);
    // The role's value: "VirtualKey" or "Plus".
    static QString TemplateName(Template choice);
};

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
