/*
 * Builds the tools the application starts with from tables of constant rows, each row turned into
 * a tool by one shared helper. The full and static lists are made once and kept, while the radial
 * list is made afresh on request. The favourites sit between the two: LoadDefaultFavourites picks
 * a set by industry and touch and stores it under a mutex, and DefaultFavourites and
 * IsDefaultFavourite read what was stored last. A load must therefore come before either of those
 * readers can give anything but an empty answer.
 */
#include "Kv.DataModel/Services/Tools/DefaultTools.h"

#include <cstring>
#include <mutex>

namespace Kestrova::Services::Tools {

namespace {

using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Numerics::ProportionF;
using Shared::Types::Numerics::UFloat;
using LineEndStyle = KvPdfTool::LineEndStyle;
using T = KvPdfToolType;

// Colours hold alpha in the top byte, so None is fully transparent as well as zero.
constexpr uint32_t None = 0x00000000u;
constexpr uint32_t White = 0xFFFFFFFFu;
constexpr uint32_t Black = 0xFF000000u;
// Forces the alpha byte to full, whatever the argument has there: Opaque(0xFF4D5C) gives
// 0xFFFF4D5C.
constexpr uint32_t Opaque(uint32_t rgb) { return 0xFF000000u | rgb; }

constexpr LineEndStyle Open = LineEndStyle::ArrowOpen;
constexpr LineEndStyle NoEnd = LineEndStyle::None;

// One table line. The rows are filled by position, so the order of the fields is part of every
// table below, and a row that needs a late field must spell out those before it: the arrow rows
// write None, 0 only to reach Open.
struct Row
{
    KvPdfToolType Type;
    uint32_t Colour;
    float Opacity;
    float Thickness;
    uint32_t FillColour = None;
    float FillOpacity = 0;
    LineEndStyle EndStyle = NoEnd;
    bool IsToolLocked = false;
};

// Each call makes a new tool, never a shared one. The row has no say over the start end style, the
// line pattern or the dashes: these are NoEnd, None and an empty list for every tool made here.
// Create takes its arguments in another order than the fields of Row, with the end style ahead of
// the fill.
std::shared_ptr<KvPdfTool> Make(const Row& row)
{
    return KvPdfTool::Create(row.Type, ProportionF(row.Opacity), UFloat(row.Thickness), ColorComponents(row.Colour),
                             std::make_shared<const QList<double>>(), NoEnd, row.EndStyle,
                             Shared::Canvas::Tools::Model::LinePattern::None, ColorComponents(row.FillColour),
                             ProportionF(row.FillOpacity), row.IsToolLocked);
}

// clang-format off
const Row AllToolRows[] = {
    {T::Pen1, Opaque(0xFF4D5C), 0.8f, 3},
    {T::HighlightPen, Opaque(0xFFE13A), 0.5f, 20},
    {T::Eraser, None, 0, 10},
    {T::TextHighlight, Opaque(0x0CCD77), 0.5f, 0},
    {T::TextUnderline, Opaque(0xFF4D5C), 1, 0},
    {T::TextSquiggly, Opaque(0x578EFF), 1, 0},
    {T::TextStrikeout, Opaque(0xA467F3), 1, 0},
    {T::TextReviewEraser, Opaque(0xFF7578), 1, 0},
    {T::ShapeLine, Opaque(0xFF4D5C), 1, 3},
    {T::ShapePolyLine, Opaque(0xA467F3), 1, 3},
    {T::ShapeArrow, Opaque(0x0CCD77), 1, 3, None, 0, Open},
    {T::ShapeRectangle, Opaque(0x578EFF), 1, 3, Opaque(0x578EFF), 0.3f, Open},
    {T::ShapeEllipse, Opaque(0x0CCD77), 1, 3, Opaque(0x0CCD77), 0.3f, Open},
    {T::ShapeRectangleCloud, Opaque(0x0CCD77), 1, 3, Opaque(0x0CCD77), 0.3f, Open},
    {T::ShapePolygon, Opaque(0xA467F3), 1, 3, Opaque(0xA467F3), 0.3f, Open},
    {T::TextInsert, Opaque(0x578EFF), 1, 12},
    {T::Callout, Opaque(0xFFA42B), 1, 10, Opaque(0xFFA42B), 0.3f},
    {T::NoteInsert, None, 0, 0},
    {T::Bookmark, None, 0, 0},
    {T::Signature, Opaque(0xA60004), 1, 0},
    {T::ImageInsertFromCamera, None, 0, 0},
    {T::ImageInsertFromFile, None, 0, 0},
    {T::Link, Opaque(0x68CEFF), 1, 0, None, 0, Open},
    {T::SoundInsert, None, 1, 0, None, 0, Open},
    {T::MarkupLibrary, Opaque(0xA60004), 1, 0},
    {T::LassoSelect, None, 0, 0},
    {T::TextSelect, Opaque(0xFF7578), 0, 0},
    {T::LaserPen, Opaque(0xFF7578), 0.5f, 2},
    {T::Snapshot, White, 0, 0},
    {T::Redaction, None, 0, 0, Black, 1, NoEnd, true},
    {T::TextRedaction, None, 0, 0, Black, 1, NoEnd, true},
    {T::MeasureLinear, Opaque(0xFF4D5C), 1, 2},
    {T::MeasureLinearPolyLine, Opaque(0xFFA42B), 1, 2},
    {T::MeasureAreaRectangle, Opaque(0x578EFF), 1, 2, Opaque(0x578EFF), 0.3f, Open},
    {T::MeasureAreaPolygon, Opaque(0xA467F3), 1, 2, Opaque(0xA467F3), 0.3f, Open},
    {T::MeasureCalibration, None, 0, 0},
};

// The same two kinds that ToolService::GetSavedFavorites drops from a saved favourites file. A
// kind added here needs the same exclusion there, or it could turn up in both lists.
const Row StaticToolRows[] = {
    {T::Pan, None, 0, 0},
    {T::RectangleSelect, None, 0, 0},
};

// Each kind appears once. ToolService::GetRadial relies on that: it fills gaps by kind, so a
// second row of a kind missing from the file would be added as well. It also locks every radial
// tool, whatever the last column says.
const Row RadialRows[] = {
    {T::Pan, Black, 0, 0, None, 0, NoEnd, true},
    {T::LassoSelect, Black, 1, 0, None, 0, NoEnd, true},
    {T::TextSelect, Black, 1, 0, None, 0, NoEnd, true},
    {T::TextReviewEraser, Opaque(0xFF7578), 1, 0, None, 0, NoEnd, true},
    {T::RectangleSelect, None, 0, 0, None, 0, NoEnd, true},
    {T::Pen1, Opaque(0x68CEFF), 1, 2, None, 0, NoEnd, true},
    {T::Pen2, Opaque(0xFF7578), 1, 2, None, 0, NoEnd, true},
    {T::LaserPen, Opaque(0xFF0000), 0.4f, 2, None, 0, NoEnd, true},
    {T::Eraser, Opaque(0xD3D3D3), 0, 10, None, 0, NoEnd, true},
    {T::HighlightPen, Opaque(0xFFFF00), 1, 20, None, 0, NoEnd, true},
    {T::TextInsert, Opaque(0xFF7578), 1, 12, None, 0, NoEnd, true},
    {T::Callout, Opaque(0xFFAE43), 1, 12, None, 0, NoEnd, true},
    {T::ShapePolygon, Opaque(0xFF0000), 1, 5, None, 0, NoEnd, true},
    {T::ShapePolyLine, Opaque(0xFF0000), 1, 1, None, 0, NoEnd, true},
    {T::ShapeRectangleCloud, Opaque(0xFF0000), 1, 3, None, 0, NoEnd, true},
    {T::ShapeEllipse, Opaque(0x0000FF), 1, 5, None, 0, NoEnd, true},
    {T::ShapeArrow, Black, 1, 5, None, 0, NoEnd, true},
    {T::ShapeLine, Opaque(0x00FF00), 1, 3, None, 0, NoEnd, true},
    {T::ShapeRectangle, Opaque(0xFF0000), 1, 3, None, 0, NoEnd, true},
    {T::TextHighlight, Opaque(0xFF4D5C), 1, 1, None, 0, NoEnd, true},
    {T::TextUnderline, Opaque(0xFF4D5C), 1, 1, None, 0, NoEnd, true},
    {T::TextSquiggly, Opaque(0xFF4D5C), 1, 1, None, 0, NoEnd, true},
    {T::TextStrikeout, Opaque(0xFF4D5C), 1, 1, None, 0, NoEnd, true},
    {T::NoteInsert, Opaque(0xFFFF00), 1, 1, None, 0, NoEnd, true},
    {T::Bookmark, Opaque(0xFFFF00), 1, 1, None, 0, NoEnd, true},
    {T::ImageInsertFromCamera, Opaque(0xFFFF00), 1, 1, None, 0, NoEnd, true},
    {T::ImageInsertFromFile, Opaque(0xFFFF00), 1, 1, None, 0, NoEnd, true},
    {T::MeasureCalibration, Opaque(0xFFFF00), 1, 1, None, 0, NoEnd, true},
    {T::MeasureLinear, Opaque(0xFF7578), 1, 2, None, 0, NoEnd, true},
    {T::MeasureLinearPolyLine, Opaque(0xFFAE43), 1, 2, None, 0, NoEnd, true},
    {T::MeasureAreaRectangle, Opaque(0x68CEFF), 1, 2, None, 0, Open, true},
    {T::MeasureAreaPolygon, Opaque(0xFF90ED), 1, 2, None, 0, Open, true},
    {T::Snapshot, Opaque(0xFF90ED), 0, 0, None, 0, NoEnd, false},
};

// The rows behind the Create functions, and so behind the favourites. They are independent of
// AllToolRows, even for the same kind: Pen1 is 0x68CEFF, opacity 1 and thickness 2 here, but
// 0xFF4D5C, 0.8 and 3 there. A change to one table does not reach the other.
const Row PenRow{T::Pen1, Opaque(0x68CEFF), 1, 2};
const Row HighlightPenRow{T::HighlightPen, Opaque(0xFFE557), 0.5f, 20};
const Row EraserRow{T::Eraser, None, 0, 10};
const Row TextInsertRow{T::TextInsert, Opaque(0xFFAE43), 1, 12};
const Row TextHighlightRow{T::TextHighlight, Opaque(0x5AE284), 0.5f, 0};
const Row SignatureRow{T::Signature, Opaque(0xA60004), 1, 0};
const Row ShapeLineRow{T::ShapeLine, Opaque(0xFF4D5C), 1, 3};
const Row ShapeArrowRow{T::ShapeArrow, Opaque(0x0CCD77), 1, 3, None, 0, Open};
const Row ShapeRectangleRow{T::ShapeRectangle, Opaque(0x578EFF), 1, 3, Opaque(0x578EFF), 0.3f, Open};
const Row ShapeRectangleCloudRow{T::ShapeRectangleCloud, Opaque(0x0CCD77), 1, 3, Opaque(0x0CCD77), 0.3f, Open};
const Row ShapePolygonRow{T::ShapePolygon, Opaque(0xA467F3), 1, 3, Opaque(0xA467F3), 0.3f, Open};
// clang-format on

using Maker = std::shared_ptr<KvPdfTool> (*)();

// Holds functions instead of finished tools, so that every load makes new tools and no two loads
// share one.
struct FavouriteSet
{
    const char* Industry; // null: any other value
    std::vector<Maker> Makers;
};

// The sets for devices without touch, in the order they are searched.
const std::vector<FavouriteSet>& NoTouchSets()
{
    using D = DefaultTools;
    // The entry with the null industry matches everything, and the search stops at the first
    // match, so it has to stay last. A set placed after it would never be reached.
    static const std::vector<FavouriteSet> sets = {
        {"Architecture", {D::CreateTextInsert, D::CreateHighlightPen, D::CreateTextHighlight, D::CreateShapeLine,
                          D::CreateShapeRectangle, D::CreateShapePolygon}},
        {"Construction", {D::CreateTextInsert, D::CreateHighlightPen, D::CreateTextHighlight, D::CreateShapeLine,
                          D::CreateSignature, D::CreateShapeRectangleCloud}},
        {"Education", {D::CreateTextInsert, D::CreateHighlightPen, D::CreateTextHighlight, D::CreateShapeLine,
                       D::CreateShapeArrow, D::CreateShapeRectangle}},
        {"Engineering", {D::CreateTextInsert, D::CreateHighlightPen, D::CreateTextHighlight, D::CreateShapeLine,
                         D::CreateShapeRectangle, D::CreateShapeRectangleCloud}},
        {"Information Technology", {D::CreateTextInsert, D::CreateHighlightPen, D::CreateTextHighlight,
                                    D::CreateShapeLine, D::CreateShapeRectangle, D::CreateSignature}},
        {"Utilities", {D::CreateTextInsert, D::CreateHighlightPen, D::CreateTextHighlight, D::CreateShapeLine,
                       D::CreateSignature, D::CreateShapePolygon}},
        {nullptr, {D::CreateTextInsert, D::CreateHighlightPen, D::CreateTextHighlight, D::CreateShapeLine,
                   D::CreateSignature}},
    };
    return sets;
}

// With touch, these industries get a line as their sixth tool and all others a signature.
// "Information Technology" is not among them, although it has a set of its own without touch.
const char* const TouchShapeLineIndustries[] = {"Architecture", "Construction", "Education", "Engineering",
                                                "Utilities"};

// Takes N from the array itself, so a row can be added to a table without changing a count
// anywhere.
template <size_t N>
ToolList MakeAll(const Row (&rows)[N])
{
    ToolList tools;
    tools.reserve(N);
    for (const Row& row : rows)
        tools.push_back(Make(row));
    return tools;
}

// All and Static are filled while the object is being made; Favourites starts empty and waits for
// LoadDefaultFavourites.
struct Statics
{
    ToolList All = MakeAll(AllToolRows);
    ToolList Favourites;
    ToolList Static = MakeAll(StaticToolRows);
};

// The local static is built on the first call, and the language makes that first call thread-safe.
// After that the lists All and Static are not changed here, which is why their accessors take no
// lock; Favourites is replaced later and needs the mutex.
Statics& State()
{
    static Statics state;
    return state;
}

// Favourites are replaced from the UI thread while readers may ask from any.
std::mutex& FavouritesMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Unlike ==, this tells 0.0f from -0.0f and finds a NaN equal to another with the same bits.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

const ToolList& DefaultTools::AllTools() { return State().All; }

const ToolList& DefaultTools::StaticTools() { return State().Static; }

// The copy is made before the lock is released, so a caller can walk its list while another thread
// loads a new one. Only the list is copied: its pointers still lead to the stored tools, and a
// change to one of them shows in later answers too.
ToolList DefaultTools::DefaultFavourites()
{
    auto& state = State();
    std::lock_guard lock(FavouritesMutex());
    return state.Favourites;
}

ToolList DefaultTools::DefaultRadial() { return MakeAll(RadialRows); }

// Builds the whole list first and takes the lock only to put it in place, so readers see either
// the old set or the new one, never a half-filled one.
void DefaultTools::LoadDefaultFavourites(const std::optional<QString>& userIndustry, bool hasTouch)
{
    // The match is exact and case-sensitive. A missing industry matches no name at all.
    const auto is = [&](const char* name) { return userIndustry && *userIndustry == QLatin1String(name); };
    ToolList favourites;
    // With touch there is a single set of six, and the industry decides only the last tool:
    // "Education" ends with a line, while a missing industry ends with a signature.
    if (hasTouch) {
        bool shapeLine = false;
        for (const char* name : TouchShapeLineIndustries)
            shapeLine = shapeLine || is(name);
        favourites = {CreatePen1(), CreateHighlightPen(), CreateEraser(), CreateTextInsert(), CreateTextHighlight(),
                      shapeLine ? CreateShapeLine() : CreateSignature()};
    } else {
        for (const FavouriteSet& set : NoTouchSets()) {
            // Only a named set can be passed over. For a missing or unknown industry the six named
            // sets are skipped and the null one is taken, which gives five tools.
            if (set.Industry && !is(set.Industry))
                continue;
            for (Maker make : set.Makers)
                favourites.push_back(make());
            // Without this the null set would match too: "Education" would get its six tools and
            // five more, the text insert among them twice.
            break;
        }
    }
    auto& state = State();
    std::lock_guard lock(FavouritesMutex());
    state.Favourites = std::move(favourites);
}

// Looks at kind, colour, opacity and thickness; fill, line ends and lock do not count. The answer
// depends on the set loaded last and is false for everything before the first load.
bool DefaultTools::IsDefaultFavourite(KvPdfToolType type, ColorComponents colour, ProportionF opacity, float thickness)
{
    for (const auto& tool : DefaultFavourites()) {
        // The loaded highlight pen has opacity 0.5 and thickness 20, so a pen of the same colour
        // with thickness 19.99 is not a default.
        if (tool->Type() == type && tool->Color() == colour && SameBits(tool->Opacity().Value(), opacity.Value())
            && SameBits(static_cast<float>(tool->Thickness()), thickness))
            return true;
    }
    return false;
}

const std::vector<ColorComponents>& DefaultTools::FavouriteColourPalette()
{
    static const std::vector<ColorComponents> palette = {
        ColorComponents(Opaque(0xFF4D5C)), ColorComponents(Opaque(0xFFA42B)), ColorComponents(Opaque(0xFFE13A)),
        ColorComponents(Opaque(0x578EFF)), ColorComponents(Opaque(0xA467F3)), ColorComponents(Black),
    };
    return palette;
}

// These share one signature so that NoTouchSets can store their addresses as Maker. Every call
// returns a separate tool, which the caller can change without affecting the next one.
std::shared_ptr<KvPdfTool> DefaultTools::CreatePen1() { return Make(PenRow); }
std::shared_ptr<KvPdfTool> DefaultTools::CreateHighlightPen() { return Make(HighlightPenRow); }
std::shared_ptr<KvPdfTool> DefaultTools::CreateEraser() { return Make(EraserRow); }
std::shared_ptr<KvPdfTool> DefaultTools::CreateTextInsert() { return Make(TextInsertRow); }
std::shared_ptr<KvPdfTool> DefaultTools::CreateTextHighlight() { return Make(TextHighlightRow); }
std::shared_ptr<KvPdfTool> DefaultTools::CreateSignature() { return Make(SignatureRow); }
std::shared_ptr<KvPdfTool> DefaultTools::CreateShapeLine() { return Make(ShapeLineRow); }
std::shared_ptr<KvPdfTool> DefaultTools::CreateShapeArrow() { return Make(ShapeArrowRow); }
std::shared_ptr<KvPdfTool> DefaultTools::CreateShapeRectangle() { return Make(ShapeRectangleRow); }
std::shared_ptr<KvPdfTool> DefaultTools::CreateShapeRectangleCloud() { return Make(ShapeRectangleCloudRow); }
std::shared_ptr<KvPdfTool> DefaultTools::CreateShapePolygon() { return Make(ShapePolygonRow); }

} // namespace Kestrova::Services::Tools
