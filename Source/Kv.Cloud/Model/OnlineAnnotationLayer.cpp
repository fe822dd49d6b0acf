#include "Kv.Cloud/Model/OnlineAnnotationLayer.h"

#include "Kv.DataModel/Cloud/Serialization/CloudRecordJson.h"

#include <QHash>
#include <QSet>

#include <string_view>
#include <type_traits>
#include <vector>

namespace Kestrova::Cloud::Model {

namespace annotation_layer {

// The first record of each id.
QHash<QString, const Data::AnnotationDto*> FirstById(const QList<Data::AnnotationDto>& records)
{
    QHash<QString, const Data::AnnotationDto*> first;
    for (const auto& record : records)
        if (!first.contains(record.AnnotationId))
            first.insert(record.AnnotationId, &record);
    return first;
}

// Visits every stored member of a record as a plain value, whatever its form on the wire.
template <typename Derived>
class StoredMemberVisitor
{
public:
    template <typename T>
    void Computed(const char*, const T&)
    {
    }
    template <typename T>
    void Color(const char* name, const T& value)
    {
        static_cast<Derived&>(*this)(name, value);
    }
    template <typename T>
    void Points(const char* name, const T& value)
    {
        static_cast<Derived&>(*this)(name, value);
    }
    template <typename T>
    void Path(const char* name, const T& value)
    {
        static_cast<Derived&>(*this)(name, value);
    }
};

// Where each member of a record lies, in the order its members are visited.
class MemberAddresses : public StoredMemberVisitor<MemberAddresses>
{
public:
    template <typename T>
    void operator()(const char*, const T& value)
    {
        Addresses.push_back(&value);
    }

    std::vector<const void*> Addresses;
};

// Compares a record's members with those of another of its type, taken in
// the same order, all but the edit time.
class SameMembersButEditTime : public StoredMemberVisitor<SameMembersButEditTime>
{
public:
    explicit SameMembersButEditTime(const std::vector<const void*>& other) : _other(other) {}

    template <typename T>
    void operator()(const char* name, const T& value)
    {
        const T& other = *static_cast<const T*>(_other[_next++]);
        if (!Same || std::string_view(name) == "lastEdited")
            return;
        if constexpr (std::is_same_v<T, Serialization::CloudJson::Geometry>) {
            // Shared when the record was only copied; compared by what is stored otherwise.
            if (value != other)
                Same = value && other &&
                       Serialization::CloudJson::WriteGeometry(value) == Serialization::CloudJson::WriteGeometry(other);
        } else {
            Same = value == other;
        }
    }

    bool Same = true;

private:
    const std::vector<const void*>& _other;
    std::size_t _next = 0;
};

// The same revision with other content: a local edit the service refused
// gives way to the record it kept, or the two clients stay apart. The edit
// time says nothing: two clients may edit in the same millisecond.
bool EditedElsewhere(const Data::AnnotationDto& previous, const Data::AnnotationDto& next)
{
    if (previous.Revision != next.Revision)
        return false;
    MemberAddresses addresses;
    Data::AnnotationDto::Members(addresses, previous);
    SameMembersButEditTime compare(addresses.Addresses);
    Data::AnnotationDto::Members(compare, next);
    return !compare.Same;
}

} // namespace annotation_layer

using annotation_layer::EditedElsewhere;
using annotation_layer::FirstById;

AnnotationChanges OnlineAnnotationLayer::UpdateAnnotations(const QList<Data::AnnotationDto>& newAnnotations)
{
    const auto old = std::exchange(_annotations, newAnnotations);
    const auto oldById = FirstById(old);
    const auto newById = FirstById(_annotations);

    AnnotationChanges changes;
    QSet<QString> seen;
    for (const auto& record : _annotations) {
        if (seen.contains(record.AnnotationId))
            continue;
        seen.insert(record.AnnotationId);
        const auto previous = oldById.find(record.AnnotationId);
        if (previous == oldById.end())
            changes.Added.append(record);
        else if ((*previous)->Revision < record.Revision || EditedElsewhere(**previous, record))
            changes.Modified.append(record);
    }
    seen.clear();
    for (const auto& record : old) {
        if (seen.contains(record.AnnotationId))
            continue;
        seen.insert(record.AnnotationId);
        if (!newById.contains(record.AnnotationId))
            changes.Removed.append(record);
    }
    return changes;
}

} // namespace Kestrova::Cloud::Model
