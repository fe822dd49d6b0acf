/*
 * Turns the selected annotations into rows of editable properties and writes the changes made in
 * those rows back to the document. A refresh wraps the selected elements in maps, finds which
 * abilities the maps have in common and builds a view model for each row, whose callbacks hold on
 * to those maps. A change in a row reaches Commit as a function that makes edit records; commits
 * form a chain, so that one waits for the one before, and the edit itself runs in the background.
 * When a commit fails, the delegate is told and the rows are rebuilt from the document. The
 * coroutines find their way back through a guard that the destructor clears, and a flag set by
 * finished edits decides what the closing analytics events report.
 */
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/EditAnnotsVM.h"

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/BackgroundEdit.h"
#include "Kv.App/FontGroup.h"
#include "Kv.App/Services/Fonts/FontService.h"
#include "Kv.App/Views/Parts/ContextMenus/DataMapFactory.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/ColorSwatchVM.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/FontPanelViewModels.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/SizeVM.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/StyleListViewModels.h"
#include "Kv.App/Views/Parts/ContextMenus/FreeTextMaps.h"
#include "Kv.App/Views/Parts/ContextMenus/LinkMap.h"
#include "Kv.App/Views/Parts/ContextMenus/PathMaps.h"
#include "Kv.App/Views/Parts/ContextMenus/RedactionPreviewMap.h"
#include "Kv.App/Views/Parts/ContextMenus/ShapeMaps.h"
#include "Kv.App/Views/Parts/ContextMenus/StyleableInterfaces.h"
#include "Kv.App/Views/Parts/ContextMenus/UnsupportedAnnotationMap.h"

#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/UI/Display/IDocumentHostDisplay.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Markup/IDocumentShape.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Kestrova::Views::Parts::ContextMenus {

namespace {

using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;
namespace GeometryEnums = Shared::Types::Geometry::Enumerations;

QString Title(const char* key) { return Localizer::LocalizeByKeyOrDefault(QString::fromLatin1(key)); }

// The name goes into error texts only: Fill with "Color" appended reads FillColor in the log. A
// value other than Fill or HighlightStroke leaves the switch and is named Stroke.
QString TargetName(ColorSwatchTargetPropertyType target)
{
    switch (target) {
    case ColorSwatchTargetPropertyType::Fill:
        return QStringLiteral("Fill");
    case ColorSwatchTargetPropertyType::HighlightStroke:
        return QStringLiteral("HighlightStroke");
    case ColorSwatchTargetPropertyType::Stroke:
        break;
    }
    return QStringLiteral("Stroke");
}

// One decimal, half-way values to the even digit.
double RoundSize(double value) { return std::nearbyint(value * 10.0) / 10.0; }

// Text for the log, not localized. CreateSizeVm shows how the tail is put together: the error name
// "Font" ends in "FontSize", an empty one in plain "Size".
QString ErrorText(const QString& what) { return QStringLiteral("EditAnnotsVM - Error attempting to edit ") + what; }

// What a map can edit. It depends on the map's class alone, so a large
// selection of few kinds asks each class once instead of casting every
// map to every interface.
struct MapKinds
{
    bool Strokeable = false;
    bool Highlighted = false;
    bool Sizeable = false;
    bool FontStyleable = false;
    bool FontSizeable = false;
    bool Horizontal = false;
    bool Vertical = false;
    bool StrokeStyleable = false;
    // Stands for both ends of a line: the start row and the end row work through the same
    // interface.
    bool LineEnds = false;
    bool Border = false;
    bool ShapeStyleable = false;
    bool LinePattern = false;
    bool FillColour = false;
    // Kept apart from FillColour because a fill row needs only the colour; the opacity part is
    // offered when every map has this as well.
    bool FillOpacity = false;
};

MapKinds KindsOf(const IDataMap& map)
{
    MapKinds k;
    // Cast as a pointer, since a failed dynamic_cast of a pointer gives null while one of a
    // reference throws.
    const auto* m = &map;
    k.Strokeable = dynamic_cast<const IStrokeable*>(m) != nullptr;
    k.Highlighted = dynamic_cast<const IHighlighted*>(m) != nullptr;
    k.Sizeable = dynamic_cast<const ISizeable*>(m) != nullptr;
    k.FontStyleable = dynamic_cast<const IFontStyleable*>(m) != nullptr;
    k.FontSizeable = dynamic_cast<const IFontSizeable*>(m) != nullptr;
    k.Horizontal = dynamic_cast<const IHorizontalAlignable*>(m) != nullptr;
    k.Vertical = dynamic_cast<const IVerticalAlignable*>(m) != nullptr;
    k.StrokeStyleable = dynamic_cast<const IStrokeStyleable*>(m) != nullptr;
    k.LineEnds = dynamic_cast<const IStartLineEndStyleable*>(m) != nullptr;
    k.Border = dynamic_cast<const IBorderStyleable*>(m) != nullptr;
    k.ShapeStyleable = dynamic_cast<const IDocumentShapeStyleable*>(m) != nullptr;
    k.LinePattern = dynamic_cast<const ILinePatternStyleable*>(m) != nullptr;
    k.FillColour = dynamic_cast<const IFillableColour*>(m) != nullptr;
    k.FillOpacity = dynamic_cast<const IFillableOpacity*>(m) != nullptr;
    return k;
}

// A value per map class, worked out for the first map of each class.
// Classes are told apart by their type_info's address: a class seen twice
// under two addresses is only worked out twice.
template <typename T>
class PerMapClass
{
public:
    // The function must judge by the class alone, because its answer for the first map is handed
    // out for all later maps of that class. It is a plain function pointer, so a lambda passed
    // here can't capture anything.
    explicit PerMapClass(T (*make)(const IDataMap&)) : _make(make) {}
    // A linear search is enough, as the list grows with the number of classes and not of maps. The
    // value is returned as a copy, so a later call that makes the vector grow can't invalidate
    // what a caller got.
    T Of(const IDataMap& map)
    {
        // typeid on a reference to a polymorphic object gives its most derived class. The
        // type_info lives until the program ends, so its address can be kept as a key.
        const std::type_info* type = &typeid(map);
        for (const auto& [known, value] : _known) {
            if (known == type)
                return value;
        }
        _known.emplace_back(type, _make(map));
        return _known.back().second;
    }

private:
    T (*_make)(const IDataMap&);
    std::vector<std::pair<const std::type_info*, T>> _known;
};

} // namespace

