/*
 * Loads the favourite and radial tools from JSON files into the shared tool state and writes them
 * back whenever a tool or the favourites list changes. Initialize runs the sequence: read both
 * files, publish the lists, then subscribe to changes, so that loading comes before the
 * subscriptions it could set off. Each change starts a save that nobody waits for; the saves take
 * turns on one lock and write the state as it is when their turn comes. If no favourites could be
 * loaded, the defaults are put in once the application reports the end of start-up.
 */
#include "Kv.DataModel/Services/Tools/ToolService.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.DataModel/Services/NewCacheService/CacheService.h"
#include "Kv.DataModel/Services/Tools/DefaultTools.h"
#include "Kv.DataModel/Services/Tools/KestrovaExtensions.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"

#include "Kv.Shared.Canvas.Tools.Model/KvPdfToolTypeExtensions.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>

namespace Kestrova::Services::Tools {

namespace {

using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Canvas::Tools::Model::KvPdfToolTypeExtensions;
using Shared::Canvas::Tools::Model::LinkBorderThickness;
using Shared::Canvas::Tools::Model::PenType;
using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::FormatException;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Numerics::ProportionF;
using Shared::Types::Numerics::UFloat;
using Json = nlohmann::ordered_json;

// The name is the one reported in the exception, so it should follow the constructor's parameter.
template <typename T>
void Require(const std::shared_ptr<T>& value, const char* name)
{
    if (!value)
        throw ArgumentNullException(QString::fromLatin1(name));
}

// A proportion as a whole percentage, halves to even.
int64_t Percent(float value)
{
    // Scales in single precision and rounds to the nearest whole number: 0.3f becomes 30, 0.125f
    // becomes 12 and 0.375f becomes 38. Finer steps are lost in the file, so an opacity of 0.333
    // comes back as 0.33.
    const float scaled = value * 100.0f;
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(scaled)));
}

// The float's shortest decimal form, so 0.3f is written 0.3 and not as the
// nearest double's seventeen digits.
double ShortestDouble(float value)
{
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    // The value itself stays as the result should the text not be readable as a number.
    double result = value;
    std::from_chars(buffer, written.ptr, result);
    return result;
}

// Unset text is written as a JSON null, which Text reads back as unset; an empty string stays an
// empty string.
Json OptionalText(const std::optional<QString>& text)
{
    if (!text)
        return nullptr;
    return text->toStdString();
}

[[noreturn]] void WrongKind(const char* member)
{
    throw FormatException(QStringLiteral("The member '%1' of a tool has the wrong kind of value.")
                              .arg(QString::fromLatin1(member)));
}

// The pointer leads into the token and is good only while the token lives. Null means the member
// is absent; a member that is present with a JSON null is still found, and most readers below then
// refuse it as the wrong kind.
const nlohmann::json* Find(const nlohmann::json& token, const char* member)
{
    const auto found = token.find(member);
    return found == token.end() ? nullptr : &*found;
}

// The default stands in only for an absent member. A member of the wrong kind throws, which costs
// the caller the whole tool.
double Number(const nlohmann::json& token, const char* member, double absent)
{
    const auto* value = Find(token, member);
    if (!value)
        return absent;
    if (!value->is_number())
        WrongKind(member);
    return value->get<double>();
}

// Accepts a fractional number too and cuts it towards zero, so 2.9 gives 2.
int32_t Integer(const nlohmann::json& token, const char* member, int32_t absent)
{
    const auto* value = Find(token, member);
    if (!value)
        return absent;
    if (value->is_number_integer()) {
        const int64_t number = value->get<int64_t>();
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
            WrongKind(member);
        return static_cast<int32_t>(number);
    }
    if (value->is_number_float()) {
        const double number = value->get<double>();
        // The range is checked before the cast, because converting a double that does not fit an
        // int32_t is undefined. Written as a negated test, it would refuse a NaN as well.
        if (!(number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()))
            WrongKind(member);
        return static_cast<int32_t>(number);
    }
    WrongKind(member);
}

bool Boolean(const nlohmann::json& token, const char* member, bool absent)
{
    const auto* value = Find(token, member);
    if (!value)
        return absent;
    if (!value->is_boolean())
        WrongKind(member);
    return value->get<bool>();
}

