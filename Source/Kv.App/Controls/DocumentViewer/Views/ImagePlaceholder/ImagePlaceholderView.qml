import Kestrova.Controls

// A dropped picture where it is going, shown while it is prepared: the
// viewer sets imageSource and compressProgress from the preview record.
ImagePlaceholderView {
    objectName: "ImagePlaceholderView"
}