// Both calls at the end refresh the rows, so the delegate is asked for its selection twice before
// the constructor returns and must be ready to answer by then. The guard holds a pointer to this
// object in a box of its own; it doesn't keep the object alive.
EditAnnotsVM::EditAnnotsVM(IEditAnnotsVMDelegate* dgate,
                           std::shared_ptr<AppData::IAppModelFeatureFlags> canvasModelFeatureFlags,
                           std::shared_ptr<AppData::UI::IDocumentHostDisplay> display,
                           std::shared_ptr<::Kestrova::Services::IFontService> fontService)
    : _delegate(dgate)
    , _canvasModelFeatureFlags(std::move(canvasModelFeatureFlags))
    , _display(std::move(display))
    , _fontService(std::move(fontService))
    , _guard(std::make_shared<EditAnnotsVM*>(this))
{
    using Shared::Diagnostics::ArgumentNullException;
    // All four are checked before the calls below, which already use the display, the flags and
    // the delegate, and the font service too when a font row is built.
    if (!_delegate)
        throw ArgumentNullException(QStringLiteral("dgate"), QStringLiteral("Delegate must not be null"));
    if (!_canvasModelFeatureFlags)
        throw ArgumentNullException(QStringLiteral("canvasModelFeatureFlags"));
    if (!_display)
        throw ArgumentNullException(QStringLiteral("display"));
    if (!_fontService)
        throw ArgumentNullException(QStringLiteral("fontService"));
    // The flags raise no change event of their own: whoever changes one
    // calls OnCanvasModelFeatureFlagsChanged.
    SynchroniseIsFontSelectionEnabled();
    // Refreshes once more, because the alignment rows depend on the value set here and the first
    // refresh ran before it was set.
    SynchroniseIsAlignmentEnabled();
}

// The guarded pointer is cleared before anything else, so a commit that resumes later finds null,
// or no guard at all, and leaves this object alone.
EditAnnotsVM::~EditAnnotsVM()
{
    *_guard = nullptr;
    // Rows are shared and a view may hold one longer than this list does, so they are detached
    // here and not just dropped.
    for (int i = 0; i < _editablePropertyVMs.Count(); ++i)
        _editablePropertyVMs[i]->DetachEventSource();
}

// Asks only whether a map exists and builds none. An empty selection gives true, so a caller to
// whom that matters must test for it separately.
bool EditAnnotsVM::AreAllAnnotsEditable(const SelectionElementList& elements) const
{
    return std::all_of(elements.begin(), elements.end(),
                       [](const auto& element) { return DataMapFactory::HasMap(element); });
}

// Rebuilds everything, even if the new selection offers the same properties. Rows fetched before
// this call are detached and no longer in the list.
void EditAnnotsVM::NotifyElementSelectionChanged() { RefreshEditAnnotationsOptions(); }

bool EditAnnotsVM::IsCloudDocument() const
{
    // Only a tab's host knows where its document lives.
    const auto* host = dynamic_cast<const ::Kestrova::Services::IDocumentHost*>(_display->DocumentHost().get());
    // A missing host and a host of another kind both end up as null here and count as not in the
    // cloud.
    return host && host->IsCloud();
}

// The cloud test wins over the flag: with the flag on and a cloud document the result is false.
// The result is stored, and CreateEditablePropertyVMs reads it, so the rows must be rebuilt after
// it is set.
void EditAnnotsVM::SynchroniseIsFontSelectionEnabled()
{
    _isFontSelectionEnabled = !IsCloudDocument() && _canvasModelFeatureFlags->IsFontSelectionEnabled();
    RefreshEditAnnotationsOptions();
}

void EditAnnotsVM::SynchroniseIsAlignmentEnabled()
{
    // No feature flag takes part here, which is why OnCanvasModelFeatureFlagsChanged doesn't lead
    // to this method.
    _isAlignmentEnabled = !IsCloudDocument();
    RefreshEditAnnotationsOptions();
}

void EditAnnotsVM::OnCanvasModelFeatureFlagsChanged(const QString& propertyName)
{
    // Matched by exact text. A change of any other flag is ignored and costs no refresh.
    if (propertyName == QStringLiteral("IsFontSelectionEnabled"))
        SynchroniseIsFontSelectionEnabled();
}

