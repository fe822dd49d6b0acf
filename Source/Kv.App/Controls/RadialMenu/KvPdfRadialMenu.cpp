/*
 * Runs a ring-shaped tool menu whose segments come from a QML template and are found by object
 * name. A segment's release signal passes through Run to a handler that selects a tool, edits the
 * tool whose options are open, or moves along the _navigation stack of menus. Selecting sets the
 * canvas's current tool and then moves the indicators; editing writes to the tool and refreshes
 * the options menu from it. OnApplyTemplate has to run before parts, handlers and navigation
 * exist, so lookups give null until then and callers test for it. One storyboard at a time
 * animates the menus, and keys walk the visible segments by their angle.
 */
#include "Kv.App/Controls/RadialMenu/KvPdfRadialMenu.h"

#include "Kv.App/Controls/IconPresenter.h"
#include "Kv.App/Controls/RadialMenu/RadialInnerBackground.h"
#include "Kv.App/Controls/RadialMenu/RadialMeterSlice.h"
#include "Kv.App/Controls/RadialMenu/RadialOuterBackground.h"
#include "Kv.App/Controls/RadialMenu/RadialOuterDividers.h"
#include "Kv.App/Controls/RadialMenu/RadialOuterExpandButton.h"
#include "Kv.App/Controls/RadialMenu/ThemeController.h"
#include "Kv.App/Controls/Toolbar/ToolIcon.h"
#include "Kv.App/Converters/IconConverters.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.DataModel/AppData/AppModel.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfToolTypeExtensions.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/EnumName.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QLocale>
#include <QPropertyAnimation>
#include <QtQml/qqml.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace Kestrova::Controls::RadialMenu {

using Shared::Canvas::Tools::Model::KvPdfToolTypeExtensions;
using Shared::Canvas::Tools::Model::PenType;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Color::ColorComponents;
namespace Keys = AppData::Settings::Keys;
using Type = Shared::Canvas::Tools::Model::KvPdfToolType;

namespace {

const QUrl kRadialMenuTemplate(QStringLiteral("qrc:/Kestrova/App/Controls/RadialMenu/KvPdfRadialMenu.qml"));
// Dynamic property that marks an element whose rotation and scale belong to an animation.
// PrepareTransform sets it and ClearRadialTransform takes it off.
const char* const kRadialHandledProperty = "kvRenderTransform";

QColor RadialBrush(ColorComponents colour)
{
    // fromRgba keeps the alpha byte; the QColor constructor from a packed value would drop it and
    // give an opaque colour.
    return QColor::fromRgba(colour.Value());
}

ColorComponents RadialComponents(const QColor& colour)
{
    return ColorComponents(colour.rgba());
}

QString RadialSize(float value)
{
    return Shared::Diagnostics::NumberFormatter::Format(value, u"0.#");
}

// The types that share the PART_TextReview group button. The last one used is remembered in the
// settings, and this test keeps another kind of tool from taking over that button in
// RefreshBindings.
bool IsRadialTextReviewType(Type type)
{
    switch (type) {
    case Type::TextHighlight:
    case Type::TextReviewEraser:
    case Type::TextSquiggly:
    case Type::TextUnderline:
    case Type::TextStrikeout: return true;
    default: return false;
    }
}

// The same grouping for PART_InsertMeasurement. MeasureCalibration belongs to the group but is
// shown without a thickness.
bool IsRadialMeasurementType(Type type)
{
    switch (type) {
    case Type::MeasureCalibration:
    case Type::MeasureLinear:
    case Type::MeasureAreaRectangle:
    case Type::MeasureAreaPolygon:
    case Type::MeasureLinearPolyLine: return true;
    default: return false;
    }
}

// Leads from a tool type to the segment that carries its indicator. A type without a row gets an
// empty name from ButtonNameOf, and UpdateViewStateBasedOnSelection then throws, so a new
// selectable type needs a row here as well as one in ConnectHandlers.
const std::map<Type, const char*>& RadialButtonTable()
{
    static const std::map<Type, const char*> table = {
        {Type::TextInsert, "PART_InsertText"},
        {Type::Pen1, "PART_Pen"},
        {Type::Pen2, "PART_Pen2"},
        {Type::Pan, "PART_Pan"},
        {Type::Eraser, "PART_Eraser"},
        {Type::ShapeArrow, "PART_InsertArrow"},
        {Type::ShapeEllipse, "PART_InsertEllipse"},
        {Type::ShapeLine, "PART_InsertLine"},
        {Type::ShapeRectangle, "PART_InsertRectangle"},
        {Type::ImageInsertFromCamera, "PART_InsertFromImage"},
        {Type::ImageInsertFromFile, "PART_InsertFromFile"},
        {Type::TextSelect, "PART_SelectText"},
        {Type::RectangleSelect, "PART_SelectObject"},
        {Type::NoteInsert, "PART_InsertNote"},
        {Type::Bookmark, "PART_InsertBookmark"},
        {Type::TextHighlight, "PART_SubHighlight"},
        {Type::TextReviewEraser, "PART_HighlightRemove"},
        {Type::TextSquiggly, "PART_Squiggly"},
        {Type::TextUnderline, "PART_Underline"},
        {Type::TextStrikeout, "PART_Strikeout"},
        {Type::LaserPen, "PART_LaserPen"},
        {Type::ShapePolygon, "PART_InsertPolygon"},
        {Type::ShapeRectangleCloud, "PART_InsertCloud"},
        {Type::MeasureCalibration, "PART_MeasureCalibration"},
        {Type::MeasureLinear, "PART_MeasureLinear"},
        {Type::MeasureAreaRectangle, "PART_MeasureAreaRect"},
        {Type::MeasureAreaPolygon, "PART_MeasureAreaPoly"},
        {Type::LassoSelect, "PART_SelectLasso"},
        {Type::ShapePolyLine, "PART_InsertPolyLine"},
        {Type::MeasureLinearPolyLine, "PART_MeasureLinearPoly"},
        {Type::Callout, "PART_InsertCallout"},
        {Type::HighlightPen, "PART_FreehandHighlight"},
        {Type::Snapshot, "PART_InsertSnapshot"},
    };
    return table;
}

// How RefreshBindings paints one button. With useForeground the icon's background takes the tool's
// colour instead of its fill; with tip the button also shows the thickness.
struct RadialRefreshRow
{
    Type type;
    const char* button;
    bool useForeground;
    bool tip;
};

// Types left out, such as Pan or TextSelect, keep the look the template gave them. Row positions
// also index the log-once flags in RefreshBindings, which are sized from this table.
const RadialRefreshRow kRadialRefreshRows[] = {
    {Type::Pen1, "PART_Pen", false, true},
    {Type::Pen2, "PART_Pen2", false, true},
    {Type::LaserPen, "PART_LaserPen", false, true},
    {Type::Eraser, "PART_Eraser", false, true},
    {Type::HighlightPen, "PART_FreehandHighlight", false, true},
    {Type::TextInsert, "PART_InsertText", false, true},
    {Type::Callout, "PART_InsertCallout", true, true},
    {Type::ShapePolygon, "PART_InsertPolygon", true, true},
    {Type::ShapeRectangleCloud, "PART_InsertCloud", true, true},
    {Type::ShapeArrow, "PART_InsertArrow", true, true},
    {Type::ShapeEllipse, "PART_InsertEllipse", true, true},
    {Type::ShapeLine, "PART_InsertLine", true, true},
    {Type::ShapeRectangle, "PART_InsertRectangle", true, true},
    {Type::TextHighlight, "PART_SubHighlight", false, false},
    {Type::TextUnderline, "PART_Underline", false, false},
    {Type::TextStrikeout, "PART_Strikeout", false, false},
    {Type::TextSquiggly, "PART_Squiggly", false, false},
    {Type::TextReviewEraser, "PART_HighlightRemove", false, false},
    {Type::MeasureLinear, "PART_MeasureLinear", true, true},
    {Type::MeasureAreaRectangle, "PART_MeasureAreaRect", true, true},
    {Type::MeasureLinearPolyLine, "PART_MeasureLinearPoly", true, true},
    {Type::MeasureAreaPolygon, "PART_MeasureAreaPoly", true, true},
};

// Size: needle angle.
const std::map<int, int>& RadialTextSizeAngles()
{
    // Fifteen sizes, 18 degrees apart: from 270 for size 8, over 0 for size 16, to 162 for size
    // 72. The sizes are not evenly spaced, so the angle cannot be computed from the size and has
    // to be looked up.
    static const std::map<int, int> table = {{8, 270},  {9, 288},  {10, 306}, {12, 324}, {14, 342},
                                             {16, 0},   {18, 18},  {20, 36},  {22, 54},  {24, 72},
                                             {26, 90},  {28, 108}, {36, 126}, {48, 144}, {72, 162}};
    return table;
}

// One main colour of the options menu: its button, the segment that opens its shades, and the
// alpha-first hex colour the button offers instead while a HighlightPen is being set up.
struct RadialColourButton
{
    const char* button;
    const char* expand;
    const char* highlighter;
};

// The order black, red, orange, green, blue, purple is shared with the colourSlots array in
// ConfigureOptionMenu, which is read by the same index. Reordering one without the other would
// give buttons the wrong colours.
const RadialColourButton kRadialColourButtons[] = {
    {"PART_BlackButton", "PART_BlackButtonExpand", "FFFF00FF"},
    {"PART_RedButton", "PART_RedButtonExpand", "FFFF0000"},
    {"PART_OrangeButton", "PART_OrangeButtonExpand", "FFF6901E"},
    {"PART_GreenButton", "PART_GreenButtonExpand", "FF00FF00"},
    {"PART_BlueButton", "PART_BlueButtonExpand", "FF01AEED"},
    {"PART_PurpleButton", "PART_PurpleButtonExpand", "FFFFFF00"},
};

// The inner buttons directly inside these panels are the shades. They are connected to
// OnColorSubSelect and marked when their colour is the tool's.
const char* const kRadialShadePanels[] = {"PART_BlueMenuButtons",  "PART_BlackMenuButtons",  "PART_RedMenuButtons",
                                          "PART_GreenMenuButtons", "PART_OrangeMenuButtons", "PART_PurpleMenuButtons"};

// Depth first, a parent before its children, so with duplicate names the first one met wins. Gives
// null for a null root or an unknown name.
QQuickItem* FindRadialItem(QQuickItem* under, const QString& name)
{
    if (!under)
        return nullptr;
    if (under->objectName() == name)
        return under;
    for (auto* child : under->childItems()) {
        if (auto* found = FindRadialItem(child, name))
            return found;
    }
    return nullptr;
}

// In the order FindRadialItem visits them, so each name keeps the item it would find.
void IndexRadialItems(QQuickItem* under, QHash<QString, QPointer<QQuickItem>>& index)
{
    if (!under)
        return;
    // An item without a name is not indexed, but its children still are.
    if (const QString name = under->objectName(); !name.isEmpty() && !index.contains(name))
        index.insert(name, under);
    for (auto* child : under->childItems())
        IndexRadialItems(child, index);
}

// Looks at direct children only, unlike FindRadialItem. A missing panel gives an empty list, so
// callers can loop without a test.
template <typename T>
QList<T*> RadialChildrenOf(QQuickItem* panel)
{
    QList<T*> found;
    if (!panel)
        return found;
    for (auto* child : panel->childItems()) {
        if (auto* typed = qobject_cast<T*>(child))
            found.append(typed);
    }
    return found;
}

int RadialAngleOf(QQuickItem* item)
{
    if (auto* b = qobject_cast<RadialInnerButton*>(item))
        return b->Angle();
    if (auto* e = qobject_cast<RadialOuterExpandButton*>(item))
        return e->Angle();
    if (auto* s = qobject_cast<RadialMeterSlice*>(item))
        return s->Angle();
    // Anything that is not a segment reads as 0, which is also a valid angle, so pass segments
    // only.
    return 0;
}

// The three segment types are tried in turn, each through its own setter; any other item is left
// alone.
void SetRadialKeyboardFocus(QQuickItem* item, bool value)
{
    if (auto* b = qobject_cast<RadialInnerButton*>(item))
        b->SetIsKeyboardFocused(value);
    else if (auto* e = qobject_cast<RadialOuterExpandButton*>(item))
        e->SetIsKeyboardFocused(value);
    else if (auto* s = qobject_cast<RadialMeterSlice*>(item))
        s->SetIsKeyboardFocused(value);
}

} // namespace

