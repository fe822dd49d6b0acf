// CPsLayerDelete: how an owner in a lower layer frees what a higher layer
// made for it: the root's lists, the document's and the page's caches.
// Each operator is defined in the folder of its type, so the owner's
// header and its destructor need no header from above.
#ifndef KESTROVA_PDFSDK_PS_LAYER_DELETE_H
#define KESTROVA_PDFSDK_PS_LAYER_DELETE_H

#include <memory>

class CPdfAcroForm;
class CPdfActionHandler;
class CPdfAlternate;
class CPdfAnnot;
class CPdfAnnotHandler;
class CPdfBaseDigSigCore;
class CPdfConversion;
class CPdfDoc;
class CPdfFallbackFontList;
class CPdfFontMap;
class CPdfFormData;
class CPdfPageView;
class CPdfTextLineExtractor;
class CPdfWordExtractor;
class CPdsContent;
class CPdsForm;
class CPdsStructTree;
class CPsCommand;
class CPsImage;
class CPsRenderDeviceContext;
class CPsStream;
class CPsSysFont;

struct CPsLayerDelete {
    CPsLayerDelete() noexcept = default;
    // What std::make_unique gives converts.
    template <class T>
    CPsLayerDelete(std::default_delete<T>) noexcept
    {
    }

    void operator()(CPdfAcroForm* object) const noexcept;           // forms/
    void operator()(CPdfActionHandler* object) const noexcept;      // annots/
    void operator()(CPdfAlternate* object) const noexcept;          // convert/
    void operator()(CPdfAnnot* object) const noexcept;              // annots/
    void operator()(CPdfAnnotHandler* object) const noexcept;       // forms/
    void operator()(CPdfBaseDigSigCore* object) const noexcept;     // security/
    void operator()(CPdfConversion* object) const noexcept;         // convert/
    void operator()(CPdfDoc* object) const noexcept;                // document/
    void operator()(CPdfFallbackFontList* object) const noexcept;   // fonts/
    void operator()(CPdfFontMap* object) const noexcept;            // content/
    void operator()(CPdfFormData* object) const noexcept;           // forms/
    void operator()(CPdfPageView* object) const noexcept;           // render/
    void operator()(CPdfTextLineExtractor* object) const noexcept;  // text/
    void operator()(CPdfWordExtractor* object) const noexcept;      // text/
    void operator()(CPdsContent* object) const noexcept;            // content/
    void operator()(CPdsForm* object) const noexcept;               // content/
    void operator()(CPdsStructTree* object) const noexcept;         // structure/
    void operator()(CPsCommand* object) const noexcept;             // streams/
    void operator()(CPsImage* object) const noexcept;               // render/
    void operator()(CPsRenderDeviceContext* object) const noexcept; // render/
    void operator()(CPsStream* object) const noexcept;              // streams/
    void operator()(CPsSysFont* object) const noexcept;             // fonts/
};

template <class T>
using CPsLayerPtr = std::unique_ptr<T, CPsLayerDelete>;

#endif // KESTROVA_PDFSDK_PS_LAYER_DELETE_H
