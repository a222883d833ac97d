#pragma once

#include <glm/glm.hpp>
#include <memory>

namespace kippo::platform {
class AnimatorController;
class Armature;
class Engine;
class GameObject;
}  // namespace kippo::platform

namespace kippo::content {

// The drawings of the donuts, the stone and the Donut King, made with shapes on the objects the
// enemy builders make, and their effects. World units are metres; the ball is one across.
class EnemyLook {
public:
    static constexpr float kDonutRadius = 0.6f;
    static constexpr float kKingRadius = 1.6f;

    // The rolling part of a donut: dough, icing and sprinkles (`chocolate` for the bomb).
    static void Donut(platform::GameObject& picture, bool chocolate);
    // The steel ring a helmeted donut wears until its first hit.
    static void ArmourRing(platform::GameObject& picture);
    // Eyes and brows on a donut's body, which does not spin: a player reads the face. Fierce
    // brows slant down to the middle (it comes at the ball), worried ones up (it jumps away).
    enum class Brows { None, Fierce, Worried };
    static void DonutFace(platform::GameObject& body, Brows brows);
    // The bomb's fuse; its spark is the returned child object, which BombCues flares once the
    // bomb is armed.
    static platform::GameObject& Fuse(platform::GameObject& body);
    // Gold chevrons on the bomb's belly that tell its jump before it comes: one for a little hop,
    // up to three for a leap high over the ball. They point up on the returned child object,
    // which BombCues turns towards the way the bomb will jump.
    static platform::GameObject& BombAim(platform::GameObject& body, int chevrons);
    // A stone block of `size`, and its pieces once broken.
    static void Stone(platform::GameObject& stone, glm::vec2 size);
    static void StonePieces(platform::GameObject& pieces, glm::vec2 size);

    // The king's parts under `king`: Body, Crown, Face with Eyes, StunEyes, BrowL, BrowR and Mouth,
    // and its armature's "Stand" (angry), "Jump" (attacking) and "Stun" (dizzy) on `armature`.
    static void King(platform::GameObject& king, platform::Armature& armature);
    // The stars circling over the stunned king.
    static void KingDizzy(platform::GameObject& power);
    // The glow of an open weak point of `size`.
    static void WeakPoint(platform::GameObject& point, glm::vec2 size);
    // The king's moves through its arena: the entry fall, "Stand", and three special moves, each
    // clip ending with the event "AnimationFinished".
    static std::shared_ptr<const platform::AnimatorController> KingMoves();

    // "Effects/DonutPop", "Effects/BombBlast", "Effects/KingSplash", "Effects/KingEndKill".
    static void RegisterEffects(platform::Engine& engine);
};

}  // namespace kippo::content
