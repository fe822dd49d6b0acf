#include "Kestrova.PDF.SDK.UWP/PdsContent.h"

#include "Kestrova.PDF.SDK.UWP/CallbackGuard.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"
#include "Kestrova.PDF.SDK.UWP/PdfFont.h"
#include "Kestrova.PDF.SDK.UWP/PdsForm.h"
#include "Kestrova.PDF.SDK.UWP/PdsImage.h"
#include "Kestrova.PDF.SDK.UWP/PdsPath.h"
#include "Kestrova.PDF.SDK.UWP/PdsStream.h"
#include "Kestrova.PDF.SDK.UWP/PdsText.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

namespace {

using ContentEventBox = EventBox<PdsContentEventHandler>;

extern "C" void ContentEventEntry(::PdsContent* content, PdfEventType type, void* data)
{
    GuardedCallback("content event", [&] { static_cast<ContentEventBox*>(data)->Run(content, type); });
}

} // namespace

std::optional<PdsText> PdsContent::AddNewText(int32_t _index, const PdfFont* _font, const PdfMatrix& _matrix) const
{
    auto* content = Content();
    const auto matrix = _matrix.GetIntStruct();
    return WrapAs<PdsText>(PdsContentAddNewText(content, _index, HandleOf<::PdfFont>(_font), &matrix), LifetimeToken());
}

std::optional<PdsPath> PdsContent::AddNewPath(int32_t _index, const PdfMatrix& _matrix) const
{
    const auto matrix = _matrix.GetIntStruct();
    return WrapAs<PdsPath>(PdsContentAddNewPath(Content(), _index, &matrix), LifetimeToken());
}

std::optional<PdsImage> PdsContent::AddNewImage(int32_t _index, const PdsStream* _image_xobj, const PdfMatrix& _matrix) const
{
    auto* content = Content();
    const auto matrix = _matrix.GetIntStruct();
    return WrapAs<PdsImage>(PdsContentAddNewImage(content, _index, HandleOf<::PdsStream>(_image_xobj), &matrix),
                            LifetimeToken());
}

std::optional<PdsForm> PdsContent::AddNewForm(int32_t _index, const PdsStream* _form_xobj, const PdfMatrix& _matrix) const
{
    auto* content = Content();
    const auto matrix = _matrix.GetIntStruct();
    return WrapAs<PdsForm>(PdsContentAddNewForm(content, _index, HandleOf<::PdsStream>(_form_xobj), &matrix),
                           LifetimeToken());
}

bool PdsContent::RemoveObject(const PdsPageObject* _object) const
{
    auto* content = Content();
    return PdsContentRemoveObject(content, HandleOf<::PdsPageObject>(_object));
}

int32_t PdsContent::GetNumObjects() const { return PdsContentGetNumObjects(Content()); }

std::shared_ptr<PdsPageObject> PdsContent::GetObject(int32_t _index) const
{
    return WrapPdsPageObject(PdsContentGetObject(Content(), _index), LifetimeToken());
}

std::shared_ptr<PdsStream> PdsContent::ToObject(const PdfDoc& _doc, const PdsContentParams& _content_params) const
{
    auto* content = Content();
    auto* doc = HandleOf<::PdfDoc>(&_doc);
    const auto params = _content_params.GetIntStruct();
    auto* stream = PdsContentToObject(content, doc, &params);
    if (!stream)
        return nullptr;
    return std::make_shared<PdsStream>(stream, _doc.LifetimeToken());
}

bool PdsContent::RegisterEvent(PdfEventType _type, PdsContentEventProc _proc, void* _data) const
{
    return PdsContentRegisterEvent(Content(), _type, _proc, _data);
}

bool PdsContent::UnregisterEvent(PdfEventType _type, PdsContentEventProc _proc, void* _data) const
{
    return PdsContentUnregisterEvent(Content(), _type, _proc, _data);
}

EventRegistration PdsContent::RegisterEvent(PdfEventType _type, PdsContentEventHandler _handler) const
{
    auto* content = Content();
    auto box = std::make_shared<ContentEventBox>(std::move(_handler));
    if (!PdsContentRegisterEvent(content, _type, &ContentEventEntry, box.get()))
        return {};
    Lifetime life = LifetimeToken();
    return EventRegistration([content, _type, box, life] {
        // The content went with its document: its registrations went too.
        if (life.IsAlive())
            PdsContentUnregisterEvent(content, _type, &ContentEventEntry, box.get());
    });
}

} // namespace Kestrova::Sdk
