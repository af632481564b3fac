// The drawable leaves of the display tree: rectangles, lines, images, image-sheet frames and
// texts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "display_object.h"
#include "text_layout.h"

namespace pf {

struct Gradient {
  Color top, bottom;  // a vertical gradient from top to bottom
  bool operator==(const Gradient&) const = default;
};

// A rectangle, rounded when it has a corner radius, with an optional 1-unit outline.
class RectObject : public DisplayObject {
 public:
  RectObject(Stage& stage, float w, float h, float cornerRadius = 0);

  float width() const override { return w_; }
  float height() const override { return h_; }
  void setSize(float w, float h);
  float cornerRadius() const { return radius_; }

  const Color& fill() const { return fill_; }
  void setFill(Color c);
  const std::optional<Gradient>& gradient() const { return gradient_; }
  void setGradient(Gradient g);  // replaces the plain fill
  // The fill covers only the lower half of the box, cut by a sharp horizontal edge; the
  // outline still goes all round.
  bool fillLowerHalf() const { return lowerHalf_; }
  void setFillLowerHalf(bool v);
  float strokeWidth() const { return strokeWidth_; }
  const Color& strokeColor() const { return stroke_; }
  void setStroke(Color c, float width = 1);

 private:
  float w_, h_, radius_;
  Color fill_;
  std::optional<Gradient> gradient_;
  bool lowerHalf_ = false;
  float strokeWidth_ = 0;
  Color stroke_{0, 0, 0, 1};
};

// Lines through points, with round ends and joins, in one colour, and an optional outline around
// them that sets them off from whatever lies below (a tick, a cross). The points lie in the
// object's own box, from its top-left corner; nothing is drawn outside the box.
class LineObject : public DisplayObject {
 public:
  using Polyline = std::vector<Point>;
  LineObject(Stage& stage, float w, float h);

  float width() const override { return w_; }
  float height() const override { return h_; }
  const std::vector<Polyline>& lines() const { return lines_; }
  void setLines(std::vector<Polyline> lines);
  const Color& lineColor() const { return line_; }
  float lineWidth() const { return lineWidth_; }
  void setLine(Color c, float width);
  const Color& outlineColor() const { return outline_; }
  float outlineWidth() const { return outlineWidth_; }
  // The outline's width beyond the line's edge; 0 for none.
  void setOutline(Color c, float width);

 private:
  float w_, h_;
  std::vector<Polyline> lines_;
  Color line_{0, 0, 0, 1};
  float lineWidth_ = 1;
  Color outline_{1, 1, 1, 1};
  float outlineWidth_ = 0;
};

// A picture from a file, drawn at the given size in content units whatever its pixel size.
// The tint multiplies its colours: a black tint gives its silhouette (a shadow).
class ImageObject : public DisplayObject {
 public:
  ImageObject(Stage& stage, std::string file, float w, float h);

  const std::string& file() const { return file_; }
  float width() const override { return w_; }
  float height() const override { return h_; }
  void setSize(float w, float h);
  const Color& tint() const { return tint_; }
  void setTint(Color c);
  // A frame of an image sheet: the source rectangle in the file's pixels; none for the whole.
  struct Frame {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Frame&) const = default;
  };
  const std::optional<Frame>& frame() const { return frame_; }
  void setFrame(Frame f);

 private:
  std::string file_;
  float w_, h_;
  Color tint_;
  std::optional<Frame> frame_;
};

// Frames of equal size cut from one image, stacked top to bottom (or left to right).
struct ImageSheet {
  std::string file;
  int frameWidth = 0, frameHeight = 0;  // in the file's pixels
  bool vertical = true;
  ImageObject::Frame frame(int index) const;  // 0-based
};

// A text in a TTF font; measurable. Its box is the laid-out text's size.
class TextObject : public DisplayObject {
 public:
  TextObject(Stage& stage, std::string text, TextStyle style);

  const std::string& text() const { return text_; }
  void setText(std::string text);
  const TextStyle& style() const { return style_; }
  void setStyle(TextStyle style);
  const Color& color() const { return color_; }
  void setColor(Color c);

  float width() const override;
  float height() const override;

 private:
  void measure() const;
  std::string text_;
  TextStyle style_;
  Color color_{0, 0, 0, 1};
  mutable std::optional<TextSize> size_;
};

}  // namespace pf