// Returns nothing for an absent member, so that the caller can choose a default; the fill colour,
// for one, falls back to the line colour.
std::optional<ColorComponents> Colour(const nlohmann::json& token, const char* member)
{
    const auto* value = Find(token, member);
    if (!value)
        return std::nullopt;
    // The unsigned test has to come first: is_number_integer is true for unsigned values too and
    // would send them down the signed path.
    if (value->is_number_unsigned())
        return ColorComponents::FromUInt64(value->get<uint64_t>());
    if (value->is_number_integer())
        return ColorComponents::FromInt64(value->get<int64_t>());
    WrongKind(member);
}

std::optional<QString> Text(const nlohmann::json& token, const char* member)
{
    const auto* value = Find(token, member);
    // Null counts as absent here, unlike in the readers above, because OptionalText writes it for
    // unset text.
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        WrongKind(member);
    return QString::fromStdString(value->get<std::string>());
}

// A percentage of a file as a proportion, in single precision.
ProportionF Proportion(const nlohmann::json& token, const char* member, double absent)
{
    // The default is a percentage like the stored value: 100 gives 1. The volatile variable forces
    // rounding to a float before the division, so 30 comes back as the same float as 30.0f /
    // 100.0f.
    const volatile float stored = static_cast<float>(Number(token, member, absent));
    return ProportionF(stored / 100.0f);
}

} // namespace

// The members are moved into place before anything is checked, so the checks below look at the
// members and not at the emptied parameters. Only commonFolders is checked as a parameter, since
// just its two folders are kept. The cache is the one argument that may be null, and a
// CacheService then takes its place.
ToolService::ToolService(std::shared_ptr<ICampaign> campaign, std::shared_ptr<AppData::IToolsState> toolState,
                         std::shared_ptr<ICommonFolders> commonFolders, std::shared_ptr<AppData::IAppModelApp> appModel,
                         std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                         std::shared_ptr<IOperatingSystemInfo> operatingSystemInfo, std::shared_ptr<ICacheService> cache)
    : _campaign(std::move(campaign))
    , _toolState(std::move(toolState))
    , _appModel(std::move(appModel))
    , _appSettings(std::move(appSettings))
    , _operatingSystemInfo(std::move(operatingSystemInfo))
    , _cache(cache ? std::move(cache) : std::make_shared<CacheService>())
{
    Require(_campaign, "campaign");
    Require(_toolState, "toolState");
    Require(commonFolders, "commonFolders");
    Require(_appModel, "appModel");
    Require(_appSettings, "appSettings");
    Require(_operatingSystemInfo, "operatingSystemInfo");
    _roamingFolder = commonFolders->RoamingVFolder();
    _localFolder = commonFolders->LocalVFolder();
}

bool ToolService::IsPressureSensitiveInk() const
{
    return _appSettings->Get(AppData::Settings::Keys::EnablePressureSensitiveInk);
}

// Writes the tools as an indented JSON array, with the members in the order they are set.
// DeserializeTool reads the same names, so a rename has to be made in both. If anything throws,
// the failure is logged and the result is empty, never a partial array.
QByteArray ToolService::SerializeTools(const ToolList& tools)
{
    try {
        Json array = Json::array();
        for (const auto& tool : tools) {
            // Null entries are left out of the file.
            if (!tool)
                continue;
            Json dashes = Json::array();
            // A tool without a dash list gets an empty array, since the reader accepts only an
            // array for this member.
            if (const auto& dashStyle = tool->DashStyle())
                for (double dash : *dashStyle)
                    dashes.push_back(dash);
            Json item = Json::object();
            item["Id"] = tool->Id().toString(QUuid::WithoutBraces).toStdString();
            item["Type"] = static_cast<int32_t>(tool->Type());
            item["Color"] = tool->Color().Value();
            item["Opacity"] = Percent(tool->Opacity());
            // Stored as it is, not as a percentage like the opacities and the ink pressure.
            item["Thickness"] = ShortestDouble(tool->Thickness());
            item["DisplayNumber"] = OptionalText(tool->DisplayNumber());
            item["DashStyle"] = std::move(dashes);
            item["StartStyle"] = static_cast<int32_t>(tool->StartStyle());
            item["EndStyle"] = static_cast<int32_t>(tool->EndStyle());
            item["LinePattern"] = static_cast<int32_t>(tool->LinePattern());
            item["FillColor"] = tool->FillColor().Value();
            item["FillOpacity"] = Percent(tool->FillOpacity());
            item["LinkBorderStyle"] = static_cast<int32_t>(tool->LinkBorderStyle());
            item["LinkBorderThickness"] = static_cast<int32_t>(tool->LinkBorderThickness());
            item["IsToolLockedV2"] = tool->IsToolLocked();
            item["IsPartialErase"] = tool->IsPartialErase();
            item["IsInkToLine"] = tool->IsInkToLine();
            item["IsInkToShape"] = tool->IsInkToShape();
            item["PenType"] = static_cast<int32_t>(tool->PenType());
            item["InkPressure"] = Percent(tool->InkPressure());
            item["HorizontalAlignment"] = static_cast<int32_t>(tool->HorizontalAlignment());
            item["VerticalAlignment"] = static_cast<int32_t>(tool->VerticalAlignment());
            item["FontFamily"] = OptionalText(tool->FontFamily());
            item["FontStyle"] = static_cast<int32_t>(tool->FontStyle());
            item["FontWeight"] = static_cast<int32_t>(tool->FontWeight());
            item["TextDecoration"] = static_cast<int32_t>(tool->TextDecoration());
            array.push_back(std::move(item));
        }
        return QByteArray::fromStdString(array.dump(2));
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to serialize tools"));
    }
    return {};
}

