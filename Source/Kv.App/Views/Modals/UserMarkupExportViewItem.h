#pragma once

#include "Kv.DataModel/Markup/UserMarkupContextData.h"

#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QString>

namespace Kestrova::Views::Modals {

// One markup of the export list, built once from its record; only Selected
// and Visible change afterwards.
class UserMarkupExportViewItem : public Shared::Foundation::NotifyBase
{
public:
    using KvPdfToolType = Shared::Canvas::Tools::Model::KvPdfToolType;
    using ColorComponents = Shared::Types::Color::ColorComponents;

    // Every member at its default, the foreground opaque black.
    UserMarkupExportViewItem();
    explicit UserMarkupExportViewItem(const UserMarkupContextData& record);

    bool Selected() const { return _selected; }
    void SetSelected(bool value);
    // False until the list's filters are first applied.
    bool Visible() const { return _visible; }
    void SetVisible(bool value);
    bool SelectedAndVisible() const { return _selected && _visible; }

    const QString& Contents() const { return _contents; }
    // "N/A" when the record had no author.
    const QString& Author() const { return _author; }
    bool HasAuthor() const { return _hasAuthor; }
    KvPdfToolType AnnotationTool() const { return _annotationTool; }
    ColorComponents Color() const { return _color; }
    // Clear for text highlights, whose swatch is the highlight itself.
    ColorComponents ForegroundColor() const { return _foregroundColor; }
    // Eight upper-case hexadecimal digits, alpha first.
    const QString& HexColor() const { return _hexColor; }
    // The creation time as the current locale's long date and short time.
    const QString& DateLabel() const { return _dateLabel; }
    int PageNumber() const { return _pageNumber; }
    // Empty for tools without a label.
    const QString& HeaderLabel() const { return _headerLabel; }

    static QString HeaderLabelFor(KvPdfToolType tool);
    static QString FormatDateLabel(const QDateTime& value);
    // The tool's enumerator name, as the CSV writes it.
    static QString ToolName(KvPdfToolType tool);

    static const Shared::Foundation::Qml::BindingTable<UserMarkupExportViewItem>& Bindings();

private:
    bool _selected = false;
    bool _visible = false;
    QString _contents;
    QString _author;
    bool _hasAuthor = false;
    KvPdfToolType _annotationTool = KvPdfToolType::Signature;
    ColorComponents _color;
    ColorComponents _foregroundColor{0, 0, 0, 255};
    QString _hexColor;
    QString _dateLabel;
    int _pageNumber = 0;
    QString _headerLabel;
};

} // namespace Kestrova::Views::Modals
