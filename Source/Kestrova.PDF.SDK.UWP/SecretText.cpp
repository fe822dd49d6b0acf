#include "Kestrova.PDF.SDK.UWP/SecretText.h"

#include <cstring>

namespace Kestrova::Sdk {

SecretText::SecretText(const QString& text) : _null(text.isNull())
{
    _units.reserve(static_cast<std::size_t>(text.size()) + 1);
    for (const QChar c : text)
        _units.push_back(static_cast<char16_t>(c.unicode()));
    _units.push_back(u'\0');
}

SecretText::~SecretText()
{
    // explicit_bzero is not removed as a dead store.
    explicit_bzero(_units.data(), _units.size() * sizeof(char16_t));
}

} // namespace Kestrova::Sdk