// The names become part of the analytics events sent by LogEditingFinished, so changing a string
// changes an event name. A cast also accepts derived classes, so a new map class that derives from
// one tested here needs its own test above that one.
QString EditAnnotsVM::MapClassName(const IDataMap& map)
{
    // Most derived first: highlighter ink is also ink.
    if (dynamic_cast<const HighlightedPathMap*>(&map))
        return QStringLiteral("HighlightedPathMap");
    if (dynamic_cast<const PathMap*>(&map))
        return QStringLiteral("PathMap");
    if (dynamic_cast<const LineMap*>(&map))
        return QStringLiteral("LineMap");
    if (dynamic_cast<const RectangleMap*>(&map))
        return QStringLiteral("RectangleMap");
    if (dynamic_cast<const PolygonMap*>(&map))
        return QStringLiteral("PolygonMap");
    if (dynamic_cast<const PolyLineMap*>(&map))
        return QStringLiteral("PolyLineMap");
    if (dynamic_cast<const EllipseMap*>(&map))
        return QStringLiteral("EllipseMap");
    if (dynamic_cast<const FreeTextCalloutMap*>(&map))
        return QStringLiteral("FreeTextCalloutMap");
    if (dynamic_cast<const FreeTextMap*>(&map))
        return QStringLiteral("FreeTextMap");
    if (dynamic_cast<const LinkMap*>(&map))
        return QStringLiteral("LinkMap");
    if (dynamic_cast<const RedactionPreviewMap*>(&map))
        return QStringLiteral("RedactionPreviewMap");
    // A class missing from the tests gets this name too, yet its maps still count: the refresh
    // leaves maps out by a cast to UnsupportedAnnotationMap, not by this text.
    return QStringLiteral("UnsupportedAnnotationMap");
}

// Elements without a map or with an unsupported one are left out, and the rows are built for the
// rest. With two ink paths and one unsupported element selected, two type names are recorded and
// the rows edit the two paths only.
void EditAnnotsVM::RefreshEditAnnotationsOptions()
{
    const auto elements = _delegate->GetSelectedElements();
    // Holds one name per usable element, duplicates included, and follows the latest refresh;
    // LogEditingFinished later reports exactly this list.
    _currentlySelectedAnnotationTypes.clear();
    MapList maps;
    maps.reserve(static_cast<std::size_t>(elements.size()));
    struct Named
    {
        bool Unsupported = false;
        QString Name;
    };
    // Both answers follow from the class, which PerMapClass requires, so a large selection pays
    // for the chain of casts in MapClassName once per class.
    PerMapClass<Named> names([](const IDataMap& map) {
        return Named{dynamic_cast<const UnsupportedAnnotationMap*>(&map) != nullptr, MapClassName(map)};
    });
    for (const auto& element : elements) {
        auto map = DataMapFactory::CreateFor(element);
        if (!map)
            continue;
        const auto named = names.Of(*map);
        if (named.Unsupported)
            continue;
        _currentlySelectedAnnotationTypes.append(named.Name);
        maps.push_back(std::move(map));
    }
    // Comes before the test for an empty selection, so that deselecting everything also removes
    // the old rows.
    for (int i = 0; i < _editablePropertyVMs.Count(); ++i)
        _editablePropertyVMs[i]->DetachEventSource();
    _editablePropertyVMs.Clear();
    // CreateEditablePropertyVMs must not get an empty list: its "all" flags start as true and
    // would stay so, and the row factories then read the first map.
    if (maps.empty())
        return;
    for (auto& vm : CreateEditablePropertyVMs(maps))
        _editablePropertyVMs.Add(std::move(vm));
}

// The result has the same length and order as the maps, with null where a map lacks the interface.
// Callers come here only once every map is known to have it, so they use the pointers unchecked.
// The pointers own nothing, which is why the row callbacks capture the map list itself and cast
// again when a change is made.
template <typename T>
std::vector<T*> EditAnnotsVM::As(const MapList& maps)
{
    std::vector<T*> typed;
    typed.reserve(maps.size());
    for (const auto& map : maps)
        typed.push_back(dynamic_cast<T*>(map.get()));
    return typed;
}

