#include "Kestrova.PDF.SDK.UWP/PdsContentMark.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/PdsDictionary.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

using Conversions::Wide;

int32_t PdsContentMark::GetNumTags() const { return PdsContentMarkGetNumTags(Mark()); }

QString PdsContentMark::GetTagName(int32_t _index) const
{
    auto* mark = Mark();
    return Conversions::ReadText([&](char16_t* b, int n) { return PdsContentMarkGetTagName(mark, _index, b, n); });
}

bool PdsContentMark::SetTagName(int32_t _index, const QString& _name) const
{
    auto* mark = Mark();
    return PdsContentMarkSetTagName(mark, _index, Wide(_name));
}

std::shared_ptr<PdsDictionary> PdsContentMark::GetTagObject(int32_t _index) const
{
    auto* dict = PdsContentMarkGetTagObject(Mark(), _index);
    if (!dict)
        return nullptr;
    return std::make_shared<PdsDictionary>(dict, LifetimeToken());
}

bool PdsContentMark::SetTagObject(int32_t _index, const PdsDictionary* _object, bool _indirect) const
{
    auto* mark = Mark();
    return PdsContentMarkSetTagObject(mark, _index, HandleOf<::PdsDictionary>(_object), _indirect);
}

int32_t PdsContentMark::GetTagMcid() const { return PdsContentMarkGetTagMcid(Mark()); }

int32_t PdsContentMark::GetTagArtifact() const { return PdsContentMarkGetTagArtifact(Mark()); }

bool PdsContentMark::AddTag(const QString& _name, const PdsDictionary* _object, bool _indirect) const
{
    auto* mark = Mark();
    return PdsContentMarkAddTag(mark, Wide(_name), HandleOf<::PdsDictionary>(_object), _indirect);
}

bool PdsContentMark::InsertTag(int32_t _index, const QString& _name, const PdsDictionary* _object, bool _indirect) const
{
    auto* mark = Mark();
    return PdsContentMarkInsertTag(mark, _index, Wide(_name), HandleOf<::PdsDictionary>(_object), _indirect);
}

bool PdsContentMark::RemoveTag(int32_t _index) const { return PdsContentMarkRemoveTag(Mark(), _index); }

} // namespace Kestrova::Sdk
