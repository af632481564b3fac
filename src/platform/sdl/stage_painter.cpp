// Painting the display tree: groups, scroll views, rectangles, images, texts and text fields.
#include "platform/sdl/stage_painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/scroll_view.h"
#include "platform/sdl/text_raster.h"
#include "platform/shapes.h"
#include "platform/text_field.h"

namespace pf::sdl {

namespace {

// Draws a display tree through an SDL renderer. paint sets the clip and starts paintObject, which
// carries the transform and the multiplied alpha down to the children and picks the painter for
// each type. Shapes, pictures and texts become textures held in rects_, images_ and texts_ under
// the object that uses them, until forget lets them go. clip_ holds the current clip in pixels;
// pixelBox checks against it to skip what cannot be seen, so it must change together with the
// renderer's own clip.
Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// The scale is negative for a mirrored object, but a size must not be: 10.4 units at -2 give 21
// pixels. Rounding the size apart from the position keeps it constant while the object moves.
int roundedSize(float units, float scale) {
  return static_cast<int>(std::lround(std::abs(units * scale)));
}

bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
  return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE;
}

TexturePtr textureFrom(SDL_Renderer& renderer, SDL_Surface* surface, SDL_ScaleMode scaleMode) {
  // A picture that failed to load arrives here as null and leaves as a null texture, which
  // drawTexture skips. The surface stays the caller's to free.
  if (!surface) return nullptr;
  TexturePtr texture(SDL_CreateTextureFromSurface(&renderer, surface));
  if (texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), scaleMode);
  }
  return texture;
}

// How a text field shows: a white box with a soft outline, the text inset from its left edge.
constexpr float kFieldRadius = 6, kFieldInset = 8;
const Color kFieldFill{1, 1, 1, 1};
const Color kFieldOutline = Color::grey255(150);

}  // namespace

// A scene built again finds its pictures and shapes still there: the game's whole set of
// pictures fits in the first number, a screen's shapes in the second.
constexpr size_t kUnusedImagesKept = 64;
constexpr size_t kUnusedRectsKept = 256;

StagePainter::StagePainter(SDL_Renderer& renderer)
    : renderer_(renderer), rects_(kUnusedRectsKept), images_(kUnusedImagesKept) {}

void StagePainter::paint(const DisplayObject& object, const Transform& parent, int width,
                         int height, const SDL_Rect* inside) {
  // Without inside the renderer clips nothing, yet clip_ still needs the full area for the
  // visibility checks.
  clip_ = inside ? *inside : SDL_Rect{0, 0, width, height};
  SDL_RenderSetClipRect(&renderer_, inside);
  paintObject(object, parent, 1);
  SDL_RenderSetClipRect(&renderer_, nullptr);
}

void StagePainter::forget(const DisplayObject& object) {
  rects_.release(object);
  images_.release(object);
  // Text textures are stored by the object's address, so the entry has to go with the object.
  texts_.erase(&object);
}

void StagePainter::paintObject(const DisplayObject& object, const Transform& parent,
                               float parentAlpha) {
  const float alpha = parentAlpha * object.alpha();
  // Alpha is inherited, so a hidden or fully transparent group ends the walk here for its whole
  // subtree.
  if (!object.isVisible() || alpha <= 0) return;
  const Transform t = parent.then(object.x(), object.y(), object.xScale(), object.yScale());
  // A scroll view is a Group as well, so it is tested first; the group branch would paint its
  // children without the viewport's clip.
  if (const auto* view = dynamic_cast<const ScrollView*>(&object))
    paintScrollView(*view, t, alpha);
  else if (object.isGroup())
    paintChildren(static_cast<const Group&>(object), t, alpha);
  else if (const auto* rect = dynamic_cast<const RectObject*>(&object))
    paintRect(*rect, t, alpha);
  else if (const auto* image = dynamic_cast<const ImageObject*>(&object))
    paintImage(*image, t, alpha);
  else if (const auto* text = dynamic_cast<const TextObject*>(&object))
    paintText(*text, t, alpha);
  else if (const auto* field = dynamic_cast<const TextField*>(&object))
    paintTextField(*field, t, alpha);
}

void StagePainter::paintChildren(const Group& group, const Transform& t, float alpha) {
  // Later children are painted over earlier ones.
  for (const auto& child : group.children()) paintObject(*child, t, alpha);
}

void StagePainter::paintScrollView(const ScrollView& view, const Transform& t, float alpha) {
  const Point a = t.apply({0, 0}), b = t.apply({view.width(), view.height()});
  // A negative scale swaps the corners, so the smaller coordinate is the left or top edge.
  const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
  const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
  const SDL_Rect viewport{x0, y0, roundedSize(view.width(), t.sx),
                          roundedSize(view.height(), t.sy)};
  // Kept so that nested views only ever narrow the clip and the siblings painted afterwards get
  // the outer one back. An outer clip from 0 to 100 and a viewport from 60 to 140 leave 60 to 100.
  const SDL_Rect outer = clip_;
  if (!intersect(outer, viewport, clip_)) {
    // intersect has written its empty result into clip_ already, so it is put back before leaving.
    // The renderer's clip was not touched yet.
    clip_ = outer;
    return;
  }
  SDL_RenderSetClipRect(&renderer_, &clip_);
  paintChildren(view, t, alpha);
  clip_ = outer;
  SDL_RenderSetClipRect(&renderer_, &clip_);
}

