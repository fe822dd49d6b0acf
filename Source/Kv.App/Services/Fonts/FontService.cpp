/*
 * Turns a fixed table of font families into the service's list and answers two kinds of question
 * about a font name. GetFontCatalog copies the table into Font values and the constructor stores
 * them once in _fonts; as that list is const, GetFontByName searches it without a lock.
 * ResolvedFamily does not look at the list: it asks Qt which family would be drawn and keeps the
 * answer in _resolved, the one piece of data that changes, under _resolvedMutex. A name can
 * therefore resolve to a family without being in the catalogue, and the other way round.
 */
#include "Kv.App/Services/Fonts/FontService.h"

#include "Kv.Shared.Document/TextStyle.h"

#include <QFont>
#include <QFontInfo>

namespace Kestrova::Services {

namespace {

// One row of the table below. The rows are filled by position, so the order of the fields here
// must match the order of the values there; swapping the two flags would still compile and
// silently exchange their meaning.
struct Entry
{
    // Points to a string literal, which lives as long as the program, so the table owns no memory.
    // The text must match the family name exactly, because GetFontByName compares it case by case.
    const char* Name;
    // Set for Arial alone in the table.
    bool IsCloudCompatible;
    // Set for families such as Wingdings, Webdings and Marlett, whose row reads false, true.
    bool IsSymbolBased;
};

// clang-format off
const Entry Catalogue[] = {
        {"Agency FB", false, false},
        {"Algerian", false, false},
        {"Ami R", false, false},
        {"Arial", true, false},
        {"Arial Rounded MT", false, false},
        {"Bahnschrift", false, false},
        {"Baskerville Old Face", false, false},
        {"Bauhaus 93", false, false},
        {"Bell MT", false, false},
        {"Berlin Sans FB", false, false},
        {"Bernard MT", false, false},
        {"Blackadder ITC", false, false},
        {"Bodoni MT", false, false},
        {"Bodoni MT Poster", false, false},
        {"Book Antiqua", false, false},
        {"Bookman Old Style", false, false},
        {"Bookshelf Symbol 7", false, true},
        {"Bradley Hand ITC", false, false},
        {"Britannic", false, false},
        {"Broadway", false, false},
        {"Brush Script MT", false, false},
        {"Calibri", false, false},
        {"Californian FB", false, false},
        {"Calisto MT", false, false},
        {"Cambria", false, false},
        {"Cambria Math", false, false},
        {"Candara", false, false},
        {"Cascadia Code", false, false},
        {"Cascadia Mono", false, false},
        {"Castellar", false, false},
        {"Centaur", false, false},
        {"Century", false, false},
        {"Century Gothic", false, false},
        {"Century Schoolbook", false, false},
        {"Chiller", false, false},
        {"Colonna MT", false, false},
        {"Comic Sans MS", false, false},
        {"Consolas", false, false},
        {"Constantia", false, false},
        {"Cooper", false, false},
        {"Copperplate Gothic", false, false},
        {"Corbel", false, false},
        {"Courier New", false, false},
        {"Courier Std", false, false},
        {"Curlz MT", false, false},
        {"Dubai", false, false},
        {"Ebrima", false, false},
        {"Edwardian Script ITC", false, false},
        {"Elephant", false, false},
        {"Engravers MT", false, false},
        {"Eras ITC", false, false},
        {"Expo M", false, false},
        {"Felix Titling", false, false},
        {"Footlight MT", false, false},
        {"Forte", false, false},
        {"Franklin Gothic", false, false},
        {"Franklin Gothic Book", false, false},
        {"Freestyle Script", false, false},
        {"French Script MT", false, false},
        {"FZShuTi", false, false},
        {"FZYaoTi", false, false},
        {"Gabriola", false, false},
        {"Gadugi", false, false},
        {"Garamond", false, false},
        {"Georgia", false, false},
        {"Gigi", false, false},
        {"Gill Sans", false, false},
        {"Gill Sans MT", false, false},
        {"Gloucester MT", false, false},
        {"Goudy Old Style", false, false},
        {"Goudy Stout", false, false},
        {"Haettenschweiler", false, false},
        {"Harlow Solid", false, false},
        {"Harrington", false, false},
        {"Headline R", false, false},
        {"High Tower Text", false, false},
        {"HoloLens MDL2 Assets", false, true},
        {"HYGothic", false, false},
        {"HYGothic-Extra", false, false},
        {"HYGraphic", false, false},
        {"HYGungSo", false, false},
        {"HYHeadLine", false, false},
        {"HYMyeongJo-Extra", false, false},
        {"HYPMokGak", false, false},
        {"HYPost", false, false},
        {"HYShortSamul", false, false},
        {"HYSinMyeongJo", false, false},
        {"Impact", false, false},
        {"Imprint MT Shadow", false, false},
        {"Informal Roman", false, false},
        {"Ink Free", false, false},
        {"Javanese Text", false, false},
        {"Jokerman", false, false},
        {"Juice ITC", false, false},
        {"Kozuka Gothic Pr6N", false, false},
        {"Kozuka Mincho Pr6N", false, false},
        {"Kristen ITC", false, false},
        {"Kunstler Script", false, false},
        {"Leelawadee UI", false, false},
        {"LiSu", false, false},
        {"Lucida Bright", false, false},
        {"Lucida Calligraphy", false, false},
        {"Lucida Console", false, false},
        {"Lucida Fax", false, false},
        {"Lucida Handwriting", false, false},
        {"Lucida Sans", false, false},
        {"Lucida Sans Typewriter", false, false},
        {"Lucida Sans Unicode", false, false},
        {"Magic R", false, false},
        {"Magneto", false, false},
        {"Maiandra GD", false, false},
        {"Malgun Gothic", false, false},
        {"Marlett", false, true},
        {"Matura MT Script Capitals", false, false},
        {"Microsoft Himalaya", false, false},
        {"Microsoft JhengHei", false, false},
        {"Microsoft JhengHei UI", false, false},
        {"Microsoft New Tai Lue", false, false},
        {"Microsoft PhagsPa", false, false},
        {"Microsoft Sans Serif", false, false},
        {"Microsoft Tai Le", false, false},
        {"Microsoft YaHei", false, false},
        {"Microsoft YaHei UI", false, false},
        {"Microsoft Yi Baiti", false, false},
        {"MingLiU_HKSCS-ExtB", false, false},
        {"MingLiU-ExtB", false, false},
        {"Minion Pro", false, false},
        {"Mistral", false, false},
        {"Modern No. 20", false, false},
        {"MoeumT R", false, false},
        {"Mongolian Baiti", false, false},
        {"Monotype Corsiva", false, false},
        {"MS Gothic", false, false},
        {"MS Outlook", false, true},
        {"MS PGothic", false, false},
        {"MS Reference Sans Serif", false, false},
        {"MS Reference Specialty", false, true},
        {"MS UI Gothic", false, false},
        {"MT Extra", false, true},
        {"MV Boli", false, false},
        {"Myanmar Text", false, false},
        {"Myriad Pro", false, false},
        {"New Gulim", false, false},
        {"Niagara Engraved", false, false},
        {"Niagara Solid", false, false},
        {"Nirmala UI", false, false},
        {"NSimSun", false, false},
        {"OCR A", false, false},
        {"Old English Text MT", false, false},
        {"Onyx", false, false},
        {"Palace Script MT", false, false},
        {"Palatino Linotype", false, false},
        {"Papyrus", false, false},
        {"Parchment", false, false},
        {"Perpetua", false, false},
        {"Perpetua Titling MT", false, false},
        {"Playbill", false, false},
        {"PMingLiU-ExtB", false, false},
        {"Poor Richard", false, false},
        {"Pristina", false, false},
        {"Pyunji R", false, false},
        {"Rage", false, false},
        {"Ravie", false, false},
        {"Rockwell", false, false},
        {"Sans Serif Collection", false, false},
        {"Script MT", false, false},
        {"Segoe Fluent Icons", false, true},
        {"Segoe MDL2 Assets", false, true},
        {"Segoe Print", false, false},
        {"Segoe Script", false, false},
        {"Segoe UI", false, false},
        {"Segoe UI Emoji", false, false},
        {"Segoe UI Historic", false, false},
        {"Segoe UI Symbol", false, false},
        {"Segoe UI Variable Display", false, false},
        {"Segoe UI Variable Small", false, false},
        {"Segoe UI Variable Text", false, false},
        {"Showcard Gothic", false, false},
        {"SimSun", false, false},
        {"SimSun-ExtB", false, false},
        {"Sitka Banner", false, false},
        {"Sitka Display", false, false},
        {"Sitka Heading", false, false},
        {"Sitka Small", false, false},
        {"Sitka Subheading", false, false},
        {"Sitka Text", false, false},
        {"Snap ITC", false, false},
        {"STCaiyun", false, false},
        {"Stencil", false, false},
        {"STFangsong", false, false},
        {"STHupo", false, false},
        {"STKaiti", false, false},
        {"STLiti", false, false},
        {"STSong", false, false},
        {"STXihei", false, false},
        {"STXingkai", false, false},
        {"STXinwei", false, false},
        {"STZhongsong", false, false},
        {"Sylfaen", false, false},
        {"Symbol", false, true},
        {"Tahoma", false, false},
        {"Tempus Sans ITC", false, false},
        {"Times New Roman", false, false},
        {"Trebuchet MS", false, false},
        {"Tw Cen MT", false, false},
        {"Verdana", false, false},
        {"Viner Hand ITC", false, false},
        {"Vivaldi", false, false},
        {"Vladimir Script", false, false},
        {"Webdings", false, true},
        {"Wide Latin", false, false},
        {"Wingdings", false, true},
        {"Wingdings 2", false, true},
        {"Wingdings 3", false, true},
        {"Yet R", false, false},
        {"YouYuan", false, false},
        {"Yu Gothic", false, false},
        {"Yu Gothic UI", false, false},
};
// clang-format on

} // namespace

// The list has to be built in the initializer because _fonts is const. GetFontCatalog is static
// and reads only the table, so it can run before the other members exist. Since the list is not
// changed afterwards, the reference GetAllFonts hands out stays valid for as long as the service
// does.
FontService::FontService() : _fonts(GetFontCatalog()) {}

// Builds a new, independent list on each call, in the order of the table. A caller may change its
// result without affecting a service, whose own copy was made at construction.
std::vector<Font> FontService::GetFontCatalog()
{
    std::vector<Font> fonts;
    // The final size is known, so one allocation is enough and the loop below does not move the
    // entries around while it grows the list.
    fonts.reserve(std::size(Catalogue));
    for (const Entry& entry : Catalogue) {
        // A fresh Font for each row: fields not set below keep their defaults, and the move at the
        // end of the turn leaves nothing behind for the next one. The row for Symbol, for example,
        // becomes a Font with IsCloudCompatible false and IsSymbolBased true.
        Font font;
        font.FontName = QString::fromUtf8(entry.Name);
        font.IsCloudCompatible = entry.IsCloudCompatible;
        font.IsSymbolBased = entry.IsSymbolBased;
        fonts.push_back(std::move(font));
    }
    return fonts;
}

// Walks the list from the front and returns a copy of the first match, so a caller can stamp a
// Group on its result without touching the shared entry.
std::optional<Font> FontService::GetFontByName(const QString& name) const
{
    // The search uses the translated family, not the name as given, so a name that is not itself
    // in the table can still find an entry if its PDF family is. It is worked out once, before the
    // loop, as it does not depend on the entry.
    const QString family = Shared::Document::TextStyle::GetFontFamilyPdf(name);
    for (const Font& font : _fonts) {
        // QString's comparison respects case: the family "Arial" finds its entry, while "arial"
        // matches none and ends in an empty result.
        if (font.FontName == family)
            return font;
    }
    // No match is an ordinary outcome, also for an empty family, since no row has an empty name.
    // Callers must test the optional before using it.
    return std::nullopt;
}

// Looks in the cache first and asks the font system only for a name not seen before. An answer is
// kept for the life of the service, so a font installed later does not change a name already
// resolved.
QString FontService::ResolvedFamily(const QString& name) const
{
    // Held to the end of the method, over the Qt lookup as well. QHash may not be read while
    // another thread inserts, and two threads asking for the same new name do the lookup only
    // once. The cost is that a slow lookup holds up other callers, even those whose name is
    // cached.
    std::lock_guard lock(_resolvedMutex);
    // The key is the name exactly as given, so "Arial" and "arial" take an entry each. constFind
    // avoids detaching the hash's shared data.
    const auto found = _resolved.constFind(name);
    // The result is copied before the lock is released, so the caller never holds a reference into
    // the hash, which a later insert could invalidate.
    if (found != _resolved.constEnd())
        return *found;
    QFont font(name);
    // Only the family: a weight or style of the request must not pick another.
    font.setStyleHint(QFont::AnyStyle, QFont::PreferMatch);
    // QFont::family would only repeat the requested name; QFontInfo reports the font that was
    // actually matched, which is how a substitute comes to light.
    const QString family = QFontInfo(font).family();
    _resolved.insert(name, family);
    return family;
}

} // namespace Kestrova::Services
