// Decoding the coming screen's pictures in tasks of their own.
#include "picture_tasks.h"

#include <emscripten.h>

#include "platform/files.h"

namespace pf::web {

// Passes drawing on to the wrapped renderer and spreads its picture preparation over browser
// tasks. A request joins queue_ at once, or sits in awaited_ until pictureArrived moves it there;
// each run of next then prepares one.
PictureTasks::PictureTasks(std::unique_ptr<Renderer> renderer)
    : renderer_(std::move(renderer)), self_(std::make_shared<PictureTasks*>(this)) {}

// A task already scheduled shares this slot and reads null from it.
PictureTasks::~PictureTasks() { *self_ = nullptr; }

void PictureTasks::preparePicture(const std::string& file, float width, float height) {
  if (Files::isArriving(file))
    awaited_.push_back({file, width, height});
  else
    enqueue({file, width, height});
}

void PictureTasks::pictureArrived(const std::string& file) {
  renderer_->pictureArrived(file);
  // Every request for the file moves, so one asked for at two sizes is queued twice.
  std::erase_if(awaited_, [&](const Picture& picture) {
    if (picture.file != file) return false;
    enqueue(picture);
    return true;
  });
}

void PictureTasks::enqueue(const Picture& picture) {
  queue_.push_back(picture);
  // With work already queued, next reschedules itself until the queue is empty.
  if (queue_.size() > 1) return;
  // The task holds the shared pointer; a renderer gone meanwhile leaves it nothing to do.
  emscripten_async_call(&PictureTasks::next, new std::shared_ptr<PictureTasks*>(self_), 0);
}

void PictureTasks::next(void* arg) {
  std::unique_ptr<std::shared_ptr<PictureTasks*>> holder(
      static_cast<std::shared_ptr<PictureTasks*>*>(arg));
  PictureTasks* tasks = **holder;
  if (!tasks || tasks->queue_.empty()) return;
  const Picture picture = tasks->queue_.front();
  tasks->queue_.pop_front();
  tasks->renderer_->preparePicture(picture.file, picture.width, picture.height);
  // The same heap-held pointer goes on to the following task; on other paths holder frees it.
  if (!tasks->queue_.empty()) emscripten_async_call(&PictureTasks::next, holder.release(), 0);
}

}  // namespace pf::web
