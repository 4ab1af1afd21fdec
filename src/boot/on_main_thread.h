#pragma once

#include "engine/scene/main_thread.h"

namespace vorn {

/// Wraps a step as a platform callback that may be called on any thread: the step runs on the main thread, with copies
/// of the arguments. Only services that live as long as the application may be captured by it.
template <class Step>
auto OnMainThread(Step step) {
  return [step](const auto&... arguments) { MainThread::Post([step, arguments...] { step(arguments...); }); };
}

}  // namespace vorn
