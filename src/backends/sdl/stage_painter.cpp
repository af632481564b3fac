// Painting the display tree: groups, scroll views, rectangles, lines, images, texts and text
// fields, as a list of drawing calls that is compared with the last frame's to find what changed.
#include "stage_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/scroll_view.h"
#include "engine/shapes.h"
#include "engine/text_field.h"
#include "hash_mix.h"
#include "text_raster.h"

namespace pf::sdl {

namespace {

// Clamped before scaling, so that a value out of range saturates instead of wrapping in the cast:
// 0.5 gives 127.5 and so 128, 1.7 gives 255.
Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// The absolute value keeps sizes positive under a mirroring (negative) scale: 3 units at -1.5 give
// 5 pixels.
int roundedSize(float units, float scale) {
  return static_cast<int>(std::lround(std::abs(units * scale)));
}

// False where the two share no pixel, edges that merely touch included. The result is written in
// either case, so a caller passing state it needs later must save it first.
bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
  return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

void hashRect(size_t& seed, const SDL_Rect& r) {
  for (int v : {r.x, r.y, r.w, r.h}) hashIn(seed, v);
}

// The surface stays the caller's and can be freed straight after. A missing surface or a failed
// upload gives null, which emit() later drops without a drawing call.
TexturePtr textureFrom(SDL_Renderer& renderer, SDL_Surface* surface, SDL_ScaleMode scaleMode) {
  if (!surface) return nullptr;
  TexturePtr texture(SDL_CreateTextureFromSurface(&renderer, surface));
  if (texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), scaleMode);
  }
  return texture;
}

SDL_RendererInfo infoOf(SDL_Renderer& renderer) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(&renderer, &info);
  return info;
}

// Where a stretched copy of from at dst lands when the target clips it to clip, and what of
// the source it then samples: the renderer rounds both this way (SDL's clipped scaled blit),
// which a picture cut by a scroll view's edge must match to the pixel.
bool clippedStretch(const SDL_Rect& from, const SDL_Point& sourceSize, const SDL_Rect& dst,
                    const SDL_Rect& clip, SDL_Rect& finalSrc, SDL_Rect& finalDst) {
  // Target pixels per source pixel, to carry a cut on the target back to the source. A source 100
  // wide drawn 50 wide has sw 0.5; starting 10 pixels left of the clip, it loses 10 / 0.5 = 20
  // source pixels, leaving source 20 to 100 on target 0 to 40.
  const double sw = static_cast<double>(dst.w) / from.w, sh = static_cast<double>(dst.h) / from.h;
  double sx0 = from.x, sy0 = from.y, sx1 = from.x + from.w, sy1 = from.y + from.h;
  double dx0 = dst.x - clip.x, dy0 = dst.y - clip.y;
  double dx1 = dx0 + dst.w, dy1 = dy0 + dst.h;
  // The source edge must move before the target edge is reset, as it is worked out from the
  // overhang that the reset wipes out.
  if (dx0 < 0) sx0 -= dx0 / sw, dx0 = 0;
  if (dx1 > clip.w) sx1 -= (dx1 - clip.w) / sw, dx1 = clip.w;
  if (dy0 < 0) sy0 -= dy0 / sh, dy0 = 0;
  if (dy1 > clip.h) sy1 -= (dy1 - clip.h) / sh, dy1 = clip.h;
  dx0 += clip.x, dx1 += clip.x, dy0 += clip.y, dy1 += clip.y;
  const auto round = [](double v) { return static_cast<int>(SDL_round(v)); };
  // Sizes are rounded from the exact difference, not taken between rounded edges: 0.4 to 2.6 gives
  // a width of 2, where rounded edges would give 3.
  SDL_Rect src{round(sx0), round(sy0), round(sx1 - sx0), round(sy1 - sy0)};
  SDL_Rect out{round(dx0), round(dy0), round(dx1 - dx0), round(dy1 - dy0)};
  const SDL_Rect whole{0, 0, sourceSize.x, sourceSize.y};
  if (!intersect(whole, src, finalSrc) || !intersect(clip, out, finalDst)) return false;
  return finalSrc.w > 0 && finalSrc.h > 0 && finalDst.w > 0 && finalDst.h > 0;
}

