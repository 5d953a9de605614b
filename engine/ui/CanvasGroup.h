// Opacity and touch handling for a whole branch of the interface (a menu fading out, a dialog
// that must not be tapped while it slides). Nested groups multiply their alpha and combine their
// flags with AND, up to a group that ignores its parents.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Behaviour {
    KH_COMPONENT(CanvasGroup, Behaviour)

public:
    float alpha = 1;
    bool interactable = true;    // buttons and toggles inside react
    bool blocksRaycasts = true;  // its elements are hit by touches
    bool ignoreParentGroups = false;

    // The combined values for an element from the enabled groups on it and above it.
    static float AlphaOf(const GameObject& element);
    static bool InteractableOf(const GameObject& element);
    static bool BlocksRaycastsOf(const GameObject& element);
};

}  // namespace engine
