/*
 * Holds one markup entry of the export list, with its display texts computed once from the source
 * record. The constructor formats colour, date and heading up front, so later reads just return
 * stored values. The setters change the selected and visible flags and notify bound markup.
 */
#include "Kv.App/Views/Modals/UserMarkupExportViewItem.h"

#include <QLocale>
#include <QMetaEnum>

namespace Kestrova::Views::Modals {

using Shared::Canvas::Tools::Model::KvPdfToolType;

UserMarkupExportViewItem::UserMarkupExportViewItem() = default;

// An empty author becomes N/A for display, and _hasAuthor keeps the difference, since the text
// alone could not show it. The colour is written as eight uppercase hex digits padded with zeros:
// 0xff0a0b becomes 00FF0A0B.
UserMarkupExportViewItem::UserMarkupExportViewItem(const UserMarkupContextData& record)
    : _contents(record.Contents)
    , _author(record.Author.isEmpty() ? QStringLiteral("N/A") : record.Author)
    , _hasAuthor(!record.Author.isEmpty())
    , _annotationTool(record.AnnotationTool)
    , _color(record.Color)
    , _foregroundColor(record.AnnotationTool == KvPdfToolType::TextHighlight ? ColorComponents(0u)
                                                                               : ColorComponents(0, 0, 0, 255))
    , _hexColor(QStringLiteral("%1").arg(record.Color.Value(), 8, 16, QLatin1Char('0')).toUpper())
    , _dateLabel(FormatDateLabel(record.DateCreated))
    , _pageNumber(record.PageNumber)
    , _headerLabel(HeaderLabelFor(record.AnnotationTool))
{
    SetSelected(true);
}

void UserMarkupExportViewItem::SetSelected(bool value)
{
    // SelectedAndVisible depends on both flags, so each setter names it as well; without that, its
    // listeners would miss the change.
    SetValue(_selected, value, "Selected", "SelectedAndVisible");
}

void UserMarkupExportViewItem::SetVisible(bool value)
{
    SetValue(_visible, value, "Visible", "SelectedAndVisible");
}

QString UserMarkupExportViewItem::HeaderLabelFor(KvPdfToolType tool)
{
    switch (tool) {
    case KvPdfToolType::TextInsert: return QStringLiteral("Text Box");
    case KvPdfToolType::NoteInsert: return QStringLiteral("Note");
    case KvPdfToolType::TextHighlight: return QStringLiteral("Text Highlight");
    case KvPdfToolType::TextSquiggly: return QStringLiteral("Text Squiggle");
    case KvPdfToolType::TextUnderline: return QStringLiteral("Text Underline");
    case KvPdfToolType::TextStrikeout: return QStringLiteral("Text Strikethrough");
    case KvPdfToolType::Callout: return QStringLiteral("Callout");
    case KvPdfToolType::HighlightPen: return QStringLiteral("Freehand Highlight");
    // Other tools get an empty heading rather than an error.
    default: return {};
    }
}

QString UserMarkupExportViewItem::FormatDateLabel(const QDateTime& value)
{
    // A record without a valid date yields an empty label, which the exports then carry as it is.
    if (!value.isValid())
        return {};
    // Follows the default locale and the local time zone, so the same record can read differently
    // on another machine.
    const QLocale locale;
    const QDateTime local = value.toLocalTime();
    return locale.toString(local.date(), QLocale::LongFormat) + QLatin1Char(' ')
           + locale.toString(local.time(), QLocale::ShortFormat);
}

QString UserMarkupExportViewItem::ToolName(KvPdfToolType tool)
{
    // Returns the enumerator's own name, or null for a value the enum does not declare; the number
    // is then used instead.
    const char* name = QMetaEnum::fromType<KvPdfToolType>().valueToKey(static_cast<int>(tool));
    return name ? QString::fromLatin1(name) : QString::number(static_cast<int>(tool));
}

const Shared::Foundation::Qml::BindingTable<UserMarkupExportViewItem>& UserMarkupExportViewItem::Bindings()
{
    using VM = UserMarkupExportViewItem;
    // Selected is the one property markup can write; Visible is changed from C++.
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("Selected", &VM::Selected, &VM::SetSelected)
                                  .Property("Visible", &VM::Visible)
                                  .Property("Contents", &VM::Contents)
                                  .Property("Author", &VM::Author)
                                  .Property("HasAuthor", &VM::HasAuthor)
                                  .Property("HexColor", &VM::HexColor)
                                  .Property("DateLabel", &VM::DateLabel)
                                  .Property("PageNumber", &VM::PageNumber)
                                  .Property("HeaderLabel", &VM::HeaderLabel);
    return table;
}

} // namespace Kestrova::Views::Modals
