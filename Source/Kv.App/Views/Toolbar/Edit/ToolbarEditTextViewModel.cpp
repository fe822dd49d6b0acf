/*
 * Feeds a text formatting editor from one text tool and writes the user's choices back to it. Tool
 * changes enter through OnToolPropertyChanged under ReadFromTool; edits go through the setters,
 * and OnEditorPropertyChanged passes them on. A second path starts at the document display: a
 * newly shown host, or a change on it, queues a check on the UI thread that turns styles and
 * alignment on or off, which in turn helps decide whether the font is marked as replaced. Disposal
 * ends both subscriptions and makes checks still waiting in the queue do nothing.
 */
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditTextViewModel.h"

#include "Kv.App/Services/Fonts/FontService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/TextBoxUIContainer.h"
#include "Kv.App/Views/Toolbar/Edit/EnumParameter.h"
#include "Kv.App/Views/Toolbar/Edit/ToolEditorWrites.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QVariantMap>

namespace Kestrova::Views::Toolbar::Edit {

namespace {

using TextDecorations = Shared::Types::Geometry::Enumerations::TextDecoration;
using FontStyles = Shared::Types::Geometry::Enumerations::FontStyle;

// The family the text tools fall back to when a tool has none.
const QString kFallbackFontFamily = QStringLiteral("Arial");

// Flattens a font into the map handed to the view, with the group as a number.
// SetFontFamilyFromView finds the font again by the FontName key, so both places must use the same
// key.
QVariant FontRow(const Font& font)
{
    return QVariantMap{{QStringLiteral("FontName"), font.FontName},
                       {QStringLiteral("IsCloudCompatible"), font.IsCloudCompatible},
                       {QStringLiteral("IsSymbolBased"), font.IsSymbolBased},
                       {QStringLiteral("Group"), static_cast<int>(font.Group)}};
}

} // namespace

ToolbarEditTextViewModel::ToolbarEditTextViewModel(std::shared_ptr<TextBoxUIContainer> textInputUiContainer,
                                                   std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                                   std::shared_ptr<Services::IFontService> fontService,
                                                   std::shared_ptr<AppData::UI::DocumentHostDisplay> documentHostDisplay,
                                                   std::shared_ptr<KvPdfTool> tool,
                                                   std::shared_ptr<AppData::IToolsState> toolsState)
    : ToolEditorViewModel(std::move(tool), std::move(toolsState))
    , SetHorizontalAlignmentCommand([this](const QVariant& parameter) { DoSetHorizontalAlignment(parameter); })
    , SetVerticalAlignmentCommand([this](const QVariant& parameter) { DoSetVerticalAlignment(parameter); })
    , _textInputUiContainer(std::move(textInputUiContainer))
    , _uiThreadService(std::move(uiThreadService))
    , _fontService(std::move(fontService))
    , _documentHostDisplay(std::move(documentHostDisplay))
{
    using Shared::Diagnostics::Guard;
    // The first read of the tool below already needs the container and the font service, through
    // ReadFontFamily, so these checks have to come before it.
    Guard::IsNotNull(_textInputUiContainer, "textInputUiContainer");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_fontService, "fontService");
    Guard::IsNotNull(_documentHostDisplay, "documentHostDisplay");

    // Nothing read here is written back to the tool.
    ReadFromTool([this] {
        SetColor(ToolEditorWrites::ToColor(Tool()->Color()));
        SetFontSize(Tool()->Thickness().Value());
        SetOpacity(ToPercent(Tool()->Opacity().Value()));
        SetHorizontalAlignment(Tool()->HorizontalAlignment());
        SetVerticalAlignment(Tool()->VerticalAlignment());
        ReadFontFamily();
        SetSelectedFontWeight(Tool()->FontWeight());
        SetIsBold(Tool()->FontWeight() == FontWeights::Bold);
        SetIsItalic(Tool()->FontStyle() == FontStyles::Italic);
        ReadDecorations();
        _isVerticalAlignmentSupported = Tool()->Type() == Shared::Canvas::Tools::Model::KvPdfToolType::Callout;
    });
    SynchronizeFavouriteColours();
    SynchroniseActiveDocumentHost();
    SynchroniseFonts();
    _fontWeights = {FontWeights::Normal, FontWeights::Bold};
    // Subscribed last, so that a notification finds the fields filled. An empty name is taken as a
    // change of everything, so the host is looked up again then too.
    _displayChanged = _documentHostDisplay->PropertyChanged.Subscribe([this](const QString& name) {
        // Only the shown host matters; the page number may come from another thread.
        if (name.isEmpty() || name == QLatin1String("DocumentHost"))
            SynchroniseActiveDocumentHost();
    });
}

