/*
 * Shows a text in a balloon beside a picture and fades it all away again. Awake records the three
 * authored colours and switches the object off; Show restores those colours and sets the text, and
 * Hide fades them to transparent. Awake must therefore have run before Show can restore anything.
 */
#include "game/Core/Master.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

KH_REGISTER(Master) {
    type.Field("helpLabel", &Master::helpLabel);
    type.Field("balloonImage", &Master::balloonImage);
    type.Field("viewImage", &Master::viewImage);
    type.Method("Hide", &Master::Hide);
}

engine::Ref<Master> Master::_instance;

void Master::Awake() {
    if (!_instance) _instance = this;
    if (helpLabel) defaultTextColor = helpLabel->color;
    if (viewImage) defaultViewColor = viewImage->color;
    if (balloonImage) defaultBallonColor = balloonImage->color;
    gameObject()->SetActive(false);
}

void Master::Show(const std::string& helpID) {
    // A fade-out still running would hide the new hint again when it ends.
    if (balloonImage) engine::KillTweens(balloonImage.get());
    if (viewImage) engine::KillTweens(viewImage.get());
    if (helpLabel) engine::KillTweens(helpLabel.get());
    // A finished or interrupted fade leaves the alpha lowered, so the recorded colours are put
    // back before the object appears.
    if (balloonImage) balloonImage->color = defaultBallonColor;
    if (viewImage) viewImage->color = defaultViewColor;
    if (helpLabel) helpLabel->color = defaultTextColor;
    gameObject()->SetActive(true);
    if (helpLabel) helpLabel->text = scene().System<engine::Platform>().texts().Get(helpID);
}

void Master::Hide() {
    namespace tween = engine::tween;
    if (viewImage) tween::Fade(viewImage.get(), 0, 1);
    if (helpLabel) tween::Fade(helpLabel.get(), 0, 1);
    if (balloonImage) {
        // The three fades last equally long, so the balloon's completion alone switches the object
        // off. Without a balloon it goes off at once.
        tween::Fade(balloonImage.get(), 0, 1).OnComplete([this] {
            gameObject()->SetActive(false);
        });
    } else {
        gameObject()->SetActive(false);
    }
}
