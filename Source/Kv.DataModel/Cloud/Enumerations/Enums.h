#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"

#include <QObject>

namespace Kestrova::Cloud::Enumerations {
Q_NAMESPACE

// A collaborator's role on a shared cloud document.
enum class UserRole {
    Reader = 0,
    Collaborator = 1,
    Owner = 2,
};
Q_ENUM_NS(UserRole)

// One action on a shared cloud document.
enum class UserPermissions {
    MakeAnnotations = 0,
    EditOwnAnnotations = 1,
    EditUnownedAnnotations = 2,
    DeleteOwnAnnotations = 3,
    DeleteUnownedAnnotations = 4,
    RevokeDocumentAccess = 5,
    ReadDocument = 6,
    RenameDocument = 7,
    ShareDocument = 8,
    IncreaseRole = 9,
    RemoveDocument = 10,
};
Q_ENUM_NS(UserPermissions)

// The kinds of the cloud service's annotation records.
enum class CloudAnnotationType {
    None = 0,
    Ink = 1,
    Ellipse = 2,
    Circle = 3,
    Rectangle = 4,
    Line = 5,
    Bookmark = 7,
    Square = 9,
    Signature = 10,
    TextReview = 11,
    TextInsert = 16,
    Sound = 17,
    Cloud = 18,
    Issue = 19,
    Polygon = 20,
    Hyperlink = 21,
    FileAttachment = 22,
    Movie = 23,
    PolyLine = 24,
    Redaction = 25,
    RichMedia = 26,
    ThreeDimensional = 27,
    Screen = 28,
    Stamp = 29,
    Trapnet = 30,
    Watermark = 31,
    FormField = 32,
    Widget = 33,
    Caret = 34,
    Popup = 35,
    Printer = 36,
    Length = 40,
    PolygonArea = 41,
    RectangleArea = 42,
    Callout = 43,
    Image = 44,
    DocumentReference = 666,
    TextStrike = 667,
    TextSquiggly = 668,
    TextUnderline = 669,
    TextHighlight = 670,
    Note = 671,
    PolyLength = 672,
    DocumentDereference = 673,
};
Q_ENUM_NS(CloudAnnotationType)

enum class CloudLineCapStyle {
    None = 0,
    Butt = 1,
    Circle = 2,
    ClosedArrow = 3,
    Diamond = 4,
    OpenArrow = 5,
    RClosedArrow = 6,
    ROpenArrow = 7,
    Slash = 8,
    Square = 9,
};
Q_ENUM_NS(CloudLineCapStyle)

enum class CloudLineJoinStyle {
    Round = 0,
    Mitre = 1,
    Bevel = 2,
};
Q_ENUM_NS(CloudLineJoinStyle)

enum class CloudBlendMode {
    None = 0,
    Multiply = 1,
    Normal = 2,
};
Q_ENUM_NS(CloudBlendMode)

enum class CloudBorderStyle {
    None = 0,
    Cloud = 1,
    InvertedCloud = 2,
    Stroke = 3,
    Underline = 4,
};
Q_ENUM_NS(CloudBorderStyle)

enum class CloudHighlightMode {
    None = 0,
    Invert = 1,
    Outline = 2,
    Push = 3,
};
Q_ENUM_NS(CloudHighlightMode)

// The service stores the document model's line patterns by their names
// and numbers, so it is that one enumeration.
using CloudLinePattern = Shared::Document::Enumerations::LinePattern;

enum class CloudHyperlinkBorderStyle {
    None = 0,
    Stroke = 1,
    Underline = 2,
};
Q_ENUM_NS(CloudHyperlinkBorderStyle)

enum class AnnotationCommandType {
    AddAnnot = 0,
    DeleteAnnot = 1,
    UpdateAnnot = 2,
};
Q_ENUM_NS(AnnotationCommandType)

// What a cloud resource names.
enum class CloudResourceType {
    AnnotationResource = 0,
    Config = 1,
    Document = 2,
    DocumentPdf = 3,
    DocumentThumbnail = 4,
    Documents = 5,
    Annotation = 6,
    Users = 7,
    UserProfile = 8,
    DocumentUserProfile = 9,
    RecentDocuments = 10,
    Bookmarks = 11,
    Calibration = 12,
    Usage = 13,
    UserSignatures = 15,
    DocumentTemplates = 16,
    DocumentTemplatePdf = 17,
};
Q_ENUM_NS(CloudResourceType)

enum class HttpRequestType {
    Patch = 0,
    Post = 1,
    Get = 2,
    Delete = 3,
    Put = 4,
    Head = 5,
};
Q_ENUM_NS(HttpRequestType)

enum class UserRoleOptions {
    Collaborator = 0,
    Reader = 1,
    Delete = 2,
};
Q_ENUM_NS(UserRoleOptions)

// Which payload a hub message carries.
enum class SocketNotificationType {
    Annotation = 0,
    Bookmark = 1,
    Broadcast = 2,
    Calibration = 3,
    Document = 4,
    Self = 5,
    Signature = 6,
};
Q_ENUM_NS(SocketNotificationType)

enum class AnnotationSaveStatusType {
    None = 0,
    Preliminary = 1,
    Saved = 2,
    Failed = 3,
};
Q_ENUM_NS(AnnotationSaveStatusType)

enum class BookmarkActionType {
    Add = 0,
    Delete = 1,
    Update = 2,
};
Q_ENUM_NS(BookmarkActionType)

enum class BookmarkAction {
    Add = 0,
    Delete = 1,
    Update = 2,
};
Q_ENUM_NS(BookmarkAction)

enum class UserSignatureAction {
    Add = 0,
    Remove = 1,
};
Q_ENUM_NS(UserSignatureAction)

enum class SelfSocketAction {
    SignatureSaved = 1,
    SignatureDeleted = 2,
};
Q_ENUM_NS(SelfSocketAction)

enum class DocumentSocketAction {
    None = 0,
    AccessRevoked = 1,
    Changed = 2,
    DocumentAccessed = 3,
    DocumentReady = 4,
    DocumentListReady = 5,
    DocumentModified = 6,
    Upload = 7,
    Delete = 8,
    RoleChanged = 9,
    Shared = 10,
    ShareRemoved = 11,
    DocumentUploadProgress = 12,
    DocumentMigrated = 13,
    Tagged = 14,
};
Q_ENUM_NS(DocumentSocketAction)

enum class DocumentDataActionType {
    Bookmark = 0,
    Annotation = 1,
    Calibration = 2,
};
Q_ENUM_NS(DocumentDataActionType)

// On the wire in lower case.
enum class WebSignatureStatus {
    Ready = 0,
    Ok = 1,
    Submit = 2,
};
Q_ENUM_NS(WebSignatureStatus)

// Where a queued command is on its way to the service.
enum class CommandState {
    Pending = 0,
    Sent = 1,
    Acknowledged = 2,
};
Q_ENUM_NS(CommandState)

// What a pending upload holds.
enum class DataType {
    Annotation = 0,
    Bookmark = 1,
    Calibration = 2,
    Signature = 3,
};
Q_ENUM_NS(DataType)

enum class UploadStatus {
    Uploading = 0,
    UploadsComplete = 1,
    UploadError = 2,
};
Q_ENUM_NS(UploadStatus)

} // namespace Kestrova::Cloud::Enumerations