ToolbarEditTextViewModel::~ToolbarEditTextViewModel()
{
    // Called here and not left to the base destructor, because by then a virtual call no longer
    // reaches this class's OnDispose.
    Dispose();
}

void ToolbarEditTextViewModel::ReadFontFamily()
{
    // The name looked up is the one the container returns, which may differ from the tool's own.
    // Callers wrap this in ReadFromTool, so that merely showing a tool does not change its font.
    const QString usable = _textInputUiContainer->GetUsableFontFamily(Tool()->FontFamily().value_or(QString()));
    SetFontFamily(_fontService->GetFontByName(usable));
}

void ToolbarEditTextViewModel::ReadDecorations()
{
    // Both toggles come from one flags value. Callers run this inside ReadFromTool: otherwise
    // setting the first toggle would call WriteDecorations while the second still held its old
    // state.
    const int flags = static_cast<int>(Tool()->TextDecoration());
    SetIsUnderline((flags & static_cast<int>(TextDecorations::Underline)) != 0);
    SetIsStrikethrough((flags & static_cast<int>(TextDecorations::Linethrough)) != 0);
}

void ToolbarEditTextViewModel::WriteDecorations()
{
    // Starts from zero and adds a bit for each toggle that is on, so changing one carries the
    // other along: with underline on and strikethrough just switched on, both bits are written;
    // with both off, 0 is.
    int flags = 0;
    if (_isUnderline)
        flags |= static_cast<int>(TextDecorations::Underline);
    if (_isStrikethrough)
        flags |= static_cast<int>(TextDecorations::Linethrough);
    Tool()->SetTextDecoration(static_cast<TextDecorations>(flags));
}

void ToolbarEditTextViewModel::SetFontFamily(std::optional<Font> value)
{
    // Two empty values are equal, an empty and a filled one are not, and two filled ones compare
    // by name alone. The has_value test comes first, so _fontFamily is dereferenced only when it
    // holds a font. Equal values return without a notification, which also ends the lookup in
    // OnEditorPropertyChanged when no font is found.
    const bool same = value.has_value() == _fontFamily.has_value() && (!value || value->FontName == _fontFamily->FontName);
    if (same)
        return;
    _fontFamily = std::move(value);
    RaisePropertyChanged("FontFamily");
    AnnounceReplacement();
}

void ToolbarEditTextViewModel::SetIsFontStyleEnabled(bool value)
{
    if (value == _isFontStyleEnabled)
        return;
    SetValue(_isFontStyleEnabled, value, "IsFontStyleEnabled");
    AnnounceReplacement();
}

void ToolbarEditTextViewModel::AnnounceReplacement()
{
    // Neither value is stored; both are computed from the font and _isFontStyleEnabled, so a view
    // learns of a change only if the setters of those two announce it.
    RaisePropertyChanged("IsFontFamilyReplaced");
    RaisePropertyChanged("FontFamilyReplacement");
}

bool ToolbarEditTextViewModel::IsFontFamilyReplaced() const
{
    // For a font that is not cloud compatible this is true while styles are off and turns false as
    // soon as a check enables them; without a font it is false.
    return _fontFamily && !_fontFamily->IsCloudCompatible && !_isFontStyleEnabled;
}

