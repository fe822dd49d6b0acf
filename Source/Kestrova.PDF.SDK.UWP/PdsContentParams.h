#pragma once

#include "Kestrova.PDF.SDK.UWP/Records.h"

#include <cstddef>

namespace Kestrova::Sdk {

using PdsContentParamsInt = ::PdsContentParams;

static_assert(sizeof(PdsContentParamsInt) == 48 && offsetof(PdsContentParamsInt, bbox) == 8
              && offsetof(PdsContentParamsInt, matrix) == 24);

// How ToObject writes a content: flag 0x2 makes a form XObject with bbox and
// matrix.
class PdsContentParams
{
public:
    int32_t flags = 0;
    PdsContentFormType form_type = 1;
    PdfRect bbox;
    PdfMatrix matrix;

    PdsContentParams() = default;
    PdsContentParams(int32_t _flags, PdsContentFormType _form_type, const PdfRect& _bbox, const PdfMatrix& _matrix)
        : flags(_flags), form_type(_form_type), bbox(_bbox), matrix(_matrix)
    {
    }

    PdsContentParamsInt GetIntStruct() const { return {flags, form_type, bbox.GetIntStruct(), matrix.GetIntStruct()}; }
    void SetIntStruct(const PdsContentParamsInt& inStruct)
    {
        flags = inStruct.flags;
        form_type = inStruct.form_type;
        bbox.SetIntStruct(inStruct.bbox);
        matrix.SetIntStruct(inStruct.matrix);
    }
};

} // namespace Kestrova::Sdk
