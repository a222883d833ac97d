#pragma once

#include "game/core/Singleton.hpp"
#include "platform/device/LocalDateTime.hpp"

namespace kippo::game {

// Opens and closes a playing session. When enabled it loads the saved game state, decides once
// per run whether the daily gift is due (24 h or more since the last claim), and saves; it saves
// again on every interruption: disable and destroy, quit, focus lost or gained, pause and
// resume, and every frame in which the back key is held.
class SessionManager : public Singleton<SessionManager> {
public:
    static constexpr double kDailyGiftPeriod = 86400;  // seconds

    platform::LocalDateTime lastGiftingTime;   // the last claim, read from DataCentre.LastGiftingTime
    platform::LocalDateTime CurrentLogInTime;  // when this session manager was enabled

    void SaveEndingData();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace kippo::game
