"""Signed PDFs a journey makes for itself: a throw-away certificate, and files
signed by openssl over the bytes their /ByteRange names."""

import re
import subprocess

from .pdf import LETTER, write_pdf_objects
from .wait import JourneyFailure

# Room for the signature's DER in the /Contents placeholder, as hex digits.
SIGNATURE_HEX_DIGITS = 16384
_RANGE_PLACEHOLDER = b"[0 0000000000 0000000000 0000000000]"
_FONT = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"


def make_signer(journey):
    """A throw-away self-signed certificate and its key."""
    key, cert = journey.file("signer-key.pem"), journey.file("signer-cert.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "30", "-subj", "/CN=Journey Signer"], check=True, capture_output=True)
    return key, cert


def signature_value(extra=""):
    """A signature dictionary with room for its byte range and signature."""
    placeholder = "<" + "0" * SIGNATURE_HEX_DIGITS + ">"
    return ("<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /ETSI.CAdES.detached /M (D:20270101000000Z) "
            f"/ByteRange {_RANGE_PLACEHOLDER.decode()} /Contents {placeholder}{extra} >>")


def sign(out, key, cert):
    """Fills the last signature placeholder of the whole file out (a bytearray):
    its byte range covers everything but the signature itself."""
    placeholder = b"<" + b"0" * SIGNATURE_HEX_DIGITS + b">"
    start = out.rindex(placeholder)
    end = start + len(placeholder)
    ranges = b"[0 %010d %010d %010d]" % (start, end, len(out) - end)
    at = out.rindex(_RANGE_PLACEHOLDER)
    out[at:at + len(ranges)] = ranges
    der = subprocess.run(["openssl", "cms", "-sign", "-binary", "-cades", "-outform", "DER",
                          "-signer", cert, "-inkey", key],
                         input=bytes(out[:start] + out[end:]), capture_output=True, check=True).stdout
    digits = der.hex().encode()
    if len(digits) > SIGNATURE_HEX_DIGITS:
        raise JourneyFailure("the test signature does not fit its placeholder")
    out[start + 1:start + 1 + len(digits)] = digits
    return out


def append_update(out, objects, trailer):
    """Appends a classic cross-reference update of the numbered objects to out
    (a bytearray); trailer holds the trailer's entries but /Prev, which is
    the file's last startxref."""
    prev = int(re.findall(rb"startxref\s+(\d+)", bytes(out))[-1])
    if not out.endswith(b"\n"):
        out += b"\n"
    offsets = {}
    for number in sorted(objects):
        offsets[number] = len(out)
        out += f"{number} 0 obj\n{objects[number]}\nendobj\n".encode("latin-1")
    xref = len(out)
    out += b"xref\n"
    for number in sorted(objects):
        out += f"{number} 1\n{offsets[number]:010d} 00000 n \n".encode()
    out += f"trailer\n<< {trailer} /Prev {prev} >>\nstartxref\n{xref}\n%%EOF\n".encode()
    return out


def _qpdf_object(path, number):
    return subprocess.run(["qpdf", f"--show-object={number}", path], capture_output=True, text=True,
                          check=True).stdout


def _reference(text, key):
    found = re.search(rf"/{key} (\d+) 0 R", text)
    if not found:
        raise JourneyFailure(f"no /{key} in {text[:200]}")
    return int(found.group(1))


def hybrid_signed_pdf(path, key, cert, lines=("Contract", "Signed below.")):
    """A one-page file of three revisions, as PAdES signers write them: the
    first with an object stream and a cross-reference stream (qpdf's), a
    second update with a classic table (a title), and a third, classic too,
    that adds the signature, whose byte range covers the whole file."""
    content = "BT /F1 36 Tf 72 700 Td (%s) Tj /F1 16 Tf 0 -28 Td (%s) Tj ET" % lines
    plain = path + ".plain"
    write_pdf_objects(plain, {
        1: "<< /Type /Catalog /Pages 2 0 R >>",
        2: "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        3: f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 {LETTER[0]} {LETTER[1]}] "
           "/Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>",
        4: f"<< /Length {len(content)} >>\nstream\n{content}\nendstream",
        5: _FONT,
    })
    first = path + ".first"
    subprocess.run(["qpdf", "--object-streams=generate", plain, first], check=True, capture_output=True)
    trailer = _qpdf_object(first, "trailer")
    root = _reference(trailer, "Root")
    size = int(re.search(r"/Size (\d+)", trailer).group(1))
    ident = re.search(r"/ID \[[^\]]*\]", trailer).group(0)
    catalog = _qpdf_object(first, root)
    pages = _reference(catalog, "Pages")
    page = int(re.search(r"/Kids \[ ?(\d+) 0 R", _qpdf_object(first, pages)).group(1))
    page_dict = _qpdf_object(first, page).strip()
    out = bytearray(open(first, "rb").read())

    info = size
    append_update(out, {info: "<< /Title (Contract) /Producer (Journey) >>"},
                  f"/Size {info + 1} /Root {root} 0 R /Info {info} 0 R {ident}")

    field, value = info + 1, info + 2
    signed_page = page_dict[:page_dict.rindex(">>")] + f"/Annots [{field} 0 R] >>"
    append_update(out, {
        root: f"<< /Type /Catalog /Pages {pages} 0 R /AcroForm << /Fields [{field} 0 R] /SigFlags 3 >> >>",
        page: signed_page,
        field: f"<< /Type /Annot /Subtype /Widget /FT /Sig /T (Approval) /Rect [0 0 0 0] /F 132 "
               f"/P {page} 0 R /V {value} 0 R >>",
        value: signature_value(),
    }, f"/Size {value + 1} /Root {root} 0 R /Info {info} 0 R {ident}")
    sign(out, key, cert)
    with open(path, "wb") as file:
        file.write(out)
    return path


def certified_pdf(path, key, cert, permission, lines=("Certified", "No changes allowed.")):
    """A one-page file certified by its author: the signature's /Reference
    is a DocMDP transform whose /P is permission (1 no changes, 2 forms and
    signing, 3 also annotations), named by the catalogue's /Perms."""
    content = "BT /F1 36 Tf 72 700 Td (%s) Tj /F1 16 Tf 0 -28 Td (%s) Tj ET" % lines
    reference = (" /Reference [<< /Type /SigRef /TransformMethod /DocMDP "
                 f"/TransformParams << /Type /TransformParams /P {permission} /V /1.2 >> >>]")
    objects = {
        1: "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [6 0 R] /SigFlags 3 >> /Perms << /DocMDP 7 0 R >> >>",
        2: "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        3: f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 {LETTER[0]} {LETTER[1]}] "
           "/Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R /Annots [6 0 R] >>",
        4: f"<< /Length {len(content)} >>\nstream\n{content}\nendstream",
        5: _FONT,
        6: "<< /Type /Annot /Subtype /Widget /FT /Sig /T (Author) /Rect [0 0 0 0] /F 132 /P 3 0 R /V 7 0 R >>",
        7: signature_value(reference),
    }
    write_pdf_objects(path, objects)
    out = sign(bytearray(open(path, "rb").read()), key, cert)
    with open(path, "wb") as file:
        file.write(out)
    return path


def signatures(path):
    """pdfsig's report, one text per signature."""
    report = subprocess.run(["pdfsig", path], capture_output=True, text=True).stdout
    parts = re.split(r"Signature #\d+:", report)[1:]
    if not parts:
        raise JourneyFailure(f"pdfsig finds no signature:\n{report}")
    return parts


def all_valid(path):
    """Every signature of the file reads as valid; otherwise pdfsig's words."""
    bad = [part for part in signatures(path) if "Signature is Valid" not in part]
    return not bad, "\n".join(bad)