// How a text field shows: a white box with a soft outline, the text inset from its left edge.
constexpr float kFieldRadius = 6, kFieldInset = 8;
const Color kFieldFill{1, 1, 1, 1};
const Color kFieldOutline = Color::grey255(150);

// A scene built again finds its pictures and shapes still there: the game's whole set of
// pictures fits in the first number, a screen's shapes in the second; pictures cut by a scroll
// view's edge change as it moves and are seldom met again.
constexpr size_t kUnusedPicturesKept = 64;
constexpr size_t kUnusedRectsKept = 256;
constexpr size_t kUnusedLinesKept = 16;
constexpr size_t kUnusedCutPicturesKept = 16;
// Decoded pictures kept for their next size: the small ones of a scroll view's rows.
constexpr size_t kDecodedBytesKept = 4 << 20;
// A change that covers more than this share of the screen paints it whole, in one pass.
constexpr double kWholeShare = 0.6;

}  // namespace

// Also serves as the look of the image's drawing call, so whatever changes the copy's pixels has
// to be mixed in here, or paintChanges() would take a changed picture for the old one.
size_t PictureKeyHash::operator()(const PictureKey& k) const {
  size_t seed = std::hash<std::string>{}(k.file);
  hashRect(seed, k.from);
  hashIn(seed, k.w);
  hashIn(seed, k.h);
  hashIn(seed, k.resampleAlways);
  return seed;
}

// Only a reference to the renderer is kept, and the textures held here belong to it: the painter
// has to be destroyed before the renderer is, as SdlRenderer's member order and its resize()
// ensure.
StagePainter::StagePainter(SDL_Renderer& renderer)
    : renderer_(renderer),
      sources_(infoOf(renderer), kDecodedBytesKept),
      rects_(kUnusedRectsKept),
      lines_(kUnusedLinesKept),
      pictures_(kUnusedPicturesKept),
      cutPictures_(kUnusedCutPicturesKept) {}

// Rebuilds the list of calls from nothing. clip_ starts as the whole visible part and is narrowed
// by scroll views during the walk; the decoded pictures are trimmed only after it, when no surface
// from them is in use any more.
void StagePainter::collect(const DisplayObject& object, const Transform& parent, int width,
                           int height, const SDL_Rect* inside) {
  target_ = {0, 0, width, height};
  clip_ = inside ? *inside : target_;
  items_.clear();
  collectObject(object, parent, 1, 0);
  sources_.trim();
}

// Draws every call without looking at or updating the record of the last frame, so a capture of a
// single object in between does not upset the next paintChanges(). The background is left to the
// caller to clear.
void StagePainter::paint(const DisplayObject& object, const Transform& parent, int width,
                         int height, const SDL_Rect* inside) {
  collect(object, parent, width, height, inside);
  drawItems(inside ? *inside : target_);
}

