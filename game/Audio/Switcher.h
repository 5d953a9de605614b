// A settings toggle of the pause dialog: shows and changes either the sound or the music
// setting. The toggle widget owns the value (a tap flips it); its value-changed binding calls
// UpdateState, which shows the matching picture, stores the setting and tells the audio.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

class GameManager;

class Switcher : public engine::Behaviour {
    KH_COMPONENT(Switcher, engine::Behaviour)

public:
    engine::Ref<engine::GameObject> stateOn;   // shown while the toggle is on
    engine::Ref<engine::GameObject> stateOff;  // shown while it is off
    bool soundControl = false;                 // true: sounds; false: music
    engine::Ref<engine::Toggle> toggle;        // default: the toggle on this object
    engine::Ref<GameManager> gameManager;      // default: the one on the object "GameManager"

    // Applies the toggle's current position (never flips it: the widget already has).
    void UpdateState();

protected:
    void Awake() override;
    void Start() override;
};
