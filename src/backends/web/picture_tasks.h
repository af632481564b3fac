// The page's renderer: the pictures that a coming screen shows are decoded one in each task of
// the browser's own, after what start-up has to do, so that no start-up task holds the page for
// all of them; one still on its way to the file system takes its turn once it has arrived. A
// picture drawn before its turn is decoded as it is drawn, as anywhere.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/renderer.h"

namespace pf::web {

class PictureTasks : public Renderer {
 public:
  explicit PictureTasks(std::unique_ptr<Renderer> renderer);
  ~PictureTasks() override;

  void draw(const Stage& stage) override { renderer_->draw(stage); }
  bool captureScreen(const Stage& stage, const std::string& pngPath) override {
    return renderer_->captureScreen(stage, pngPath);
  }
  bool captureObject(const DisplayObject& object, const std::string& pngPath) override {
    return renderer_->captureObject(object, pngPath);
  }
  void preparePicture(const std::string& file, float width, float height) override;
  void pictureArrived(const std::string& file) override;
  void exposed() override { renderer_->exposed(); }

 private:
  struct Picture {
    std::string file;
    float width, height;
  };
  void enqueue(const Picture& picture);
  static void next(void* self);

  std::unique_ptr<Renderer> renderer_;
  std::deque<Picture> queue_;
  // Asked for before their files had arrived.
  std::vector<Picture> awaited_;
  // The browser's task outlives nothing: it finds the renderer through this.
  std::shared_ptr<PictureTasks*> self_;
};

}  // namespace pf::web