// A row appears only if every map supports it, because one change is applied to the whole
// selection. If one map has stroke and size and another has stroke only, allStrokeable stays true
// and allSizeable turns false: there is a colour row but no thickness row. The order of the blocks
// below is the order of the rows.
std::vector<EditAnnotsVM::PropertyVMPtr> EditAnnotsVM::CreateEditablePropertyVMs(const MapList& maps)
{
    bool allStrokeable = true, anyHighlighted = false, anyNotHighlighted = false, allSizeable = true;
    bool allFontStyleable = true, allFontSizeable = true, allHorizontal = true, allVertical = true;
    bool allStrokeStyleable = true, allLineEnds = true, allBorder = true, anyMeasured = false, allCloudy = true;
    bool allLinePattern = true, allFillColour = true, allFillOpacity = true;
    PerMapClass<MapKinds> classes(&KindsOf);
    // Runs parallel to maps, index by index; strokeConsumers relies on that to pick its maps.
    std::vector<MapKinds> kinds;
    kinds.reserve(maps.size());
    for (const auto& map : maps) {
        const auto k = classes.Of(*map);
        kinds.push_back(k);
        allStrokeable = allStrokeable && k.Strokeable;
        // Both flags can end up true. A mixed selection then gets two colour rows, one for the
        // highlighters and one for the other maps.
        if (k.Highlighted)
            anyHighlighted = true;
        else
            anyNotHighlighted = true;
        allSizeable = allSizeable && k.Sizeable;
        allFontStyleable = allFontStyleable && k.FontStyleable;
        allFontSizeable = allFontSizeable && k.FontSizeable;
        allHorizontal = allHorizontal && k.Horizontal;
        allVertical = allVertical && k.Vertical;
        allStrokeStyleable = allStrokeStyleable && k.StrokeStyleable;
        allLineEnds = allLineEnds && k.LineEnds;
        allBorder = allBorder && k.Border;
        // Measured and cloudy are the annotation's own.
        const auto* shaped = k.ShapeStyleable ? dynamic_cast<IDocumentShapeStyleable*>(map.get()) : nullptr;
        // Null when the map has no such interface or no shape. Such a map doesn't count as
        // measured, but it does make allCloudy false.
        const auto shape = shaped ? shaped->DocumentShape() : nullptr;
        if (shape && shape->Measure())
            anyMeasured = true;
        allCloudy = allCloudy && shape && shape->IsCloudy();
        allLinePattern = allLinePattern && k.LinePattern;
        allFillColour = allFillColour && k.FillColour;
        allFillOpacity = allFillOpacity && k.FillOpacity;
    }

    std::vector<PropertyVMPtr> vms;
    // Picks the maps on one side of the highlighter split and wraps them for the colour row. The
    // lambdas hold a shared pointer to the map, so it lives as long as the row or a commit still
    // uses it.
    const auto strokeConsumers = [&](bool highlighted) {
        std::vector<ColorSwatchPanelConsumer> consumers;
        for (std::size_t i = 0; i < maps.size(); ++i) {
            if (kinds[i].Highlighted != highlighted)
                continue;
            // Can't be null, as both calls of this lambda come after the test of allStrokeable.
            auto stroke = std::dynamic_pointer_cast<IStrokeable>(maps[i]);
            consumers.push_back(
                {[stroke](std::uint8_t r, std::uint8_t g, std::uint8_t b) { return stroke->CreateStrokeColorChangeArgs(r, g, b); },
                 [stroke](double o) { return stroke->CreateStrokeOpacityChangeArgs(o); },
                 [stroke] { return stroke->GetStrokeColor(); }, [stroke] { return stroke->GetStrokeOpacity(); }});
        }
        return consumers;
    };
    if (allStrokeable && anyHighlighted)
        vms.push_back(CreateColorSwatchVm(strokeConsumers(true), Title("HighlighterColor"),
                                          ColorSwatchTargetPropertyType::HighlightStroke, true, true));
    if (allStrokeable && anyNotHighlighted) {
        // The title depends on the whole selection, highlighters included. If all maps have a font
        // size and a fill colour, the stroke is the text's colour and the title is "Text"; with a
        // fill colour alone it is "Stroke", to tell it from the fill row; otherwise it is "Color".
        const char* key = allFontSizeable && allFillColour ? "Text" : allFillColour ? "Stroke" : "Color";
        vms.push_back(CreateColorSwatchVm(strokeConsumers(false), Title(key), ColorSwatchTargetPropertyType::Stroke,
                                          false, true));
    }
    if (allSizeable) {
        std::vector<SizePanelConsumer> consumers;
        for (const auto& map : maps) {
            auto sizeable = std::dynamic_pointer_cast<ISizeable>(map);
            consumers.push_back({[sizeable](double s) { return sizeable->CreateSizeChangeArgs(s); },
                                 [sizeable] { return sizeable->GetSize(); }});
        }
        // Thickness runs from 0.5 to 64, and 10 is shown when the maps differ. The empty error
        // name makes the log text end in "Size".
        vms.push_back(CreateSizeVm(std::move(consumers), Title("Thickness"), QString(), 0.5, 64, 10));
    }
    if (allFontStyleable && _isFontSelectionEnabled) {
        vms.push_back(CreateFontVm(maps));
        vms.push_back(CreateFontStyleVm(maps));
    }
    if (allFontSizeable) {
        std::vector<SizePanelConsumer> consumers;
        for (const auto& map : maps) {
            auto sizeable = std::dynamic_pointer_cast<IFontSizeable>(map);
            consumers.push_back({[sizeable](double s) { return sizeable->CreateFontSizeChangeArgs(s); },
                                 [sizeable] { return sizeable->GetFontSize(); }});
        }
        // The same kind of row as for thickness, here with a range from 6 to 72 and 32 shown for
        // differing font sizes.
        vms.push_back(CreateSizeVm(std::move(consumers), Title("FontSize"), QStringLiteral("Font"), 6, 72, 32));
    }
    if (allHorizontal && _isAlignmentEnabled)
        vms.push_back(CreateHorizontalAlignmentVm(maps));
    if (allVertical && _isAlignmentEnabled)
        vms.push_back(CreateVerticalAlignmentVm(maps));
    if (allStrokeStyleable)
        vms.push_back(CreateStrokeStyleableVm(maps));
    if (allLineEnds) {
        vms.push_back(CreateLineEndStartStyleableVm(maps));
        vms.push_back(CreateLineEndEndStyleableVm(maps));
    }
    // One measured shape is enough to withhold the border row from the whole selection.
    if (allBorder && !anyMeasured)
        vms.push_back(CreateBorderStyleableVm(maps, allCloudy));
    if (allLinePattern)
        vms.push_back(CreateLinePatternStyleableVm(maps));
    if (allFillColour) {
        std::vector<ColorSwatchPanelConsumer> consumers;
        QString fillTitle;
        bool sameTitle = true;
        for (const auto& map : maps) {
            auto fill = std::dynamic_pointer_cast<IFillableColour>(map);
            auto opacity = std::dynamic_pointer_cast<IFillableOpacity>(map);
            const QString text = fill->FillTitleText();
            // The consumer is added at the end of the loop body, so an empty list means this is
            // the first map, whose title the others are compared with.
            if (consumers.empty())
                fillTitle = text;
            else if (text != fillTitle)
                sameTitle = false;
            // The two opacity functions start empty and are filled below if the map has fill
            // opacity. A map without it makes allFillOpacity false, and CreateColorSwatchVm then
            // calls neither, which matters because calling an empty std::function throws.
            ColorSwatchPanelConsumer consumer{
                [fill](std::uint8_t r, std::uint8_t g, std::uint8_t b) { return fill->CreateFillColorChangeArgs(r, g, b); },
                {}, [fill] { return fill->GetFillColor(); }, {}};
            if (opacity) {
                consumer.CreateColorOpacityChangeArgs = [opacity](double o) { return opacity->CreateFillOpacityChangeArgs(o); };
                consumer.GetOpacity = [opacity] { return opacity->GetFillOpacity(); };
            }
            consumers.push_back(std::move(consumer));
        }
        // Equal titles are kept: two maps that both say A show A. As soon as one differs, the
        // general fill title is used.
        vms.push_back(CreateColorSwatchVm(std::move(consumers), sameTitle ? fillTitle : Title("FillTitle"),
                                          ColorSwatchTargetPropertyType::Fill, false, allFillOpacity));
    }
    return vms;
}

