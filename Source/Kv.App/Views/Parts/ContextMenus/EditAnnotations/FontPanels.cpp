/*
 * Holds the state behind the font list and the style toggles and ties each panel to its view
 * model. A binding works both ways: the view model listens to the panel's user events, and its
 * values are copied to the panel at the start and after each change notice. Setters emit Qt
 * signals only, while the click and toggle handlers also raise a user event, so copied values are
 * not taken for input. When a choice comes back through the copy, the panel already holds it and
 * its setter changes nothing, which ends the round trip.
 */
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/FontPanels.h"

#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqml.h>

namespace Kestrova::Views::Parts::ContextMenus {

FontPanel::FontPanel(QObject* parent)
    : QObject(parent)
{
}

void FontPanel::SetSelectedFont(const QString& value)
{
    // A null name is no name: it must not read as a change from null to "".
    if (value == _selectedFont && value.isNull() == _selectedFont.isNull())
        return;
    _selectedFont = value;
    emit selectedFontChanged();
    // The row depends on both the name and the list, so both setters look it up again; a name set
    // before its list gives -1 until a list that holds it arrives.
    UpdateSelection();
}

void FontPanel::SetFonts(std::vector<::Kestrova::FontGroup> value)
{
    _fonts = std::move(value);
    emit fontsChanged();
    UpdateSelection();
}

// Rows are numbered in the same flat order as in FontVM::IndexOf and FontAt, so the three loops
// must change together.
QVariantList FontPanel::Rows() const
{
    QVariantList rows;
    for (const auto& group : _fonts) {
        for (const auto& font : group) {
            QVariantMap row;
            row.insert(QStringLiteral("fontName"), font.FontName);
            row.insert(QStringLiteral("displayFamily"), GetDisplayFont(font));
            rows.append(row);
        }
    }
    return rows;
}

void FontPanel::UpdateSelection()
{
    const int index = FontVM::IndexOf(_fonts, _selectedFont);
    if (index == _selectedIndex)
        return;
    _selectedIndex = index;
    emit selectedIndexChanged();
}

// The pointer leads into _fonts and is invalid once SetFonts replaces the list. With groups of two
// and three fonts, row 3 is the second font of the second group and row 5 gives null.
const ::Kestrova::Font* FontPanel::FontAt(int row) const
{
    if (row < 0)
        return nullptr;
    int index = 0;
    for (const auto& group : _fonts) {
        for (const auto& font : group) {
            if (index++ == row)
                return &font;
        }
    }
    return nullptr;
}

void FontPanel::OnListViewItemClick(int row)
{
    const auto* found = FontAt(row);
    if (!found)
        return;
    // A copy: a listener may replace the list the row came from.
    const ::Kestrova::Font font = *found;
    SetSelectedFont(font.FontName);
    UserInputTriggeredFontChange.Raise(*this, font);
}

FontStylePanel::FontStylePanel(QObject* parent)
    : QObject(parent)
{
}

namespace {

template <typename Signal>
void Change(FontStylePanel& panel, bool& field, bool value, Signal signal)
{
    if (field == value)
        return;
    // Written before the signal, so a slot that reads the property sees the new value.
    field = value;
    emit(panel.*signal)();
}

} // namespace

void FontStylePanel::SetBold(bool value) { Change(*this, _bold, value, &FontStylePanel::boldChanged); }
void FontStylePanel::SetItalic(bool value) { Change(*this, _italic, value, &FontStylePanel::italicChanged); }
void FontStylePanel::SetUnderline(bool value) { Change(*this, _underline, value, &FontStylePanel::underlineChanged); }
void FontStylePanel::SetStrikethrough(bool value)
{
    Change(*this, _strikethrough, value, &FontStylePanel::strikethroughChanged);
}

void FontStylePanel::OnBoldToggled(bool value)
{
    SetBold(value);
    if (UserInputTriggeredBoldChange.HasSubscribers())
        UserInputTriggeredBoldChange.Raise(*this, value);
}

void FontStylePanel::OnItalicToggled(bool value)
{
    SetItalic(value);
    if (UserInputTriggeredItalicChange.HasSubscribers())
        UserInputTriggeredItalicChange.Raise(*this, value);
}

void FontStylePanel::OnUnderlineToggled(bool value)
{
    SetUnderline(value);
    if (UserInputTriggeredUnderlineChange.HasSubscribers())
        UserInputTriggeredUnderlineChange.Raise(*this, value);
}

void FontStylePanel::OnStrikethroughToggled(bool value)
{
    SetStrikethrough(value);
    if (UserInputTriggeredStrikethroughChange.HasSubscribers())
        UserInputTriggeredStrikethroughChange.Raise(*this, value);
}

PropertyPanelBinding::PropertyPanelBinding(FontVM& viewModel, FontPanel& panel)
    : _viewModel(&viewModel)
{
    viewModel.AttachEventSource(panel);
    // The panel may be destroyed before the binding, which turns the copy into a no-op; the view
    // model is held by a plain pointer and must outlive the binding.
    const QPointer<FontPanel> target(&panel);
    FontVM* source = &viewModel;
    const auto copy = [target, source](const QString& name) {
        if (!target)
            return;
        if (name.isEmpty() || name == QLatin1String("Fonts"))
            target->SetFonts(source->Fonts());
        if (name.isEmpty() || name == QLatin1String("SelectedFont"))
            target->SetSelectedFont(source->SelectedFont());
    };
    copy(QString());
    _values = viewModel.PropertyChanged.Subscribe(copy);
}

PropertyPanelBinding::PropertyPanelBinding(FontStyleVM& viewModel, FontStylePanel& panel)
    : _viewModel(&viewModel)
{
    viewModel.AttachEventSource(panel);
    const QPointer<FontStylePanel> target(&panel);
    FontStyleVM* source = &viewModel;
    // The name is ignored: all four toggles are copied, and a setter whose value is unchanged
    // emits nothing.
    const auto copy = [target, source](const QString&) {
        if (!target)
            return;
        target->SetBold(source->Bold());
        target->SetItalic(source->Italic());
        target->SetUnderline(source->Underline());
        target->SetStrikethrough(source->Strikethrough());
    };
    copy(QString());
    _values = viewModel.PropertyChanged.Subscribe(copy);
}

// Nulling the source keeps its destructor from detaching the view model. The subscription survives
// the move because its lambda does not capture the binding.
PropertyPanelBinding::PropertyPanelBinding(PropertyPanelBinding&& other) noexcept
    : _viewModel(std::exchange(other._viewModel, nullptr))
    , _values(std::move(other._values))
{
}

PropertyPanelBinding& PropertyPanelBinding::operator=(PropertyPanelBinding&& other) noexcept
{
    if (this != &other) {
        Release();
        _viewModel = std::exchange(other._viewModel, nullptr);
        _values = std::move(other._values);
    }
    return *this;
}

PropertyPanelBinding::~PropertyPanelBinding()
{
    Release();
}

void PropertyPanelBinding::Release()
{
    _values.Disconnect();
    // The exchange leaves null behind, so a second call detaches nothing.
    if (auto* viewModel = std::exchange(_viewModel, nullptr))
        viewModel->DetachEventSource();
}

void RegisterFontPanelTypes(const char* uri)
{
    // Must run before QML that uses these types is loaded.
    qmlRegisterType<FontPanel>(uri, 1, 0, "FontPanelLogic");
    qmlRegisterType<FontStylePanel>(uri, 1, 0, "FontStylePanelLogic");
}

} // namespace Kestrova::Views::Parts::ContextMenus