QString ToolbarEditTextViewModel::FontFamilyReplacement() const
{
    if (!IsFontFamilyReplaced())
        return QString();
    return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("FontReplacedWithArial"));
}

void ToolbarEditTextViewModel::DoSetHorizontalAlignment(const QVariant& parameter)
{
    if (const auto alignment = EnumParameter::Parse<HorizontalAlignments>(parameter))
        SetHorizontalAlignment(*alignment);
}

void ToolbarEditTextViewModel::DoSetVerticalAlignment(const QVariant& parameter)
{
    if (const auto alignment = EnumParameter::Parse<VerticalAlignments>(parameter))
        SetVerticalAlignment(*alignment);
}

void ToolbarEditTextViewModel::SynchroniseFonts()
{
    _fonts = {FontGroup(Enumerations::FontGroupType::All, _fontService->GetAllFonts())};
    RaisePropertyChanged("Fonts");
}

void ToolbarEditTextViewModel::SynchroniseActiveDocumentHost()
{
    // Dropped first, so the former host can no longer ask for checks. Without a new host no check
    // is queued, and the two enabled flags keep their last values.
    _hostChanged.Disconnect();
    _activeHost = _documentHostDisplay->DocumentHost();
    if (!_activeHost)
        return;
    SynchroniseIsCloudDocument();
    if (auto notifying = std::dynamic_pointer_cast<Services::IDocumentHost>(_activeHost))
        _hostChanged = notifying->PropertyChanged.Subscribe([this](const QString&) { SynchroniseIsCloudDocument(); });
}

void ToolbarEditTextViewModel::SynchroniseIsCloudDocument()
{
    // Runs later on the UI thread, possibly after disposal. The weak token is copied into the
    // lambda, so it can be tested before a member is touched. _activeHost is read when the check
    // runs, so a check queued for an earlier host judges the current one.
    auto check = [this, alive = _aliveToken] {
        if (alive.expired() || !_activeHost)
            return;
        // A host that is not a Services::IDocumentHost gives null here and counts as not in the
        // cloud, which enables both styles and alignment.
        const auto host = std::dynamic_pointer_cast<Services::IDocumentHost>(_activeHost);
        const bool isCloud = host && host->IsCloud();
        SetIsFontStyleEnabled(!isCloud);
        SetIsAlignmentEnabled(!isCloud);
    };
    Shared::Types::Async::FireAndForget(_uiThreadService->InvokeAsync(Services::IUIThreadService::Action(check)),
                                        QStringLiteral("Checking the shown document for the text editor failed"));
}

void ToolbarEditTextViewModel::OnToolPropertyChanged(const QString& name)
{
    ReadFromTool([&] {
        if (name == QLatin1String("Color")) {
            SetColor(ToolEditorWrites::ToColor(Tool()->Color()));
        } else if (name == QLatin1String("Thickness")) {
            SetFontSize(Tool()->Thickness().Value());
        } else if (name == QLatin1String("Opacity")) {
            SetOpacity(ToPercent(Tool()->Opacity().Value()));
        } else if (name == QLatin1String("HorizontalAlignment")) {
            SetHorizontalAlignment(Tool()->HorizontalAlignment());
        } else if (name == QLatin1String("VerticalAlignment")) {
            SetVerticalAlignment(Tool()->VerticalAlignment());
        } else if (name == QLatin1String("FontFamily")) {
            ReadFontFamily();
        } else if (name == QLatin1String("FontStyle")) {
            SetIsItalic(Tool()->FontStyle() == FontStyles::Italic);
        } else if (name == QLatin1String("FontWeight")) {
            // The weight box follows the toggle, as a change of the toggle
            // made here would have it.
            SetIsBold(Tool()->FontWeight() == FontWeights::Bold);
            SetSelectedFontWeight(_isBold ? FontWeights::Bold : FontWeights::Normal);
        } else if (name == QLatin1String("TextDecoration")) {
            ReadDecorations();
        }
    });
}