// Starts with no services, so the other constructor takes both from the running application model.
KvPdfRadialMenu::KvPdfRadialMenu(QQuickItem* parent) : KvPdfRadialMenu(Services{}, parent) {}

KvPdfRadialMenu::KvPdfRadialMenu(Services services, QQuickItem* parent)
    : TemplatedControl(kRadialMenuTemplate, parent), _services(std::move(services))
{
    // Colour slots first, then the markup, then the model.
    _cachedBlue = RadialBrush(ColorComponents::FromHex(QStringLiteral("#FF578EFF")));
    _cachedBlack = QColor(Qt::black);
    _cachedGreen = RadialBrush(ColorComponents::FromHex(QStringLiteral("#FF0CCD77")));
    _cachedRed = RadialBrush(ColorComponents::FromHex(QStringLiteral("#FFFF4D5C")));
    _cachedOrange = RadialBrush(ColorComponents::FromHex(QStringLiteral("#FFFFA42B")));
    _cachedPurple = RadialBrush(ColorComponents::FromHex(QStringLiteral("#FFA467F3")));
    // Services passed in win, and the application model fills just the gaps. Without a model
    // either one can stay null, which is why later code tests Tools and Settings before use.
    if (!_services.Tools || !_services.Settings) {
        if (const auto instance = AppData::AppModel::Instance()) {
            if (!_services.Tools)
                _services.Tools = instance->Tools();
            if (!_services.Settings && instance->App())
                _services.Settings = instance->App()->Settings();
        }
    }
    // Hidden unless the user picks it as a tool selector, and its rings cost
    // the start some 100 ms.
    DeferTemplateWhileHidden();
    // The menu itself has to hold the active focus, since eventFilter tests hasActiveFocus on it
    // and the focused segment is tracked separately in _focused.
    setFlag(ItemIsFocusScope, false);
    setActiveFocusOnTab(true);
    // The menu takes no presses of its own; the segments do, and a press that hits none of them
    // can go on to what lies below.
    setAcceptedMouseButtons(Qt::NoButton);
    _openChanged = _isRadialOpen.Changed.Subscribe([this](const auto&) { Q_EMIT isRadialOpenChanged(); });
}

KvPdfRadialMenu::~KvPdfRadialMenu()
{
    // Stopped first, so no animation step runs on the menu's items while they are being torn down.
    if (_animationStoryboard)
        _animationStoryboard->stop();
}

void KvPdfRadialMenu::Register()
{
    // Registration is process-wide and may be asked for more than once, so the flag lets the first
    // call do the work. It has to happen before QML that imports these types is loaded.
    static std::once_flag once;
    std::call_once(once, [] {
        RadialInnerButton::Register();
        RadialOuterExpandButton::Register();
        RadialMeterSlice::Register();
        RadialInnerBackground::Register();
        RadialOuterBackground::Register();
        RadialOuterDividers::Register();
        qmlRegisterType<KvPdfRadialMenu>("Kestrova.Controls", 1, 0, "KvPdfRadialMenu");
        // Exposes the enum's names to QML without letting QML create an object of that name.
        qmlRegisterUncreatableMetaObject(Shared::Canvas::Tools::Model::staticMetaObject, "Kestrova.Controls", 1, 0,
                                         "KvPdfToolType", QStringLiteral("The tool types only"));
    });
}

// The three logo colours are read from the current theme at each call. Parts painted with them do
// not follow a theme change by themselves; OnApplyTemplate and SetCentreLook write them anew.
QColor KvPdfRadialMenu::LogoBackgroundColor()
{
    return RadialBrush(ThemeController::Current().CollapsedBackground());
}

QColor KvPdfRadialMenu::LogoForegroundColor()
{
    return RadialBrush(ThemeController::Current().CollapsedForeground());
}

QColor KvPdfRadialMenu::LogoBorderColor()
{
    return RadialBrush(ThemeController::Current().CollapsedBorder());
}

QQuickItem* KvPdfRadialMenu::Part(const QString& name) const
{
    // No template yet, for instance while its creation is put off, means no part of any name.
    auto* root = TemplateRoot();
    if (!root)
        return nullptr;
    // A new template root makes the index stale, so it is built afresh once and then serves later
    // lookups without walking the tree.
    if (_partsRoot != root) {
        _parts.clear();
        IndexRadialItems(root, _parts);
        _partsRoot = root;
    }
    // A part made, renamed or gone since the index is found by a walk.
    if (const auto it = _parts.constFind(name); it != _parts.constEnd() && *it && (*it)->objectName() == name)
        return *it;
    auto* found = FindRadialItem(root, name);
    // A hit is remembered. A miss is not, so asking for a name the template lacks walks the whole
    // tree each time, but a part added later is still found.
    if (found)
        _parts.insert(name, found);
    return found;
}

// Null both when the part is missing and when it is not an inner button, so callers check the
// result before using it.
RadialInnerButton* KvPdfRadialMenu::Button(const QString& name) const
{
    return qobject_cast<RadialInnerButton*>(Part(name));
}

QList<QColor> KvPdfRadialMenu::ColourSlots() const
{
    // The order here differs from kRadialColourButtons, where red comes second and blue fifth; the
    // two must not be indexed together.
    return {_cachedBlack, _cachedBlue, _cachedGreen, _cachedRed, _cachedOrange, _cachedPurple};
}

QString KvPdfRadialMenu::ButtonNameOf(KvPdfToolType type)
{
    const auto& table = RadialButtonTable();
    const auto it = table.find(type);
    return it == table.end() ? QString() : QString::fromLatin1(it->second);
}

