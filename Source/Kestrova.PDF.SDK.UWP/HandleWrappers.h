#pragma once

// The wrapper classes of annotations, actions, bookmarks, destinations,
// alternates, form fields and data, security, signatures, redaction,
// conversion and the structure tree, for the classes that take or return
// them.
#include "Kestrova.PDF.SDK.UWP/PdfAction.h"
#include "Kestrova.PDF.SDK.UWP/PdfActionHandler.h"
#include "Kestrova.PDF.SDK.UWP/PdfAlternate.h"
#include "Kestrova.PDF.SDK.UWP/PdfAnnot.h"
#include "Kestrova.PDF.SDK.UWP/PdfAnnotHandler.h"
#include "Kestrova.PDF.SDK.UWP/PdfBaseDigSig.h"
#include "Kestrova.PDF.SDK.UWP/PdfBookmark.h"
#include "Kestrova.PDF.SDK.UWP/PdfConversion.h"
#include "Kestrova.PDF.SDK.UWP/PdfCustomDigSig.h"
#include "Kestrova.PDF.SDK.UWP/PdfCustomSecurityHandler.h"
#include "Kestrova.PDF.SDK.UWP/PdfDigSig.h"
#include "Kestrova.PDF.SDK.UWP/PdfFormData.h"
#include "Kestrova.PDF.SDK.UWP/PdfFormField.h"
#include "Kestrova.PDF.SDK.UWP/PdfHtmlAlternate.h"
#include "Kestrova.PDF.SDK.UWP/PdfLinkAnnot.h"
#include "Kestrova.PDF.SDK.UWP/PdfMarkupAnnot.h"
#include "Kestrova.PDF.SDK.UWP/PdfNameTree.h"
#include "Kestrova.PDF.SDK.UWP/PdfRedactor.h"
#include "Kestrova.PDF.SDK.UWP/PdfSecurityHandler.h"
#include "Kestrova.PDF.SDK.UWP/PdfStandardSecurityHandler.h"
#include "Kestrova.PDF.SDK.UWP/PdfTextMarkupAnnot.h"
#include "Kestrova.PDF.SDK.UWP/PdfTiffConversion.h"
#include "Kestrova.PDF.SDK.UWP/PdfViewDestination.h"
#include "Kestrova.PDF.SDK.UWP/PdfWidgetAnnot.h"
#include "Kestrova.PDF.SDK.UWP/PdsClassMap.h"
#include "Kestrova.PDF.SDK.UWP/PdsRoleMap.h"
#include "Kestrova.PDF.SDK.UWP/PdsStructElement.h"
#include "Kestrova.PDF.SDK.UWP/PdsStructTree.h"
