#pragma once

#include <QString>

#include <vector>

namespace Kestrova::Sdk {

// A call-scoped native copy of a password or credential: wiped when it
// goes, so no buffer the binding made keeps the secret. A null text stays
// the missing text.
class SecretText
{
public:
    explicit SecretText(const QString& text);
    ~SecretText();
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;

    const char16_t* Get() const noexcept { return _null ? nullptr : _units.data(); }

private:
    std::vector<char16_t> _units;
    bool _null;
};

} // namespace Kestrova::Sdk