void KvPdfRadialMenu::OnApplyTemplate()
{
    // The old entries point into the previous template. The top menu becomes the bottom of the
    // stack, which GoBack does not remove.
    _navigation.clear();
    if (auto* top = Part(QStringLiteral("PART_TopMenu")))
        _navigation.append(top);
    if (auto* back = Part(QStringLiteral("PART_LogoBack"))) {
        back->setProperty("color", LogoBackgroundColor());
        back->setProperty("borderColor", LogoBorderColor());
    }
    // Comes after the parts can be looked up, since the connections are made to the items of this
    // very template.
    ConnectHandlers();
}

// Selection -------------------------------------------------------------

KvPdfRadialMenu::ToolPointer KvPdfRadialMenu::FirstTool(KvPdfToolType type) const
{
    // The conditional yields a temporary whose life the reference extends, so the list can be
    // walked to the end of the method.
    const auto& tools = _services.Tools ? _services.Tools->RadialTools() : nullptr;
    if (!tools)
        return nullptr;
    for (const auto& tool : *tools) {
        // The first tool of the type wins, and empty entries are skipped. Options and selection
        // both go through here, so they agree on the tool when a type occurs twice.
        if (tool && tool->Type() == type)
            return tool;
    }
    return nullptr;
}

// The settings remember a group's last tool by id. An id no longer in the radial set gives null,
// and callers then fall back to the group's default type.
KvPdfRadialMenu::ToolPointer KvPdfRadialMenu::FirstToolWithId(const QUuid& id) const
{
    const auto& tools = _services.Tools ? _services.Tools->RadialTools() : nullptr;
    if (!tools)
        return nullptr;
    for (const auto& tool : *tools) {
        if (tool && tool->Id() == id)
            return tool;
    }
    return nullptr;
}

void KvPdfRadialMenu::SetViewModel(std::shared_ptr<PdfRadialMenuViewModel> value)
{
    // Lets go of the old canvas before the view model is replaced. Without a new view model or
    // canvas the menu stays unsubscribed.
    _canvasChanged = {};
    _viewModel = std::move(value);
    if (_viewModel && _viewModel->CanvasModelUI()) {
        _canvasChanged = _viewModel->CanvasModelUI()->PropertyChanged.Subscribe(
            [this](const QString& name) { OnCanvasPropertyChanged(name); });
    }
}

void KvPdfRadialMenu::OnCanvasPropertyChanged(const QString& name)
{
    if (name != QStringLiteral("CurrentTool") || !_viewModel)
        return;
    const auto current = _viewModel->CanvasModelUI()->CurrentTool();
    const auto& tools = _services.Tools ? _services.Tools->RadialTools() : nullptr;
    // Compared by pointer: a tool of the same type from outside the radial set still clears the
    // indicators. A radial tool leaves them as they are, because TrySelectTool or SetSelectedTool
    // moves them.
    if (current && tools && std::find(tools->begin(), tools->end(), current) != tools->end())
        return;
    HideSelectionIndicators();
}

void KvPdfRadialMenu::HideSelectionIndicators()
{
    // The group buttons are cleared by name because _activeToolButton holds the tool's own button.
    // With an underline tool selected, PART_Underline is the active button while PART_TextReview
    // is lit too.
    for (const auto* name : {"PART_TextReview", "PART_InsertMeasurement"}) {
        if (auto* button = Button(QString::fromLatin1(name)))
            button->HideIndicator();
    }
    if (_activeToolButton)
        _activeToolButton->HideIndicator();
}

// Takes a selection made elsewhere: it updates the indicators and does not touch the canvas,
// unlike TrySelectTool. Setting the same tool again does nothing.
void KvPdfRadialMenu::SetSelectedTool(ToolPointer value)
{
    if (_selectedTool == value)
        return;
    // Stored before the view is updated, so a tool without a button stays selected and merely
    // shows no indicator.
    _selectedTool = std::move(value);
    if (!_selectedTool) {
        HideSelectionIndicators();
        return;
    }
    try {
        UpdateViewStateBasedOnSelection(_selectedTool);
    } catch (const Shared::Diagnostics::ArgumentOutOfRangeException&) {
        // A host's tool the menu has no button for: show no selection.
        HideSelectionIndicators();
        Logger::AsWarning(QStringLiteral("The radial menu has no button for the selected tool"))
            .WithProperty(QStringLiteral("Type"), Shared::Types::EnumName(_selectedTool->Type()))
            .Write();
    }
}

// The way a press inside the menu selects a tool. Returns null, with the canvas left alone, when
// the radial set lacks the type; handlers that edit a tool stop on that null.
KvPdfRadialMenu::ToolPointer KvPdfRadialMenu::TrySelectTool(KvPdfToolType type)
{
    auto tool = FirstTool(type);
    if (!tool) {
        Logger::AsWarning(QStringLiteral("Unable to select tool. Type = '%1'").arg(Shared::Types::EnumName(type)))
            .WithProperty(QStringLiteral("Member"), QStringLiteral("TrySelectTool"))
            .Write();
        return nullptr;
    }
    // The pen type follows the setting as it is at this moment and is set before the canvas gets
    // the tool. Without settings both pens become standard.
    if (type == Type::Pen1 || type == Type::Pen2) {
        const bool pressure = _services.Settings && _services.Settings->Get(Keys::EnablePressureSensitiveInk);
        tool->SetPenType(pressure ? PenType::Pressure : PenType::Standard);
    }
    // The canvas may report the change before this call returns. OnCanvasPropertyChanged then
    // finds the tool in the radial set and leaves the indicators, which the next step moves.
    if (_viewModel && _viewModel->CanvasModelUI())
        _viewModel->CanvasModelUI()->SetCurrentTool(tool);
    UpdateViewStateBasedOnSelection(tool);
    return tool;
}

void KvPdfRadialMenu::UpdateViewStateBasedOnSelection(const ToolPointer& tool)
{
    const auto type = tool->Type();
    // A tool of this group is remembered, so that pressing the group button later brings back the
    // same one. For any other tool the group's indicator goes out.
    if (IsRadialTextReviewType(type)) {
        if (_services.Settings)
            _services.Settings->Set(Keys::TextReviewMenuCurrent, tool->Id());
        UpdateTextReviewMenu(tool);
    } else if (auto* button = Button(QStringLiteral("PART_TextReview"))) {
        button->HideIndicator();
    }
    if (IsRadialMeasurementType(type)) {
        if (_services.Settings)
            _services.Settings->Set(Keys::MeasurementMenuCurrent, tool->Id());
        UpdateMeasurementMenu(tool);
    } else if (auto* button = Button(QStringLiteral("PART_InsertMeasurement"))) {
        button->HideIndicator();
    }
    // The old button goes dark before the new one is looked up. Reselecting the same tool
    // therefore turns its indicator off and on again and ends with it lit.
    if (_activeToolButton)
        _activeToolButton->HideIndicator();
    const QString name = ButtonNameOf(type);
    // Thrown after the old indicators are already off. SetSelectedTool catches it, and for presses
    // inside the menu Run does.
    if (name.isEmpty())
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("type"), static_cast<int>(type),
                                                               QString());
    // Null when the template has no such button. The selection still counts, and later steps that
    // paint the active button are skipped.
    _activeToolButton = Button(name);
    if (_activeToolButton)
        _activeToolButton->ShowIndicator();
}

// The group button takes on colour, icon and label of the tool it now stands for, and lights up.
// RefreshBindings paints the same look but without the indicator.
void KvPdfRadialMenu::UpdateTextReviewMenu(const ToolPointer& tool)
{
    auto* button = Button(QStringLiteral("PART_TextReview"));
    if (!button)
        return;
    ApplyColor(button, *tool, false);
    button->SetIcon(Converters::ToolTypeToIconConverter().Convert(QVariant::fromValue(tool->Type()), {}).value<KestrovaIcon>());
    button->SetNewIcon(tool->Type());
    button->SetLabel(LocaliseTextReviewLabel(tool->Type()));
    button->ShowIndicator();
}

void KvPdfRadialMenu::UpdateMeasurementMenu(const ToolPointer& tool)
{
    auto* button = Button(QStringLiteral("PART_InsertMeasurement"));
    if (!button)
        return;
    // Calibration has no thickness to show, so a tip left by an earlier measurement tool has to be
    // emptied.
    if (tool->Type() == Type::MeasureCalibration) {
        ApplyColor(button, *tool, false);
        button->SetTip(QString());
    } else {
        ApplyColor(button, *tool, true);
        button->SetTip(RadialSize(tool->Thickness()));
    }
    button->SetIcon(Converters::ToolTypeToIconConverter().Convert(QVariant::fromValue(tool->Type()), {}).value<KestrovaIcon>());
    button->SetNewIcon(tool->Type());
    button->ShowIndicator();
}

