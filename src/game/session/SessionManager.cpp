#include "game/session/SessionManager.hpp"

#include "game/state/DataCentre.hpp"
#include "platform/input/Input.hpp"

namespace kippo::game {

void SessionManager::OnEnable() {
    DataCentre::Load();
    CurrentLogInTime = platform::LocalDateTime::Now();
    // A date that does not parse counts as never: the gift is due.
    lastGiftingTime = platform::LocalDateTime::Parse(DataCentre::LastGiftingTime).value_or(platform::LocalDateTime::MinValue());
    // A clock set back before the last claim gives a negative difference: not due.
    if (CurrentLogInTime.SecondsSince(lastGiftingTime) >= kDailyGiftPeriod) DataCentre::DailyGiftisReady = true;
    DataCentre::Save();
}

void SessionManager::SaveEndingData() { DataCentre::Save(); }

void SessionManager::Update() {
    if (engine().input().GetKey(platform::KeyCode::Escape)) SaveEndingData();
}

void SessionManager::OnDisable() { SaveEndingData(); }
void SessionManager::OnDestroy() { SaveEndingData(); }
void SessionManager::OnApplicationQuit() { SaveEndingData(); }
void SessionManager::OnApplicationFocus(bool) { SaveEndingData(); }
void SessionManager::OnApplicationPause(bool) { SaveEndingData(); }

}  // namespace kippo::game