// Builds one tool from its JSON object. An absent member takes a default, so files that lack some
// members still load, while a member of the wrong kind throws and gives up the tool. The ink
// setting matters only where the file names no pen type.
std::shared_ptr<KvPdfTool> ToolService::DeserializeTool(const nlohmann::json& token, bool isPressureSensitiveInk)
{
    if (!token.is_object())
        throw FormatException(QStringLiteral("A tool is not a JSON object."));

    QUuid id;
    if (const auto idText = Text(token, "Id")) {
        id = QUuid::fromString(*idText);
        // A failed parse gives a null id, so text that is present but not an id is refused here,
        // while empty text is let through as no id.
        if (id.isNull() && !idText->isEmpty())
            WrongKind("Id");
    }
    // Read ahead of the rest because later steps depend on it: the default lock and the removal of
    // the fill.
    const auto type = static_cast<KvPdfToolType>(Integer(token, "Type", static_cast<int32_t>(KvPdfToolType::Pan)));
    const ColorComponents colour = Colour(token, "Color").value_or(ColorComponents(0xFF000000u));
    const ProportionF opacity = Proportion(token, "Opacity", 100);
    const volatile float thicknessValue = static_cast<float>(Number(token, "Thickness", 1));
    const UFloat thickness(thicknessValue);
    const auto displayNumber = Text(token, "DisplayNumber").value_or(QString());

    auto dashes = std::make_shared<QList<double>>();
    if (const auto* dashStyle = Find(token, "DashStyle")) {
        if (!dashStyle->is_array())
            WrongKind("DashStyle");
        for (const auto& dash : *dashStyle) {
            if (!dash.is_number())
                WrongKind("DashStyle");
            dashes->append(dash.get<double>());
        }
    }

    using Tool = KvPdfTool;
    const auto startStyle = static_cast<Tool::LineEndStyle>(Integer(token, "StartStyle", 0));
    const auto endStyle = static_cast<Tool::LineEndStyle>(Integer(token, "EndStyle", 0));
    const auto linePattern = static_cast<Tool::LinePatterns>(Integer(token, "LinePattern", 0));
    // Must follow the line colour, which is its default. With the default fill opacity of 0, a
    // tool without either member gets its own colour as an invisible fill.
    ColorComponents fillColour = Colour(token, "FillColor").value_or(colour);
    ProportionF fillOpacity = Proportion(token, "FillOpacity", 0);
    const auto linkBorderStyle = static_cast<Tool::LinkAnnotationBorderStyle>(Integer(token, "LinkBorderStyle", 0));
    const auto linkBorderThickness = static_cast<LinkBorderThickness>(Integer(token, "LinkBorderThickness", 1));
    // A lock stated in the file wins; the table of locked kinds answers only for files without
    // this member.
    const bool isToolLocked = Boolean(token, "IsToolLockedV2", KestrovaExtensions::IsDefaultLockedTool(type));
    const bool isPartialErase = Boolean(token, "IsPartialErase", true);
    const bool isInkToLine = Boolean(token, "IsInkToLine", false);
    const bool isInkToShape = Boolean(token, "IsInkToShape", false);
    // A saved pen type is kept even when the ink setting has changed since.
    const auto penType = static_cast<PenType>(
        Integer(token, "PenType", static_cast<int32_t>(isPressureSensitiveInk ? PenType::Pressure : PenType::Standard)));
    const volatile float inkPressure = static_cast<float>(Number(token, "InkPressure", 100));
    const auto horizontal = static_cast<Tool::HorizontalAlignments>(Integer(token, "HorizontalAlignment", 0));
    const auto vertical = static_cast<Tool::VerticalAlignments>(Integer(token, "VerticalAlignment", 0));
    auto fontFamily = Text(token, "FontFamily");
    if (!fontFamily) {
        // Before start-up has set the default text style the family stays
        // unset: failing here would drop the user's tool from the file.
        try {
            fontFamily = Shared::Document::TextStyle::DefaultFontFamily();
        } catch (const Shared::Diagnostics::InvalidOperationException&) {
        }
    }
    const auto fontStyle = static_cast<Tool::FontStyles>(Integer(token, "FontStyle", 0));
    const auto fontWeight = static_cast<Tool::FontWeights>(Integer(token, "FontWeight", 0));
    const auto textDecoration = static_cast<Tool::TextDecorations>(Integer(token, "TextDecoration", 0));

    // Done after reading, so that for these kinds it overrides a fill stated in the file as well
    // as the defaults.
    if (KvPdfToolTypeExtensions::ShouldRemoveFillPropertiesOnMigration(type)) {
        fillColour = ColorComponents(0u);
        fillOpacity = ProportionF(0.0f);
    }

    return KvPdfTool::Create(type, opacity, thickness, colour, std::move(dashes), startStyle, endStyle, linePattern,
                             fillColour, fillOpacity, isToolLocked, id, linkBorderStyle, linkBorderThickness,
                             isPartialErase, isInkToLine, isInkToShape, penType, inkPressure / 100.0f, displayNumber,
                             horizontal, vertical, fontFamily, fontStyle, fontWeight, textDecoration);
}

