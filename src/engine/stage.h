// The root of the display tree and the touch routing over it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "content_area.h"
#include "display_object.h"
#include "text_layout.h"

namespace pf {

class ScrollView;
class TextField;

class Stage {
 public:
  Stage(TextLayout& textLayout, ContentArea area);
  ~Stage();

  Group& root() { return *root_; }
  const Group& root() const { return *root_; }
  TextLayout& textLayout() { return textLayout_; }

  const ContentArea& contentArea() const { return area_; }
  void setContentArea(ContentArea area);

  // Change tracking: any change to the tree asks for one more frame.
  void invalidate() { changed_ = true; }
  bool needsRedraw() const { return changed_; }
  void markDrawn() { changed_ = false; }

  // Routes one phase of a touch at content point p. Without focus, objects are hit-tested
  // front to back (skipping hidden ones); the first listener that answers handled ends the
  // dispatch. With focus, every phase goes to the focused object. A touch that began and ended
  // on the same object within 10 units also sends a tap, front to back.
  void dispatchTouch(TouchPhase phase, Point p, int touchId = 0);
  // A mouse wheel at content point p turns the scroll view that holds the front-most object
  // there (nothing when that object lies in no scroll view, as a modal popup's backdrop).
  // Gives whether a scroll view took it.
  bool dispatchWheel(Point p, float notches);
  // All later phases of touchId go to object; nullptr releases the focus.
  void setFocus(DisplayObject* object, int touchId = 0);
  DisplayObject* focus(int touchId = 0) const;
  // Hands a touch that object holds to newOwner: object gets a Cancelled phase, newOwner gets
  // the focus and the later phases (scroll views take over drags this way).
  void handOver(int touchId, DisplayObject& newOwner);

  // Objects whose boxes contain p, front to back, that would be hit now.
  std::vector<DisplayObject*> hitTest(Point p) const;

  // The text field that has the keyboard, if any.
  TextField* focusedTextField() const { return focusedField_; }
  void setFocusedTextField(TextField* field);

  // Objects removed during a handler are destroyed here, between handlers.
  void keepUntilCollected(std::unique_ptr<DisplayObject> object);
  void collectGarbage();

  // Called with every object being destroyed, so that transitions, caches and focus drop it.
  int addDestroyObserver(std::function<void(DisplayObject&)> observer);
  void removeDestroyObserver(int handle);
  void notifyDestroyed(DisplayObject& object);

  // Scroll views register themselves while they exist; the loop advances them once per frame.
  void addScrollView(ScrollView& view);
  void removeScrollView(ScrollView& view);
  // Advances every scroll view to clock time nowMs; true while any of them still moves.
  bool updateScrollViews(long long nowMs);
  bool scrollViewsMoving() const;

  // Text fields register themselves while they exist, so that a platform that lays its own
  // input over them (the web's) finds them without walking the tree.
  void addTextField(TextField& field) { textFields_.push_back(&field); }
  void removeTextField(TextField& field);
  const std::vector<TextField*>& textFields() const { return textFields_; }

 private:
  struct TouchState {
    DisplayObject* focus = nullptr;
    Point start, last;
    // What the touch began on, front to back: a tap goes to those it also ends on.
    std::vector<DisplayObject*> tapCandidates;
  };
  class DispatchList;
  Bounds collectHits(DisplayObject& object, const Transform& outer, Point p, bool parentShown,
                     std::vector<DisplayObject*>& hits) const;
  void dispatchTap(const std::vector<DisplayObject*>& began, Point p);
  // Drops every reference to object: it has left the tree or is being destroyed.
  void forget(const DisplayObject& object);
  TextLayout& textLayout_;
  ContentArea area_;
  std::unique_ptr<Group> root_;
  bool changed_ = true;
  std::map<int, TouchState> touches_;
  TextField* focusedField_ = nullptr;
  std::vector<std::unique_ptr<DisplayObject>> garbage_;
  // The objects that running dispatches are still to call; forget() clears their entries.
  std::vector<std::vector<DisplayObject*>*> dispatching_;
  int nextObserver_ = 1;
  // Shared so that an observer stays alive while it runs, whatever it adds or removes.
  std::vector<std::pair<int, std::shared_ptr<std::function<void(DisplayObject&)>>>>
      destroyObservers_;
  std::vector<ScrollView*> scrollViews_;
  std::vector<TextField*> textFields_;
};

}  // namespace pf
