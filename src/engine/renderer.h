// Drawing the display tree, and capturing it as PNG.
#pragma once

#include <string>

namespace pf {

class DisplayObject;
class Stage;

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws one frame of the whole stage, presents it and marks the stage drawn.
  virtual void draw(const Stage& stage) = 0;
  // The screen as it was last drawn (drawn afresh first), at screen pixels.
  virtual bool captureScreen(const Stage& stage, const std::string& pngPath) = 0;
  // One object with its children on a transparent background, parts off screen included, at
  // screen pixel scale.
  virtual bool captureObject(const DisplayObject& object, const std::string& pngPath) = 0;
  // Decodes a picture that a coming screen shows, as an image of width x height content units
  // at the stage's present scale, so that its first frame does not wait for it. Changes no
  // pixel; a renderer that keeps nothing does nothing.
  virtual void preparePicture(const std::string& file, float width, float height) {
    (void)file, (void)width, (void)height;
  }
  // A picture file that was not there before has arrived: the next draw shows it wherever it
  // is wanted. A renderer that reads its pictures at every draw ignores it.
  virtual void pictureArrived(const std::string& file) { (void)file; }
  // Part of the window was uncovered and its pixels on screen are lost: the next draw shows
  // the whole frame again, changed or not. A renderer that presents whole frames ignores it.
  virtual void exposed() {}
  // The screen has a new size in pixels. A renderer that draws into a surface of its own makes
  // a new one of that size; a window's follows the window by itself.
  virtual void resize(int pixelWidth, int pixelHeight) { (void)pixelWidth, (void)pixelHeight; }
};

}  // namespace pf
