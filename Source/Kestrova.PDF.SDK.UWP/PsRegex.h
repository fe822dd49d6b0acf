#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"

#include <QString>

namespace Kestrova::Sdk {

// A case-insensitive ECMAScript searcher that keeps its last match; owned.
class PsRegex : public OwningBase
{
public:
    PsRegex() = default;
    explicit PsRegex(void* obj, Lifetime life = {}) : OwningBase(obj, std::move(life)) {}
    PsRegex(PsRegex&&) noexcept = default;
    PsRegex& operator=(PsRegex&&) noexcept = default;
    ~PsRegex() override { DisposeQuietly(); }

    void Destroy() override;
    bool SetPattern(const QString& _pattern) const;
    bool Search(const QString& _text, int32_t _position) const;
    QString GetText() const;
    int32_t GetPosition() const;
    int32_t GetLength() const;
    int32_t GetNumMatches() const;
    QString GetMatchText(int32_t _index) const;

private:
    ::PsRegex* Regex() const { return Checked<::PsRegex>(); }
};

} // namespace Kestrova::Sdk
