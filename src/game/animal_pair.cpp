// Drawing the animal pair of a new saved game.
#include "game/animal_pair.h"

#include <algorithm>
#include <initializer_list>

#include "platform/random.h"

namespace bb {

namespace {

bool bothIn(int a, int b, std::initializer_list<int> set) {
  auto in = [&set](int v) { return std::find(set.begin(), set.end(), v) != set.end(); };
  return in(a) && in(b);
}

}  // namespace

AnimalPair getAnimalId(pf::Random& random) {
  for (;;) {
    const int a = random.uniform(1, kAnimalCount);
    const int b = random.uniform(1, kAnimalCount);
    if (a != b && !bothIn(a, b, {1, 4, 7}) && !bothIn(a, b, {2, 6})) return {a, b};
  }
}

}  // namespace bb
