/*
 * Extends the form field with its text and the settings that govern entry and layout, such as
 * read-only, password, length and alignment. It declares getters only, so text cannot be changed
 * through this interface.
 */
#pragma once

#include "Kv.Shared.Document/Annotations/IDocumentWidget.h"

#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QString>

#include <cstdint>

namespace Kestrova::Shared::Document::Annotations {

class IDocumentWidgetTextBox : public virtual IDocumentWidget
{
public:
    virtual QString Text() const = 0;
    virtual bool IsReadonly() const = 0;
    virtual bool IsPassword() const = 0;
    virtual bool IsMultline() const = 0;
    virtual bool IsSpellChecked() const = 0;
    virtual Types::Geometry::Enumerations::CharacterAlignment TextAlignment() const = 0;
    virtual std::uint32_t MaxLength() const = 0;
    virtual double FontSize() const = 0;
    virtual std::int32_t CharacterSpacing() const = 0;
};

} // namespace Kestrova::Shared::Document::Annotations
