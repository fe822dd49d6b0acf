/*
 * Describes changes to a document's pages as small records, so that listeners can follow them
 * without the engine's own change arguments. A listener gets a record through the base type, picks
 * the kind by ChangeType or by trying the conversions at the end, and then reads that kind's
 * getters. Lists are handed out by reference into the record, so a listener that outlives it must
 * take a copy. Apart from the insertion point of a duplication, the constructors store what they
 * are given without checking it.
 */
#pragma once

#include "Kv.Shared.Document/Enums.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QList>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Document::Geometry::Elements {
// A declaration is enough here, because the records hold the elements through shared_ptr and do
// not look inside them.
class IVectorElement2D;
}

namespace Kestrova::DocumentManagement {

enum class DocumentPageStructureChangedType : std::int32_t {
    // None of the record types below reports this value.
    None = 0,
    PagesInserted = 1,
    PagesDeleted = 2,
    PagesRearranged = 3,
    PagesDuplicated = 4,
    PagesRotated = 5,
    PagesImported = 6,
};

// What one page-structure change did, in page-number terms. The records are
// immutable; each kind reports its own ChangeType.
class DocumentPageStructureChangedArgs
{
public:
    // Lets a record be destroyed through a base pointer, and makes the type polymorphic, which the
    // dynamic_cast in the conversions depends on.
    virtual ~DocumentPageStructureChangedArgs() = default;
    virtual DocumentPageStructureChangedType ChangeType() const = 0;

protected:
    DocumentPageStructureChangedArgs() = default;
};

// The new pages take the numbers from PageNumber to PageNumber + Count - 1, and later pages move
// up by Count: 2 pages inserted at 3 become 3 and 4, and the old page 3 becomes 5.
class PagesInsertedArgs final : public DocumentPageStructureChangedArgs
{
public:
    using Pattern = QList<std::shared_ptr<Shared::Document::Geometry::Elements::IVectorElement2D>>;

    PagesInsertedArgs(std::int32_t pageNumber, std::int32_t count, Shared::Document::PaperSize size,
                      Shared::Types::Color::ColorComponents colour, std::optional<Pattern> ruledLinePattern);
    DocumentPageStructureChangedType ChangeType() const override { return DocumentPageStructureChangedType::PagesInserted; }
    // The first new page.
    std::int32_t PageNumber() const { return _pageNumber; }
    std::int32_t Count() const { return _count; }
    const Shared::Document::PaperSize& Size() const { return _size; }
    Shared::Types::Color::ColorComponents Colour() const { return _colour; }
    const std::optional<Pattern>& RuledLinePattern() const { return _ruledLinePattern; }

private:
    std::int32_t _pageNumber;
    std::int32_t _count;
    Shared::Document::PaperSize _size;
    Shared::Types::Color::ColorComponents _colour;
    // Having no pattern and having an empty one are different states, so test the optional before
    // reading the list. Copies of the list share the same elements.
    std::optional<Pattern> _ruledLinePattern;
};

// Carries position and count but, unlike an insertion, no size or colour; a listener that needs
// those must get them from the pages.
class PagesImportedArgs final : public DocumentPageStructureChangedArgs
{
public:
    PagesImportedArgs(std::int32_t pageNumber, std::int32_t count) : _pageNumber(pageNumber), _count(count) {}
    DocumentPageStructureChangedType ChangeType() const override { return DocumentPageStructureChangedType::PagesImported; }
    std::int32_t PageNumber() const { return _pageNumber; }
    std::int32_t Count() const { return _count; }

private:
    std::int32_t _pageNumber;
    std::int32_t _count;
};

// Since the numbers date from before the deletion, a listener that removes entries one at a time
// must go from the highest down. With 2 and 4, removing 2 first shifts the rest, and number 4
// would then hit the old page 5.
class PagesDeletedArgs final : public DocumentPageStructureChangedArgs
{
public:
    explicit PagesDeletedArgs(QList<std::int32_t> pageNumbers) : _pageNumbers(std::move(pageNumbers)) {}
    DocumentPageStructureChangedType ChangeType() const override { return DocumentPageStructureChangedType::PagesDeleted; }
    // The numbers the pages had before the deletion.
    const QList<std::int32_t>& PageNumbers() const { return _pageNumbers; }

private:
    QList<std::int32_t> _pageNumbers;
};

// The order is kept exactly as passed; nothing here checks that it names each page once.
class PagesRearrangedArgs final : public DocumentPageStructureChangedArgs
{
public:
    explicit PagesRearrangedArgs(QList<std::int32_t> desiredPageNumberOrder)
        : _desiredPageNumberOrder(std::move(desiredPageNumberOrder))
    {
    }
    DocumentPageStructureChangedType ChangeType() const override { return DocumentPageStructureChangedType::PagesRearranged; }
    const QList<std::int32_t>& DesiredPageNumberOrder() const { return _desiredPageNumberOrder; }

private:
    QList<std::int32_t> _desiredPageNumberOrder;
};

class PagesDuplicatedArgs final : public DocumentPageStructureChangedArgs
{
public:
    // Throws ArgumentOutOfRangeException naming "pageNumberToInsertBefore"
    // below 1.
    PagesDuplicatedArgs(QList<std::int32_t> duplicatedPageNumbers, std::int32_t pageNumberToInsertBefore);
    DocumentPageStructureChangedType ChangeType() const override { return DocumentPageStructureChangedType::PagesDuplicated; }
    // In the order given, neither sorted nor cleared of repeats.
    const QList<std::int32_t>& DuplicatedPageNumbers() const { return _duplicatedPageNumbers; }
    std::int32_t PageNumberToInsertBefore() const { return _pageNumberToInsertBefore; }

private:
    QList<std::int32_t> _duplicatedPageNumbers;
    // At least 1 for the life of the record: the constructor refuses less and nothing changes it
    // later.
    std::int32_t _pageNumberToInsertBefore;
};

// One rotation and direction apply to the whole list, so pages turned differently need separate
// records. Read both values together: 90 clockwise and 90 counter-clockwise end half a turn apart.
class PagesRotatedArgs final : public DocumentPageStructureChangedArgs
{
public:
    using RotationDirection = Shared::Types::Geometry::Enumerations::RotationDirection;