QString KvPdfRadialMenu::LocaliseTextReviewLabel(KvPdfToolType toolType)
{
    using Shared::Services::Localization::Localizer;
    // The label has two lines, a common first word and the tool's name. ConfigureOptionMenu
    // compares this label with the active button's, so a change of its form affects that match
    // too.
    QString label = Localizer::LocalizeByKeyOrDefault(QStringLiteral("Text")) + QLatin1Char('\n');
    const char* key = nullptr;
    switch (toolType) {
    case Type::TextHighlight: key = "TextReviewSubHighlight"; break;
    case Type::TextReviewEraser: key = "TextReviewSubHighlightRemove"; break;
    case Type::TextSquiggly: key = "TextReviewSubSquiggly"; break;
    case Type::TextUnderline: key = "TextReviewSubUnderline"; break;
    case Type::TextStrikeout: key = "TextReviewSubStrikeout"; break;
    // A type outside the group gets the first line and an empty second one.
    default: break;
    }
    if (key)
        label += Localizer::LocalizeByKeyOrDefault(QString::fromLatin1(key));
    return label;
}

// Repaints the buttons from the tools as they are now. Open calls it because the tools can be
// edited elsewhere while the menu is closed.
void KvPdfRadialMenu::RefreshBindings()
{
    for (const auto& row : kRadialRefreshRows) {
        const auto tool = FirstTool(row.type);
        auto* button = Button(QString::fromLatin1(row.button));
        if (!tool || !button) {
            // A radial set without the type leaves that button as it was.
            static std::once_flag logged[std::size(kRadialRefreshRows)];
            // One flag per row, found from the row's position in the table, so a missing type is
            // logged once per process and not at each opening. The position works because the loop
            // variable is a reference into the table.
            std::call_once(logged[&row - kRadialRefreshRows], [&row] {
                Logger::AsWarning(QStringLiteral("The radial tools have no tool for a button"))
                    .WithProperty(QStringLiteral("Type"), Shared::Types::EnumName(row.type))
                    .Write();
            });
            continue;
        }
        if (row.tip)
            ApplyColorAndThickness(button, *tool, row.useForeground);
        else
            ApplyColor(button, *tool, row.useForeground);
    }
    const auto iconOf = [](Type type) {
        return Converters::ToolTypeToIconConverter().Convert(QVariant::fromValue(type), {}).value<KestrovaIcon>();
    };
    if (auto* button = Button(QStringLiteral("PART_TextReview"))) {
        ToolPointer tool;
        if (_services.Settings) {
            // The remembered id can be unknown or belong to a tool of another kind. Both cases end
            // at the highlighter, so the group button does not show a tool outside its group.
            tool = FirstToolWithId(_services.Settings->Get(Keys::TextReviewMenuCurrent));
            if (tool && !IsRadialTextReviewType(tool->Type()))
                tool = nullptr;
        }
        if (!tool)
            tool = FirstTool(Type::TextHighlight);
        if (tool) {
            button->SetNewIcon(tool->Type());
            button->SetLabel(LocaliseTextReviewLabel(tool->Type()));
            button->SetIcon(iconOf(tool->Type()));
            ApplyColor(button, *tool, false);
        }
    }
    if (auto* button = Button(QStringLiteral("PART_InsertMeasurement"))) {
        ToolPointer tool;
        if (_services.Settings) {
            // Same rule as for text review, with calibration as the default.
            tool = FirstToolWithId(_services.Settings->Get(Keys::MeasurementMenuCurrent));
            if (tool && !IsRadialMeasurementType(tool->Type()))
                tool = nullptr;
        }
        if (!tool)
            tool = FirstTool(Type::MeasureCalibration);
        if (tool) {
            if (tool->Type() == Type::MeasureCalibration) {
                ApplyColor(button, *tool, false);
                button->SetTip(QString());
            } else {
                ApplyColor(button, *tool, true);
                button->SetTip(RadialSize(tool->Thickness()));
            }
            button->SetNewIcon(tool->Type());
            button->SetIcon(iconOf(tool->Type()));
        }
    }
}

void KvPdfRadialMenu::ApplyColor(RadialInnerButton* button, const KvPdfTool& tool, bool useForeground)
{
    if (!button)
        return;
    button->SetIconForegroundColor(RadialBrush(tool.Color()));
    QColor fill = RadialBrush(tool.FillColor());
    // The fill's alpha comes from the separate fill opacity and replaces the alpha of the fill
    // colour. Adding 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives
    // 255.5, cut to 255.
    fill.setAlpha(static_cast<uint8_t>(static_cast<double>(tool.FillOpacity().Value()) * 255 + 0.5));
    button->SetIconBackgroundColor(fill);
    // Here the tool's colour overrides the fill set above, for icons whose background part has to
    // show the stroke colour.
    if (useForeground) {
        button->SetIconForegroundColor(RadialBrush(tool.Color()));
        button->SetIconBackgroundColor(RadialBrush(tool.Color()));
    }
}

void KvPdfRadialMenu::ApplyColorAndThickness(RadialInnerButton* button, const KvPdfTool& tool, bool useForeground)
{
    if (!button)
        return;
    ApplyColor(button, tool, useForeground);
    // Kept apart from ApplyColor because text review tools and calibration show no thickness.
    button->SetTip(RadialSize(tool.Thickness()));
}

void KvPdfRadialMenu::OnAdvanced()
{
    // Without a command the press has no effect.
    if (_commandShowToolsDrawer)
        _commandShowToolsDrawer->Execute(QVariant());
}

// Options ---------------------------------------------------------------

KvPdfRadialMenu::ToolPointer KvPdfRadialMenu::EnsureCurrentOptionsToolIsSelected()
{
    // Edits belong to the tool whose options were opened last. Selecting it again by type makes it
    // the canvas's tool and sets _activeToolButton, which ConfigureOptionMenu paints next. Null
    // when no options were opened or the type has left the set.
    if (!_currentOptionsMenuTool)
        return nullptr;
    return TrySelectTool(_currentOptionsMenuTool->Type());
}

void KvPdfRadialMenu::ConfigureOptionMenu(const ToolPointer& tool)
{
    // Stored even when null: with no tool, the later option handlers find nothing to edit and
    // stop.
    _currentOptionsMenuTool = tool;
    if (!tool)
        return;
    const float thickness = tool->Thickness();
    const QString size = RadialSize(thickness);
    auto* optionsSize = Button(QStringLiteral("PART_OptionsSize"));
    auto* customSize = Part(QStringLiteral("PART_OptionsCustomSizeExpand"));
    if (optionsSize)
        optionsSize->SetTip(size);

    if (auto* needle = Part(QStringLiteral("PART_SelectedStrokeNeedle"))) {
        // Gives 18 degrees per unit of thickness: 1 lands on 270, 6 on 360, which is straight up,
        // and 20 on 612, the same direction as 252. Outside 1 to 20 the dial has no place for the
        // needle, so it is hidden.
        const volatile float angle = thickness / 20.0f * 360.0f + 252.0f;
        needle->setRotation(angle);
        needle->setVisible(thickness >= 1.0f && thickness <= 20.0f);
    }
    if (auto* needle = Part(QStringLiteral("PART_TextSizeNeedle"))) {
        const auto& table = RadialTextSizeAngles();
        // The fraction is cut off before the lookup, so 16.5 is looked up as 16 and points to 0. A
        // size that is not in the table, such as 15, hides the needle.
        const auto it = table.find(static_cast<int>(thickness));
        if (it != table.end()) {
            needle->setRotation(it->second);
            needle->setVisible(true);
        } else {
            needle->setVisible(false);
        }
    }

    const auto type = tool->Type();
    switch (type) {
    // These four have no thickness to choose, so both size controls go away. The default branch
    // has to show them again, because the same options menu serves the other tools.
    case Type::TextHighlight:
    case Type::TextSquiggly:
    case Type::TextUnderline:
    case Type::TextStrikeout:
        if (customSize)
            customSize->setVisible(false);
        if (optionsSize)
            optionsSize->setVisible(false);
        break;
    default:
        if (customSize)
            customSize->setVisible(true);
        if (optionsSize) {
            optionsSize->SetIcon(type == Type::TextInsert ? KestrovaIcon::FontSize : KestrovaIcon::Stroke);
            optionsSize->setVisible(true);
        }
        // Relies on TrySelectTool having run before: the active button must already be this
        // tool's, or another button would get the size.
        if (_activeToolButton)
            _activeToolButton->SetTip(size);
        break;
    }

    const bool highlighter = type == Type::HighlightPen;
    // Same order as kRadialColourButtons, which the loop reads by the same index.
    const QColor colourSlots[] = {_cachedBlack, _cachedRed, _cachedOrange, _cachedGreen, _cachedBlue, _cachedPurple};
    for (int i = 0; i < 6; ++i) {
        const auto& row = kRadialColourButtons[i];
        // A HighlightPen gets the fixed colours of the table and loses the shade menus. Other
        // tools get the slots, which hold the shade last picked for each colour.
        if (auto* button = Button(QString::fromLatin1(row.button)))
            button->SetSelectedColorBrush(highlighter ? RadialBrush(ColorComponents::FromHex(QString::fromLatin1(row.highlighter)))
                                                      : colourSlots[i]);
        if (auto* expand = Part(QString::fromLatin1(row.expand)))
            expand->setVisible(!highlighter);
    }

    const float opacity = tool->Opacity();
    // The opacity is a proportion shown as a whole percentage: 0.25 reads "25".
    if (auto* button = Button(QStringLiteral("PART_OptionsOpacity")))
        button->SetTip(Shared::Diagnostics::NumberFormatter::Format(static_cast<double>(opacity) * 100.0, u"F0"));
    if (auto* needle = Part(QStringLiteral("PART_SelectedOpacityNeedle"))) {
        // Ten percent are 36 degrees: 0.1 lands on 270, 0.35 on 360 and 1.0 on 594, the same
        // direction as 234.
        const volatile float angle = opacity * 360.0f + 234.0f;
        needle->setRotation(angle);
    }

    const QColor colour = RadialBrush(tool->Color());
    const QColor fill = RadialBrush(tool->FillColor());
    if (auto* button = Button(QStringLiteral("PART_OptionsOpacity")))
        button->SetIconForegroundColor(colour);
    if (optionsSize)
        optionsSize->SetIconForegroundColor(colour);
    if (_activeToolButton) {
        _activeToolButton->SetIconBackgroundColor(KvPdfToolTypeExtensions::HasFillProperties(type) ? colour : fill);
        _activeToolButton->SetIconForegroundColor(colour);
        auto* textReview = Button(QStringLiteral("PART_TextReview"));
        // An equal label is taken as the sign that the group button stands for the active tool, so
        // it gets the new colour as well.
        if (textReview && _activeToolButton->Label() == textReview->Label())
            textReview->SetIconBackgroundColor(colour);
    }

    // Runs after the colour buttons got their brushes above, since it compares against them. Alpha
    // counts in the comparison, and a button without a brush goes dark.
    const auto mark = [&colour](RadialInnerButton* button) {
        if (!button)
            return;
        const auto& chosen = button->SelectedColorBrush();
        if (chosen && chosen->rgba() == colour.rgba())
            button->ShowIndicator();
        else
            button->HideIndicator();
    };
    for (const auto& row : kRadialColourButtons)
        mark(Button(QString::fromLatin1(row.button)));
    // Shades are marked in all six panels, not just the open one, so a panel opened later already
    // shows the right mark.
    for (const auto* panel : kRadialShadePanels) {
        for (auto* button : RadialChildrenOf<RadialInnerButton>(Part(QString::fromLatin1(panel))))
            mark(button);
    }
}