// Collects what can be read and never throws for bad content. Text that is not a JSON array gives
// an empty list with the flag set. In an array of three whose second element is bad, the first and
// third are returned and the flag is set too.
ToolService::ReadTools ToolService::DeserializeTools(const QByteArray& bytes, bool isPressureSensitiveInk)
{
    ReadTools read;
    const QString text = QString::fromUtf8(bytes);
    // Call this only from a catch block: it takes the exception to log from
    // std::current_exception.
    const auto logFailure = [&] {
        read.HasUnreadableParts = true;
        Logger::AsError(QStringLiteral("Failed to deserialize favourite tools - Adding defaults"))
            .WithProperty(QStringLiteral("json"), text)
            .WithException(std::current_exception())
            .Write();
    };
    nlohmann::json array;
    try {
        array = nlohmann::json::parse(bytes.constData(), bytes.constData() + bytes.size());
        if (!array.is_array())
            throw FormatException(QStringLiteral("A tool file is not a JSON array."));
    } catch (...) {
        logFailure();
        return read;
    }
    // An unreadable element costs only itself, not the tools after it.
    for (const auto& element : array) {
        try {
            read.Tools.push_back(DeserializeTool(element, isPressureSensitiveInk));
        } catch (...) {
            logFailure();
        }
    }
    return read;
}

// Shared by both kinds of file. An empty list can mean a missing file, an unreadable one or a
// valid empty array, and callers treat these alike.
SharedTask<ToolService::ToolList> ToolService::GetTools(QString fileName,
                                                        std::shared_ptr<Shared::Services::Storage::IDirectory> folder)
{
    auto loading = _cache->Load(fileName, folder);
    const QByteArray bytes = co_await std::move(loading);
    if (bytes.isEmpty()) {
        Logger::AsInformation(QStringLiteral("FavouriteTools.json is empty or missing - Adding defaults.")).Write();
        co_return ToolList{};
    }
    ReadTools read = DeserializeTools(bytes, IsPressureSensitiveInk());
    if (read.HasUnreadableParts) {
        // The next save rewrites the file without what could not be read:
        // keep the original beside it.
        auto keeping = _cache->Save(fileName + QStringLiteral(".bad"), bytes, folder);
        // Waiting here means the attempt to keep the original is over before the caller gets the
        // list and can cause a save over the file.
        co_await std::move(keeping);
    }
    co_return std::move(read.Tools);
}