    PagesRotatedArgs(QList<std::int32_t> rotatedPageNumbers, Shared::Document::PageRotation rotation,
                     RotationDirection direction)
        : _rotatedPageNumbers(std::move(rotatedPageNumbers)), _rotation(rotation), _direction(direction)
    {
    }
    DocumentPageStructureChangedType ChangeType() const override { return DocumentPageStructureChangedType::PagesRotated; }
    const QList<std::int32_t>& RotatedPageNumbers() const { return _rotatedPageNumbers; }
    Shared::Document::PageRotation Rotation() const { return _rotation; }
    RotationDirection Direction() const { return _direction; }

private:
    QList<std::int32_t> _rotatedPageNumbers;
    Shared::Document::PageRotation _rotation;
    RotationDirection _direction;
};

// The conversions answer null for a record of another kind (or none).
struct DocumentStructureChangedExtensions
{
    // The record kinds are final and none derives from another, so at most one of these
    // conversions succeeds for a given record and the order of trying them does not matter.
    static const PagesInsertedArgs* AsPagesInsertedArgs(const DocumentPageStructureChangedArgs* args);
    static const PagesImportedArgs* AsPagesImportedArgs(const DocumentPageStructureChangedArgs* args);
    static const PagesDeletedArgs* AsPagesDeletedArgs(const DocumentPageStructureChangedArgs* args);
    static const PagesRearrangedArgs* AsPagesRearrangedArgs(const DocumentPageStructureChangedArgs* args);
    static const PagesDuplicatedArgs* AsPagesDuplicatedArgs(const DocumentPageStructureChangedArgs* args);
    static const PagesRotatedArgs* AsPagesRotatedArgs(const DocumentPageStructureChangedArgs* args);

    // The zero-based indices of the pages left after deleting the given
    // one-based numbers, in order, remainingCount of them: deleting 2 and 4
    // of 5 gives [0, 2, 4].
    static QList<std::int32_t> CalculateIndexMapOfNonDeletedPages(QList<std::int32_t> deletedPageNumbers,
                                                                  std::int32_t remainingCount);
};

} // namespace Kestrova::DocumentManagement
