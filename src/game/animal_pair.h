// The two animals that show the values 0 and 1 on a puzzle's board.
#pragma once

namespace pf {
class Random;
}

namespace bb {

struct AnimalPair {
  int grid_image1 = 1;  // the animal for 0
  int grid_image2 = 2;  // the animal for 1
  bool operator==(const AnimalPair&) const = default;
};

inline constexpr int kAnimalCount = 7;

// Two different animals that do not look alike: never both of 1, 4, 7 nor both of 2, 6.
AnimalPair getAnimalId(pf::Random& random);

}  // namespace bb