// The object's box in whole pixels, or nothing when it is empty or outside the clip. Mirroring is
// kept as flags beside a positive size: a local box from -10 to 10 at x 100 and scale -2 has its
// corners at 120 and 80, so it starts at 80, is 40 wide and has flipX set.
std::optional<StagePainter::PixelBox> StagePainter::pixelBox(const DisplayObject& object,
                                                             const Transform& t) const {
  const Bounds local = object.localBox();
  const Point a = t.apply({local.x0, local.y0}), b = t.apply({local.x1, local.y1});
  PixelBox box{{static_cast<int>(std::lround(std::min(a.x, b.x))),
                static_cast<int>(std::lround(std::min(a.y, b.y))), roundedSize(local.width(), t.sx),
                roundedSize(local.height(), t.sy)},
               t.sx < 0,
               t.sy < 0};
  SDL_Rect seen;
  if (box.rect.w <= 0 || box.rect.h <= 0 || !intersect(box.rect, clip_, seen)) return std::nullopt;
  return box;
}

void StagePainter::drawTexture(SDL_Texture* texture, const SDL_Rect* source, const PixelBox& box,
                               const Color& tint, float alpha) {
  if (!texture) return;
  // SDL keeps these settings on the texture, so both are set before each draw; otherwise the tint
  // or alpha of the previous draw would carry over.
  SDL_SetTextureColorMod(texture, toByte(tint.r), toByte(tint.g), toByte(tint.b));
  SDL_SetTextureAlphaMod(texture, toByte(tint.a * alpha));
  const int flip = (box.flipX ? SDL_FLIP_HORIZONTAL : 0) | (box.flipY ? SDL_FLIP_VERTICAL : 0);
  if (flip)
    SDL_RenderCopyEx(&renderer_, texture, source, &box.rect, 0, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
  else
    SDL_RenderCopy(&renderer_, texture, source, &box.rect);
}

void StagePainter::drawRectLook(const DisplayObject& user, const RectLook& look,
                                const SDL_Rect& where, float alpha) {
  // The lambda runs only when the cache has no texture for this look. The alpha is left to
  // drawTexture, so a fading shape is not rasterised again.
  SDL_Texture* texture = rects_.use(user, look, [&] {
    SurfacePtr surface = rasteriseRect(look);
    return textureFrom(renderer_, surface.get(), SDL_ScaleModeNearest);
  });
  drawTexture(texture, nullptr, {where, false, false}, Color{}, alpha);
}

void StagePainter::paintRect(const RectObject& rect, const Transform& t, float alpha) {
  const auto box = pixelBox(rect, t);
  if (!box) return;
  // Anything beyond a flat fill, such as rounded corners, a stroke, a gradient or a half fill, has
  // to go through a rasterised look.
  const bool plain = rect.cornerRadius() <= 0 && rect.strokeWidth() <= 0 && !rect.gradient() &&
                     !rect.fillLowerHalf();
  if (plain) {
    // A plain box needs no texture: its edges fall on whole pixels anyway.
    const Color& c = rect.fill();
    const Uint8 a = toByte(c.a * alpha);
    // An opaque fill replaces what is below: far cheaper than blending in software.
    SDL_SetRenderDrawBlendMode(&renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&renderer_, toByte(c.r), toByte(c.g), toByte(c.b), a);
    SDL_RenderFillRect(&renderer_, &box->rect);
    return;
  }
  // Under uneven scaling the smaller scale counts, so 2 by 3 gives 2.
  const float pixelScale = std::min(std::abs(t.sx), std::abs(t.sy));
  drawRectLook(rect, rectLook(rect, box->rect.w, box->rect.h, pixelScale), box->rect, alpha);
}

void StagePainter::paintImage(const ImageObject& image, const Transform& t, float alpha) {
  const auto box = pixelBox(image, t);
  if (!box) return;
  // Cached by file name alone: frame and tint are applied while drawing, so changing either needs
  // no new texture.
  SDL_Texture* texture = images_.use(image, image.file(), [&] {
    SurfacePtr surface(IMG_Load(image.file().c_str()));
    return textureFrom(renderer_, surface.get(), SDL_ScaleModeLinear);
  });
  if (const auto& frame = image.frame()) {
    const SDL_Rect source{frame->x, frame->y, frame->w, frame->h};
    drawTexture(texture, &source, *box, image.tint(), alpha);
  } else {
    drawTexture(texture, nullptr, *box, image.tint(), alpha);
  }
}

const StagePainter::TextTexture* StagePainter::textTexture(const DisplayObject& user,
                                                           const TextStyle& style,
                                                           const std::string& text,
                                                           float pixelScale) {
  // Part of the test for reuse, after rounding: size 18 at scale 1.5 or 1.51 is 27 pixels both
  // times, so a tiny change of scale keeps the texture.
  const int fontPixels = static_cast<int>(std::lround(style.fontSize * pixelScale));
  auto it = texts_.find(&user);
  // The colour is not compared, since it is applied as a tint when the texture is drawn.
  if (it == texts_.end() || it->second.text != text || !(it->second.style == style) ||
      it->second.fontPixels != fontPixels) {
    TextTexture entry{text, style, fontPixels, nullptr, 0, 0};
    SurfacePtr surface = rasteriseText(fonts_, style, layOutText(fonts_, style, text), pixelScale);
    // A text that yields no surface is stored with a null texture, so it is not rasterised again
    // at every frame until its text, style or size changes.
    if (surface) {
      entry.width = surface->w;
      entry.height = surface->h;
      entry.texture = textureFrom(renderer_, surface.get(), SDL_ScaleModeNearest);
    }
    it = texts_.insert_or_assign(&user, std::move(entry)).first;
  }
  return it->second.texture ? &it->second : nullptr;
}

void StagePainter::paintText(const TextObject& text, const Transform& t, float alpha) {
  // Used only to skip a text that is out of sight; the place drawn at comes from the anchor and
  // the texture's size.
  if (!pixelBox(text, t)) return;
  const TextTexture* texture = textTexture(text, text.style(), text.text(), std::abs(t.sy));
  if (!texture) return;
  // Drawn at its own pixel size, never stretched, with the anchor where the object says.
  const Point at = t.apply({0, 0});
  // With anchorX 0.5, a texture 81 pixels wide at x 100 starts at 59.5, rounded to 60. The flips
  // stay false, so a mirrored parent moves the text but does not reverse it.
  const SDL_Rect where{static_cast<int>(std::lround(at.x - text.anchorX() * texture->width)),
                       static_cast<int>(std::lround(at.y - text.anchorY() * texture->height)),
                       texture->width, texture->height};
  drawTexture(texture->texture.get(), nullptr, {where, false, false}, text.color(), alpha);
}

void StagePainter::paintTextField(const TextField& field, const Transform& t, float alpha) {
  const auto box = pixelBox(field, t);
  if (!box) return;
  // Scales of 2 and 3 give 2, so the corner radius is 12 pixels and the inset 16 in both
  // directions.
  const float pixelScale = std::min(std::abs(t.sx), std::abs(t.sy));
  RectLook look{box->rect.w, box->rect.h,  kFieldRadius * pixelScale,
                pixelScale,  kFieldFill,   std::nullopt,
                false,       kFieldOutline};
  drawRectLook(field, look, box->rect, alpha);

  const SDL_Rect inner{
      box->rect.x + static_cast<int>(std::lround(kFieldInset * pixelScale)), box->rect.y,
      box->rect.w - 2 * static_cast<int>(std::lround(kFieldInset * pixelScale)), box->rect.h};
  SDL_Rect visible;
  // The box is already drawn; one too narrow for its insets just shows no text or caret.
  if (inner.w <= 0 || !intersect(inner, clip_, visible)) return;
  const TextStyle style{field.fontFile(), field.fontSize(), 0, TextAlign::Left};
  const TextTexture* texture = textTexture(field, style, field.text(), pixelScale);
  const int textWidth = texture ? texture->width : 0;
  const int caretWidth = std::max(1, static_cast<int>(std::lround(pixelScale)));
  // A text longer than the box keeps its end, where the caret is, in view.
  const int left = inner.x - std::max(0, textWidth + caretWidth - inner.w);
  // Cuts off what hangs out on the left. With 200 pixels of room, a text of 230 and a caret of 2,
  // left lies 32 before the inner edge and the caret ends exactly at the right one.
  SDL_RenderSetClipRect(&renderer_, &visible);
  if (texture) {
    const SDL_Rect where{left, inner.y + (inner.h - texture->height) / 2, texture->width,
                         texture->height};
    drawTexture(texture->texture.get(), nullptr, {where, false, false}, field.textColor(), alpha);
  }
  // Outside the texture check, so an empty field with the keyboard still shows its caret, at the
  // left edge.
  if (field.hasKeyboard()) {
    const Color& c = field.textColor();
    const int caretHeight = static_cast<int>(std::lround(field.fontSize() * 1.2f * pixelScale));
    const SDL_Rect caret{left + textWidth, inner.y + (inner.h - caretHeight) / 2, caretWidth,
                         caretHeight};
    // Set again because a plain opaque rectangle may have left blending off, and a fading caret
    // needs it.
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&renderer_, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a * alpha));
    SDL_RenderFillRect(&renderer_, &caret);
  }
  // Only the renderer's clip was narrowed for the text, so clip_ still holds the value that the
  // next objects need.
  SDL_RenderSetClipRect(&renderer_, &clip_);
}

}  // namespace pf::sdl
