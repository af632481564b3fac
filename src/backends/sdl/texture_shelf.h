// Textures shared by the objects that look alike, kept while at least one of them uses it and,
// when asked, a number of the most recently left ones besides.
#pragma once

#include <functional>
#include <list>
#include <optional>
#include <unordered_map>

#include "sdl_handles.h"

namespace pf {
class DisplayObject;
}

namespace pf::sdl {

template <class Key, class Hash = std::hash<Key>>
class TextureShelf {
 public:
  // keepUnused: how many textures that no object uses any more stay for a later user (the
  // pictures of a scene that is built again), the least recently left going first.
  explicit TextureShelf(size_t keepUnused = 0) : keepUnused_(keepUnused) {}

  // The texture for key, made on first use (nullptr when making fails, which is remembered
  // while the key is in use). The user leaves the texture it used before.
  SDL_Texture* use(const DisplayObject& user, const Key& key,
                   const std::function<TexturePtr()>& make) {
    auto found = users_.find(&user);
    if (found != users_.end()) {
      if (found->second->first == key) return found->second->second.texture.get();
      leave(found->second);
      users_.erase(found);
    }
    auto entry = entries_.find(key);
    if (entry == entries_.end()) entry = entries_.emplace(key, Entry{make(), 0, {}}).first;
    if (entry->second.idle) {
      idle_.erase(*entry->second.idle);
      entry->second.idle.reset();
    }
    ++entry->second.users;
    users_.emplace(&user, &*entry);
    return entry->second.texture.get();
  }

  // Makes the texture for key before anything uses it, kept among the unused ones until its
  // first user comes (or until as many others have been left since).
  void prepare(const Key& key, const std::function<TexturePtr()>& make) {
    if (keepUnused_ == 0 || entries_.count(key)) return;
    park(&*entries_.emplace(key, Entry{make(), 0, {}}).first);
  }

  void release(const DisplayObject& user) {
    auto found = users_.find(&user);
    if (found == users_.end()) return;
    leave(found->second);
    users_.erase(found);
  }

  size_t size() const { return entries_.size(); }

  // Drops the textures that could not be made, with their users' hold on them, so that the
  // next use makes them again: what they were made from may be there now.
  void forgetFailed() {
    std::erase_if(users_, [](const auto& u) { return !u.second->second.texture; });
    std::erase_if(entries_, [this](auto& e) {
      if (e.second.texture) return false;
      if (e.second.idle) idle_.erase(*e.second.idle);
      return true;
    });
  }

 private:
  struct Entry {
    TexturePtr texture;
    int users = 0;
    std::optional<typename std::list<Key>::iterator> idle;  // its place among the unused
  };
  using Entries = std::unordered_map<Key, Entry, Hash>;

  void leave(typename Entries::value_type* entry) {
    if (--entry->second.users > 0) return;
    const Key key = entry->first;  // erase must not read the key from the node it frees
    if (keepUnused_ == 0) {
      entries_.erase(key);
      return;
    }
    park(entry);
  }

  void park(typename Entries::value_type* entry) {
    entry->second.idle = idle_.insert(idle_.end(), entry->first);
    if (idle_.size() > keepUnused_) {
      const Key oldest = idle_.front();
      idle_.pop_front();
      entries_.erase(oldest);
    }
  }

  size_t keepUnused_;
  std::list<Key> idle_;
  Entries entries_;
  // Elements of an unordered_map keep their address through rehashing (iterators do not).
  std::unordered_map<const DisplayObject*, typename Entries::value_type*> users_;
};

}  // namespace pf::sdl