// Serves the stroke and highlighter rows as well as fill. Despite its name, isAvailableFillOpacity
// covers the opacity of whichever target is given; the stroke rows pass true.
EditAnnotsVM::PropertyVMPtr EditAnnotsVM::CreateColorSwatchVm(std::vector<ColorSwatchPanelConsumer> consumers,
                                                              const QString& title,
                                                              ColorSwatchTargetPropertyType target,
                                                              bool useHighlightColors, bool isAvailableFillOpacity)
{
    auto vm = std::make_shared<ColorSwatchVM>();
    vm->SetTitle(title);
    vm->SetTargetPropertyType(target);
    vm->SetIsAvailableOpacity(isAvailableFillOpacity);
    vm->SetUseHighlightColors(useHighlightColors);
    // The callbacks, and the commits they start, share this one list by pointer. It is const
    // because a commit may still read it after the row is gone.
    const auto shared = std::make_shared<const std::vector<ColorSwatchPanelConsumer>>(std::move(consumers));
    const QString name = TargetName(target);
    vm->ColorChanged = [this, shared, name](Shared::Types::Color::ColorComponents v) {
        Commit(
            [shared, v] {
                EditArgsList list;
                for (const auto& c : *shared)
                    list.append(c.CreateColorChangeArgs(v.Red(), v.Green(), v.Blue()));
                return list;
            },
            ErrorText(name + QStringLiteral("Color")));
    };
    // Without opacity no handler is set, since some consumers may then have no function to make
    // the records with.
    if (isAvailableFillOpacity) {
        vm->OpacityChanged = [this, shared, name](double v) {
            Commit(
                [shared, v] {
                    EditArgsList list;
                    for (const auto& c : *shared)
                        list.append(c.CreateColorOpacityChangeArgs(v));
                    return list;
                },
                ErrorText(name + QStringLiteral("Opacity")));
        };
    }
    const auto& all = *shared;
    bool multiColour = false;
    bool multiOpacity = false;
    // Taken as the yardstick for the others. With no consumers a default colour and full opacity
    // stand in.
    const ColorBytes first = all.empty() ? ColorBytes{} : all.front().GetColor();
    const double firstOpacity = isAvailableFillOpacity && !all.empty() ? all.front().GetOpacity() : 1.0;
    // Starts at the second consumer, so a single one can't count as mixed. Opacities are compared
    // exactly, so even a tiny difference makes the selection mixed.
    for (std::size_t i = 1; i < all.size(); ++i) {
        multiColour = multiColour || !(all[i].GetColor() == first);
        if (isAvailableFillOpacity)
            multiOpacity = multiOpacity || all[i].GetOpacity() != firstOpacity;
    }
    vm->SetIsMultiColorSelection(multiColour);
    // A mixed selection shows the zero colour and not one map's colour. A common colour is passed
    // with alpha 255, because opacity is kept as a value of its own.
    vm->SetSelectedColor(multiColour ? Shared::Types::Color::ColorComponents(0u)
                                     : Shared::Types::Color::ColorComponents(first.Red, first.Green, first.Blue, 255));
    vm->SetIsMultiOpacitySelection(multiOpacity);
    // Mixed opacities show as 0.5, and a row without opacity counts as fully opaque.
    vm->SetSelectedOpacity(isAvailableFillOpacity ? (multiOpacity ? 0.5 : firstOpacity) : 1.0);
    // Reads the opacity back from the view model, so it must come after the line that sets it. The
    // tolerance lets a value such as 0.00005 pass as transparent.
    vm->SetIsTransparent(std::abs(vm->SelectedOpacity()) < 0.0001);
    return vm;
}

// Used for thickness and for font size. The sizes 3 and 5 together mark the row as mixed and show
// the default, while a lone 3.26 is shown as 3.3.
EditAnnotsVM::PropertyVMPtr EditAnnotsVM::CreateSizeVm(std::vector<SizePanelConsumer> consumers, const QString& title,
                                                       const QString& errorName, double minSize, double maxSize,
                                                       double defaultSize)
{
    auto vm = std::make_shared<SizeVM>();
    vm->SetTitle(title);
    const auto shared = std::make_shared<const std::vector<SizePanelConsumer>>(std::move(consumers));
    vm->SizeChanged = [this, shared, errorName](double v) {
        Commit(
            [shared, v] {
                EditArgsList list;
                for (const auto& c : *shared)
                    list.append(c.CreateSizeChangeArgs(v));
                return list;
            },
            ErrorText(errorName + QStringLiteral("Size")));
    };
    vm->SetMinSize(minSize);
    vm->SetMaxSize(maxSize);
    const auto& all = *shared;
    const double first = all.empty() ? defaultSize : all.front().GetSize();
    bool multi = false;
    // Compares the unrounded sizes: 3.26 and 3.3 count as different although both would be shown
    // as 3.3.
    for (std::size_t i = 1; i < all.size() && !multi; ++i)
        multi = all[i].GetSize() != first;
    vm->SetIsMultiSizeSelection(multi);
    // Only the shown number is rounded; the document keeps its own value until the user makes a
    // change. A size of 0.25 becomes 2.5, then 2, and is shown as 0.2.
    vm->SetSize(multi ? defaultSize : RoundSize(first));
    return vm;
}

