/*
 * Supplies the paper sizes and paper colours as function-local statics. The first call to each
 * method builds its list; later calls return a reference to the same object, so the order written
 * here is the order callers see.
 */
#include "Kv.Shared.Document/PageOptionsStatics.h"

#include "Kv.Shared.Services/Localization/Localizer.h"

namespace Kestrova::Data {

using Shared::Document::PaperSize;
using Shared::Types::Color::ColorComponents;

const QList<PaperSize>& PageOptionsStatics::PageSizes()
{
    static const QList<PaperSize> sizes{
        PaperSize::A0(), PaperSize::A1(), PaperSize::A2(), PaperSize::A3(), PaperSize::A4(),
        PaperSize::A5(), PaperSize::B0(), PaperSize::B1(), PaperSize::B2(), PaperSize::B3(),
        PaperSize::B4(), PaperSize::B5(), PaperSize::USLegal(), PaperSize::USLetter(),
    };
    return sizes;
}

const QList<ColorOption>& PageOptionsStatics::ColorOptions()
{
    using Shared::Services::Localization::Localizer;
    // The lambda runs once, on the first call. Names are localized at that moment, so a later
    // change of language does not alter the texts already in the list.
    static const QList<ColorOption> options = [] {
        // Passes the untranslated key along with the localized text. Colours are written as ARGB:
        // 0xFFADD8E6 is alpha FF, red AD, green D8 and blue E6.
        auto option = [](const char* key, std::uint32_t argb, ColorOption::Type type) {
            const QString name = QString::fromLatin1(key);
            return ColorOption(Localizer::Localize(name), ColorComponents(argb), type, name);
        };
        // Ten entries are fully opaque. The last has zero alpha and is told apart by its
        // CustomColor type, not by its colour value.
        return QList<ColorOption>{
            option("White", 0xFFFFFFFFu, ColorOption::Type::Color),
            option("GridPaper", 0xFFADD8E6u, ColorOption::Type::Pattern),
            option("LightGray", 0xFFE0E0E0u, ColorOption::Type::Color),
            option("DarkGray", 0xFFAAAAAAu, ColorOption::Type::Color),
            option("Charcoal", 0xFF363636u, ColorOption::Type::Color),
            option("Black", 0xFF000000u, ColorOption::Type::Color),
            option("Beige", 0xFFF5F5DCu, ColorOption::Type::Color),
            option("VintagePaper", 0xFFEAE2CFu, ColorOption::Type::Color),
            option("ButterPaper", 0xFFF5EBC4u, ColorOption::Type::Color),
            option("BrownBag", 0xFFB29772u, ColorOption::Type::Color),
            option("CustomColor", 0x00000000u, ColorOption::Type::CustomColor),
        };
    }();
    return options;
}

} // namespace Kestrova::Data
