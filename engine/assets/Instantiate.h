// Building objects from a template, on the main thread. Every object and component is created
// first, then the fields are set and references wired, and only then do Awake and OnEnable run
// (object by object, parents first), so an Awake already sees what its fields point at.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Scene;
class Template;
class Transform;

// The root of a new copy, under `parent` (a scene root when null) with the template's own local
// placement. Null for a scene document (use InstantiateAll).
GameObject* Instantiate(Scene& scene, const Template& t, Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, Transform& parent);
// The same, with the root placed at a world position and rotation (Euler degrees).
GameObject* Instantiate(Scene& scene, const Template& t, Vec3 worldPosition, Vec3 worldEulerAngles,
                        Transform* parent = nullptr);
// Every root of a document (one for a template, all of a scene document), built together:
// references may cross between the roots.
std::vector<GameObject*> InstantiateAll(Scene& scene, const Template& t,
                                        Transform* parent = nullptr);

}  // namespace engine