EditAnnotsVM::PropertyVMPtr EditAnnotsVM::CreateFontVm(const MapList& maps)
{
    auto vm = std::make_shared<FontVM>();
    vm->SetTitle(Title("Font"));
    vm->FontChanged = [this, maps](const Font& font) {
        // Copied out of the parameter, which is a reference and may be gone by the time the
        // records are made.
        const QString name = font.FontName;
        Commit(
            [maps, name] {
                EditArgsList list;
                for (auto* m : As<IFontStyleable>(maps))
                    list.append(m->CreateFontStyleChangeArgs(name, std::nullopt, std::nullopt, std::nullopt));
                return list;
            },
            ErrorText(QStringLiteral("Font")));
    };
    std::vector<FontGroup> groups;
    // The service is asked for its fonts whenever this row is built, thus on every refresh that
    // offers a font choice.
    groups.emplace_back(FontGroup::FontGroupType::All, _fontService->GetAllFonts());
    vm->SetFonts(std::move(groups));
    const auto typed = As<IFontStyleable>(maps);
    const QString first = typed.front()->GetFontFamily();
    bool multi = false;
    for (std::size_t i = 1; i < typed.size() && !multi; ++i)
        multi = typed[i]->GetFontFamily() != first;
    // Differing families still show the first map's font; the flag set next is what marks the
    // selection as mixed.
    vm->SetSelectedFont(first);
    vm->SetIsMultiAlignmentSelection(multi);
    return vm;
}

EditAnnotsVM::PropertyVMPtr EditAnnotsVM::CreateFontStyleVm(const MapList& maps)
{
    auto vm = std::make_shared<FontStyleVM>();
    vm->SetTitle(Title("Font style"));
    // The three handlers below share this function and fill in just the part that changed, leaving
    // the others as nullopt. Switching bold on passes true and two nullopts, and a failure is
    // logged as "Font Style - bold". The text behind the pointer is copied into the message at
    // once, so the pointer isn't kept.
    const auto style = [this, maps](std::optional<bool> bold, std::optional<bool> italic,
                                    std::optional<GeometryEnums::TextDecoration> decoration, const char* what) {
        Commit(
            [maps, bold, italic, decoration] {
                EditArgsList list;
                for (auto* m : As<IFontStyleable>(maps))
                    list.append(m->CreateFontStyleChangeArgs(QString(), bold, italic, decoration));
                return list;
            },
            ErrorText(QStringLiteral("Font Style - ") + QString::fromLatin1(what)));
    };
    vm->BoldChanged = [style](bool v) { style(v, std::nullopt, std::nullopt, "bold"); };
    vm->ItalicChanged = [style](bool v) { style(std::nullopt, v, std::nullopt, "italic"); };
    vm->TextDecorationChanged = [style](GeometryEnums::TextDecoration v) {
        style(std::nullopt, std::nullopt, v, "underline");
    };
    // The vector is a temporary, but the pointer taken from it stays valid because the map list
    // owns the object.
    const auto* first = As<IFontStyleable>(maps).front();
    vm->SetBold(first->GetBold());
    vm->SetItalic(first->GetItalic());
    vm->SetUnderline(first->GetUnderline());
    vm->SetStrikethrough(first->GetStrikethrough());
    // Any selection of more than one map counts as mixed here, without comparing values, and the
    // states above are the first map's.
    vm->SetIsMultiAlignmentSelection(maps.size() > 1);
    return vm;
}

EditAnnotsVM::PropertyVMPtr EditAnnotsVM::CreateHorizontalAlignmentVm(const MapList& maps)
{
    auto vm = std::make_shared<HorizontalAlignmentVM>();
    vm->SetTitle(Title("HorizontalAlignment"));
    vm->HorizontalAlignmentChanged = [this, maps](GeometryEnums::HorizontalAlignment v) {
        Commit(
            [maps, v] {
                EditArgsList list;
                for (auto* m : As<IHorizontalAlignable>(maps))
                    list.append(m->CreateHorizontalAlignmentChangeArgs(v));
                return list;
            },
            ErrorText(QStringLiteral("Horizontal Alignment")));
    };
    const auto typed = As<IHorizontalAlignable>(maps);
    const auto first = typed.front()->GetHorizontalAlignment();
    bool multi = false;
    for (std::size_t i = 1; i < typed.size() && !multi; ++i)
        multi = typed[i]->GetHorizontalAlignment() != first;
    vm->SetIsMultiAlignmentSelection(multi);
    // Left is only a placeholder when the maps differ; the flag set above tells it from a real
    // common Left.
    vm->SetSelectedAlignment(multi ? GeometryEnums::HorizontalAlignment::Left : first);
    return vm;
}

EditAnnotsVM::PropertyVMPtr EditAnnotsVM::CreateVerticalAlignmentVm(const MapList& maps)
{
    auto vm = std::make_shared<VerticalAlignmentVM>();
    vm->SetTitle(Title("VerticalAlignment"));
    vm->VerticalAlignmentChanged = [this, maps](GeometryEnums::VerticalAlignment v) {
        Commit(
            [maps, v] {
                EditArgsList list;
                // The casts are repeated for each commit on the captured list, which keeps the
                // maps alive even after a refresh has replaced the rows.
                for (auto* m : As<IVerticalAlignable>(maps))
                    list.append(m->CreateVerticalAlignmentChangeArgs(v));
                return list;
            },
            ErrorText(QStringLiteral("Vertical Alignment")));
    };
    const auto typed = As<IVerticalAlignable>(maps);
    const auto first = typed.front()->GetVerticalAlignment();
    bool multi = false;
    for (std::size_t i = 1; i < typed.size() && !multi; ++i)
        multi = typed[i]->GetVerticalAlignment() != first;
    vm->SetIsMultiAlignmentSelection(multi);
    // Top plays the part that Left has in the horizontal row: a value to show while the flag says
    // the maps disagree.
    vm->SetSelectedAlignment(multi ? GeometryEnums::VerticalAlignment::Top : first);
    return vm;
}

