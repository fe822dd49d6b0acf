#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace Kestrova::Views::Modals {

class UserMarkupExportViewItem;

// The two files the markup export writes, from the entries to export in
// list order.
class UserMarkupExportFormats
{
public:
    using Item = std::shared_ptr<UserMarkupExportViewItem>;

    // The CSV columns' headers, in column order.
    static const QStringList& CsvHeaders();
    // One field per column: contents, author, page (invariant digits),
    // tool name, date label, colour.
    static QStringList CsvFields(const UserMarkupExportViewItem& item);

    // Per entry its date and contents lines and an empty line, a "Page N:"
    // line before the first entry of each later page; CR LF line ends.
    static QString ToText(const QList<Item>& items);
    // Byte-order mark, the header row even for no entry, one row per entry.
    static QByteArray ToCsv(const QList<Item>& items);
};

} // namespace Kestrova::Views::Modals