// A null groupButton means the tool stands alone. Members of a group light the group's button as
// well as their own.
void KvPdfRadialMenu::SelectAndMark(KvPdfToolType type, const char* groupButton)
{
    TrySelectTool(type);
    if (groupButton)
        ShowIndicatorOf(groupButton);
}

void KvPdfRadialMenu::ShowIndicatorOf(const char* name)
{
    if (auto* button = Button(QString::fromLatin1(name)))
        button->ShowIndicator();
}

void KvPdfRadialMenu::OnGroupHighlight()
{
    // The default when there are no settings or the remembered tool is no longer in the radial
    // set.
    auto type = Type::TextHighlight;
    if (_services.Settings) {
        if (const auto tool = FirstToolWithId(_services.Settings->Get(Keys::TextReviewMenuCurrent)))
            type = tool->Type();
    }
    TrySelectTool(type);
    ShowIndicatorOf("PART_TextReview");
}

void KvPdfRadialMenu::OnGroupMeasurement()
{
    auto type = Type::MeasureCalibration;
    if (_services.Settings) {
        if (const auto tool = FirstToolWithId(_services.Settings->Get(Keys::MeasurementMenuCurrent)))
            type = tool->Type();
    }
    TrySelectTool(type);
    ShowIndicatorOf("PART_InsertMeasurement");
}

void KvPdfRadialMenu::OnOptionsExpand(KvPdfToolType type, const char* menu)
{
    // The order matters: selecting sets the active button, configuring paints that button and the
    // options, and the menu opens last, already filled in.
    const auto tool = TrySelectTool(type);
    ConfigureOptionMenu(tool);
    GoTo(Part(QString::fromLatin1(menu)));
}

void KvPdfRadialMenu::OnOptionsColorSelect(QObject* sender)
{
    // The tool is selected again even if the pressed button turns out to have no colour to give.
    const auto tool = EnsureCurrentOptionsToolIsSelected();
    auto* button = qobject_cast<RadialInnerButton*>(sender);
    if (!tool || !button || !button->SelectedColorBrush())
        return;
    tool->SetColor(RadialComponents(*button->SelectedColorBrush()));
    // Reads the tool back into the menu, which moves the colour mark and repaints the active
    // button.
    ConfigureOptionMenu(tool);
}

void KvPdfRadialMenu::OnColorSubSelect(QObject* sender)
{
    const auto tool = EnsureCurrentOptionsToolIsSelected();
    auto* button = qobject_cast<RadialInnerButton*>(sender);
    if (!tool || !button || !button->SelectedColorBrush())
        return;
    const QColor shade = *button->SelectedColorBrush();
    tool->SetColor(RadialComponents(shade));
    // The menu on show tells which main colour the shade belongs to. A shade picked in
    // PART_BlueMenu goes into _cachedBlue, and PART_BlueButton offers it from then on, for as long
    // as this menu object lives.
    const QString onShow = MenuOnShow() ? MenuOnShow()->objectName() : QString();
    const std::pair<const char*, QColor*> menus[] = {
        {"PART_BlackMenu", &_cachedBlack}, {"PART_BlueMenu", &_cachedBlue},     {"PART_GreenMenu", &_cachedGreen},
        {"PART_RedMenu", &_cachedRed},     {"PART_OrangeMenu", &_cachedOrange}, {"PART_PurpleMenu", &_cachedPurple}};
    for (const auto& [name, slot] : menus) {
        if (onShow == QLatin1String(name))
            *slot = shade;
    }
    // Comes after the slot is written, because it copies the slots onto the main colour buttons.
    ConfigureOptionMenu(tool);
}

void KvPdfRadialMenu::OnOptionsStrokeExpand()
{
    const auto tool = EnsureCurrentOptionsToolIsSelected();
    if (!tool)
        return;
    // A text tool picks from a list of font sizes, the others from the stroke dial. Both end in
    // OnStrokeSelected, which writes the thickness.
    GoTo(Part(tool->Type() == Type::TextInsert ? QStringLiteral("PART_TextSizeMenu") : QStringLiteral("PART_StrokeMenu")));
    ConfigureOptionMenu(tool);
}

namespace {
float ParseRadialLabel(QObject* sender)
{
    auto* slice = qobject_cast<RadialMeterSlice*>(sender);
    bool ok = false;
    // The labels serve as data and are read in the C locale, so "2.5" parses the same under a user
    // locale with a decimal comma. A sender that is not a slice counts as unreadable too.
    const float value = slice ? QLocale::c().toFloat(slice->Label(), &ok) : 0.0f;
    if (!ok)
        throw Shared::Diagnostics::FormatException(QStringLiteral("Input string was not in a correct format."));
    return value;
}
} // namespace

void KvPdfRadialMenu::OnStrokeSelected(QObject* sender)
{
    const auto tool = EnsureCurrentOptionsToolIsSelected();
    if (!tool)
        return;
    // Parsed and checked before the tool is written. An unreadable label throws, Run logs it, and
    // the thickness stays as it was.
    const float value = ParseRadialLabel(sender);
    Guard::IsGreaterThanOrEqualTo(value, 0.0f, "value");
    tool->SetThickness(Shared::Types::Numerics::UFloat(value));
    ConfigureOptionMenu(tool);
}

void KvPdfRadialMenu::OnOpacitySelected(QObject* sender)
{
    const auto tool = EnsureCurrentOptionsToolIsSelected();
    if (!tool)
        return;
    // The labels are percentages: "75" becomes 0.75. The range is checked before the tool is
    // written.
    const float value = ParseRadialLabel(sender) / 100.0f;
    Guard::IsBetween(value, 0.0f, 1.0f, "value", "Value must be between 0 and 1.");
    tool->SetOpacity(Shared::Types::Numerics::ProportionF(value));
    ConfigureOptionMenu(tool);
}

// Handlers --------------------------------------------------------------

void KvPdfRadialMenu::Run(const char* handlerName, const std::function<void()>& body)
{
    // Nothing may cross Qt's event dispatch: a failing handler is logged
    // and leaves the tool as it was.
    try {
        body();
    } catch (...) {
        Logger::Write(std::current_exception(), true, QString::fromLatin1(handlerName));
    }
}

void KvPdfRadialMenu::Connect(const QString& name, std::function<void(QObject*)> handler)
{
    auto* item = Part(name);
    // A part the template lacks is skipped without a word, so a template may leave segments out.
    if (!item)
        return;
    // Qt may copy the connected lambda; the shared pointer lets the copies use one handler. The
    // name is captured by value because Run gets a bare pointer into it. The raw item pointer is
    // fine here, as the connection ends with the item that sends the signal.
    auto shared = std::make_shared<std::function<void(QObject*)>>(std::move(handler));
    const QByteArray handlerName = name.toLatin1();
    const auto run = [this, shared, item, handlerName] { Run(handlerName.constData(), [&] { (*shared)(item); }); };
    if (auto* b = qobject_cast<RadialInnerButton*>(item))
        _handlerConnections.push_back(QObject::connect(b, &RadialInnerButton::PointerReleased, this, run));
    else if (auto* e = qobject_cast<RadialOuterExpandButton*>(item))
        _handlerConnections.push_back(QObject::connect(e, &RadialOuterExpandButton::PointerReleased, this, run));
    else if (auto* s = qobject_cast<RadialMeterSlice*>(item))
        _handlerConnections.push_back(QObject::connect(s, &RadialMeterSlice::PointerReleased, this, run));
}