// Reads the favourites and adjusts them to the present rules; the file itself is not rewritten
// here.
SharedTask<ToolService::ToolList> ToolService::GetSavedFavorites()
{
    auto reading = GetTools(QString::fromLatin1(FavouritesFile), _roamingFolder);
    ToolList read = co_await std::move(reading);
    ToolList favourites;
    for (auto& tool : read) {
        // These two are supplied by DefaultTools::StaticTools, so a saved copy would show them
        // twice.
        if (tool->Type() == KvPdfToolType::Pan || tool->Type() == KvPdfToolType::RectangleSelect)
            continue;
        // For a tool with nothing to edit the saved lock is overruled.
        if (!KvPdfToolTypeExtensions::HasEditableProperties(tool->Type()))
            tool->SetIsToolLocked(true);
        favourites.push_back(std::move(tool));
    }
    co_return favourites;
}

// Returns the saved radial tools in file order, followed by the default ones whose kind the file
// lacks. With only Pen1 and Eraser saved, the other 31 of the 33 defaults are added; with no file,
// all 33 are.
SharedTask<ToolService::ToolList> ToolService::GetRadial()
{
    auto reading = GetTools(QString::fromLatin1(RadialFile), _localFolder);
    ToolList tools = co_await std::move(reading);
    std::set<KvPdfToolType> present;
    for (const auto& tool : tools)
        present.insert(tool->Type());
    for (auto& tool : DefaultTools::DefaultRadial()) {
        if (!present.contains(tool->Type()))
            tools.push_back(std::move(tool));
    }
    // Applies to saved and default tools alike, so an unlocked state in the file does not survive
    // loading.
    for (const auto& tool : tools)
        tool->SetIsToolLocked(true);
    co_return tools;
}

// Loads a new default set and hands it out. The order matters: DefaultFavourites returns only what
// the load just before it stored.
ToolService::ToolList ToolService::GetDefaultFavorites()
{
    // The application model's settings take precedence, with the service's own settings used while
    // the model has none.
    const QString industry = _appModel->Settings() ? _appModel->Settings()->Get(AppData::Settings::Keys::UserIndustry)
                                                   : _appSettings->Get(AppData::Settings::Keys::UserIndustry);
    // A null string means no industry and is passed on as such; other text, even if empty, is
    // compared with the industry names.
    DefaultTools::LoadDefaultFavourites(industry.isNull() ? std::nullopt : std::optional<QString>(industry),
                                        _operatingSystemInfo->HasTouch());
    ToolList favourites = DefaultTools::DefaultFavourites();
    for (const auto& tool : favourites) {
        // Replaces the lock from the table row, which is false for every favourite: the pens
        // become locked, the text insert stays unlocked. The tools are the ones DefaultTools
        // keeps, so its stored set changes along with them.
        tool->SetIsToolLocked(KestrovaExtensions::IsDefaultLockedTool(tool->Type()));
        if (tool->Type() == KvPdfToolType::Pen2)
            tool->SetToolType(KvPdfToolType::Pen1);
    }
    return favourites;
}

// Has to run on a service owned by a shared_ptr. Otherwise weak_from_this gives an empty pointer
// and none of the handlers set up here would do anything.
SharedTask<void> ToolService::Initialize()
{
    if (_isInitialized)
        co_return;
    // Set before the first wait, so a second call made during loading returns at once and does not
    // subscribe twice. It does not wait for the first call to finish.
    _isInitialized = true;

    auto readingFavourites = GetSavedFavorites();
    const ToolList favourites = co_await std::move(readingFavourites);
    _toolState->SetFavouriteTools(favourites);

    auto readingRadial = GetRadial();
    ToolList radialTools = co_await std::move(readingRadial);
    auto radial = std::make_shared<const ToolList>(std::move(radialTools));
    _toolState->SetRadialTools(radial);

    // Watches the tools the state holds, not the local list, so that the watches match what is
    // saved.
    for (const auto& tool : _toolState->FavouriteTools())
        WatchFavourite(tool);

    // The service owns the subscriptions and the handlers hold it only weakly; a strong pointer in
    // them would have the service keep itself alive.
    std::weak_ptr<ToolService> weak = weak_from_this();
    for (const auto& tool : *radial) {
        _radialWatches.push_back(tool->PropertyChanged.Subscribe([weak](const QString&) {
            if (auto self = weak.lock())
                FireAndForget(SaveRadialToolState(self), QStringLiteral("Unable to save the radial tools"));
        }));
    }

    // Subscribed after the loaded favourites are set, so that putting them in place does not reach
    // this handler.
    _favouritesChanged = _toolState->FavouriteTools().CollectionChanged.Subscribe(
        [weak](const Shared::Types::Collections::CollectionChangedEventArgs<std::shared_ptr<KvPdfTool>>& e) {
            auto self = weak.lock();
            if (!self)
                return;
            using Action = Shared::Types::Collections::NotifyCollectionChangedAction;
            // Copied out of the event because the save runs on after the handler has returned. For
            // actions other than add and remove both lists stay empty, and the favourites are
            // still saved.
            ToolList added, removed;
            if (e.Action() == Action::Add)
                added.assign(e.NewItems().begin(), e.NewItems().end());
            else if (e.Action() == Action::Remove)
                removed.assign(e.OldItems().begin(), e.OldItems().end());
            FireAndForget(OnFavoritesChanged(self, std::move(added), std::move(removed)),
                          QStringLiteral("Unable to save the favourite tools"));
        });

    // Looks at the list after filtering, so a file holding only Pan counts as empty too. Defaults
    // are not put in here but when the application model reports IsStartupComplete; only the name
    // of the property is tested, not its value.
    if (favourites.empty()) {
        _startupComplete = _appModel->PropertyChanged.Subscribe([weak](const QString& name) {
            if (name != QLatin1String("IsStartupComplete"))
                return;
            if (auto self = weak.lock())
                self->_toolState->SetFavouriteTools(self->GetDefaultFavorites());
        });
    }
}

