#include "Kestrova.PDF.SDK.UWP/PdsPageObject.h"

#include "Kestrova.PDF.SDK.UWP/CallbackGuard.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"
#include "Kestrova.PDF.SDK.UWP/PdfPage.h"
#include "Kestrova.PDF.SDK.UWP/PdsContentMark.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

namespace {

using PageObjectEventBox = EventBox<PdsPageObjectEventHandler>;

extern "C" void PageObjectEventEntry(::PdsPageObject* object, PdfEventType type, void* data)
{
    GuardedCallback("page object event", [&] { static_cast<PageObjectEventBox*>(data)->Run(object, type); });
}

} // namespace

PdfPageObjectType PdsPageObject::KindOf(::PdsPageObject* object) { return PdsPageObjectGetObjectType(object); }

PdfRect PdsPageObject::GetBBox() const
{
    PdfRectInt raw{};
    PdsPageObjectGetBBox(Object(), &raw);
    PdfRect result;
    result.SetIntStruct(raw);
    return result;
}

PdfQuad PdsPageObject::GetQuad() const
{
    PdfQuadInt raw{};
    PdsPageObjectGetQuad(Object(), &raw);
    PdfQuad result;
    result.SetIntStruct(raw);
    return result;
}

int32_t PdsPageObject::GetId() const { return PdsPageObjectGetId(Object()); }

int32_t PdsPageObject::GetStateFlags() const { return PdsPageObjectGetStateFlags(Object()); }

bool PdsPageObject::SetStateFlags(int32_t _flags) const { return PdsPageObjectSetStateFlags(Object(), _flags); }

std::shared_ptr<PdsObject> PdsPageObject::GetStructObject(bool _struct_parent) const
{
    return WrapPdsObject(PdsPageObjectGetStructObject(Object(), _struct_parent), LifetimeToken());
}

std::optional<PdsContentMark> PdsPageObject::GetContentMark() const
{
    return WrapAs<PdsContentMark>(PdsPageObjectGetContentMark(Object()), LifetimeToken());
}

int32_t PdsPageObject::GetMcid() const { return PdsPageObjectGetMcid(Object()); }

bool PdsPageObject::RemoveTags(int32_t _flags) const { return PdsPageObjectRemoveTags(Object(), _flags); }

std::optional<PdfPage> PdsPageObject::GetPage() const
{
    auto* page = PdsPageObjectGetPage(Object());
    if (!page)
        return std::nullopt;
    return PdfPage(page, LifetimeToken(), false);
}

std::optional<PdfDoc> PdsPageObject::GetDoc() const
{
    auto* doc = PdsPageObjectGetDoc(Object());
    if (!doc)
        return std::nullopt;
    return PdfDoc(doc, LifetimeToken(), false);
}

std::optional<PdsContent> PdsPageObject::GetParentContent() const
{
    return WrapAs<PdsContent>(PdsPageObjectGetParentContent(Object()), LifetimeToken());
}

PdfGraphicState PdsPageObject::GetGState() const
{
    auto* object = Object();
    // The defaults hold no colour, so their twin is the same for every call.
    static const PdfGraphicStateInt defaults = PdfGraphicState().GetIntStruct();
    PdfGraphicStateInt raw = defaults;
    PdsPageObjectGetGState(object, &raw);
    return PdfGraphicState(raw, LifetimeToken());
}

bool PdsPageObject::SetGState(const PdfGraphicState& _g_state) const
{
    auto* object = Object();
    const auto raw = _g_state.GetIntStruct();
    return PdsPageObjectSetGState(object, &raw);
}

bool PdsPageObject::SetMatrix(const PdfMatrix& _matrix) const
{
    const auto matrix = _matrix.GetIntStruct();
    return PdsPageObjectSetMatrix(Object(), &matrix);
}

bool PdsPageObject::MoveToObject(const PdsPageObject& _ref_obj, bool _after, int32_t _dst_tag_index,
                                 int32_t _obj_tag_index) const
{
    auto* object = Object();
    return PdsPageObjectMoveToObject(object, HandleOf<::PdsPageObject>(&_ref_obj), _after, _dst_tag_index,
                                     _obj_tag_index);
}

bool PdsPageObject::MoveToContent(const PdsContent& _content, int32_t _index) const
{
    auto* object = Object();
    return PdsPageObjectMoveToContent(object, HandleOf<::PdsContent>(&_content), _index);
}

std::shared_ptr<PdsPageObject> PdsPageObject::CopyToContent(const PdsContent& _content, int32_t _index) const
{
    auto* object = Object();
    auto* copy = PdsPageObjectCopyToContent(object, HandleOf<::PdsContent>(&_content), _index);
    return WrapPdsPageObject(copy, _content.LifetimeToken());
}

int32_t PdsPageObject::GetNumEqualTags(const PdsPageObject& _object) const
{
    auto* object = Object();
    return PdsPageObjectGetNumEqualTags(object, HandleOf<::PdsPageObject>(&_object));
}

bool PdsPageObject::RegisterEvent(PdfEventType _type, PdsPageObjectEventProc _proc, void* _data) const
{
    return PdsPageObjectRegisterEvent(Object(), _type, _proc, _data);
}

bool PdsPageObject::UnregisterEvent(PdfEventType _type, PdsPageObjectEventProc _proc, void* _data) const
{
    return PdsPageObjectUnregisterEvent(Object(), _type, _proc, _data);
}

EventRegistration PdsPageObject::RegisterEvent(PdfEventType _type, PdsPageObjectEventHandler _handler) const
{
    auto* object = Object();
    auto box = std::make_shared<PageObjectEventBox>(std::move(_handler));
    if (!PdsPageObjectRegisterEvent(object, _type, &PageObjectEventEntry, box.get()))
        return {};
    Lifetime life = LifetimeToken();
    return EventRegistration([object, _type, box, life] {
        if (life.IsAlive())
            PdsPageObjectUnregisterEvent(object, _type, &PageObjectEventEntry, box.get());
    });
}

} // namespace Kestrova::Sdk
