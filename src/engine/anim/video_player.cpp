/*
 * Plays a still for a set time: Play runs a routine that first awaits prepare, whose wait for the
 * next frame keeps OnPrepared, OnStarted and OnFrameReady out of the caller's own call.
 */
#include "engine/anim/video_player.h"

#include "engine/scene/draw_list.h"

namespace vorn {

REGISTER_COMPONENT(VideoPlayer)

void VideoPlayer::Prepare() { StartRoutine(prepare()); }

void VideoPlayer::Play() {
  if (!IsPlaying()) playback = StartRoutine(run());
}

void VideoPlayer::AdjustDrawing(DrawState& state) { state.tint.a *= alpha; }

Routine VideoPlayer::prepare() {
  co_await NextFrame();
  // The exchange lets OnPrepared fire once, however often Prepare and Play are called.
  if (!std::exchange(prepared, true)) OnPrepared();
}

Routine VideoPlayer::run() {
  co_await prepare();
  OnStarted();
  OnFrameReady(0);
  do {
    co_await RealSeconds(length);
    OnEnd();
  } while (loop);
}

}  // namespace vorn