// Emits the same signal a pointer release ends in, so the whole handler path runs, Run included.
// False when the name is unknown or not a segment. Visibility is not looked at.
bool KvPdfRadialMenu::Press(const QString& partName)
{
    auto* item = Part(partName);
    if (auto* b = qobject_cast<RadialInnerButton*>(item))
        Q_EMIT b->PointerReleased();
    else if (auto* e = qobject_cast<RadialOuterExpandButton*>(item))
        Q_EMIT e->PointerReleased();
    else if (auto* s = qobject_cast<RadialMeterSlice*>(item))
        Q_EMIT s->PointerReleased();
    else
        return false;
    return true;
}

void KvPdfRadialMenu::ConnectHandlers()
{
    // Applying a template again would otherwise leave the old connections in place, and a part
    // that is still there would run its handler twice for one press.
    for (const auto& connection : _handlerConnections)
        QObject::disconnect(connection);
    _handlerConnections.clear();

    // Segments that just select a tool; group names the shared button to light with it, or is
    // null.
    struct ToolRow { const char* part; Type type; const char* group; };
    static const ToolRow tools[] = {
        {"PART_Pan", Type::Pan, nullptr}, {"PART_Pen", Type::Pen1, nullptr}, {"PART_Pen2", Type::Pen2, nullptr},
        {"PART_Eraser", Type::Eraser, nullptr}, {"PART_FreehandHighlight", Type::HighlightPen, nullptr},
        {"PART_SelectObject", Type::RectangleSelect, nullptr}, {"PART_SelectLasso", Type::LassoSelect, nullptr},
        {"PART_SelectText", Type::TextSelect, nullptr}, {"PART_LaserPen", Type::LaserPen, nullptr},
        {"PART_InsertText", Type::TextInsert, nullptr}, {"PART_InsertCallout", Type::Callout, nullptr},
        {"PART_InsertBookmark", Type::Bookmark, nullptr}, {"PART_InsertNote", Type::NoteInsert, nullptr},
        {"PART_InsertSnapshot", Type::Snapshot, nullptr}, {"PART_InsertFromImage", Type::ImageInsertFromCamera, nullptr},
        {"PART_InsertFromFile", Type::ImageInsertFromFile, nullptr}, {"PART_InsertPolygon", Type::ShapePolygon, nullptr},
        {"PART_InsertPolyLine", Type::ShapePolyLine, nullptr}, {"PART_InsertCloud", Type::ShapeRectangleCloud, nullptr},
        {"PART_InsertArrow", Type::ShapeArrow, nullptr}, {"PART_InsertEllipse", Type::ShapeEllipse, nullptr},
        {"PART_InsertLine", Type::ShapeLine, nullptr}, {"PART_InsertRectangle", Type::ShapeRectangle, nullptr},
        {"PART_SubHighlight", Type::TextHighlight, "PART_TextReview"},
        {"PART_Underline", Type::TextUnderline, "PART_TextReview"},
        {"PART_Strikeout", Type::TextStrikeout, "PART_TextReview"},
        {"PART_Squiggly", Type::TextSquiggly, "PART_TextReview"},
        {"PART_HighlightRemove", Type::TextReviewEraser, "PART_TextReview"},
        {"PART_MeasureCalibration", Type::MeasureCalibration, "PART_InsertMeasurement"},
        {"PART_MeasureLinear", Type::MeasureLinear, "PART_InsertMeasurement"},
        {"PART_MeasureAreaRect", Type::MeasureAreaRectangle, "PART_InsertMeasurement"},
        {"PART_MeasureLinearPoly", Type::MeasureLinearPolyLine, "PART_InsertMeasurement"},
        {"PART_MeasureAreaPoly", Type::MeasureAreaPolygon, "PART_InsertMeasurement"},
    };
    // The row is captured by value, so the handler does not depend on the loop variable.
    for (const auto& row : tools)
        Connect(QString::fromLatin1(row.part), [this, row](QObject*) { SelectAndMark(row.type, row.group); });

    Connect(QStringLiteral("PART_TextReview"), [this](QObject*) { OnGroupHighlight(); });
    Connect(QStringLiteral("PART_InsertMeasurement"), [this](QObject*) { OnGroupMeasurement(); });

    // Segments that select a tool and then open a menu for it. The eraser goes straight to the
    // stroke dial, while the others pass through the options menu.
    struct ExpandRow { const char* part; Type type; const char* menu; };
    static const ExpandRow expands[] = {
        {"PART_PenExpand", Type::Pen1, "PART_OptionsMenu"}, {"PART_Pen2Expand", Type::Pen2, "PART_OptionsMenu"},
        {"PART_FreehandHighlightExpand", Type::HighlightPen, "PART_OptionsMenu"},
        {"PART_LaserPenExpand", Type::LaserPen, "PART_OptionsMenu"}, {"PART_EraserExpand", Type::Eraser, "PART_StrokeMenu"},
        {"PART_InsertTextExpand", Type::TextInsert, "PART_OptionsMenu"},
        {"PART_InsertCalloutExpand", Type::Callout, "PART_OptionsMenu"},
        {"PART_InsertPolygonExpand", Type::ShapePolygon, "PART_OptionsMenu"},
        {"PART_InsertPolyLineExpand", Type::ShapePolyLine, "PART_OptionsMenu"},
        {"PART_InsertCloudExpand", Type::ShapeRectangleCloud, "PART_OptionsMenu"},
        {"PART_InsertArrowExpand", Type::ShapeArrow, "PART_OptionsMenu"},
        {"PART_InsertEllipseExpand", Type::ShapeEllipse, "PART_OptionsMenu"},
        {"PART_InsertLineExpand", Type::ShapeLine, "PART_OptionsMenu"},
        {"PART_InsertRectangleExpand", Type::ShapeRectangle, "PART_OptionsMenu"},
        {"PART_MeasureLinearExpand", Type::MeasureLinear, "PART_OptionsMenu"},
        {"PART_MeasureAreaRectExpand", Type::MeasureAreaRectangle, "PART_OptionsMenu"},
        {"PART_MeasureLinearPolyExpand", Type::MeasureLinearPolyLine, "PART_OptionsMenu"},
        {"PART_MeasureAreaPolyExpand", Type::MeasureAreaPolygon, "PART_OptionsMenu"},
        {"PART_SubHighlightExpand", Type::TextHighlight, "PART_OptionsMenu"},
        {"PART_UnderlineExpand", Type::TextUnderline, "PART_OptionsMenu"},
        {"PART_StrikeoutExpand", Type::TextStrikeout, "PART_OptionsMenu"},
        {"PART_SquigglyExpand", Type::TextSquiggly, "PART_OptionsMenu"},
    };
    for (const auto& row : expands)
        Connect(QString::fromLatin1(row.part), [this, row](QObject*) { OnOptionsExpand(row.type, row.menu); });

    // Segments that only open a menu. They select nothing, so the current tool and the options
    // tool stay as they are.
    static const std::pair<const char*, const char*> opens[] = {
        {"PART_Insert", "PART_InsertMenu"}, {"PART_InsertExpand", "PART_InsertMenu"},
        {"PART_SelectExpand", "PART_SelectMenu"}, {"PART_TextReviewExpand", "PART_HighlightMenu"},
        {"PART_InsertShapes", "PART_InsertShapeMenu"}, {"PART_InsertShapesExpand", "PART_InsertShapeMenu"},
        {"PART_InsertImage", "PART_InsertImageMenu"}, {"PART_InsertImageExpand", "PART_InsertImageMenu"},
        {"PART_InsertMeasurementExpand", "PART_MeasurementMenu"},
        {"PART_OptionsOpacity", "PART_OpacityMenu"}, {"PART_OptionsOpacityExpand", "PART_OpacityMenu"},
        {"PART_BlackButtonExpand", "PART_BlackMenu"}, {"PART_RedButtonExpand", "PART_RedMenu"},
        {"PART_OrangeButtonExpand", "PART_OrangeMenu"}, {"PART_GreenButtonExpand", "PART_GreenMenu"},
        {"PART_BlueButtonExpand", "PART_BlueMenu"}, {"PART_PurpleButtonExpand", "PART_PurpleMenu"},
    };
    for (const auto& [part, menu] : opens) {
        const QString target = QString::fromLatin1(menu);
        // The menu is looked up at the press, not now, so a menu created after this point is found
        // as well.
        Connect(QString::fromLatin1(part), [this, target](QObject*) { GoTo(Part(target)); });
    }

    for (const auto& row : kRadialColourButtons)
        Connect(QString::fromLatin1(row.button), [this](QObject* sender) { OnOptionsColorSelect(sender); });
    Connect(QStringLiteral("PART_OptionsSize"), [this](QObject*) { OnOptionsStrokeExpand(); });
    Connect(QStringLiteral("PART_OptionsCustomSizeExpand"), [this](QObject*) { OnOptionsStrokeExpand(); });

    const auto connectAll = [this](const QString& panel, auto handler) {
        auto* item = Part(panel);
        if (!item)
            return;
        // Takes the panel's direct children at this moment; one added later gets no handler until
        // the template is applied again. Their failures share one name in the log.
        for (auto* child : item->childItems()) {
            const auto run = [this, child, handler] { Run("OnSliceOrShade", [&] { (this->*handler)(child); }); };
            if (auto* b = qobject_cast<RadialInnerButton*>(child))
                _handlerConnections.push_back(QObject::connect(b, &RadialInnerButton::PointerReleased, this, run));
            else if (auto* s = qobject_cast<RadialMeterSlice*>(child))
                _handlerConnections.push_back(QObject::connect(s, &RadialMeterSlice::PointerReleased, this, run));
        }
    };
    for (const auto* panel : kRadialShadePanels)
        connectAll(QString::fromLatin1(panel), &KvPdfRadialMenu::OnColorSubSelect);
    connectAll(QStringLiteral("PART_StrokeMenu"), &KvPdfRadialMenu::OnStrokeSelected);
    // Font sizes go through the same handler as strokes, because a text tool keeps its size as its
    // thickness.
    connectAll(QStringLiteral("PART_TextSizeMenu"), &KvPdfRadialMenu::OnStrokeSelected);
    connectAll(QStringLiteral("PART_OpacityMenu"), &KvPdfRadialMenu::OnOpacitySelected);
}