EditAnnotsVM::PropertyVMPtr EditAnnotsVM::CreateStrokeStyleableVm(const MapList& maps)
{
    auto vm = std::make_shared<StrokeStyleVM>();
    vm->SetTitle(Title("DashPattern"));
    vm->StyleChanged = [this, maps](StrokeStyles v) {
        Commit(
            [maps, v] {
                EditArgsList list;
                for (auto* m : As<IStrokeStyleable>(maps))
                    list.append(m->CreateStrokeStyleChangeArgs(v));
                return list;
            },
            ErrorText(QStringLiteral("StrokeStyle")));
    };
    const auto typed = As<IStrokeStyleable>(maps);
    const auto first = typed.front()->GetStrokeStyle();
    bool multi = false;
    for (std::size_t i = 1; i < typed.size() && !multi; ++i)
        multi = typed[i]->GetStrokeStyle() != first;
    vm->SetIsMultiStyleSelection(multi);
    // Unknown keeps a mixed selection from looking as if one of the real styles applied to all.
    vm->SetSelectedStyle(multi ? StrokeStyles::Unknown : first);
    return vm;
}

EditAnnotsVM::PropertyVMPtr EditAnnotsVM::CreateLineEndStartStyleableVm(const MapList& maps)
{
    auto vm = std::make_shared<LineEndStartStyleVM>();
    vm->SetTitle(Title("Start Line Ending"));
    vm->StyleChanged = [this, maps](GeometryEnums::LineEndStyle v) {
        Commit(
            [maps, v] {
                EditArgsList list;
                for (auto* m : As<IStartLineEndStyleable>(maps))
                    list.append(m->CreateStartLineEndStyleChangeArgs(v));
                return list;
            },
            ErrorText(QStringLiteral("Line End Style")));
    };
    const auto typed = As<IStartLineEndStyleable>(maps);
    const auto first = typed.front()->GetStartLineEndStyle();
    bool multi = false;
    for (std::size_t i = 1; i < typed.size() && !multi; ++i)
        multi = typed[i]->GetStartLineEndStyle() != first;
    vm->SetIsMultiStyleSelection(multi);
    // None is shown for differing starts, so the flag and not the style tells whether the
    // selection is mixed.
    vm->SetStartLineEndStyle(multi ? GeometryEnums::LineEndStyle::None : first);
    return vm;
}

EditAnnotsVM::PropertyVMPtr EditAnnotsVM::CreateLineEndEndStyleableVm(const MapList& maps)
{
    auto vm = std::make_shared<LineEndEndStyleVM>();
    vm->SetTitle(Title("End Line Ending"));
    vm->StyleChanged = [this, maps](GeometryEnums::LineEndStyle v) {
        Commit(
            [maps, v] {
                EditArgsList list;
                // Goes through the same interface as the start row but makes records for the other
                // end, so a change here leaves the start to its own row.
                for (auto* m : As<IStartLineEndStyleable>(maps))
                    list.append(m->CreateEndLineEndStyleChangeArgs(v));
                return list;
            },
            ErrorText(QStringLiteral("Line End Style")));
    };
    const auto typed = As<IStartLineEndStyleable>(maps);
    const auto first = typed.front()->GetEndLineEndStyle();
    bool multi = false;
    for (std::size_t i = 1; i < typed.size() && !multi; ++i)
        multi = typed[i]->GetEndLineEndStyle() != first;
    vm->SetIsMultiStyleSelection(multi);
    vm->SetEndLineEndStyle(multi ? GeometryEnums::LineEndStyle::None : first);
    return vm;
}

EditAnnotsVM::PropertyVMPtr EditAnnotsVM::CreateBorderStyleableVm(const MapList& maps, bool isCloudy)
{
    auto vm = std::make_shared<BorderStyleVM>();
    vm->SetTitle(Title("Border"));
    vm->BorderStyleChanged = [this, maps](GeometryEnums::BorderStyle v) {
        Commit(
            [maps, v] {
                EditArgsList list;
                for (auto* m : As<IBorderStyleable>(maps))
                    list.append(m->CreateBorderStyleChangeArgs(v));
                return list;
            },
            ErrorText(QStringLiteral("BorderStyle")));
    };
    // Cloud is shown only if every map's shape is cloudy. With one cloudy and one plain shape,
    // isCloudy is false and the first map's border style is shown. This row sets no flag for
    // differing styles.
    vm->SetSelectedBorderStyle(isCloudy ? GeometryEnums::BorderStyle::Cloud
                                        : As<IBorderStyleable>(maps).front()->GetBorderStyle());
    return vm;
}

EditAnnotsVM::PropertyVMPtr EditAnnotsVM::CreateLinePatternStyleableVm(const MapList& maps)
{
    auto vm = std::make_shared<LinePatternVM>();
    vm->SetTitle(Title("LineStyle"));
    vm->LinePatternChanged = [this, maps](ILinePatternStyleable::LinePattern v) {
        Commit(
            [maps, v] {
                EditArgsList list;
                for (auto* m : As<ILinePatternStyleable>(maps))
                    list.append(m->CreateLinePatternChangeArgs(v));
                return list;
            },
            ErrorText(QStringLiteral("LinePattern")));
    };
    // The first map speaks for the whole selection: the patterns aren't compared, though a change
    // is still written to all maps.
    vm->SetSelectedLinePattern(As<ILinePatternStyleable>(maps).front()->GetLinePattern());
    return vm;
}

