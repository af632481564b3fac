// The confirmation popup's fixed layout.
#include "ui/confirm_popup.h"

#include "app.h"
#include "ui/button.h"
#include "ui/popup.h"
#include "ui/text.h"

namespace bb {

// Creates the popup first, then hangs the texts and both choices in its content group, with the
// buttons' ids derived from the popup's name. No action is bound here; the caller does that
// through the returned pointers.
ConfirmPopup createConfirmPopup(const App& app, pf::Group& view, const std::string& name,
                                const ConfirmTexts& texts) {
  ConfirmPopup c;
  c.popup = createPopup(app, view, {name, 320, false});
  pf::Group& content = c.popup->content();
  const pf::Color ink = toColor(app.vars.color_txt1);
  c.header = createText(app, content, texts.header, {38, true, ink, 360});
  // Anchored at its bottom edge, so a taller header grows upward, away from the body.
  c.header->setAnchor(0.5f, 1);
  c.header->setY(-90);
  c.body = createText(app, content, texts.body, {25, false, ink, 360});
  c.body->setY(-50);
  // Faces 45 high centred at 35 and 110 span 12.5 to 57.5 and 87.5 to 132.5.
  c.btn1 = createButton(app, content, name + "_btn1", button_face::popupText,
                        ButtonContent::label(texts.button1, 18), {0, 35});
  c.btn2 = createButton(app, content, name + "_btn2", button_face::popupText,
                        ButtonContent::label(texts.button2, 18), {0, 110});
  return c;
}

}  // namespace bb
