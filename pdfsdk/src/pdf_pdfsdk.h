// CPdfSDK: the engine's root, one per process. For now it answers the
// error and version operations; everything else is still the default.
#ifndef KESTROVA_PDFSDK_PDF_PDFSDK_H
#define KESTROVA_PDFSDK_PDF_PDFSDK_H

#include "pdf_interface_defaults.h"

class CPdfSDK final : public CPdfSDKBase {
public:
    static CPdfSDK& instance();

    int GetErrorType() override;
    const char* GetError() override;
    void SetError(int type, const char* error) override;
    int GetVersionMajor() override { return 1; }
    int GetVersionMinor() override { return 0; }
    int GetVersionPatch() override { return 0; }

private:
    CPdfSDK() = default;
};

#endif // KESTROVA_PDFSDK_PDF_PDFSDK_H
