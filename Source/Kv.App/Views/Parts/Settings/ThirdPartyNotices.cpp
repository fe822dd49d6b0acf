/*
 * Supplies the About page's two pieces of legal text. The list of linked libraries is built from
 * literals in the code, while the application's own licence is read from a file in the Qt
 * resources. Both calls are static, keep no state and cache nothing, so each call builds or reads
 * its result anew and they can be made in either order.
 */
#include "Kv.App/Views/Parts/Settings/ThirdPartyNotices.h"

#include <QFile>

namespace Kestrova::Views::Parts::Settings {

// Each row is filled by position: name, licence, notice. Since the three are plain strings,
// swapping two of them still compiles and only shows up on the page. The rows come back in the
// order written here, with no sorting, so Qt 6 is first and ICU last. Where more than one licence
// applies, they share the one licence string, as in the libjpeg-turbo row. One notice holds an
// accented letter, so the compiler has to read this source as UTF-8.
QList<ThirdPartyNotice> ThirdPartyNotices::All()
{
    // What the build links, the PDF engine's own libraries included; each
    // licence as its authors publish it.
    return {
        {QStringLiteral("Qt 6"), QStringLiteral("GNU LGPL 3.0"),
         QStringLiteral("Copyright (C) The Qt Company Ltd. and other contributors.")},
        {QStringLiteral("MuPDF"), QStringLiteral("GNU AGPL 3.0"),
         QStringLiteral("Copyright (C) Artifex Software, Inc.")},
        {QStringLiteral("qpdf"), QStringLiteral("Apache License 2.0"),
         QStringLiteral("Copyright (C) Jay Berkenbilt and the qpdf contributors.")},
        {QStringLiteral("jbig2dec"), QStringLiteral("GNU AGPL 3.0"),
         QStringLiteral("Copyright (C) Artifex Software, Inc.")},
        {QStringLiteral("MuJS"), QStringLiteral("ISC License"), QStringLiteral("Copyright (C) Artifex Software, Inc.")},
        {QStringLiteral("Little CMS"), QStringLiteral("MIT License"), QStringLiteral("Copyright (C) Marti Maria Saguer.")},
        {QStringLiteral("FreeType"), QStringLiteral("FreeType License"),
         QStringLiteral("Portions of this software are copyright (C) The FreeType Project. All rights reserved.")},
        {QStringLiteral("HarfBuzz"), QStringLiteral("MIT License"),
         QStringLiteral("Copyright (C) the HarfBuzz authors.")},
        {QStringLiteral("OpenJPEG"), QStringLiteral("BSD 2-Clause License"),
         QStringLiteral("Copyright (C) the OpenJPEG authors.")},
        {QStringLiteral("libjpeg-turbo"), QStringLiteral("IJG License, BSD 3-Clause License"),
         QStringLiteral("This software is based in part on the work of the Independent JPEG Group.")},
        {QStringLiteral("libpng"), QStringLiteral("PNG Reference Library License"),
         QStringLiteral("Copyright (C) the PNG Reference Library authors.")},
        {QStringLiteral("LibTIFF"), QStringLiteral("LibTIFF License"),
         QStringLiteral("Copyright (C) Sam Leffler and Silicon Graphics, Inc.")},
        {QStringLiteral("libwebp"), QStringLiteral("BSD 3-Clause License"), QStringLiteral("Copyright (C) Google Inc.")},
        {QStringLiteral("Gumbo"), QStringLiteral("Apache License 2.0"), QStringLiteral("Copyright (C) Google Inc.")},
        {QStringLiteral("Brotli"), QStringLiteral("MIT License"), QStringLiteral("Copyright (C) the Brotli authors.")},
        {QStringLiteral("zlib"), QStringLiteral("zlib License"),
         QStringLiteral("Copyright (C) Jean-loup Gailly and Mark Adler.")},
        {QStringLiteral("bzip2"), QStringLiteral("bzip2 License"), QStringLiteral("Copyright (C) Julian R Seward.")},
        {QStringLiteral("QCoro"), QStringLiteral("MIT License"), QStringLiteral("Copyright (C) Daniel Vrátil.")},
        {QStringLiteral("QtKeychain"), QStringLiteral("BSD 3-Clause License"),
         QStringLiteral("Copyright (C) Frank Osterfeld and the QtKeychain contributors.")},
        {QStringLiteral("QuaZip"), QStringLiteral("GNU LGPL 2.1 with static linking exception"),
         QStringLiteral("Copyright (C) Sergey A. Tachenov and the QuaZip contributors.")},
        {QStringLiteral("spdlog"), QStringLiteral("MIT License"), QStringLiteral("Copyright (C) Gabi Melman.")},
        {QStringLiteral("{fmt}"), QStringLiteral("MIT License"),
         QStringLiteral("Copyright (C) Victor Zverovich and the {fmt} contributors.")},
        {QStringLiteral("Clipper"), QStringLiteral("Boost Software License 1.0"), QStringLiteral("Copyright (C) Angus Johnson.")},
        {QStringLiteral("libqrencode"), QStringLiteral("GNU LGPL 2.1"), QStringLiteral("Copyright (C) Kentaro Fukuchi.")},
        {QStringLiteral("PulseAudio client library"), QStringLiteral("GNU LGPL 2.1"),
         QStringLiteral("Copyright (C) the PulseAudio authors.")},
        {QStringLiteral("GStreamer"), QStringLiteral("GNU LGPL 2.1"), QStringLiteral("Copyright (C) the GStreamer authors.")},
        {QStringLiteral("GLib"), QStringLiteral("GNU LGPL 2.1"), QStringLiteral("Copyright (C) the GLib authors.")},
        {QStringLiteral("elfutils (libdw)"), QStringLiteral("GNU LGPL 3.0 or GNU GPL 2.0"),
         QStringLiteral("Copyright (C) Red Hat, Inc. and the elfutils contributors.")},
        {QStringLiteral("ICU"), QStringLiteral("Unicode License"), QStringLiteral("Copyright (C) Unicode, Inc.")},
    };
}

// Returns a null string when the resource cannot be opened, and neither logs nor throws, so the
// caller has to test for empty text if it wants to show something else.
QString ThirdPartyNotices::LicenceText()
{
    // The leading colon makes this a Qt resource path, so the text comes from data registered with
    // the program and does not depend on the working directory. The name must match the resource
    // entry exactly, case included.
    QFile licence(QStringLiteral(":/Licences/LICENSE"));
    // Text mode turns CRLF line ends into a plain newline, so the page gets the same text however
    // the file was saved.
    if (!licence.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    // Bytes that are not valid UTF-8 become replacement characters instead of failing. The file
    // closes itself when it goes out of scope.
    return QString::fromUtf8(licence.readAll());
}

} // namespace Kestrova::Views::Parts::Settings
