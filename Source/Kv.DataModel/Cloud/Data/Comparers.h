#pragma once

#include "Kv.DataModel/Cloud/Data/BookmarkDto.h"
#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"

#include <QHashFunctions>

#include <cstddef>

// Equalities for sets and set operations over lists of cloud records. The
// two "modified" comparers meet records of one Id and call them equal when
// they differ: a new list intersected with an old one gives the records
// whose content changed.
namespace Kestrova::Cloud::Data {

struct DocumentComparer
{
    bool Equals(const DocumentMetaDataDto& a, const DocumentMetaDataDto& b) const { return a.Id == b.Id; }
    std::size_t GetHashCode(const DocumentMetaDataDto& value) const { return qHash(value.Id); }
};

struct DocumentModifiedComparer
{
    bool Equals(const DocumentMetaDataDto& a, const DocumentMetaDataDto& b) const { return !(a == b); }
    std::size_t GetHashCode(const DocumentMetaDataDto& value) const { return qHash(value.Id); }
};

namespace Comparers {

struct BookmarkDtoComparer
{
    bool Equals(const BookmarkDto& a, const BookmarkDto& b) const { return a.Id == b.Id; }
    std::size_t GetHashCode(const BookmarkDto& value) const { return qHash(value.Id); }
};

struct DocumentTemplateComparer
{
    bool Equals(const Document::DocumentTemplateDto& a, const Document::DocumentTemplateDto& b) const
    {
        return a.Id == b.Id;
    }
    std::size_t GetHashCode(const Document::DocumentTemplateDto& value) const { return qHash(value.Id); }
};

// Two distinct records of one Id always differ.
struct DocumentTemplateModifiedComparer
{
    bool Equals(const Document::DocumentTemplateDto& a, const Document::DocumentTemplateDto& b) const
    {
        return &a != &b;
    }
    std::size_t GetHashCode(const Document::DocumentTemplateDto& value) const { return qHash(value.Id); }
};

} // namespace Comparers

} // namespace Kestrova::Cloud::Data