// Compares each object's look and area with those it had last time, gathers the differences as
// damage and repaints just those rectangles, bottom to top. The target must still hold the last
// frame unless everything is set. The result refers to last_ and holds until the next call.
const Damage& StagePainter::paintChanges(const DisplayObject& root, const Transform& parent,
                                         int width, int height, const SDL_Rect* inside,
                                         bool everything) {
  collect(root, parent, width, height, inside);
  const SDL_Rect visible = inside ? *inside : target_;
  if (++frame_ == 0) ++frame_;       // 0 marks an object never painted
  size_t unchanged = items_.size();  // the calls below the first one that changed
  // Each object's calls are together in the list: its look is theirs mixed, its area theirs
  // joined.
  for (size_t i = 0; i < items_.size();) {
    // Objects come in drawing order, so the first call of the lowest changed object bounds a run
    // of calls that can be kept as a backdrop.
    const size_t first = i;
    const DisplayObject* owner = items_[i].owner;
    size_t look = 0;
    SDL_Rect area{};
    for (; i < items_.size() && items_[i].owner == owner; ++i) {
      // Mixed in even when the call is clipped away entirely; only the area is limited to what can
      // be seen, so hidden parts cause no repainting.
      hashIn(look, items_[i].look);
      SDL_Rect seen;
      if (!intersect(items_[i].rect, items_[i].clip, seen)) continue;
      if (area.w == 0)
        area = seen;
      else
        SDL_UnionRect(&area, &seen, &area);
    }
    Painted& p = painted_[owner];
    // Both areas are damaged: a box moved from x 10 to x 30 has to be wiped where it stood and
    // drawn where it now stands. A new object has no earlier place, and its frame is still 0.
    if (p.frame == 0 || p.look != look) {
      damage_.add(p.area);
      damage_.add(area);
      unchanged = std::min(unchanged, first);
    }
    // The frame number marks the object as met in this pass; the sweep below takes entries with
    // any other number as gone.
    p = {look, area, frame_};
  }
  for (auto it = painted_.begin(); it != painted_.end();) {
    if (it->second.frame == frame_) {
      ++it;
      continue;
    }
    damage_.add(it->second.area);  // hidden, or left the tree
    it = painted_.erase(it);
  }
  const bool whole = everything || damage_.area() > kWholeShare * visible.w * visible.h;
  if (whole) damage_.addAll(visible);
  // Gives how many of the lowest calls the backdrop already holds; drawing then resumes at that
  // index. With 0 every part starts from black and all calls are drawn.
  const size_t below = useBackdrop(unchanged, whole, width, height, visible);
  for (const SDL_Rect& r : damage_.rects()) {
    SDL_Rect part;
    if (!intersect(r, visible, part)) continue;
    if (below > 0) {
      SDL_RenderSetClipRect(&renderer_, nullptr);
      // Copied without blending, to replace the last frame's pixels outright. The backdrop has the
      // target's size, so the same rectangle serves as source and destination.
      SDL_SetTextureBlendMode(backdrop_.texture.get(), SDL_BLENDMODE_NONE);
      SDL_RenderCopy(&renderer_, backdrop_.texture.get(), &part, &part);
    } else {
      SDL_RenderSetClipRect(&renderer_, &part);
      // Wiped to opaque black first: translucent calls would otherwise blend over their own result
      // from the last frame and grow denser with each repaint.
      SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 255);
      SDL_RenderFillRect(&renderer_, &part);
    }
    drawItems(part, below);
  }
  // Handed out as a copy because damage_ must start empty at once: forget() adds to it between
  // frames, for the next one.
  last_ = damage_;
  damage_.clear();
  return last_;
}

