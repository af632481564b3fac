// Letterbox scaling of the content area onto a screen of any size.
#include "content_area.h"

#include <algorithm>

namespace pf {

// Each function returns a new value, built from the size or from a copy, so the area it is called
// on stays as it was. On 1080 x 1920 the scale is min(2.25, 2.4) = 2.25 and the actual area 480 x
// 853.3. Sizes are at least 1, since later steps divide by the scale.
ContentArea ContentArea::forScreen(int pixelWidth, int pixelHeight, Insets insets) {
  ContentArea a;
  a.pixelWidth = std::max(pixelWidth, 1);
  a.pixelHeight = std::max(pixelHeight, 1);
  a.scale = std::min(a.pixelWidth / kWidth, a.pixelHeight / kHeight);
  a.actualWidth = a.pixelWidth / a.scale;
  a.actualHeight = a.pixelHeight / a.scale;
  return a.withInsets(insets);
}

ContentArea ContentArea::refit(int newPixelWidth, int newPixelHeight) const {
  ContentArea a = *this;
  a.pixelWidth = std::max(newPixelWidth, 1);
  a.pixelHeight = std::max(newPixelHeight, 1);
  // Fits the actual area, not 480 x 800: a 480 x 800 layout on 1600 x 960 gets scale 1.2 and
  // originX (1600 - 576) / 2 = 512.
  a.scale = std::min(a.pixelWidth / actualWidth, a.pixelHeight / actualHeight);
  a.originX = (a.pixelWidth - actualWidth * a.scale) / 2;
  a.originY = (a.pixelHeight - actualHeight * a.scale) / 2;
  return a;
}

ContentArea ContentArea::withInsets(Insets contentInsets) const {
  ContentArea a = *this;
  a.insets = contentInsets;
  a.safe = {contentInsets.left, contentInsets.top, actualWidth - contentInsets.right,
            actualHeight - contentInsets.bottom};
  return a;
}

ContentArea ContentArea::withScreenInsets(Insets pixels) const {
  // The bars between the content and each edge of the screen, in pixels.
  const float left = originX, top = originY;
  const float right = pixelWidth - originX - actualWidth * scale;
  const float bottom = pixelHeight - originY - actualHeight * scale;
  const auto reach = [this](float inset, float bar, float size) {
    // With that 512-pixel bar, a left inset of 572 reaches 60 / 1.2 = 50 units in; one of 100
    // gives 0.
    return std::clamp((inset - bar) / scale, 0.0f, size);
  };
  return withInsets({reach(pixels.top, top, actualHeight), reach(pixels.left, left, actualWidth),
                     reach(pixels.bottom, bottom, actualHeight),
                     reach(pixels.right, right, actualWidth)});
}

}  // namespace pf
