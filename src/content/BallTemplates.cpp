/*
 * Registers one builder per ball, each turning a root object into a playable ball. BuildBall gives
 * the root its body, collider, character class and faces from a row of kBallTunings, then has
 * BallLook draw them. Balls with a special move pass on to AddPowerUpMenu, which hangs a button
 * object under the ball and ties its press to a method of that ball's class.
 */
#include "content/BallTemplates.hpp"

#include <functional>
#include <string>

#include "content/BallLook.hpp"
#include "game/balls/Aqua.hpp"
#include "game/balls/Dodido.hpp"
#include "game/balls/Flash.hpp"
#include "game/balls/Kippo.hpp"
#include "game/balls/Piranha.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::content {
namespace {

using platform::GameObject;

platform::Handle<GameObject> Face(GameObject& ball, const char* name, bool shown) {
    // The face is a child of the ball, so it moves with it.
    GameObject& face = ball.engine().CreateObject(name, &ball);
    face.SetActive(shown);
    return face;
}

// The ball's body, collider, character and faces, and their drawing.
template <class Ball>
Ball& BuildBall(GameObject& root, const BallTuning& tuning) {
    root.SetName(std::string(tuning.name));
    root.SetTag(std::string(tuning.name));

    auto& body = root.AddComponent<platform::Rigidbody2D>();
    body.SetMass(tuning.mass);
    body.SetDrag(tuning.drag);
    body.SetAngularDrag(tuning.angularDrag);
    body.SetGravityScale(tuning.gravityScale);
    auto& collider = root.AddComponent<platform::CircleCollider2D>();
    collider.SetRadius(kBallRadius);
    collider.SetFriction(tuning.friction);

    auto& ball = root.AddComponent<Ball>();
    ball.moveForce = tuning.moveForce;
    ball.jumpForce = tuning.jumpForce;
    ball.enemyHitReactionForce = tuning.enemyHitReactionForce;
    ball.hitCoolDownTime = tuning.hitCoolDownTime;
    // Just one face starts shown, as all four sit at the same place on the ball.
    ball.smile = Face(root, "smile", true);
    ball.bigSmile = Face(root, "bigSmile", false);
    ball.sad = Face(root, "sad", false);
    ball.surprise = Face(root, "surprise", false);
    // The drawing comes after the four handles are set: DrawBall skips a face whose handle is
    // empty, which would leave that face object without a picture.
    DrawBall(ball, tuning.name);
    return ball;
}

// The power-up control: an object with the on-screen button, which is the control. The move runs
// only while the object is shown, so hiding it at the level's end or a scene load also silences
// the control.
template <class Ball>
void AddPowerUpMenu(Ball& ball, void (Ball::*specialMove)()) {
    GameObject& root = ball.gameObject();
    platform::Handle<GameObject> menu = root.engine().CreateObject("PowerUpMenu", &root);
    ball.PowerUpMenu = menu;
    // The button keeps a handle, not a reference, so a press after the ball is gone finds null and
    // does nothing.
    platform::Handle<Ball> owner(ball);
    DrawPowerUpMenu(
        *menu,
        [owner, specialMove] {
            if (Ball* b = owner.Get()) (b->*specialMove)();
        },
        Ball::kSpecialPowerCoolDown);
}

}  // namespace

void RegisterBallTemplates(platform::Engine& engine) {
    auto& templates = engine.templates();
    // The template name, the class and the row index must agree, since mass, forces, name and tag
    // all come from the row: index 1 is Dodido with 20 kg.
    templates.Register("Balls/Kippo", [](GameObject& root) { BuildBall<game::Kippo>(root, kBallTunings[0]); });
    templates.Register("Balls/Dodido", [](GameObject& root) {
        // BuildBall runs first and returns the finished ball, which the menu needs as its parent
        // and owner.
        AddPowerUpMenu(BuildBall<game::Dodido>(root, kBallTunings[1]), &game::Dodido::StonySpecialMove);
    });
    templates.Register("Balls/Flash", [](GameObject& root) { BuildBall<game::Flash>(root, kBallTunings[2]); });
    templates.Register("Balls/Piranha", [](GameObject& root) {
        AddPowerUpMenu(BuildBall<game::Piranha>(root, kBallTunings[3]), &game::Piranha::PiranhaSpecialMove);
    });
    templates.Register("Balls/Aqua", [](GameObject& root) {
        AddPowerUpMenu(BuildBall<game::Aqua>(root, kBallTunings[4]), &game::Aqua::AquaSpecialMove);
    });
}

}  // namespace kippo::content
