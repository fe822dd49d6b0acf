#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"

#include <QString>

#include <memory>

namespace Kestrova::Sdk {

class PdsDictionary;

// The marked-content tags of a page object, outermost first; owned by the
// object: borrowed.
class PdsContentMark : public PdfSDKBase
{
public:
    PdsContentMark() = default;
    explicit PdsContentMark(void* obj, Lifetime life = {}) : PdfSDKBase(obj, std::move(life)) {}
    PdsContentMark(const PdsContentMark&) = default;
    PdsContentMark& operator=(const PdsContentMark&) = default;

    int32_t GetNumTags() const;
    QString GetTagName(int32_t _index) const;
    bool SetTagName(int32_t _index, const QString& _name) const;
    std::shared_ptr<PdsDictionary> GetTagObject(int32_t _index) const;
    bool SetTagObject(int32_t _index, const PdsDictionary* _object, bool _indirect) const;
    // The index of the first tag with an MCID, of the first Artifact tag;
    // -1 when none.
    int32_t GetTagMcid() const;
    int32_t GetTagArtifact() const;
    bool AddTag(const QString& _name, const PdsDictionary* _object, bool _indirect) const;
    bool InsertTag(int32_t _index, const QString& _name, const PdsDictionary* _object, bool _indirect) const;
    bool RemoveTag(int32_t _index) const;

private:
    ::PdsContentMark* Mark() const { return Checked<::PdsContentMark>(); }
};

} // namespace Kestrova::Sdk
