#pragma once

#include "Kestrova.PDF.SDK.UWP/EventRegistration.h"
#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"
#include "Kestrova.PDF.SDK.UWP/PdsContentParams.h"
#include "Kestrova.PDF.SDK.UWP/Records.h"

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Sdk {

class PdfDoc;
class PdfFont;
class PdsForm;
class PdsImage;
class PdsPageObject;
class PdsPath;
class PdsStream;
class PdsText;

using PdsContentEventHandler = std::function<void(::PdsContent* _content, PdfEventType _event)>;

// The objects of a page or a form, owned by it: borrowed.
class PdsContent : public PdfSDKBase
{
public:
    PdsContent() = default;
    explicit PdsContent(void* obj, Lifetime life = {}) : PdfSDKBase(obj, std::move(life)) {}
    PdsContent(const PdsContent&) = default;
    PdsContent& operator=(const PdsContent&) = default;

    // The AddNew operations insert at _index; the engine's -1 (any negative
    // index) appends, unlike MoveToContent and CopyToContent of a page
    // object, where -1 is clamped to the first place. Empty when the engine
    // refuses (an index past the end, a foreign font or stream).
    std::optional<PdsText> AddNewText(int32_t _index, const PdfFont* _font, const PdfMatrix& _matrix) const;
    std::optional<PdsPath> AddNewPath(int32_t _index, const PdfMatrix& _matrix) const;
    std::optional<PdsImage> AddNewImage(int32_t _index, const PdsStream* _image_xobj, const PdfMatrix& _matrix) const;
    std::optional<PdsForm> AddNewForm(int32_t _index, const PdsStream* _form_xobj, const PdfMatrix& _matrix) const;
    bool RemoveObject(const PdsPageObject* _object) const;
    int32_t GetNumObjects() const;
    // The object at _index as the class of its kind; null out of range.
    std::shared_ptr<PdsPageObject> GetObject(int32_t _index) const;
    // A new indirect stream of _doc holding the objects; empty on failure.
    std::shared_ptr<PdsStream> ToObject(const PdfDoc& _doc, const PdsContentParams& _content_params) const;
    // Passed through unchanged, so the engine's (kind, entry point, data)
    // identity holds for UnregisterEvent.
    bool RegisterEvent(PdfEventType _type, PdsContentEventProc _proc, void* _data) const;
    bool UnregisterEvent(PdfEventType _type, PdsContentEventProc _proc, void* _data) const;
    // The same with a std::function; the result unregisters when destroyed.
    EventRegistration RegisterEvent(PdfEventType _type, PdsContentEventHandler _handler) const;

private:
    ::PdsContent* Content() const { return Checked<::PdsContent>(); }
};

} // namespace Kestrova::Sdk