void ToolbarEditTextViewModel::OnEditorPropertyChanged(const QString& name)
{
    if (name == QLatin1String("Color")) {
        Tool()->SetColor(ToolEditorWrites::ToComponents(_color));
    } else if (name == QLatin1String("FontSize")) {
        // The font size is kept in the tool's Thickness. If the write is refused, _fontSize
        // already holds the refused number, so the tool's value is read back over it.
        ToolEditorWrites::Write([this] { Tool()->SetThickness(Shared::Types::Numerics::UFloat(_fontSize)); },
                                [this] { ReadFromTool([this] { SetFontSize(Tool()->Thickness().Value()); }); });
    } else if (name == QLatin1String("Opacity")) {
        ToolEditorWrites::Write([this] { Tool()->SetOpacity(FromPercent(_opacity)); },
                                [this] { ReadFromTool([this] { SetOpacity(ToPercent(Tool()->Opacity().Value())); }); });
    } else if (name == QLatin1String("HorizontalAlignment")) {
        Tool()->SetHorizontalAlignment(_horizontalAlignment);
    } else if (name == QLatin1String("VerticalAlignment")) {
        Tool()->SetVerticalAlignment(_verticalAlignment);
    } else if (name == QLatin1String("FontFamily")) {
        if (_fontFamily) {
            // The default style's name becomes the real default family.
            Tool()->SetFontFamily(Shared::Document::TextStyle::GetFontFamily(_fontFamily->FontName));
        } else {
            // Comes back here with a font, unless the name is unknown too.
            SetFontFamily(_fontService->GetFontByName(Tool()->FontFamily().value_or(kFallbackFontFamily)));
        }
    } else if (name == QLatin1String("SelectedFontWeight")) {
        // Toggle and weight box update each other, and only this branch writes the weight to the
        // tool. Switching the toggle on sets the weight to Bold, which arrives here, sets the
        // toggle to the value it already has and then writes Bold. The round trip relies on an
        // equal value raising no further change. An empty choice falls back to the weight the
        // toggle stands for.
        if (_selectedFontWeight) {
            SetIsBold(*_selectedFontWeight == FontWeights::Bold);
            Tool()->SetFontWeight(*_selectedFontWeight);
        } else {
            SetSelectedFontWeight(_isBold ? FontWeights::Bold : FontWeights::Normal);
        }
    } else if (name == QLatin1String("IsBold")) {
        SetSelectedFontWeight(_isBold ? FontWeights::Bold : FontWeights::Normal);
    } else if (name == QLatin1String("IsItalic")) {
        Tool()->SetFontStyle(_isItalic ? FontStyles::Italic : FontStyles::Normal);
    } else if (name == QLatin1String("IsUnderline") || name == QLatin1String("IsStrikethrough")) {
        WriteDecorations();
    }
}

void ToolbarEditTextViewModel::OnDispose()
{
    // Expires the token first; a check that runs afterwards returns before it reads _activeHost,
    // which is cleared last.
    _alive.reset();
    _displayChanged.Disconnect();
    _hostChanged.Disconnect();
    _activeHost.reset();
}

void ToolbarEditTextViewModel::SetFontFamilyFromView(const QVariant& value)
{
    const QString name = value.toMap().value(QStringLiteral("FontName")).toString();
    if (!name.isNull()) {
        for (const auto& group : _fonts) {
            for (const auto& font : group) {
                if (font.FontName == name) {
                    SetFontFamily(font);
                    return;
                }
            }
        }
    }
    // Clearing a font that was set makes OnEditorPropertyChanged look up the tool's own family, so
    // a name missing from the list ends with the tool's font shown again, provided the service
    // knows it.
    SetFontFamily(std::nullopt);
}

Shared::Foundation::Qml::BoundViewModel ToolbarEditTextViewModel::Bound()
{
    return Shared::Foundation::Qml::BoundViewModel::From(*this);
}