// Keeps the unchanged lowest calls composed in one texture, so that a change above them costs a
// copy instead of drawing them all. With 10 calls composed and the first change at call 14, the 10
// are reused and the rest drawn over them; with the first change at call 7 the backdrop cannot
// serve.
size_t StagePainter::useBackdrop(size_t unchanged, bool whole, int width, int height,
                                 const SDL_Rect& visible) {
  // Fewer calls than this are cheaper drawn than copied from a composed screen.
  constexpr size_t kFewestComposed = 4;
  // The count alone does not prove the backdrop right: an object that vanished leaves no call
  // behind and so does not lower unchanged. Hashing the looks in order exposes it, as the calls
  // after it have moved down.
  const auto lookOf = [&](size_t count) {
    size_t look = 0;
    for (size_t i = 0; i < count; ++i) hashIn(look, items_[i].look);
    return look;
  };
  Backdrop& b = backdrop_;
  if (b.texture && b.count <= unchanged && b.width == width && b.height == height &&
      lookOf(b.count) == b.look)
    return b.count;
  // Composed only when the whole screen is painted anyway, and only if something above it changed;
  // otherwise there is nothing to set apart from the rest.
  if (!whole || unchanged < kFewestComposed || unchanged >= items_.size()) return 0;
  if (!b.texture || b.width != width || b.height != height) {
    b.texture.reset(SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_TARGET, width, height));
    b.width = width;
    b.height = height;
  }
  // Cleared before anything can fail, so that an old count never describes a texture that was
  // replaced or only partly drawn.
  b.count = 0;
  if (!b.texture || SDL_SetRenderTarget(&renderer_, b.texture.get()) != 0) return 0;
  SDL_RenderSetClipRect(&renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 255);
  SDL_RenderClear(&renderer_);
  drawItems(visible, 0, unchanged);
  // Puts the renderer back on its default target, where the caller goes on drawing. paintChanges()
  // therefore cannot be used to paint into another render target.
  SDL_SetRenderTarget(&renderer_, nullptr);
  b.count = unchanged;
  b.look = lookOf(unchanged);
  return b.count;
}

// The missing source and the failed copies made from it are remembered separately, so both have to
// be forgotten before the next frame can build the picture. The shelves drop their failures for
// every file, not just this one.
void StagePainter::pictureArrived(const std::string& file) {
  sources_.forgetMissing(file);
  pictures_.forgetFailed();
  cutPictures_.forgetFailed();
}

// Everything here is keyed by the object's address, so this must run when the object is destroyed:
// a new object at the same address would inherit its text and last look. The area is damaged here
// because, with its entry erased, the sweep in paintChanges() can no longer find it.
void StagePainter::forget(const DisplayObject& object) {
  rects_.release(object);
  lines_.release(object);
  pictures_.release(object);
  cutPictures_.release(object);
  texts_.erase(&object);
  auto it = painted_.find(&object);
  if (it != painted_.end()) {
    damage_.add(it->second.area);
    painted_.erase(it);
  }
}