// Navigation ------------------------------------------------------------

void KvPdfRadialMenu::PrepareTransform(QQuickItem* element, double rotation, double scale)
{
    // Sets the starting pose unless the element still carries the mark of an animation that was
    // cut short. It then keeps its present pose until the new animation writes its own start
    // values.
    if (!element->property(kRadialHandledProperty).toBool()) {
        element->setProperty(kRadialHandledProperty, true);
        element->setTransformOrigin(QQuickItem::Center);
        element->setRotation(rotation);
        element->setScale(scale);
    }
}

QParallelAnimationGroup* KvPdfRadialMenu::NewStoryboard()
{
    if (_animationStoryboard) {
        // Stopping before the end does not emit finished, so the old clean-up does not run. That
        // lets Open interrupt a Close without the menu being hidden afterwards.
        _animationStoryboard->stop();
        _animationStoryboard->deleteLater();
    }
    _animationStoryboard = new QParallelAnimationGroup(this);
    return _animationStoryboard;
}

namespace {
QPropertyAnimation* RadialAnimation(QQuickItem* target, const char* property, double from, double to, int duration,
                                    QEasingCurve easing)
{
    auto* animation = new QPropertyAnimation(target, property);
    animation->setStartValue(from);
    animation->setEndValue(to);
    // Qt refuses a negative duration and would keep its default of 250 ms, so such a value is
    // raised to 0. The caller adds the animation to a group, which then owns it.
    animation->setDuration(std::max(0, duration));
    animation->setEasingCurve(easing);
    return animation;
}

void ClearRadialTransform(QQuickItem* element)
{
    // With the mark gone, the next PrepareTransform sets a starting pose again.
    element->setProperty(kRadialHandledProperty, false);
    element->setRotation(0);
    element->setScale(1);
}

void StartRadialStoryboard(QParallelAnimationGroup* storyboard)
{
    storyboard->start();
    // A zero-length storyboard completes at once.
    if (storyboard->state() == QAbstractAnimation::Running && storyboard->totalDuration() == 0)
        storyboard->setCurrentTime(0);
}
} // namespace

void KvPdfRadialMenu::AnimateOpen(QQuickItem* element)
{
    if (!element)
        return;
    auto* storyboard = NewStoryboard();
    element->setVisible(true);
    // Without this the element could be seen at full size before the animation writes its first
    // value.
    PrepareTransform(element, -180, 0);
    storyboard->addAnimation(RadialAnimation(element, "rotation", -180, 0, OpenDurationMs, QEasingCurve::OutCirc));
    storyboard->addAnimation(RadialAnimation(element, "scale", 0, 1, OpenDurationMs, QEasingCurve::OutCubic));
    QPointer<QQuickItem> target(element);
    // Connected before the start, because a zero-length storyboard finishes while it is being
    // started. The guarded pointer covers an element destroyed while the animation runs.
    connect(storyboard, &QAbstractAnimation::finished, this, [target] {
        if (target)
            ClearRadialTransform(target);
    });
    StartRadialStoryboard(storyboard);
}

void KvPdfRadialMenu::AnimateClose(QQuickItem* element, int milliseconds)
{
    if (!element)
        return;
    auto* storyboard = NewStoryboard();
    PrepareTransform(element, 0, 1);
    storyboard->addAnimation(RadialAnimation(element, "rotation", 0, -180, milliseconds, QEasingCurve::InCirc));
    storyboard->addAnimation(RadialAnimation(element, "scale", 1, 0, milliseconds, QEasingCurve::InCubic));
    QPointer<QQuickItem> target(element);
    connect(storyboard, &QAbstractAnimation::finished, this, [target] {
        if (target) {
            // Hidden at the end, not at the start, so the shrinking can be seen. After that the
            // element is put back to full size and no rotation, ready for its next use.
            target->setVisible(false);
            ClearRadialTransform(target);
        }
    });
    StartRadialStoryboard(storyboard);
}

void KvPdfRadialMenu::AnimateNavigate(QQuickItem* from, QQuickItem* to)
{
    if (!to)
        return;
    auto* storyboard = NewStoryboard();
    // Shrunk to nothing before it is made visible below, so the new menu does not flash at full
    // size.
    PrepareTransform(to, 0, 0);
    // A back ease of amplitude 0.4: the same 8.9 % peak as an overshoot of 1.59.
    QEasingCurve back(QEasingCurve::OutBack);
    back.setOvershoot(1.59);
    storyboard->addAnimation(RadialAnimation(to, "scale", 0, 1, NavigateDurationMs, back));
    QPointer<QQuickItem> target(to);
    connect(storyboard, &QAbstractAnimation::finished, this, [target] {
        if (target)
            ClearRadialTransform(target);
    });
    StartRadialStoryboard(storyboard);
    // The old menu goes at once and only the new one is animated. The test keeps a move to the
    // same menu from hiding it.
    if (from && from != to)
        from->setVisible(false);
    to->setVisible(true);
    // The focused segment may sit in the menu just hidden, so the keys start again from the
    // centre.
    SetFocused(nullptr);
}

// The centre shows either the logo or the arrow. The arrow means that a press there steps back
// instead of closing.
void KvPdfRadialMenu::ShowBackArrow(bool back)
{
    if (auto* logo = Part(QStringLiteral("PART_Logo")))
        logo->setVisible(!back);
    if (auto* arrow = Part(QStringLiteral("PART_Back")))
        arrow->setVisible(back);
}

void KvPdfRadialMenu::SetCentreLook(bool open)
{
    if (auto* back = Part(QStringLiteral("PART_LogoBack"))) {
        // Closing reads the theme's colours afresh, so a theme changed while the menu was open
        // shows from here on.
        back->setProperty("color", open ? QColor(Qt::transparent) : LogoBackgroundColor());
        back->setProperty("borderColor", open ? QColor(Qt::transparent) : LogoBorderColor());
    }
    if (auto* logo = Part(QStringLiteral("PART_Logo"))) {
        logo->setWidth(open ? 52 : 44);
        logo->setHeight(open ? 52 : 44);
    }
}

void KvPdfRadialMenu::Open()
{
    // Open, it takes the keys as any menu does, the mouse's opening too:
    // Esc closes it, the arrows walk it.
    if (!hasActiveFocus() && isVisible())
        forceActiveFocus(Qt::PopupFocusReason);
    // Observers hear of the opening before the buttons are refreshed and the animation begins.
    _isRadialOpen.UpdateValue(true);
    RefreshBindings();
    AnimateOpen(MenuOnShow());
    SetCentreLook(true);
    // Close leaves the navigation as it is, so a menu closed from a submenu reopens there and
    // needs its arrow at once.
    ShowBackArrow(_navigation.size() > 1);
    if (_services.Settings)
        _services.Settings->Set(Keys::IsRadialMenuOpen, true);
}

void KvPdfRadialMenu::Close(int milliseconds)
{
    // The flag falls at once, while the menu is still shrinking, so a centre press during the
    // animation opens it again.
    _isRadialOpen.UpdateValue(false);
    AnimateClose(MenuOnShow(), milliseconds);
    SetCentreLook(false);
    ShowBackArrow(false);
    // No segment may keep the keyboard mark in a closed menu; Enter then acts on the centre and
    // opens it.
    SetFocused(nullptr);
    if (_services.Settings)
        _services.Settings->Set(Keys::IsRadialMenuOpen, false);
}

