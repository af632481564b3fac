// Which controls of the game screen can be used now; the screen shows each one or its twin.
#pragma once

namespace bb {

// The place of btn_showsolution and btn_hidesolution: one of the two, or the disabled twin.
enum class SolutionControl { Show, ShowDisabled, Hide };

struct GameControls {
  bool reset = true;
  bool undo = false;  // btn_prev_step
  bool redo = false;  // btn_next_step
  bool hint = true;
  bool check = true;
  bool erase = true;
  bool explanation = true;
  SolutionControl solution = SolutionControl::Show;
  bool boardLocked = false;  // grid_overlay swallows every touch on the board

  bool solutionShown() const { return solution == SolutionControl::Hide; }
  bool operator==(const GameControls&) const = default;
};

}  // namespace bb
