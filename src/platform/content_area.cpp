// Letterbox scaling of the content area onto a screen of any size.
#include "content_area.h"

#include <algorithm>

namespace pf {

// Scales the content area by the smaller axis ratio, so nothing is cut off; refit later fits that
// same visible extent to another pixel size.
ContentArea ContentArea::forScreen(int pixelWidth, int pixelHeight, Insets insets) {
  ContentArea a;
  a.pixelWidth = std::max(pixelWidth, 1);
  a.pixelHeight = std::max(pixelHeight, 1);
  a.scale = std::min(a.pixelWidth / kWidth, a.pixelHeight / kHeight);
  // For 1080 x 1920 pixels the scale is min(2.25, 2.4) = 2.25, which shows 480 x 853.3 units.
  a.actualWidth = a.pixelWidth / a.scale;
  a.actualHeight = a.pixelHeight / a.scale;
  a.insets = insets;
  a.safe = {insets.left, insets.top, a.actualWidth - insets.right, a.actualHeight - insets.bottom};
  return a;
}

ContentArea ContentArea::refit(int newPixelWidth, int newPixelHeight) const {
  ContentArea a = *this;
  a.pixelWidth = std::max(newPixelWidth, 1);
  a.pixelHeight = std::max(newPixelHeight, 1);
  a.scale = std::min(a.pixelWidth / actualWidth, a.pixelHeight / actualHeight);
  // Centres the extent: half of the leftover pixels lie on each side.
  a.originX = (a.pixelWidth - actualWidth * a.scale) / 2;
  a.originY = (a.pixelHeight - actualHeight * a.scale) / 2;
  return a;
}

}  // namespace pf
