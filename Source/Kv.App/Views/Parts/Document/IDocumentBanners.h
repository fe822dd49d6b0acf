#pragma once

#include <QString>

#include <cstdint>

namespace Kestrova::Views::Parts::Document {

// One banner of the window's banner stack as the document view asks for it.
struct DocumentBanner
{
    QString Key;
    QString Text;
    // 0: stays until removed, unless timed.
    int TimeToLiveMs = 0;
    bool HasSpinner = false;
    bool HasTickIcon = false;
    // Goes after the banner stack's own default time when TimeToLiveMs is 0.
    bool IsTimed = false;
    // ARGB; 0 keeps the theme's colour.
    std::uint32_t Background = 0;
    std::uint32_t Foreground = 0;

    bool operator==(const DocumentBanner&) const = default;
};

// The window's banner stack, as far as the document view uses it. Called on
// the UI thread.
class IDocumentBanners
{
public:
    virtual ~IDocumentBanners() = default;
    // Adds the banner, or updates the one shown under its key.
    virtual void AddOrUpdate(const DocumentBanner& banner) = 0;
    virtual bool IsVisible(const QString& key) const = 0;
    virtual void StartRemoval(const QString& key) = 0;
};

} // namespace Kestrova::Views::Parts::Document
