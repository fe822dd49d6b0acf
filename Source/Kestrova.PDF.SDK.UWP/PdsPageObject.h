#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfGraphicState.h"
#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"
#include "Kestrova.PDF.SDK.UWP/PdsContent.h"
#include "Kestrova.PDF.SDK.UWP/Records.h"

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Sdk {

class PdfDoc;
class PdfPage;
class PdsContentMark;
class PdsObject;

using PdsPageObjectEventHandler = std::function<void(::PdsPageObject* _object, PdfEventType _event)>;

// An object of a page's or a form's content, owned by the content: borrowed.
// The subclasses are the kinds GetObject dispatches to.
class PdsPageObject : public PdfSDKBase
{
public:
    PdsPageObject() = default;
    explicit PdsPageObject(void* obj, Lifetime life = {}) : PdfSDKBase(obj, std::move(life)) {}
    // kind is what the dispatch read: an object's kind never changes, so it
    // is not asked again.
    PdsPageObject(void* obj, Lifetime life, PdfPageObjectType kind)
        : PdfSDKBase(obj, std::move(life)), _kind(kind)
    {
    }
    PdsPageObject(const PdsPageObject&) = default;
    PdsPageObject& operator=(const PdsPageObject&) = default;

    // Inline: a content walk asks it of every object.
    PdfPageObjectType GetObjectType() const
    {
        auto* object = Object();
        return _kind >= 0 ? _kind : KindOf(object);
    }
    PdfRect GetBBox() const;
    // Zeros for an object without a box.
    PdfQuad GetQuad() const;
    int32_t GetId() const;
    int32_t GetStateFlags() const;
    bool SetStateFlags(int32_t _flags) const;
    // The parent-tree entry of the object's content (true) or the element
    // that owns its marked-content id (false); null when there is none.
    std::shared_ptr<PdsObject> GetStructObject(bool _struct_parent) const;
    std::optional<PdsContentMark> GetContentMark() const;
    int32_t GetMcid() const;
    bool RemoveTags(int32_t _flags) const;
    // The page and document are references the caller never acquired: the
    // wrappers borrow, so no scope exit releases them.
    std::optional<PdfPage> GetPage() const;
    std::optional<PdfDoc> GetDoc() const;
    std::optional<PdsContent> GetParentContent() const;
    // Fields the engine leaves unwritten (by kind, or on failure) keep the
    // record's defaults. The colours read back are the object's own and
    // borrowed.
    PdfGraphicState GetGState() const;
    bool SetGState(const PdfGraphicState& _g_state) const;
    bool SetMatrix(const PdfMatrix& _matrix) const;
    bool MoveToObject(const PdsPageObject& _ref_obj, bool _after, int32_t _dst_tag_index, int32_t _obj_tag_index) const;
    // _index is clamped: the engine's -1 means the first place here, unlike
    // the AddNew operations of a content, where it appends.
    bool MoveToContent(const PdsContent& _content, int32_t _index) const;
    // The copy, owned by _content, as the class of its kind; -1 as in
    // MoveToContent.
    std::shared_ptr<PdsPageObject> CopyToContent(const PdsContent& _content, int32_t _index) const;
    int32_t GetNumEqualTags(const PdsPageObject& _object) const;
    // Passed through unchanged, as those of PdsContent.
    bool RegisterEvent(PdfEventType _type, PdsPageObjectEventProc _proc, void* _data) const;
    bool UnregisterEvent(PdfEventType _type, PdsPageObjectEventProc _proc, void* _data) const;
    // The same with a std::function; the result unregisters when destroyed.
    EventRegistration RegisterEvent(PdfEventType _type, PdsPageObjectEventHandler _handler) const;

protected:
    ::PdsPageObject* Object() const { return Checked<::PdsPageObject>(); }

private:
    static PdfPageObjectType KindOf(::PdsPageObject* object);

    PdfPageObjectType _kind = -1;
};

} // namespace Kestrova::Sdk