// Draws calls first up to but not including end, limited to region. Each keeps its full rectangle
// and is only clipped, so a part painted alone gets the same pixels as in a full pass. The clip is
// lifted at the end, or it would cut whatever is drawn next.
void StagePainter::drawItems(const SDL_Rect& region, size_t first, size_t end) {
  for (size_t i = first; i < std::min(end, items_.size()); ++i) {
    const Item& item = items_[i];
    SDL_Rect clip, seen;
    if (!intersect(item.clip, region, clip) || !intersect(item.rect, clip, seen)) continue;
    SDL_RenderSetClipRect(&renderer_, &clip);
    const SDL_Color& c = item.color;
    if (item.texture) {
      // Colour and alpha modulation stay with the texture after a call, so they are set every
      // time, even when the tint is plain.
      SDL_SetTextureColorMod(item.texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(item.texture, c.a);
      const int flip =
          (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
      if (flip)
        SDL_RenderCopyEx(&renderer_, item.texture, nullptr, &item.rect, 0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
      else
        SDL_RenderCopy(&renderer_, item.texture, nullptr, &item.rect);
    } else {
      // An opaque fill replaces what is below: far cheaper than blending in software.
      SDL_SetRenderDrawBlendMode(&renderer_,
                                 item.replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(&renderer_, &item.rect);
    }
  }
  SDL_RenderSetClipRect(&renderer_, nullptr);
}

// Adds a textured call; with no texture there is none, and an object that had one before is then
// repainted as gone. The call holds a bare texture pointer, good only for the frame being
// collected. The look passed in stands for the texture's contents; collectObject() adds the rest.
void StagePainter::emit(const DisplayObject& owner, const SDL_Rect& rect, const SDL_Rect& clip,
                        SDL_Texture* texture, const Color& color, float alpha, size_t look,
                        bool flipX, bool flipY) {
  if (!texture) return;
  Item item{&owner, rect,
            clip,   texture,
            flipX,  flipY,
            false,  {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a * alpha)},
            look};
  items_.push_back(item);
}

// The fill replaces what is below only if its alpha rounds to 255: 0.999 still does, 0.99 gives
// 252 and is blended. Its look starts at 0, since colour and rectangle, mixed in by
// collectObject(), say all there is.
void StagePainter::emitFill(const DisplayObject& owner, const SDL_Rect& rect, const SDL_Rect& clip,
                            const Color& color, float alpha, bool blendAlways) {
  const Uint8 a = toByte(color.a * alpha);
  items_.push_back({&owner,
                    rect,
                    clip,
                    nullptr,
                    false,
                    false,
                    !blendAlways && a == 255,
                    {toByte(color.r), toByte(color.g), toByte(color.b), a},
                    0});
}

// Walks the tree depth first, children multiplying their opacity with their ancestors': 0.5 inside
// 0.5 draws at 0.25. order mixes the stamps of all ancestors, so restacking a group changes the
// look of everything in it. A hidden object leaves no calls, which paintChanges() notices as a
// disappearance.
void StagePainter::collectObject(const DisplayObject& object, const Transform& parent,
                                 float parentAlpha, size_t order) {
  const float alpha = parentAlpha * object.alpha();
  if (!object.isVisible() || alpha <= 0) return;
  const Transform t = parent.then(object.x(), object.y(), object.xScale(), object.yScale());
  hashIn(order, object.orderStamp());
  const size_t first = items_.size();
  // Asked before isGroup(): a scroll view is a group as well, and taken as a plain one its
  // children would not be clipped.
  if (const auto* view = dynamic_cast<const ScrollView*>(&object))
    collectScrollView(*view, t, alpha, order);
  else if (object.isGroup())
    collectGroup(static_cast<const Group&>(object), t, alpha, order);
  else if (const auto* rect = dynamic_cast<const RectObject*>(&object))
    collectRect(*rect, t, alpha);
  else if (const auto* lines = dynamic_cast<const LineObject*>(&object))
    collectLines(*lines, t, alpha);
  else if (const auto* image = dynamic_cast<const ImageObject*>(&object))
    collectImage(*image, t, alpha);
  else if (const auto* text = dynamic_cast<const TextObject*>(&object))
    collectText(*text, t, alpha);
  else if (const auto* field = dynamic_cast<const TextField*>(&object))
    collectTextField(*field, t, alpha);
  // A group has no calls of its own; those added since first belong to its descendants, which have
  // completed their looks already.
  if (object.isGroup()) return;
  // Everything that decides the pixels of the object's calls, its place among others included.
  for (size_t i = first; i < items_.size(); ++i) {
    Item& item = items_[i];
    size_t look = item.look;
    hashIn(look, order);
    hashRect(look, item.rect);
    hashRect(look, item.clip);
    // Only whether there is a texture counts, not its address: a texture built again with the same
    // contents must not count as a change.
    for (int v :
         {int{item.color.r}, int{item.color.g}, int{item.color.b}, int{item.color.a},
          int{item.flipX}, int{item.flipY}, int{item.replace}, int{item.texture != nullptr}})
      hashIn(look, v);
    item.look = look;
  }
}

// A group that lies wholly outside what can be seen (a long list's tiles scrolled away) is
// passed over: each of its objects would be dropped by its own box. Two pixels of margin cover
// the rounding of those boxes.
void StagePainter::collectGroup(const Group& group, const Transform& t, float alpha, size_t order) {
  // clip_ is the innermost scroll view's visible part at this point of the walk, so rows scrolled
  // out of a list are skipped even though they lie within the screen.
  const Bounds seen{static_cast<float>(clip_.x), static_cast<float>(clip_.y),
                    static_cast<float>(clip_.x + clip_.w), static_cast<float>(clip_.y + clip_.h)};
  const Bounds b = mapBounds(t, group.childrenExtent()).grown(2);
  if (b.x1 < seen.x0 || b.x0 > seen.x1 || b.y1 < seen.y0 || b.y0 > seen.y1) return;
  collectChildren(group, t, alpha, order);
}

void StagePainter::collectChildren(const Group& group, const Transform& t, float alpha,
                                   size_t order) {
  for (const auto& child : group.children()) collectObject(*child, t, alpha, order);
}

// Narrows clip_ to the viewport while the children are collected. Nested views intersect: a
// viewport from 0 to 100 inside a clip from 50 to 200 leaves 50 to 100.
void StagePainter::collectScrollView(const ScrollView& view, const Transform& t, float alpha,
                                     size_t order) {
  const Point a = t.apply({0, 0}), b = t.apply({view.width(), view.height()});
  const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
  const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
  const SDL_Rect viewport{x0, y0, roundedSize(view.width(), t.sx),
                          roundedSize(view.height(), t.sy)};
  const SDL_Rect outer = clip_;
  if (intersect(outer, viewport, clip_)) collectChildren(view, t, alpha, order);
  // Restored outside the condition, because intersect() overwrites clip_ even when nothing of the
  // viewport shows.
  clip_ = outer;
}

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

// Shared by rectangles and text field boxes. Nearest scaling is enough, since the shape is
// rasterised at the very pixel size it is drawn at.
SDL_Texture* StagePainter::rectTexture(const DisplayObject& user, const RectLook& look) {
  return rects_.use(user, look, [&] {
    SurfacePtr surface = rasteriseRect(look);
    return textureFrom(renderer_, surface.get(), SDL_ScaleModeNearest);
  });
}

void StagePainter::collectRect(const RectObject& rect, const Transform& t, float alpha) {
  const auto box = pixelBox(rect, t);
  if (!box) return;
  const bool plain = rect.cornerRadius() <= 0 && rect.strokeWidth() <= 0 && !rect.gradient() &&
                     !rect.fillLowerHalf();
  // A plain box needs no texture: its edges fall on whole pixels anyway.
  if (plain) return emitFill(rect, box->rect, clip_, rect.fill(), alpha, false);
  // The smaller scale is used where the two differ: at 2 across and 1.5 down, lengths such as the
  // corner radius scale by 1.5.
  const float pixelScale = std::min(std::abs(t.sx), std::abs(t.sy));
  const RectLook look = rectLook(rect, box->rect.w, box->rect.h, pixelScale);
  emit(rect, box->rect, clip_, rectTexture(rect, look), Color{}, alpha, RectLookHash{}(look));
}

void StagePainter::collectLines(const LineObject& lines, const Transform& t, float alpha) {
  const auto box = pixelBox(lines, t);
  if (!box || lines.lines().empty()) return;
  const float pixelScale = std::min(std::abs(t.sx), std::abs(t.sy));
  const LineLook look = lineLook(lines, box->rect.w, box->rect.h, pixelScale);
  SDL_Texture* texture = lines_.use(lines, look, [&] {
    SurfacePtr surface = rasteriseLines(look);
    return textureFrom(renderer_, surface.get(), SDL_ScaleModeNearest);
  });
  // The lines are rasterised unmirrored and flipped when drawn.
  emit(lines, box->rect, clip_, texture, Color{}, alpha, LineLookHash{}(look), box->flipX,
       box->flipY);
}

SDL_Texture* StagePainter::picture(const DisplayObject& user,
                                   TextureShelf<PictureKey, PictureKeyHash>& shelf,
                                   const PictureKey& key) {
  return shelf.use(user, key, [&] { return sizedPicture(key); });
}

// Null when the file has no decoded picture. The source surface belongs to sources_ and is only
// borrowed for the resampling; the sized copy is freed once uploaded.
TexturePtr StagePainter::sizedPicture(const PictureKey& key) {
  SDL_Surface* source = sources_.get(key.file);
  if (!source) return TexturePtr();
  SurfacePtr sized = resample(*source, key.from, key.w, key.h, key.resampleAlways);
  return textureFrom(renderer_, sized.get(), SDL_ScaleModeLinear);
}

// Builds ahead of time the copy collectImage() will ask for. The key must match that one field for
// field, so it serves an uncut image without a frame, at the same rounded size; any other key
// would leave the prepared copy unused.
void StagePainter::preparePicture(const std::string& file, int w, int h) {
  const SDL_Point size = sources_.size(file);
  if (size.x <= 0 || size.y <= 0 || w <= 0 || h <= 0) return;
  const PictureKey key{file, {0, 0, size.x, size.y}, w, h, false};
  pictures_.prepare(key, [&] { return sizedPicture(key); });
  sources_.trim();
}

// A picture is drawn from a copy at its drawn pixel size, so that a frame never scales it and
// any part of it can be painted alone. Where a scroll view's edge cuts it, the copy is of the
// part that shows, sampled as the clipped stretch it replaces.
void StagePainter::collectImage(const ImageObject& image, const Transform& t, float alpha) {
  const auto box = pixelBox(image, t);
  if (!box) return;
  const SDL_Point size = sources_.size(image.file());
  if (size.x <= 0 || size.y <= 0) return;
  SDL_Rect from{0, 0, size.x, size.y};
  if (const auto& frame = image.frame()) from = {frame->x, frame->y, frame->w, frame->h};
  const SDL_Rect& r = box->rect;
  // The renderer stretches a copy reaching past the target whole and then cuts it.
  const bool cut = !contains(clip_, r) && contains(target_, r) && (from.w != r.w || from.h != r.h);
  if (!cut) {
    // No longer cut, so the partial copy is let go. In the other direction the full copy is not
    // released, and it is there again when the picture scrolls back into full view.
    cutPictures_.release(image);
    const PictureKey key{image.file(), from, r.w, r.h, false};
    emit(image, r, clip_, picture(image, pictures_, key), image.tint(), alpha,
         PictureKeyHash{}(key), box->flipX, box->flipY);
    return;
  }
  SDL_Rect src, dst;
  if (!clippedStretch(from, size, r, clip_, src, dst)) return;
  // The key holds just the part that shows, so nearly every scroll step makes a new one; these
  // have their own small shelf and do not push out the full pictures.
  const PictureKey key{image.file(), src, dst.w, dst.h, true};
  emit(image, dst, clip_, picture(image, cutPictures_, key), image.tint(), alpha,
       PictureKeyHash{}(key), box->flipX, box->flipY);
}

// Keeps one texture per object and rebuilds it when text, style or font pixel size differ. A text
// that gives no surface is stored too, with a null texture, so it is not rasterised again each
// frame.
const StagePainter::TextTexture* StagePainter::textTexture(const DisplayObject& user,
                                                           const TextStyle& style,
                                                           const std::string& text,
                                                           float pixelScale) {
  // Compared after rounding, so a slight zoom keeps the texture: size 16 is 24 pixels at 1.5 and
  // still 24 at 1.52.
  const int fontPixels = static_cast<int>(std::lround(style.fontSize * pixelScale));
  auto it = texts_.find(&user);
  if (it == texts_.end() || it->second.text != text || !(it->second.style == style) ||
      it->second.fontPixels != fontPixels) {
    TextTexture entry{text, style, fontPixels, nullptr, 0, 0};
    SurfacePtr surface = rasteriseText(fonts_, style, layOutText(fonts_, style, text), pixelScale);
    if (surface) {
      entry.width = surface->w;
      entry.height = surface->h;
      entry.texture = textureFrom(renderer_, surface.get(), SDL_ScaleModeNearest);
    }
    it = texts_.insert_or_assign(&user, std::move(entry)).first;
  }
  return it->second.texture ? &it->second : nullptr;
}

namespace {

// Must cover what textTexture() compares. The colour is left out, as it is applied when drawing
// and mixed in by collectObject().
size_t textLook(const std::string& text, const TextStyle& style, int fontPixels) {
  size_t seed = std::hash<std::string>{}(text);
  hashIn(seed, style.fontFile);
  hashIn(seed, style.fontSize);
  hashIn(seed, style.wrapWidth);
  hashIn(seed, static_cast<int>(style.align));
  hashIn(seed, fontPixels);
  return seed;
}

}  // namespace

void StagePainter::collectText(const TextObject& text, const Transform& t, float alpha) {
  // Used only to test visibility; the place and size come from the texture itself.
  if (!pixelBox(text, t)) return;
  const TextTexture* texture = textTexture(text, text.style(), text.text(), std::abs(t.sy));
  if (!texture) return;
  // Drawn at its own pixel size, never stretched, with the anchor where the object says.
  const Point at = t.apply({0, 0});
  // With the anchor at 0.5, a texture 81 wide at x 100 starts at 59.5, rounded to 60.
  const SDL_Rect where{static_cast<int>(std::lround(at.x - text.anchorX() * texture->width)),
                       static_cast<int>(std::lround(at.y - text.anchorY() * texture->height)),
                       texture->width, texture->height};
  emit(text, where, clip_, texture->texture.get(), text.color(), alpha,
       textLook(texture->text, texture->style, texture->fontPixels));
}

// Emits box, text and caret, in that order, all owned by the field: paintChanges() relies on an
// object's calls standing together.
void StagePainter::collectTextField(const TextField& field, const Transform& t, float alpha) {
  const auto box = pixelBox(field, t);
  if (!box) return;
  const float pixelScale = std::min(std::abs(t.sx), std::abs(t.sy));
  const RectLook look{box->rect.w, box->rect.h,  kFieldRadius * pixelScale,
                      pixelScale,  kFieldFill,   std::nullopt,
                      false,       kFieldOutline};
  emit(field, box->rect, clip_, rectTexture(field, look), Color{}, alpha, RectLookHash{}(look));

  // Inset on both sides: at scale 1.5 that is 12 pixels each, so a box 200 wide leaves 176 for the
  // text.
  const SDL_Rect inner{
      box->rect.x + static_cast<int>(std::lround(kFieldInset * pixelScale)), box->rect.y,
      box->rect.w - 2 * static_cast<int>(std::lround(kFieldInset * pixelScale)), box->rect.h};
  SDL_Rect visible;
  if (inner.w <= 0 || !intersect(inner, clip_, visible)) return;
  const TextStyle style{field.fontFile(), field.fontSize(), 0, TextAlign::Left};
  const TextTexture* texture = textTexture(field, style, field.text(), pixelScale);
  const int textWidth = texture ? texture->width : 0;
  // At least one pixel, so the caret does not vanish at small scales. Its width counts in the
  // overflow: a text of 190 and a caret of 2 in 176 pixels shift the start left by 16.
  const int caretWidth = std::max(1, static_cast<int>(std::lround(pixelScale)));
  // A text longer than the box keeps its end, where the caret is, in view.
  const int left = inner.x - std::max(0, textWidth + caretWidth - inner.w);
  if (texture) {
    const SDL_Rect where{left, inner.y + (inner.h - texture->height) / 2, texture->width,
                         texture->height};
    emit(field, where, visible, texture->texture.get(), field.textColor(), alpha,
         textLook(texture->text, texture->style, texture->fontPixels));
  }
  // Apart from the text's condition: an empty field has no text texture but still shows its caret,
  // at the left inset.
  if (field.hasKeyboard()) {
    const int caretHeight = static_cast<int>(std::lround(field.fontSize() * 1.2f * pixelScale));
    const SDL_Rect caret{left + textWidth, inner.y + (inner.h - caretHeight) / 2, caretWidth,
                         caretHeight};
    emitFill(field, caret, visible, field.textColor(), alpha, true);
  }
}

}  // namespace pf::sdl
