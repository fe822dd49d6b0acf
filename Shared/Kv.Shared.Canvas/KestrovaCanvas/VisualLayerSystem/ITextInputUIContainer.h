#pragma once

#include <QString>

namespace Kestrova::Shared::Canvas::Model {

// What the layers need of the text input host: the font text of local
// documents is shown in.
class ITextInputUIContainer
{
public:
    virtual ~ITextInputUIContainer() = default;
    virtual QString DefaultFontFamily() const = 0;
};

} // namespace Kestrova::Shared::Canvas::Model
