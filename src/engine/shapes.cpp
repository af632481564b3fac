// The drawable leaves: their properties, and text measuring through the stage's layout.
#include "shapes.h"

#include <utility>

#include "stage.h"

namespace pf {

RectObject::RectObject(Stage& stage, float w, float h, float cornerRadius)
    : DisplayObject(stage), w_(w), h_(h), radius_(cornerRadius) {}

void RectObject::setSize(float w, float h) {
  if (w_ != w || h_ != h) w_ = w, h_ = h, invalidate();
}
// A refresh sets every layer's look again; only a change asks for a frame.
void RectObject::setFill(Color c) {
  // With a gradient set, even the same plain colour is a change, since the gradient has to be
  // dropped for the fill to show.
  if (fill_ == c && !gradient_) return;
  fill_ = c;
  gradient_.reset();
  invalidate();
}
void RectObject::setGradient(Gradient g) {
  // An empty optional differs from every gradient, so the first one set gets through; fill_ keeps
  // its old colour meanwhile.
  if (gradient_ != g) gradient_ = g, invalidate();
}
void RectObject::setFillLowerHalf(bool v) {
  if (lowerHalf_ != v) lowerHalf_ = v, invalidate();
}
void RectObject::setStroke(Color c, float width) {
  if (stroke_ == c && strokeWidth_ == width) return;
  stroke_ = c;
  strokeWidth_ = width;
  invalidate();
}

LineObject::LineObject(Stage& stage, float w, float h) : DisplayObject(stage), w_(w), h_(h) {}

void LineObject::setLines(std::vector<Polyline> lines) {
  lines_ = std::move(lines);
  invalidate();
}
void LineObject::setLine(Color c, float width) {
  line_ = c;
  lineWidth_ = width;
  invalidate();
}
void LineObject::setOutline(Color c, float width) {
  outline_ = c;
  outlineWidth_ = width;
  invalidate();
}

ImageObject::ImageObject(Stage& stage, std::string file, float w, float h)
    : DisplayObject(stage), file_(std::move(file)), w_(w), h_(h) {}

// A scroll view lays out its bar at every update, so an unchanged size must not ask for another
// frame.
void ImageObject::setSize(float w, float h) {
  if (w_ != w || h_ != h) w_ = w, h_ = h, invalidate();
}
void ImageObject::setTint(Color c) {
  if (!(tint_ == c)) tint_ = c, invalidate();
}
void ImageObject::setFrame(Frame f) {
  frame_ = f;
  invalidate();
}

// The index is not checked against the file. With 20 x 10 frames, index 2 gives the source corner
// (0, 20) when vertical and (40, 0) otherwise.
ImageObject::Frame ImageSheet::frame(int index) const {
  if (vertical) return {0, index * frameHeight, frameWidth, frameHeight};
  return {index * frameWidth, 0, frameWidth, frameHeight};
}

TextObject::TextObject(Stage& stage, std::string text, TextStyle style)
    : DisplayObject(stage), text_(std::move(text)), style_(std::move(style)) {}

void TextObject::setText(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  // Without this, width() and height() would go on giving the old text's size.
  size_.reset();
  invalidate();
}
void TextObject::setStyle(TextStyle style) {
  style_ = std::move(style);
  size_.reset();
  invalidate();
}
// Measuring takes only the style and the text, so a new colour keeps the measured size.
void TextObject::setColor(Color c) {
  if (!(color_ == c)) color_ = c, invalidate();
}

// Measures on first need and keeps the result until the text or style is set; afterwards size_
// holds a value, which width() and height() rely on.
void TextObject::measure() const {
  if (!size_) size_ = stage().textLayout().measure(style_, text_);
}
float TextObject::width() const {
  measure();
  return size_->width;
}
float TextObject::height() const {
  measure();
  return size_->height;
}

}  // namespace pf
