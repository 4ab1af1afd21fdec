/*
 * Moves every shown animator's clip clock on once a step, raising start, events and completion in
 * that order. Drawing only reads that clock and turns it into a pose. Setting a clip goes through
 * Stop, which counts up `generation`; that is how a step notices that a listener has changed the
 * clip under it.
 */
#include "engine/anim/animator.h"

#include "engine/scene/clock.h"
#include "engine/scene/draw_list.h"

namespace vorn {

REGISTER_COMPONENT(Animator)

namespace {

constexpr float kShortestClip = 0.01f;

std::vector<Ref<Animator>> running;

}  // namespace

// "0.5:attack:100" splits at the first two colons into 0.5, attack and 100; further colons stay in
// the value. An `at` outside 0 to 1 fails.
bool ParseField(std::string_view text, ClipEvent& event) {
  const size_t first = text.find(':');
  if (first == std::string_view::npos) return false;
  const std::string_view rest = text.substr(first + 1);
  const size_t second = rest.find(':');
  event.name = rest.substr(0, second);
  if (second != std::string_view::npos) event.value = rest.substr(second + 1);
  return ParseField(text.substr(0, first), event.at) && event.at >= 0 && event.at <= 1;
}

Clip Animator::clipNamed(const std::string& clipName) const {
  const auto found = std::find_if(clips.begin(), clips.end(), [&](const Clip& clip) { return clip.name == clipName; });
  Clip clip = found != clips.end() ? *found : Clip{clipName, duration, motion};
  // The floor keeps the divisions by the duration, and the fmod of a loop, from meeting zero.
  clip.duration = std::max(clip.duration, kShortestClip);
  // raiseDueEvents walks the events with one index, so they must ascend; equal times keep their
  // written order.
  std::stable_sort(clip.events.begin(), clip.events.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
  return clip;
}

void Animator::Play(std::string clipName, bool looping) {
  Stop();
  current = clipNamed(clipName);
  currentLoops = looping;
  playing = true;
}

void Animator::Queue(std::string clipName, bool looping, float delay) {
  queued.push_back({std::move(clipName), looping, delay});
}

void Animator::Stop() {
  current = {};
  queued.clear();
  time = 0;
  nextEvent = 0;
  playing = startRaised = false;
  ++generation;
}

void Animator::Restart() {
  if (play.empty()) return Stop();
  Play(play, loop);
}

void Animator::OnCreate() {
  // A clip set before creation has already raised `generation` and is kept.
  if (generation == 0) Restart();
}

void Animator::OnEnable() {
  if (replay) Restart();
  running.emplace_back(this);
}

void Animator::OnDisable() { std::erase(running, Ref<Animator>(this)); }

void Animator::stepAll() {
  std::erase_if(running, [](const Ref<Animator>& animator) { return !animator; });
  // Iterates over a copy, since listeners may show or hide animators and so change `running`.
  for (const Ref<Animator>& animator : std::vector(running)) {
    if (!animator->IsActiveAndEnabled()) continue;
    Guarded("animation", [&] { animator->advance(Clock::DeltaTime() * animator->timeScale); });
  }
}

void Animator::advance(float seconds) {
  if (seconds <= 0) return;
  if (!playing && !queued.empty() && (queued.front().delay -= seconds) <= 0) {
    // Play clears the queue, so the rest is set aside and put back afterwards.
    std::deque<Queued> waiting = std::move(queued);
    Play(waiting.front().name, waiting.front().looping);
    waiting.pop_front();
    queued = std::move(waiting);
  }
  if (!playing) return;
  time += seconds;
  if (!raiseDueEvents() || time < current.duration) return;
  if (currentLoops && queued.empty()) {
    // Keeps the excess: 0.6 s into a 0.5 s clip goes on at 0.1 s.
    time = std::fmod(time, current.duration);
    nextEvent = 0;
  } else {
    playing = false;
  }
  OnClipComplete(current.name);
}

bool Animator::raiseDueEvents() {
  const int before = generation;
  // Set before the call, because a listener that calls Play resets the flag for its own clip.
  if (!std::exchange(startRaised, true)) OnClipStart(current.name);
  while (generation == before && nextEvent < current.events.size() &&
         current.events[nextEvent].at * current.duration <= time) {
    OnClipEvent(current.name, current.events[nextEvent++]);
  }
  return generation == before;
}

void Animator::AdjustDrawing(DrawState& state) {
  if (current.name.empty()) return;
  const Pose pose = PoseOf(current.motion, Clamp01(time / current.duration));
  state.matrix = state.matrix * pose.Matrix(state.rect.height > 0 ? state.rect.height : 1);
  state.tint = state.tint * pose.tint;
}

}  // namespace vorn
