#pragma once

#include "Kv.App/FontGroup.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/FontPanelViewModels.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PropertyPanelBinding.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <vector>

namespace Kestrova::Views::Parts::ContextMenus {

// The rules of the font list behind its markup (FontPanel.qml): the fonts
// it lists, the row shown as selected and the user's clicks. Declared in
// the markup, so not final.
class FontPanel : public QObject, public IFontPanel
{
    Q_OBJECT
    Q_PROPERTY(QString selectedFont READ SelectedFont WRITE SetSelectedFont NOTIFY selectedFontChanged)
    // One row per font, groups one after the other: fontName, displayFamily.
    Q_PROPERTY(QVariantList rows READ Rows NOTIFY fontsChanged)
    // The list's selected row, -1 for none.
    Q_PROPERTY(int selectedIndex READ SelectedIndex NOTIFY selectedIndexChanged)

public:
    explicit FontPanel(QObject* parent = nullptr);

    const QString& SelectedFont() const { return _selectedFont; }
    // Every change selects the row of that family.
    void SetSelectedFont(const QString& value);
    const std::vector<::Kestrova::FontGroup>& Fonts() const { return _fonts; }
    void SetFonts(std::vector<::Kestrova::FontGroup> value);
    QVariantList Rows() const;
    int SelectedIndex() const { return _selectedIndex; }

    // The family a font's row is drawn in.
    static QString GetDisplayFont(const ::Kestrova::Font& font) { return FontVM::DisplayFamily(font); }

    // Selects the first row whose family is SelectedFont, exactly; none when
    // no row has it.
    Q_INVOKABLE void UpdateSelection();
    // A click on a row: it becomes the selected font and is reported, also
    // when it was selected already. A row that is no font does nothing.
    Q_INVOKABLE void OnListViewItemClick(int row);

signals:
    void selectedFontChanged();
    void fontsChanged();
    void selectedIndexChanged();

private:
    const ::Kestrova::Font* FontAt(int row) const;

    QString _selectedFont;
    std::vector<::Kestrova::FontGroup> _fonts;
    int _selectedIndex = -1;
};

// The four style toggles behind their markup (FontStylePanel.qml). Declared
// in the markup, so not final.
class FontStylePanel : public QObject, public IFontStylePanel
{
    Q_OBJECT
    Q_PROPERTY(bool bold READ Bold WRITE SetBold NOTIFY boldChanged)
    Q_PROPERTY(bool italic READ Italic WRITE SetItalic NOTIFY italicChanged)
    Q_PROPERTY(bool underline READ Underline WRITE SetUnderline NOTIFY underlineChanged)
    Q_PROPERTY(bool strikethrough READ Strikethrough WRITE SetStrikethrough NOTIFY strikethroughChanged)

public:
    explicit FontStylePanel(QObject* parent = nullptr);

    bool Bold() const { return _bold; }
    void SetBold(bool value);
    bool Italic() const { return _italic; }
    void SetItalic(bool value);
    bool Underline() const { return _underline; }
    void SetUnderline(bool value);
    bool Strikethrough() const { return _strikethrough; }
    void SetStrikethrough(bool value);

    // A toggle the user clicked, with the state it turned to: the panel shows
    // it and reports it to whoever listens.
    Q_INVOKABLE void OnBoldToggled(bool value);
    Q_INVOKABLE void OnItalicToggled(bool value);
    Q_INVOKABLE void OnUnderlineToggled(bool value);
    Q_INVOKABLE void OnStrikethroughToggled(bool value);

signals:
    void boldChanged();
    void italicChanged();
    void underlineChanged();
    void strikethroughChanged();

private:
    bool _bold = false;
    bool _italic = false;
    bool _underline = false;
    bool _strikethrough = false;
};

// The panels' types for their markup, under "Kestrova.Components".
void RegisterFontPanelTypes(const char* uri);

} // namespace Kestrova::Views::Parts::ContextMenus