// Every call adds one entry, so a tool that is in the list twice is watched twice. The raw pointer
// serves only as a key for UnwatchFavourite and is not followed.
void ToolService::WatchFavourite(const std::shared_ptr<KvPdfTool>& tool)
{
    if (!tool)
        return;
    std::weak_ptr<ToolService> weak = weak_from_this();
    _favouriteWatches.emplace_back(tool.get(), tool->PropertyChanged.Subscribe([weak](const QString&) {
        if (auto self = weak.lock())
            FireAndForget(OnFavouritesToolPropertyChanged(self), QStringLiteral("Unable to save the favourite tools"));
    }));
}

void ToolService::UnwatchFavourite(const std::shared_ptr<KvPdfTool>& tool)
{
    for (auto it = _favouriteWatches.begin(); it != _favouriteWatches.end(); ++it) {
        if (it->first == tool.get()) {
            // Removes one entry for one removal, leaving the watch for another occurrence of the
            // same tool. Erasing invalidates the iterator, so the loop must end here.
            _favouriteWatches.erase(it);
            return;
        }
    }
}

// Static with the service passed by value: the running save holds its own strong pointer, so the
// service outlives it even if every other owner lets go.
SharedTask<void> ToolService::SaveFavouriteToolState(std::shared_ptr<ToolService> self)
{
    // Held until the write has finished, so two saves cannot overlap, radial ones included. The
    // list is read only after the lock is granted; a save that had to queue thus writes the newest
    // state, and an older one cannot land on top of it.
    auto held = co_await self->_lock.Lock();
    const auto snapshot = self->_toolState->FavouriteTools().ToList();
    const QByteArray bytes = SerializeTools(ToolList(snapshot.begin(), snapshot.end()));
    auto saving = self->_cache->Save(QString::fromLatin1(FavouritesFile), bytes, self->_roamingFolder);
    co_await std::move(saving);
}

SharedTask<void> ToolService::SaveRadialToolState(std::shared_ptr<ToolService> self)
{
    auto held = co_await self->_lock.Lock();
    const auto radial = self->_toolState->RadialTools();
    // With no radial list set, this writes an empty array.
    const QByteArray bytes = SerializeTools(radial ? *radial : ToolList{});
    auto saving = self->_cache->Save(QString::fromLatin1(RadialFile), bytes, self->_localFolder);
    co_await std::move(saving);
}

// Saves first, then brings the watches into line with the list. An added tool is counted for the
// campaign once per addition, after its save; a removal is not counted.
SharedTask<void> ToolService::OnFavoritesChanged(std::shared_ptr<ToolService> self, ToolList added, ToolList removed)
{
    auto saving = SaveFavouriteToolState(self);
    co_await std::move(saving);
    for (const auto& tool : added) {
        if (!tool)
            continue;
        self->WatchFavourite(tool);
        self->_campaign->TrackHasAddedToolToToolbar();
    }
    for (const auto& tool : removed)
        self->UnwatchFavourite(tool);
}

// Runs for each reported property change of a watched favourite, so an edit that touches three
// properties saves and counts three times.
SharedTask<void> ToolService::OnFavouritesToolPropertyChanged(std::shared_ptr<ToolService> self)
{
    auto saving = SaveFavouriteToolState(self);
    co_await std::move(saving);
    self->_campaign->TrackHasCustomizedTool();
}

} // namespace Kestrova::Services::Tools
