#pragma once

#include "Kv.App/Views/Dashboard/v2/Tags/TagType.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Kestrova::Views::Dashboard::v2::Tags {

// One chip of the tag headers and panels. Tags are one tag when their names
// are equal, compared ordinally and case-sensitively, whatever their type.
class Tag final : public Shared::Foundation::NotifyBase2
{
public:
    explicit Tag(QString name, TagType type = TagType::Custom) : _name(std::move(name)), _type(type) {}

    const QString& Name() const { return _name; }
    TagType Type() const { return _type; }
    bool HasIcon() const { return _type != TagType::All; }
    bool IsSingleSelect() const { return _type != TagType::Custom; }

    std::int32_t Count() const { return _count; }
    // Every assignment also sets IsZeroCount.
    void SetCount(std::int32_t value);
    bool IsZeroCount() const { return _isZeroCount; }
    void SetIsZeroCount(bool value) { SetValue(_isZeroCount, value, "IsZeroCount"); }
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool value) { SetValue(_isSelected, value, "IsSelected"); }

    // Null is never equal.
    bool Equals(const Tag* other) const { return other && other->_name == _name; }
    bool operator==(const Tag& other) const { return other._name == _name; }
    std::int32_t GetHashCode() const;

private:
    QString _name;
    TagType _type;
    std::int32_t _count = 0;
    bool _isZeroCount = false;
    bool _isSelected = false;
};

using TagPtr = std::shared_ptr<Tag>;

} // namespace Kestrova::Views::Dashboard::v2::Tags
