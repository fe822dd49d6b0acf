#pragma once

#include <QList>
#include <QStringList>

#include <cstdint>

namespace Kestrova::Shared::Document {
class PagesDeleteArgs;
class PagesDuplicateArgs;
class PagesReorderArgs;
class PagesRotateArgs;
}

namespace Kestrova::DocumentManagement {

// The checks a page editor makes of a whole set of pages against the model's
// page count before anything changes. Each throws an out-of-range argument
// error naming the record's field.
struct PageSetChecks
{
    // Each page listed in the document, and at least one page left.
    static void Deletion(const Shared::Document::PagesDeleteArgs& args, std::int32_t pageCount);
    // Each page listed in the document; the copies go in before a page or at the end.
    static void Duplication(const Shared::Document::PagesDuplicateArgs& args, std::int32_t pageCount);
    // Each page listed in the document.
    static void Rotation(const Shared::Document::PagesRotateArgs& args, std::int32_t pageCount);
    // Both lists one order of the same consecutive run of pages in the document.
    static void Reorder(const Shared::Document::PagesReorderArgs& args, std::int32_t pageCount);

    // The numbers as the errors list them: "1, 3, 5".
    template <typename Number>
    static QString NumbersText(const QList<Number>& numbers)
    {
        QStringList parts;
        for (const auto number : numbers)
            parts.append(QString::number(number));
        return parts.join(QStringLiteral(", "));
    }
};

} // namespace Kestrova::DocumentManagement
