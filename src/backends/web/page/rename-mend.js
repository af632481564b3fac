// A rename that replaces a file, as every save does, must leave nothing of the old one.
"use strict";

// Emscripten's rename (3.1.6, Debian's) moves the new node into the folder but leaves the one
// it replaced in the file system's table of names: that old file is still found by name while
// no listing shows it, comes back when the new one is unlinked, and is never freed. Since
// every save renames a temporary file over the old copy, each deletion would bring back an
// older save. Dropping the replaced node from the table once the rename has succeeded makes a
// rename replace and an unlink remove (an emscripten whose rename drops it itself leaves
// nothing here to drop).
function brimbleMendRename(FS) {
  const rename = FS.rename;
  FS.rename = (oldPath, newPath) => {
    let replaced = null;
    try {
      replaced = FS.lookupPath(newPath).node;
    } catch (error) {
      // Nothing there yet: nothing to replace.
    }
    rename(oldPath, newPath);
    if (replaced && replaced !== FS.lookupPath(newPath).node) FS.hashRemoveNode(replaced);
  };
}