void EditAnnotsVM::Commit(std::function<EditArgsList()> make, QString message)
{
    // Each commit waits for the one before, so two quick changes reach the
    // document in the order they were made.
    auto before = _lastCommit;
    // Returns without waiting for the result. After changes A, B and C, B holds A's task and C
    // holds B's, and this field keeps the last one as the link for the next change.
    _lastCommit = CommitAndReport(std::move(make), std::move(message), std::move(before));
}

// Takes its arguments by value because a coroutine can outlive the call that started it, and
// references to the caller's objects would then dangle.
SharedTask<void> EditAnnotsVM::CommitAndReport(std::function<EditArgsList()> make, QString message,
                                               SharedTask<void> before)
{
    // Taken before the first suspension, while this object surely exists. After a co_await only
    // the guard may be used to reach it.
    std::weak_ptr<EditAnnotsVM*> guard = _guard;
    try {
        // Called inside the try block, so an exception while making the records is handled like a
        // failed edit. The records are made before the wait for the earlier commit, which happens
        // in CommitEdit.
        auto records = make();
        auto commit = CommitEdit(std::move(records), std::move(before));
        co_await std::move(commit);
        co_return;
    } catch (...) {
        // The panel shows a value that was never applied: say so, log the
        // cause and show the document's values again.
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true, message);
    }
    // Both tests are needed: the lock fails if the guard is gone, and the pointer in it is null
    // once the destructor has begun. The lock keeps only the guard alive, not the view model.
    const auto alive = guard.lock();
    if (!alive || !*alive)
        co_return;
    auto* self = *alive;
    self->_delegate->OnEditAnnotsFailed();
    // Replaces all rows, including the one whose change failed, so that they show what the
    // document holds.
    self->RefreshEditAnnotationsOptions();
}

SharedTask<void> EditAnnotsVM::CommitEdit(EditArgsList argList, SharedTask<void> before)
{
    std::weak_ptr<EditAnnotsVM*> guard = _guard;
    // The first commit has no task before it, and a completed one needs no waiting. An earlier
    // failure is swallowed here, so it doesn't stop the changes made after it.
    if (before.IsValid() && !before.IsCompleted()) {
        try {
            co_await before;
        } catch (...) {
            // Reported by its own flow.
        }
    }
    // Looked up only after the wait, during which the view model may have gone. In that case the
    // edit is dropped, and the task still ends normally, without a failure report.
    auto alive = guard.lock();
    if (!alive || !*alive)
        co_return;
    // Held by the edit: the view that asked may go while it runs.
    auto editor = (*alive)->_delegate->GetDataEditor();
    // Given up before the next wait and locked afresh after it, as the answer may have changed by
    // then.
    alive.reset();
    // Without an editor nothing is written, and this doesn't count as a failure; _hasPerformedEdit
    // simply stays as it was.
    if (!editor)
        co_return;
    // Named first: a temporary inside the awaited expression is not safe
    // with this compiler's coroutines.
    std::function<void()> edit = [editor, argList] { editor->EditAnnots(argList); };
    auto work = Controls::RunEditInBackground(std::move(edit));
    // If this throws, the flag below isn't set and the exception travels on to CommitAndReport,
    // which logs it and restores the rows.
    co_await std::move(work);
    alive = guard.lock();
    if (alive && *alive)
        (*alive)->_hasPerformedEdit = true;
}

// Needs an object already owned by a shared_ptr; shared_from_this throws otherwise, so this can't
// be called from the constructor.
Shared::Foundation::Qml::BoundViewModel EditAnnotsVM::Bound()
{
    return Shared::Foundation::Qml::BoundViewModel::From(shared_from_this());
}

// The table is built on the first call and shared by all instances, so it may hold only member
// pointers and nothing that belongs to one object.
const Shared::Foundation::Qml::BindingTable<EditAnnotsVM>& EditAnnotsVM::Bindings()
{
    // The rows and panels are the view's own; it reads the list itself.
    static const auto table = Shared::Foundation::Qml::BindingTable<EditAnnotsVM>()
                                  .Property("IsFontSelectionEnabled", &EditAnnotsVM::IsFontSelectionEnabled)
                                  .Property("IsAlignmentEnabled", &EditAnnotsVM::IsAlignmentEnabled);
    return table;
}

// Must be called when an editing session begins; otherwise an edit from the session before would
// make the next one count as a success.
void EditAnnotsVM::LogEditingStarted() { _hasPerformedEdit = false; }

// Sends one event per recorded type and then one for the session. With PathMap and LineMap
// selected and one finished edit, both types are sent with "Success", followed by
// "EditAnnotation.UserFlow:Success". An edit still running at this moment doesn't count yet,
// because the flag is set only when it ends.
void EditAnnotsVM::LogEditingFinished()
{
    const auto analytics = _delegate->GetAnalytics();
    if (!analytics)
        return;
    const QString result = _hasPerformedEdit ? QStringLiteral("Success") : QStringLiteral("Failure");
    for (const auto& type : _currentlySelectedAnnotationTypes)
        analytics->TrackEvent(::Kestrova::Enumerations::AnalyticsCategory::Document,
                              QStringLiteral("EditAnnotation.Type:") + type + QStringLiteral(", ") + result, std::nullopt);
    analytics->TrackEvent(::Kestrova::Enumerations::AnalyticsCategory::Document, QStringLiteral("EditAnnotation.UserFlow:") + result,
                          std::nullopt);
}

// Leaves the list empty, so the loop in the destructor finds nothing more to detach. The guard
// stays set: commits under way can still reach this object until it is destroyed.
void EditAnnotsVM::OnDispose()
{
    for (int i = 0; i < _editablePropertyVMs.Count(); ++i)
        _editablePropertyVMs[i]->DetachEventSource();
    _editablePropertyVMs.Clear();
}

} // namespace Kestrova::Views::Parts::ContextMenus
