/*
 * Counts handles and holds on a small shared state that can outlive its object, so a Ref can ask
 * whether its target still exists.
 */
#include "engine/base/ref.h"

namespace vorn {

Lifeline& Lifeline::operator=(const Lifeline& other) {
  Lifeline copy(other);
  std::swap(state, copy.state);
  return *this;
}

Lifeline::~Lifeline() {
  if (state && --state->handles == 0) delete state;
}

Object::Object() { life.state = new Lifeline::State; }

Object::~Object() { life.state->alive = false; }

Hold::Hold(const Lifeline& life) : life(life) {
  if (life.state) ++life.state->holds;
}

Hold& Hold::operator=(const Hold& other) {
  Hold copy(other);
  // The swap hands the old state to the copy, whose destructor then drops the old hold.
  std::swap(life.state, copy.life.state);
  return *this;
}

Hold::~Hold() {
  if (life.state) --life.state->holds;
}

}  // namespace vorn
