// Paints a display tree onto an SDL renderer's current target, caching textures per object, and
// paints again only what changed since the last frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "damage.h"
#include "engine/display_object.h"
#include "engine/text_layout.h"
#include "font_cache.h"
#include "line_raster.h"
#include "picture_sources.h"
#include "rect_raster.h"
#include "texture_shelf.h"

namespace pf {
class ImageObject;
class LineObject;
class RectObject;
class ScrollView;
class TextField;
class TextObject;
}  // namespace pf

namespace pf::sdl {

// A picture at the pixel size it is drawn at: the part from of file (w = 0: the whole) at w x h.
struct PictureKey {
  std::string file;
  SDL_Rect from{};
  int w = 0, h = 0;
  bool resampleAlways = false;
  bool operator==(const PictureKey& o) const {
    return file == o.file && from.x == o.from.x && from.y == o.from.y && from.w == o.from.w &&
           from.h == o.from.h && w == o.w && h == o.h && resampleAlways == o.resampleAlways;
  }
};
struct PictureKeyHash {
  size_t operator()(const PictureKey& k) const;
};

class StagePainter {
 public:
  explicit StagePainter(SDL_Renderer& renderer);

  // Paints object (and its children) whole onto a target of width x height pixels, with
  // parent as the mapping from its parent's frame to target pixels, inside the given part.
  void paint(const DisplayObject& object, const Transform& parent, int width, int height,
             const SDL_Rect* inside = nullptr);
  // Paints the tree of root onto a target that holds the last frame painted this way, again
  // only where its pixels differ (everything on the first frame, or when asked). Gives the
  // parts painted.
  const Damage& paintChanges(const DisplayObject& root, const Transform& parent, int width,
                             int height, const SDL_Rect* inside, bool everything);
  // Decodes file now and keeps it at w x h pixels, as an image drawn whole at that size will
  // want it.
  void preparePicture(const std::string& file, int w, int h);
  // The file is there now: the pictures that could not be read are read again when next drawn.
  void pictureArrived(const std::string& file);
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
  // One drawing call: a texture copied at its own size or a box filled, inside clip.
  struct Item {
    const DisplayObject* owner;
    SDL_Rect rect, clip;
    SDL_Texture* texture;        // none: a fill
    bool flipX, flipY, replace;  // replace: an opaque fill that needs no blending
    SDL_Color color;             // the fill, or the texture's colour and alpha modulation
    size_t look;                 // what the texture shows
  };
  // What an object put on the target last frame.
  struct Painted {
    size_t look = 0;
    SDL_Rect area{};
    unsigned frame = 0;
  };

  // The frame's list of drawing calls, back to front.
  void collect(const DisplayObject& object, const Transform& parent, int width, int height,
               const SDL_Rect* inside);
  void collectObject(const DisplayObject& object, const Transform& parent, float parentAlpha,
                     size_t order);
  void collectGroup(const Group& group, const Transform& t, float alpha, size_t order);
  void collectChildren(const Group& group, const Transform& t, float alpha, size_t order);
  void collectScrollView(const ScrollView& view, const Transform& t, float alpha, size_t order);
  void collectRect(const RectObject& rect, const Transform& t, float alpha);
  void collectLines(const LineObject& lines, const Transform& t, float alpha);
  void collectImage(const ImageObject& image, const Transform& t, float alpha);
  void collectText(const TextObject& text, const Transform& t, float alpha);
  void collectTextField(const TextField& field, const Transform& t, float alpha);
  void emit(const DisplayObject& owner, const SDL_Rect& rect, const SDL_Rect& clip,
            SDL_Texture* texture, const Color& color, float alpha, size_t look, bool flipX = false,
            bool flipY = false);
  void emitFill(const DisplayObject& owner, const SDL_Rect& rect, const SDL_Rect& clip,
                const Color& color, float alpha, bool blendAlways);
  // Draws the list's calls [first, end) where they fall inside region.
  void drawItems(const SDL_Rect& region, size_t first = 0, size_t end = SIZE_MAX);
  // How many of the frame's first calls the backdrop holds composed, made anew when a whole
  // frame is painted over calls that did not change; 0 when it cannot serve.
  size_t useBackdrop(size_t unchanged, bool whole, int width, int height, const SDL_Rect& visible);

  // The object's own box in target pixels, its size rounded once so that it does not change as
  // the object moves; empty when it has no pixels or lies outside the clip.
  std::optional<PixelBox> pixelBox(const DisplayObject& object, const Transform& t) const;
  SDL_Texture* rectTexture(const DisplayObject& user, const RectLook& look);
  SDL_Texture* picture(const DisplayObject& user, TextureShelf<PictureKey, PictureKeyHash>& shelf,
                       const PictureKey& key);
  TexturePtr sizedPicture(const PictureKey& key);
  // The object's text as a white texture laid out at the pixel scale; nullptr when it shows
  // nothing.
  const TextTexture* textTexture(const DisplayObject& user, const TextStyle& style,
                                 const std::string& text, float pixelScale);

  SDL_Renderer& renderer_;
  FontCache fonts_;
  PictureSources sources_;
  TextureShelf<RectLook, RectLookHash> rects_;
  TextureShelf<LineLook, LineLookHash> lines_;
  TextureShelf<PictureKey, PictureKeyHash> pictures_;
  // Pictures cut by a scroll view's edge, sampled as a stretch clipped there samples them.
  TextureShelf<PictureKey, PictureKeyHash> cutPictures_;
  std::unordered_map<const DisplayObject*, TextTexture> texts_;
  SDL_Rect target_{};  // the whole target
  SDL_Rect clip_{};    // what can be seen now: the target, or a scroll view's viewport in it
  std::vector<Item> items_;
  std::unordered_map<const DisplayObject*, Painted> painted_;
  unsigned frame_ = 0;
  Damage damage_;  // what this frame paints; forgotten objects' areas gather here between
  Damage last_;
  // The still lower layers of the screen (the background and what lies on it until the first
  // call that changes), composed once so that a frame over them copies instead of blending.
  struct Backdrop {
    TexturePtr texture;
    size_t count = 0, look = 0;
    int width = 0, height = 0;
  } backdrop_;
};

}  // namespace pf::sdl
