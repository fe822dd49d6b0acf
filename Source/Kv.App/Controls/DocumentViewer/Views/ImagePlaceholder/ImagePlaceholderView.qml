import Kestrova.Controls

// A dropped picture where it is going, shown while it is prepared: the
// viewer hands it the preview record, which it shows turned with its page.
ImagePlaceholderView {
    objectName: "ImagePlaceholderView"
}
