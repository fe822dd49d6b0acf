#pragma once

#include "Kv.App/Services/Fonts/Font.h"

#include <QHash>
#include <QString>

#include <mutex>
#include <optional>
#include <vector>

namespace Kestrova::Services {

class IFontService
{
public:
    virtual ~IFontService() = default;
    // The same list on every call.
    virtual const std::vector<Font>& GetAllFonts() const = 0;
    // The entry named exactly (case included) as the name's PDF family.
    // Throws InvalidOperationException before the default text styles are set.
    virtual std::optional<Font> GetFontByName(const QString& name) const = 0;
    // The installed family the font system draws for the name, which may be
    // a substitute; a picker shows it beside a missing family.
    virtual QString ResolvedFamily(const QString& name) const = 0;
};

// The built-in catalogue of 218 families; the installed fonts are not
// enumerated. Readable from any thread.
class FontService final : public IFontService
{
public:
    FontService();

    const std::vector<Font>& GetAllFonts() const override { return _fonts; }
    std::optional<Font> GetFontByName(const QString& name) const override;
    // Needs a GUI application; answers are kept per name.
    QString ResolvedFamily(const QString& name) const override;

    static std::vector<Font> GetFontCatalog();

private:
    const std::vector<Font> _fonts;
    mutable std::mutex _resolvedMutex;
    mutable QHash<QString, QString> _resolved;
};

} // namespace Kestrova::Services