Shared::Types::Async::SharedTask<void> KvPdfRadialMenu::CloseAsync(int milliseconds)
{
    // The parameter is the time the caller waits, not the length of the animation, which is
    // CentreCloseMs. After the wait nothing of the menu is touched.
    Close(CentreCloseMs);
    const auto wait = Shared::Types::Async::Delay(std::chrono::milliseconds(milliseconds));
    co_await wait;
}

void KvPdfRadialMenu::GoTo(QQuickItem* element)
{
    if (!element)
        return;
    // Read before the append, since the new entry changes which menu is on show.
    QQuickItem* from = MenuOnShow();
    _navigation.append(element);
    AnimateNavigate(from, element);
    ShowBackArrow(true);
}

void KvPdfRadialMenu::GoBack()
{
    // The top menu stays on the stack, so there is a menu to show when the centre opens again.
    if (_navigation.size() <= 1)
        return;
    QQuickItem* from = _navigation.takeLast();
    AnimateNavigate(from, MenuOnShow());
    ShowBackArrow(_navigation.size() > 1);
}

void KvPdfRadialMenu::OnCentreButtonPointerEntered()
{
    GoToState(QStringLiteral("MouseOver"), true);
}

void KvPdfRadialMenu::OnCentreButtonPointerExited()
{
    GoToState(QStringLiteral("Normal"), true);
}

void KvPdfRadialMenu::OnCentreButtonPointerPressed()
{
    // The hover look ends with the press and comes back only when the pointer enters again.
    GoToState(QStringLiteral("Normal"), true);
}

void KvPdfRadialMenu::OnCentreButtonPointerReleased()
{
    GoToState(QStringLiteral("Normal"), true);
    Run("OnCentreButtonPointerReleased", [this] {
        // An open menu goes back one level for each press and closes from the top one; a closed
        // menu opens. Two levels down, it takes three presses to close.
        if (_isRadialOpen.Value()) {
            if (_navigation.size() > 1)
                GoBack();
            else
                Close(CentreCloseMs);
        } else {
            Open();
        }
    });
}

// Keyboard --------------------------------------------------------------

QList<QQuickItem*> KvPdfRadialMenu::RingOf(QQuickItem* panel, bool outer) const
{
    QList<QQuickItem*> ring;
    if (!panel)
        return ring;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        for (auto* child : item->childItems()) {
            // Visibility counts the parents too, so the ring of a hidden panel is empty, and
            // hidden segments are passed over with all they contain.
            if (!child->isVisible())
                continue;
            const bool isOuter = qobject_cast<RadialOuterExpandButton*>(child) != nullptr;
            const bool isInner = qobject_cast<RadialInnerButton*>(child) || qobject_cast<RadialMeterSlice*>(child);
            // A segment is not searched further, while a plain container is walked through, so
            // segments may be nested in layout items.
            if ((outer && isOuter) || (!outer && isInner))
                ring.append(child);
            else if (!isOuter && !isInner)
                walk(child);
        }
    };
    walk(panel);
    // Sorted by angle so that a step to the right follows the growing angle. The stable sort keeps
    // segments of equal angle in tree order.
    std::stable_sort(ring.begin(), ring.end(),
                     [](QQuickItem* a, QQuickItem* b) { return RadialAngleOf(a) < RadialAngleOf(b); });
    return ring;
}

// The mark for the keys is separate from Qt's focus, which stays on the menu itself. Null means
// the centre. The old segment loses its mark before the new one gets it, so two are not lit at
// once.
void KvPdfRadialMenu::SetFocused(QQuickItem* segment)
{
    if (_focused == segment)
        return;
    if (_focused)
        SetRadialKeyboardFocus(_focused, false);
    _focused = segment;
    if (_focused)
        SetRadialKeyboardFocus(_focused, true);
    Q_EMIT keyboardFocusChanged();
}

void KvPdfRadialMenu::MoveFocus(int step)
{
    const auto ring = RingOf(MenuOnShow(), false);
    if (ring.isEmpty())
        return;
    // Steps go around the inner ring. From an outer segment the count starts at the inner one with
    // the same angle.
    int index = _focused ? static_cast<int>(ring.indexOf(_focused.data())) : -1;
    if (index < 0) {
        // From the centre (or an outer segment): the nearest inner one.
        const int angle = _focused ? RadialAngleOf(_focused) : -1;
        if (angle >= 0) {
            for (int i = 0; i < ring.size(); ++i) {
                if (RadialAngleOf(ring[i]) == angle)
                    index = i;
            }
        }
        if (index < 0) {
            // With no starting point, a step right begins at the smallest angle and a step left at
            // the largest.
            SetFocused(step > 0 ? ring.first() : ring.last());
            return;
        }
    }
    const int count = static_cast<int>(ring.size());
    // Adding count keeps the index positive, since the remainder of a negative number is negative
    // in C++. In a ring of 8, -1 from index 0 gives (-1 + 8) % 8 = 7, and +1 from index 7 gives 0.
    SetFocused(ring[((index + step) % count + count) % count]);
}

void KvPdfRadialMenu::MoveFocusOutward(bool outward)
{
    if (!_focused)
        return;
    // Moves between the inner and the outer segment of the same angle, which must match exactly. A
    // segment without a partner keeps the focus, and so does the centre.
    const int angle = RadialAngleOf(_focused);
    for (auto* item : RingOf(MenuOnShow(), outward)) {
        if (RadialAngleOf(item) == angle) {
            SetFocused(item);
            return;
        }
    }
}

void KvPdfRadialMenu::PressFocused()
{
    // With no segment marked, Enter or Space acts as a press on the centre: it opens, steps back
    // or closes.
    if (!_focused) {
        OnCentreButtonPointerReleased();
        return;
    }
    // The handler can navigate, which clears _focused, so the pressed segment is held separately.
    // It takes the segment's own release method, as a pointer would.
    QPointer<QQuickItem> pressed = _focused;
    if (auto* b = qobject_cast<RadialInnerButton*>(pressed))
        b->OnHitBoxReleased();
    else if (auto* e = qobject_cast<RadialOuterExpandButton*>(pressed))
        e->UIHover_OnPointerReleased();
    else if (auto* s = qobject_cast<RadialMeterSlice*>(pressed))
        s->OnHitBoxPointerReleased();
}

// True means the key is used up. Enter and Space work on a closed menu too, which is how the keys
// open it; arrows and Escape count only while it is open.
bool KvPdfRadialMenu::HandleKey(int key)
{
    const bool open = _isRadialOpen.Value();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: PressFocused(); return true;
    case Qt::Key_Right:
        if (open)
            MoveFocus(1);
        return open;
    case Qt::Key_Left:
        if (open)
            MoveFocus(-1);
        return open;
    case Qt::Key_Up:
        if (open)
            MoveFocusOutward(true);
        return open;
    case Qt::Key_Down:
        if (open)
            MoveFocusOutward(false);
        return open;
    case Qt::Key_Escape:
        if (!open)
            return false;
        // Called from event handlers, so a failure is caught and logged here. Escape takes the
        // same steps as the centre: back first, then close.
        Run("OnEscape", [this] {
            if (_navigation.size() > 1)
                GoBack();
            else
                Close(CentreCloseMs);
        });
        return true;
    default: return false;
    }
}

void KvPdfRadialMenu::keyPressEvent(QKeyEvent* event)
{
    // A key with a modifier, or one the menu does not use, goes on to the base class, so shortcuts
    // such as Ctrl+Left are left alone.
    if (event->modifiers() == Qt::NoModifier && HandleKey(event->key()))
        event->accept();
    else
        QQuickItem::keyPressEvent(event);
}

bool KvPdfRadialMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Seen at the window, before the key is delivered to an item. It applies just while the menu
    // has the focus; otherwise the window's keys pass untouched.
    if (watched != _keyWindow || !hasActiveFocus())
        return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() != Qt::NoModifier)
        return false;
    if (event->type() == QEvent::KeyRelease) {
        // The release of a key the menu took goes nowhere else either.
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Escape: return true;
        default: return false;
        }
    }
    // True ends the event here, so keyPressEvent does not act on the same key a second time.
    return HandleKey(key->key());
}

void KvPdfRadialMenu::focusInEvent(QFocusEvent* event)
{
    QQuickItem::focusInEvent(event);
    // The menu may have moved to another window since the last focus, so the old filter is taken
    // off first.
    if (_keyWindow)
        _keyWindow->removeEventFilter(this);
    // Installed last, so asked first.
    _keyWindow = window();
    if (_keyWindow)
        _keyWindow->installEventFilter(this);
    Q_EMIT keyboardFocusChanged();
}

void KvPdfRadialMenu::focusOutEvent(QFocusEvent* event)
{
    QQuickItem::focusOutEvent(event);
    if (_keyWindow)
        _keyWindow->removeEventFilter(this);
    // With the pointer cleared, eventFilter lets everything pass, and the next focusInEvent
    // installs the filter afresh.
    _keyWindow = nullptr;
    SetFocused(nullptr);
    // Emitted in any case: SetFocused is silent when the centre had the keys, yet the centre's
    // focus look has to change too.
    Q_EMIT keyboardFocusChanged();
}

} // namespace Kestrova::Controls::RadialMenu
