/*
 * Turns a ball's entry into one run of a camera cinematic, framed by two bus events. Play wakes
 * the cinematic's object and hooks its two signals; OnStarted and OnEnded then run from those
 * signals, the first raising "CameraCinematic", the second "LevelResume" before it unhooks both
 * and puts the object back to sleep.
 */
#include "game/camera/CenematicPlayer.hpp"

#include "game/core/BallTags.hpp"
#include "game/core/GameManager.hpp"
#include "game/state/PlayerOptions.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::game {

void CenematicPlayer::OnTriggerEnter2D(platform::Collider& other) {
    if (IsBall(other.gameObject())) Play();
}

void CenematicPlayer::Play() {
    platform::CameraCinematic* cinematic = cenmatics.Get();
    // Two balls entering in the same physics step must not play it twice: the collider goes
    // only at the end of the frame.
    if (!cinematic || finishedListener_ != 0) return;
    cinematic->gameObject().SetActive(true);
    cinematic->gentle = engine().Service<PlayerOptions>().reduceMotion();
    finishedListener_ = cinematic->finished.Add([this] { OnEnded(); }, this);
    startedListener_ = cinematic->started.Add([this] { OnStarted(); }, this);
    // Both listeners are in place by now, so a start signalled from within this call is heard.
    cinematic->Play();
}

void CenematicPlayer::OnStarted() {
    if (auto* zone = gameObject().GetComponent<platform::BoxCollider2D>()) engine().Destroy(*zone);
    TriggerEvent(EnumUtil::GAME_EVENT, "CameraCinematic");
}

void CenematicPlayer::OnEnded() {
    TriggerEvent(EnumUtil::LEVEL_EVENT, "LevelResume");
    if (platform::CameraCinematic* cinematic = cenmatics.Get()) {
        // The ids keep their values after removal, so the check in Play still turns down a later
        // call.
        cinematic->finished.Remove(finishedListener_);
        cinematic->started.Remove(startedListener_);
        cinematic->gameObject().SetActive(false);
    }
}

}  // namespace kippo::game
