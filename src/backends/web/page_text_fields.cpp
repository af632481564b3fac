// The page's inputs over the game's text fields: where they lie, and what is typed into them.
#include "page_text_fields.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

#include "backends/headless/dump.h"
#include "engine/stage.h"
#include "engine/text_field.h"

namespace pf::web {

namespace {

EM_JS(void, pageShowTextFields, (const char* json), {
  if (Module.brimblePage.showTextFields)
    Module.brimblePage.showTextFields(JSON.parse(UTF8ToString(json)));
});

void pushKey(Uint32 type, SDL_Keycode key, SDL_Scancode scancode) {
  SDL_Event event{};
  event.key.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = scancode;
  SDL_PushEvent(&event);
}

// Removed fields wait in the stage's garbage until the handler that removed them has returned.
bool inTree(const DisplayObject& object, const Stage& stage) {
  const DisplayObject* top = &object;
  while (top->parent()) top = top->parent();
  return top == &stage.root();
}

}  // namespace

PageTextFields::PageTextFields(Stage& stage) : stage_(stage) { current_ = this; }

PageTextFields::~PageTextFields() {
  if (current_ == this) current_ = nullptr;
}

void PageTextFields::report() {
  // Nearly every screen has no field: nothing to build then.
  if (stage_.textFields().empty() && told_ == "[]") return;
  const ContentArea& area = stage_.contentArea();
  nlohmann::json fields = nlohmann::json::array();
  for (const TextField* field : stage_.textFields()) {
    if (!inTree(*field, stage_) || !isVisibleNow(*field, stage_)) continue;
    const Bounds b = field->bounds();
    // The address tells the page which input is whose from one report to the next.
    fields.push_back({{"key", reinterpret_cast<std::uintptr_t>(field)},
                      {"x", area.originX + b.x0 * area.scale},
                      {"y", area.originY + b.y0 * area.scale},
                      {"width", b.width() * area.scale},
                      {"height", b.height() * area.scale},
                      {"keyboard", field->hasKeyboard()},
                      {"text", field->text()}});
  }
  send(fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void PageTextFields::clear() { send("[]"); }

void PageTextFields::send(std::string fields) {
  if (fields == told_) return;
  told_ = std::move(fields);
  pageShowTextFields(told_.c_str());
}

void PageTextFields::typed(const char* utf8) const {
  // SDL's text events hold less than 32 bytes: longer text goes in pieces, whole characters each.
  constexpr size_t kMax = sizeof(SDL_TextInputEvent::text) - 1;
  for (size_t begin = 0, size = std::strlen(utf8); begin < size;) {
    size_t end = std::min(size, begin + kMax);
    while (end < size && end > begin && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
      --end;
    if (end == begin) break;  // no character boundary within reach: garbled text
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    std::memcpy(event.text.text, utf8 + begin, end - begin);
    SDL_PushEvent(&event);
    begin = end;
  }
}

void PageTextFields::erased(int count) const {
  if (!stage_.focusedTextField()) return;
  for (int i = 0; i < count; ++i) {
    pushKey(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    pushKey(SDL_KEYUP, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
  }
}

}  // namespace pf::web

// Called by the page as its inputs change.
extern "C" {

EMSCRIPTEN_KEEPALIVE void brimble_text_typed(const char* utf8) {
  if (auto* fields = pf::web::PageTextFields::current(); fields && utf8) fields->typed(utf8);
}

EMSCRIPTEN_KEEPALIVE void brimble_text_erased(int count) {
  if (auto* fields = pf::web::PageTextFields::current()) fields->erased(count);
}
}
