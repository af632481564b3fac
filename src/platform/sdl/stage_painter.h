// Paints a display tree onto an SDL renderer's current target, caching textures per object.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display_object.h"
#include "platform/sdl/font_cache.h"
#include "platform/sdl/rect_raster.h"
#include "platform/sdl/texture_shelf.h"
#include "platform/text_layout.h"

namespace pf {
class ImageObject;
class RectObject;
class ScrollView;
class TextField;
class TextObject;
}  // namespace pf

namespace pf::sdl {

class StagePainter {
 public:
  explicit StagePainter(SDL_Renderer& renderer);

  // Paints object (and its children) onto a target of width x height pixels, with parent as
  // the mapping from its parent's frame to target pixels.
  void paint(const DisplayObject& object, const Transform& parent, int width, int height,
             const SDL_Rect* inside = nullptr);
  // Drops whatever the painter keeps for an object that is being destroyed.
  void forget(const DisplayObject& object);

 private:
  struct TextTexture {
    std::string text;
    TextStyle style;
    int fontPixels = 0;
    TexturePtr texture;
    int width = 0, height = 0;
  };
  struct PixelBox {
    SDL_Rect rect;
    bool flipX, flipY;
  };

  void paintObject(const DisplayObject& object, const Transform& parent, float parentAlpha);
  void paintChildren(const Group& group, const Transform& t, float alpha);
  void paintScrollView(const ScrollView& view, const Transform& t, float alpha);
  void paintRect(const RectObject& rect, const Transform& t, float alpha);
  void paintImage(const ImageObject& image, const Transform& t, float alpha);
  void paintText(const TextObject& text, const Transform& t, float alpha);
  void paintTextField(const TextField& field, const Transform& t, float alpha);

  // The object's own box in target pixels, its size rounded once so that it does not change as
  // the object moves; empty when it has no pixels or lies outside the clip.
  std::optional<PixelBox> pixelBox(const DisplayObject& object, const Transform& t) const;
  void drawRectLook(const DisplayObject& user, const RectLook& look, const SDL_Rect& where,
                    float alpha);
  // The object's text as a white texture laid out at the pixel scale; nullptr when it shows
  // nothing.
  const TextTexture* textTexture(const DisplayObject& user, const TextStyle& style,
                                 const std::string& text, float pixelScale);
  void drawTexture(SDL_Texture* texture, const SDL_Rect* source, const PixelBox& box,
                   const Color& tint, float alpha);

  SDL_Renderer& renderer_;
  FontCache fonts_;
  TextureShelf<RectLook, RectLookHash> rects_;
  TextureShelf<std::string> images_;
  std::unordered_map<const DisplayObject*, TextTexture> texts_;
  SDL_Rect clip_{};  // what can be seen now: the target, or a scroll view's viewport in it
};

}  // namespace pf::sdl
