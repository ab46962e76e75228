#pragma once

#include <QPixmap>
#include <QString>

namespace platform {
class ImageViewer;
}

// The donation picture, loaded by name from the application's resources on first use and kept for the rest of
// the run; every call returns that same kept picture. A missing resource gives a null picture, not a failure,
// and the next call tries to load again.
const QPixmap& DonatePayPal();

// Replaces the viewer's picture with a copy drawn at exactly the viewer's size, both directions scaled
// independently, at the screen's pixel density. A viewer without a picture is left as it is.
void FitPictureToViewer(platform::ImageViewer* viewer);

// Test seam: from now on DonatePayPal loads from `source` (a resource path or a file), or from the real
// resource again when `source` is empty. Forgets the kept picture, so the next call loads afresh.
void SetDonatePictureSourceForTesting(const QString& source);