const Shared::Foundation::Qml::BindingTable<ToolbarEditTextViewModel>& ToolbarEditTextViewModel::Bindings()
{
    using VM = ToolbarEditTextViewModel;
    // Built once, on the first call, and shared by all instances, so the lambdas take the view
    // model as a parameter instead of capturing one. Entries without a setter are read-only for
    // the view; the two alignments are among them and are changed through the commands at the end.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("Color", &VM::Color, &VM::SetColor)
            .Property("FontSize", &VM::FontSize, &VM::SetFontSize)
            .Property("Opacity", &VM::Opacity, &VM::SetOpacity)
            .Property("FavouriteColours",
                      [](const VM& vm) {
                          QVariantList list;
                          if (const auto* colours = vm.FavouriteColours()) {
                              for (const auto& colour : *colours)
                                  list.append(ToolEditorWrites::ToColor(colour));
                          }
                          return list;
                      })
            .Property("HorizontalAlignment", &VM::HorizontalAlignment)
            .Property("VerticalAlignment", &VM::VerticalAlignment)
            .Property(
                "FontFamily",
                [](const VM& vm) { return vm.FontFamily() ? FontRow(*vm.FontFamily()) : QVariant(); },
                [](VM& vm, const QVariant& value) { vm.SetFontFamilyFromView(value); })
            .Property("IsBold", &VM::IsBold, &VM::SetIsBold)
            .Property("IsItalic", &VM::IsItalic, &VM::SetIsItalic)
            .Property("IsUnderline", &VM::IsUnderline, &VM::SetIsUnderline)
            .Property("IsStrikethrough", &VM::IsStrikethrough, &VM::SetIsStrikethrough)
            .Property(
                "SelectedFontWeight",
                [](const VM& vm) {
                    return vm.SelectedFontWeight() ? QVariant(static_cast<int>(*vm.SelectedFontWeight())) : QVariant();
                },
                [](VM& vm, const QVariant& value) {
                    // Only a weight of the list; anything else is no weight.
                    bool ok = false;
                    // Text that is no number turns ok false. That, or a number matching no listed
                    // weight, leaves weight empty, and OnEditorPropertyChanged then restores the
                    // toggle's weight.
                    const int number = value.toInt(&ok);
                    std::optional<FontWeights> weight;
                    if (ok && value.isValid() && !value.isNull()) {
                        for (auto offered : vm.FontWeightList()) {
                            if (static_cast<int>(offered) == number)
                                weight = offered;
                        }
                    }
                    vm.SetSelectedFontWeight(weight);
                })
            .Property("FontWeights",
                      [](const VM& vm) {
                          QVariantList list;
                          for (auto weight : vm.FontWeightList())
                              list.append(static_cast<int>(weight));
                          return list;
                      })
            .Property("Fonts",
                      [](const VM& vm) {
                          QVariantList groups;
                          // Each group becomes a map of its key, as a number, and its fonts, in
                          // the same row form the FontFamily property uses, so a picked row can be
                          // handed back to that property unchanged.
                          for (const auto& group : vm.Fonts()) {
                              QVariantList fonts;
                              fonts.reserve(static_cast<qsizetype>(group.Fonts().size()));
                              for (const auto& font : group)
                                  fonts.append(FontRow(font));
                              groups.append(QVariantMap{{QStringLiteral("Key"), static_cast<int>(group.Key())},
                                                        {QStringLiteral("Fonts"), fonts}});
                          }
                          return groups;
                      })
            .Property("IsVerticalAlignmentSupported", &VM::IsVerticalAlignmentSupported)
            .Property("IsFontStyleEnabled", &VM::IsFontStyleEnabled)
            .Property("IsAlignmentEnabled", &VM::IsAlignmentEnabled)
            .Property("IsFontFamilyReplaced", &VM::IsFontFamilyReplaced)
            .Property("FontFamilyReplacement", &VM::FontFamilyReplacement)
            .Command("SetHorizontalAlignment", &VM::SetHorizontalAlignmentCommand)
            .Command("SetVerticalAlignment", &VM::SetVerticalAlignmentCommand);
    return table;
}

} // namespace Kestrova::Views::Toolbar::Edit
