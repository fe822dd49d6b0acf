// CPdsSoftMask: the soft mask of an image XObject, as PdsImageGetSMask
// hands it out. It reads the image's /SMask entry each time, so it follows
// edits of the image dictionary.
//
// How an image object makes and holds it: on the first PdsImageGetSMask,
//   _soft_mask = std::make_unique<CPdsSoftMask>(registry, image_stream);
// with the document's object registry and the image XObject's stream
// object (kept); the image object owns it, and the handle lives as long.
#ifndef KESTROVA_PDFSDK_PDS_SOFT_MASK_H
#define KESTROVA_PDFSDK_PDS_SOFT_MASK_H

#include "api/pdf_interface_defaults.h"
#include "objects/pds_object.h"

class CPdsObjectRegistry;

class CPdsSoftMask final : public CPdsSoftMaskBase {
public:
    CPdsSoftMask(CPdsObjectRegistry& registry, pdf_obj* image);

    // The stream under /SMask, references followed; null when the entry
    // is absent or is not a stream.
    PdsStream* GetDataStm() override;

private:
    CPdsObjectRegistry& _registry;
    PdfObjPtr _image;
};

#endif // KESTROVA_PDFSDK_PDS_SOFT_MASK_H
