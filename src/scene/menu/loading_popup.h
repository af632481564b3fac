// The browser's loading popup: a dark cover with "Loading..." while the list is rebuilt.
#pragma once

namespace pf {
class Group;
}

namespace bb {

class App;
class Popup;

// "popup_status", built shown: a black cover at 0.8 over the whole visible screen that swallows
// every touch and tap, and the heading TXT_LOADING in white, centred on the screen so that the
// player reads why the screen went dark.
Popup* createLoadingPopup(const App& app, pf::Group& view);

// Shown and hidden at once, without a slide; shown in front of everything.
void showLoadingPopup(Popup& popup);
void hideLoadingPopup(Popup& popup);

}  // namespace bb
